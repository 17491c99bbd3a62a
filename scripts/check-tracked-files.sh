#!/usr/bin/env bash
# Fails when the repository tracks what a run left behind: a file whose name
# starts with '-' (an option taken for an output file), or a file over 1 MB
# outside the shipped data (data/) and the tests' fixtures.
set -eu
cd "$(dirname "$0")/.."

git ls-files -z | xargs -0 -r stat -c '%s %F %n' -- 2>/dev/null | awk '
  {
    size = $1
    path = $0
    sub(/^[0-9]+ /, "", path)
    kind = "symbolic link"
    if (index(path, "regular file ") == 1) { kind = "regular"; sub(/^regular file /, "", path) }
    else if (index(path, "regular empty file ") == 1) { kind = "regular"; sub(/^regular empty file /, "", path) }
    else sub(/^symbolic link /, "", path)
    name = path
    sub(/.*\//, "", name)
    if (substr(name, 1, 1) == "-") {
      print "A tracked file'"'"'s name starts with '"'"'-'"'"': " path > "/dev/stderr"
      status = 1
    }
    if (kind == "regular" && size > 1048576 && path !~ /^data\// && path !~ /^tests\/[^\/]+\/fixtures\//) {
      print "A tracked file outside data/ and the test fixtures is over 1 MB (" size " bytes): " path > "/dev/stderr"
      status = 1
    }
  }
  END { exit status }
'
