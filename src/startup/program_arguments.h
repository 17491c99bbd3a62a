#pragma once

// The window program's command line, read before the application object
// exists: the program takes its own options and the names of the files to
// open, and hands on to Qt only the Qt options it found, so that Qt never
// sees a file name.
//
//   corvane [--data-dir DIR] [--threads N] [--developer] [QT-OPTION...] [--] [SYSTEM.cvn]
//   corvane --help
//
// The rule, for every argument before "--":
// - --help (or -h, which no Qt option is) asks for the usage alone
//   (kProgramUsage), which the program prints before anything else is done;
// - the program's own options (also as --data-dir=DIR and --threads=N) are
//   the program's, wherever they stand;
// - Qt's own options (-platform NAME, -reverse, -style NAME, ...: the list
//   below, with one dash or two, as Qt takes them) are handed on to Qt with
//   their values;
// - anything else is the name of a file, also one that begins with a dash.
// "--" ends the options: every argument after it is a file name, whatever it
// looks like. The arguments are the bytes argv holds, never re-encoded, so a
// file name that is not UTF-8 names its file.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

inline constexpr const char* kProgramUsage =
    "Usage: corvane [--data-dir DIR] [--threads N] [--developer] [QT-OPTION...] [--] [SYSTEM.cvn]\n"
    "       corvane --help\n"
    "  SYSTEM.cvn      the system file to open in the window; of more than one named, none is\n"
    "                  opened and the window says so\n"
    "  --data-dir DIR  the per-user data folder (else CORVANE_DATA_DIR, else the standard one)\n"
    "  --threads N     the threads that share each solve's per-pipe arithmetic, 1 to 64 (else\n"
    "                  CORVANE_THREADS, else the cores this process may use, at most 8); 1: one\n"
    "                  thread; the results are the same to the bit whatever the number\n"
    "  --developer     the example browser's developer tools: solving a folder of systems into\n"
    "                  their results tables, and screenshots of the main window\n"
    "  QT-OPTION       an option of Qt's, handed on to Qt with its value: -platform NAME,\n"
    "                  -reverse, -style NAME, -geometry WxH+X+Y, ... (one dash or two)\n"
    "  --              every argument after it is a file name, whatever it looks like:\n"
    "                  corvane -- --help opens the file --help\n"
    "  --help, -h      this usage\n";

// One of Qt's own options on the command line, with its value where it
// takes one.
struct TToolkitOption {
  std::string Word;
  std::optional<std::string> Value;
  bool operator==(const TToolkitOption&) const = default;
};

struct TProgramArguments {
  std::string DataDir;  // empty: not given
  std::optional<int> Threads;
  bool Developer = false;
  bool Help = false;  // --help or -h: the usage only
  // The names of the files to open, in order.
  std::vector<std::string> Files;
  std::vector<TToolkitOption> ToolkitOptions;

  // The arguments Qt is given after the program's name: the Qt options with
  // their values, in the order given.
  std::vector<std::string> ToolkitArguments() const;
};

// Reads the arguments (argv without the program's name). False with `Error`
// set (a line for standard error) where an option lacks its value: "--data-dir
// needs a folder.", the threads option's message (ThreadsOptionError), or
// "-platform needs a value; a file named -platform is opened with -- before
// its name." for a Qt option. The last of a repeated option
// of the program's counts. At --help or -h the reading stops with Help set.
bool ParseProgramArguments(const std::vector<std::string>& Arguments, TProgramArguments& Parsed, std::string& Error);

// The Qt options taken whose word is also the name of something in `Folder`
// (the current folder, where a relative file name is looked for): each is
// Qt's option, and the file of that name is not opened; the window says so.
std::vector<std::string> ToolkitOptionsNamingFiles(const TProgramArguments& Parsed,
                                                   const std::filesystem::path& Folder);

}  // namespace corvane
