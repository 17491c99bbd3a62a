#!/usr/bin/env bash
# Fails when a library includes a higher layer. The layers, lowest first:
#   engineering <- items <- network <- drawing, widgets <- windowports
#     <- windows <- app
# where the windows are mainwindow, results, pumps, itemdialogs and settings
# (each with its core library beside it); widgets, the small Qt widgets the
# windows share, stands on engineering alone. Windowports holds the ports
# between the main window and the dialogs: it includes no window library
# (their Qt-free core libraries it may), and a dialog library (results, pumps,
# itemdialogs, settings) includes no header of mainwindow, not even its core:
# it reaches the main window through windowports alone. The batch command may
# use the model only (engineering, items, network), startup, and of the
# windows the core library of the results tables (results/core/), which
# writes its workbooks. Startup, what the programs set up at their start (the
# heap, the column worker threads), stands on engineering alone and only the
# programs (app, batch) include it; the model starts no thread and sets no
# heap policy. Below drawing nothing includes Qt, and neither does a window
# subsystem's core library (src/<window>/core), which includes nothing of its
# window library either, and of windowports only its Qt-free core
# (windowports/core/).
# The files of the main window include each other in no cycle: a file and its
# header are one unit, and a unit that includes another's header depends on
# it.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0

git ls-files -z -- 'src/*.h' 'src/*.cpp' | xargs -0 -r awk '
  BEGIN {
    rank["engineering"] = 0; rank["items"] = 1; rank["network"] = 2; rank["drawing"] = 3; rank["widgets"] = 3.5
    rank["windowports"] = 3.75
    rank["mainwindow"] = 4; rank["results"] = 4; rank["pumps"] = 4; rank["itemdialogs"] = 4; rank["settings"] = 4
    dialog["results"] = 1; dialog["pumps"] = 1; dialog["itemdialogs"] = 1; dialog["settings"] = 1
    rank["app"] = 5; rank["batch"] = "batch"; rank["startup"] = "startup"
    model["engineering"] = 1; model["items"] = 1; model["network"] = 1; model["batch"] = 1; model["startup"] = 1
    failures = 0
  }
  FNR == 1 {
    library = FILENAME
    sub(/^src\//, "", library)
    sub(/\/.*$/, "", library)
    if (!(library in rank)) {
      print FILENAME ": library \"" library "\" has no layer (add it to scripts/check-layers.sh)"
      failures++
    }
  }
  /^[ \t]*#[ \t]*include[ \t]*"[a-z_]+\// {
    if (!(library in rank)) next
    included = $0
    sub(/^[^"]*"/, "", included)
    path = included
    sub(/".*$/, "", path)
    resultsCore = index(included, "results/core/") == 1
    windowCore = path ~ /^[a-z_]+\/core\//
    sub(/\/.*$/, "", included)
    if (!(included in rank)) next
    if ((library in dialog) && included == "mainwindow") {
      print FILENAME ":" FNR ": " library " includes " path " of the main window (a dialog reaches it through windowports)"
      failures++
      next
    }
    if (library == "windowports" && ((included in dialog) || included == "mainwindow" || included == "app")) {
      if (windowCore && included != "app") next
      print FILENAME ":" FNR ": windowports includes " path " of the window library " included " (the ports stand below the windows)"
      failures++
      next
    }
    bad = 0
    if (rank[library] == "batch") bad = !(included in model) && !resultsCore
    else if (rank[library] == "startup") bad = included != "engineering" && included != "startup"
    else if (rank[included] == "startup") bad = library != "app"
    else if (rank[included] == "batch" || rank[included] > rank[library]) bad = 1
    if (bad) {
      print FILENAME ":" FNR ": " library " includes the higher layer " included
      failures++
    }
    next
  }
  /std::j?thread[^:]|pthread_create|mallopt|MADV_HUGEPAGE/ {
    if (library in rank && rank[library] != "startup" && rank[library] != "batch" && rank[library] < 3) {
      print FILENAME ":" FNR ": " library " starts a thread or sets heap policy (the programs do, in startup)"
      failures++
    }
  }
  /^[ \t]*#[ \t]*include[ \t]*<Q/ {
    if (library in rank && (rank[library] == "batch" || rank[library] == "startup" || rank[library] < 3)) {
      print FILENAME ":" FNR ": " library " includes Qt"
      failures++
    }
  }
  END {
    if (failures > 0) { print "Layer check: " failures " include(s) against the layers."; exit 1 }
    print "Layer check: no library includes a higher layer."
  }' || status=1

# The core libraries of the windows: no Qt, nothing of their window library.
git ls-files -z -- 'src/*/core/*.h' 'src/*/core/*.cpp' | xargs -0 -r awk '
  BEGIN { failures = 0 }
  FNR == 1 {
    library = FILENAME
    sub(/^src\//, "", library)
    sub(/\/.*$/, "", library)
  }
  /^[ \t]*#[ \t]*include[ \t]*<Q/ {
    print FILENAME ":" FNR ": the core library of " library " includes Qt"
    failures++
  }
  /^[ \t]*#[ \t]*include[ \t]*"/ {
    included = $0
    sub(/^[^"]*"/, "", included)
    sub(/".*$/, "", included)
    if (index(included, library "/") == 1 && index(included, library "/core/") != 1) {
      print FILENAME ":" FNR ": the core library of " library " includes its window library (" included ")"
      failures++
    } else if (index(included, "windowports/") == 1 && index(included, "windowports/core/") != 1) {
      print FILENAME ":" FNR ": the core library of " library " includes " included " (only windowports/core/ is Qt-free)"
      failures++
    }
  }
  END {
    if (failures > 0) { print "Core check: " failures " include(s) a core library may not make."; exit 1 }
    print "Core check: the core libraries stand without Qt and without their windows."
  }' || status=1

# The main window''s files: no include cycle between units.
git ls-files -z -- 'src/mainwindow/*.h' 'src/mainwindow/*.cpp' | xargs -0 -r awk '
  function unit(path) {
    sub(/^src\//, "", path)
    sub(/\.(h|cpp)$/, "", path)
    return path
  }
  function visit(u,    i, v, k, cycle) {
    state[u] = 1
    stack[++depth] = u
    for (i = 1; i <= count[u]; i++) {
      v = edge[u, i]
      if (state[v] == 1) {
        cycle = ""
        for (k = 1; k <= depth; k++) if (stack[k] == v) break
        for (; k <= depth; k++) cycle = cycle stack[k] " -> "
        print "Include cycle: " cycle v
        cycles++
      } else if (state[v] == 0) {
        visit(v)
      }
    }
    depth--
    state[u] = 2
  }
  FNR == 1 {
    from = unit(FILENAME)
    if (!(from in known)) { known[from] = 1; units[++n] = from }
  }
  /^[ \t]*#[ \t]*include[ \t]*"mainwindow\// {
    to = $0
    sub(/^[^"]*"/, "", to)
    sub(/".*$/, "", to)
    to = unit("src/" to)
    if (to == from || ((from, to) in seen)) next
    seen[from, to] = 1
    edge[from, ++count[from]] = to
  }
  END {
    cycles = 0
    depth = 0
    for (i = 1; i <= n; i++) if (state[units[i]] == 0) visit(units[i])
    if (cycles > 0) { print "Cycle check: " cycles " include cycle(s) in src/mainwindow."; exit 1 }
    print "Cycle check: the files of src/mainwindow include each other in no cycle."
  }' || status=1

exit $status
