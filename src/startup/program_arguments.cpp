/*
 * Sorts the words of a command line into the program's own options, options meant for Qt, and
 * files to open. ParseProgramArguments goes through them once from left to right, and the helpers
 * above it decide what a word is and where its value stands. Qt options are kept in order, so
 * ToolkitArguments can put them together again for Qt. ToolkitOptionsNamingFiles then finds those
 * among them that are also names in a folder.
 */
#include "startup/program_arguments.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

#include "startup/thread_count.h"

namespace corvane {
namespace {

constexpr std::string_view kEndOfOptions = "--";
constexpr std::string_view kDataDirOption = "--data-dir";
constexpr std::string_view kThreadsOptionName = "--threads";
constexpr std::string_view kDeveloperOption = "--developer";
constexpr std::string_view kHelpOption = "--help";
// Qt takes no option of this name (the lists below).
constexpr std::string_view kShortHelpOption = "-h";

// Qt's own options as Qt 6 reads them from the command line (QCoreApplication,
// QGuiApplication, QApplication and the X11 platform), without their dash.
constexpr std::array<std::string_view, 7> kToolkitFlags = {
    "reverse", "testability", "widgetcount", "qdevel", "qdebug", "nograb", "dograb",
};
constexpr std::array<std::string_view, 17> kToolkitOptionsWithValue = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "geometry",      "title",   "icon",
    "style",       "stylesheet",         "session",       "display", "name",
    "visual",      "qmljsdebugger",
};
// Those that also take their value after "=" in the same argument.
constexpr std::array<std::string_view, 3> kToolkitOptionsWithJoinedValue = {"style", "stylesheet", "qmljsdebugger"};

template <std::size_t N>
bool Holds(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The option's name without its one or two dashes; empty for no Qt option.
std::string_view ToolkitOptionName(std::string_view word) {
  // A lone "-" is too short to be an option and ends up among the files.
  if (word.size() < 2 || word[0] != '-') return {};
  word.remove_prefix(word[1] == '-' ? 2 : 1);
  return word;
}

enum class TToolkitKind { None, Flag, WithValue, WithJoinedValue };

TToolkitKind ToolkitKind(std::string_view word) {
  const std::string_view name = ToolkitOptionName(word);
  // A third dash is still in the name here, so "---style" is no Qt option; "--" leaves an empty
  // name.
  if (name.empty() || name[0] == '-') return TToolkitKind::None;
  if (Holds(kToolkitFlags, name)) return TToolkitKind::Flag;
  if (Holds(kToolkitOptionsWithValue, name)) return TToolkitKind::WithValue;
  // "-style=fusion" is in neither list as a whole, but "style" before the "=" takes a joined
  // value. "-title=x" is not of that kind and is taken as a file.
  const std::size_t equals = name.find('=');
  if (equals != std::string_view::npos && Holds(kToolkitOptionsWithJoinedValue, name.substr(0, equals)))
    return TToolkitKind::WithJoinedValue;
  return TToolkitKind::None;
}

// The value of the option at `i`: joined after "=", else the next argument
// (which is then used up). False when there is none, or "--" stands there.
bool OptionValue(const std::vector<std::string>& arguments, std::size_t& i, std::string_view option,
                 std::string& value) {
  const std::string& word = arguments[i];
  if (word.size() > option.size() && word.compare(0, option.size(), option) == 0 && word[option.size()] == '=') {
    value = word.substr(option.size() + 1);
    return true;
  }
  // Any next word but "--" is taken as the value, even one that starts with a dash. "--threads=4"
  // leaves i alone, while "--threads 4" moves it on to the "4".
  if (i + 1 >= arguments.size() || arguments[i + 1] == kEndOfOptions) return false;
  value = arguments[++i];
  return true;
}

// Asking for "=" right after the name keeps longer words apart: "--threadsafe" is not "--threads"
// and falls through to the files.
bool IsOption(const std::string& word, std::string_view option) {
  return word == option ||
         (word.size() > option.size() && word.compare(0, option.size(), option) == 0 && word[option.size()] == '=');
}

}  // namespace

std::vector<std::string> TProgramArguments::ToolkitArguments() const {
  std::vector<std::string> arguments;
  for (const TToolkitOption& option : ToolkitOptions) {
    arguments.push_back(option.Word);
    if (option.Value) arguments.push_back(*option.Value);
  }
  return arguments;
}

// The program's own name must not be among Arguments, since the first word is parsed like the rest
// and would become a file. On false, Parsed holds what was read up to the bad word. A repeated
// option with a value keeps the last one.
bool ParseProgramArguments(const std::vector<std::string>& Arguments, TProgramArguments& Parsed, std::string& Error) {
  Parsed = TProgramArguments();
  Error.clear();
  bool optionsEnded = false;
  for (std::size_t i = 0; i < Arguments.size(); ++i) {
    const std::string& word = Arguments[i];
    if (optionsEnded) {
      Parsed.Files.push_back(word);
    } else if (word == kEndOfOptions) {
      optionsEnded = true;
    } else if (IsOption(word, kDataDirOption)) {
      // "--data-dir=" has a value, though an empty one, so OptionValue accepts it and the second
      // test refuses it.
      if (!OptionValue(Arguments, i, kDataDirOption, Parsed.DataDir) || Parsed.DataDir.empty()) {
        Error = std::string(kDataDirOption) + " needs a folder.";
        return false;
      }
    } else if (IsOption(word, kThreadsOptionName)) {
      std::string value;
      int threads = 0;
      if (!OptionValue(Arguments, i, kThreadsOptionName, value) || !ParseThreadCount(value, threads)) {
        Error = ThreadsOptionError();
        return false;
      }
      Parsed.Threads = threads;
    } else if (word == kHelpOption || word == kShortHelpOption) {
      Parsed.Help = true;
      // Help ends the parsing, so mistakes after it go unreported; a bad option before it has
      // already failed.
      return true;
    } else if (word == kDeveloperOption) {
      Parsed.Developer = true;
    } else if (const TToolkitKind kind = ToolkitKind(word); kind != TToolkitKind::None) {
      // Flags and joined options keep the whole word and no value, so "-style=fusion" goes back to
      // Qt as one argument, while "-style fusion" goes back as two.
      TToolkitOption option{word, std::nullopt};
      if (kind == TToolkitKind::WithValue) {
        if (i + 1 >= Arguments.size() || Arguments[i + 1] == kEndOfOptions) {
          Error = word + " needs a value; a file named " + word + " is opened with -- before its name.";
          return false;
        }
        option.Value = Arguments[++i];
      }
      Parsed.ToolkitOptions.push_back(std::move(option));
    } else {
      // A word with a dash that nothing above knows is also taken as a file name; it raises no
      // error here.
      Parsed.Files.push_back(word);
    }
  }
  return true;
}

std::vector<std::string> ToolkitOptionsNamingFiles(const TProgramArguments& Parsed,
                                                   const std::filesystem::path& Folder) {
  std::vector<std::string> named;
  for (const TToolkitOption& option : Parsed.ToolkitOptions) {
    // An option given twice is named once, at its first place.
    if (std::find(named.begin(), named.end(), option.Word) != named.end()) continue;
    // With symlink_status a link counts by itself, even if its target is gone. The error code
    // keeps a failed lookup from throwing, and a path not found is left out.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(Folder / option.Word, ec)))
      named.push_back(option.Word);
  }
  return named;
}

}  // namespace corvane
