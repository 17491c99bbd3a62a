/*
 * Feeds lists of command-line words to ParseProgramArguments and checks how it sorts them into the
 * program's own options, files to open and words passed on to Qt. Accepted, help and refused
 * inputs each have a table or value list that drives one parameterized test, so a new case is
 * normally just a new row. Every parse starts from a new TProgramArguments and an empty error
 * string, so no case depends on another. The remaining tests check the usage text and, using a
 * real temporary folder, the list of Qt options that match names in it.
 */
#include "startup/program_arguments.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace corvane {
namespace {

using Words = std::vector<std::string>;

// One row of the accepted inputs. The rows are filled by position, so a field added or moved here
// shifts the meaning of every initializer in the table.
struct TArgumentsCase {
  const char* Name;
  Words Arguments;
  // What the program takes.
  std::string DataDir;
  // Empty means that no thread count was given, which the comparison keeps apart from every
  // number, 0 included.
  std::optional<int> Threads;
  bool Developer;
  Words Files;
  // What Qt is given after the program's name.
  Words Toolkit;
};

// GoogleTest finds this operator through the argument's type and prints the row's name in failure
// messages; without it the parameter would be shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const TArgumentsCase& c) { return os << c.Name; }

class ProgramArguments : public ::testing::TestWithParam<TArgumentsCase> {};

TEST_P(ProgramArguments, AreSharedBetweenTheProgramAndQt) {
  const TArgumentsCase& c = GetParam();
  TProgramArguments parsed;
  std::string error;
  // A refusal ends the test here and prints the parser's message, so the checks below compare only
  // the result of a successful parse.
  ASSERT_TRUE(ParseProgramArguments(c.Arguments, parsed, error)) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(parsed.DataDir, c.DataDir);
  EXPECT_EQ(parsed.Threads, c.Threads);
  EXPECT_EQ(parsed.Developer, c.Developer);
  EXPECT_EQ(parsed.Files, c.Files);
  // Vectors compare element by element, so this fixes the order of Qt's words as well as which
  // ones are passed on, with an option's value still right behind it.
  EXPECT_EQ(parsed.ToolkitArguments(), c.Toolkit);
}

// In TheLastRepeatedOptionCounts the folder goes from /a to /b and the thread count from 2 to 4,
// whether the value is joined by = or is the next word. The bytes that are not UTF-8 are written
// in octal because such an escape ends after three digits: in \376byte the b stays a letter, while
// a hex escape would take it in as a further digit.
const TArgumentsCase kArgumentsCases[] = {
    {"Nothing", {}, "", std::nullopt, false, {}, {}},
    {"OneFile", {"Plant.cvn"}, "", std::nullopt, false, {"Plant.cvn"}, {}},
    {"TheProgramsOptions",
     {"--data-dir", "/d", "--threads", "2", "--developer", "Plant.cvn"},
     "/d",
     2,
     true,
     {"Plant.cvn"},
     {}},
    {"JoinedValues", {"--data-dir=/d", "--threads=3"}, "/d", 3, false, {}, {}},
    {"OptionsAfterTheFile", {"Plant.cvn", "--data-dir", "/d"}, "/d", std::nullopt, false, {"Plant.cvn"}, {}},
    {"TheLastRepeatedOptionCounts",
     {"--data-dir", "/a", "--threads=2", "--data-dir=/b", "--threads", "4"},
     "/b",
     4,
     false,
     {},
     {}},
    {"TwoFilesAreBothNamed", {"a.cvn", "b.cvn"}, "", std::nullopt, false, {"a.cvn", "b.cvn"}, {}},
    {"AFileAfterTheEndOfOptions", {"--", "Plant.cvn"}, "", std::nullopt, false, {"Plant.cvn"}, {}},
    {"QtsFlagBeforeTheEndOfOptions", {"-reverse"}, "", std::nullopt, false, {}, {"-reverse"}},
    {"QtsFlagWithTwoDashes", {"--reverse", "a.cvn"}, "", std::nullopt, false, {"a.cvn"}, {"--reverse"}},
    {"AFileNamedLikeQtsFlagAfterTheEnd", {"--", "-reverse"}, "", std::nullopt, false, {"-reverse"}, {}},
    {"QtsOptionTakesItsValue",
     {"-platform", "offscreen", "a.cvn"},
     "",
     std::nullopt,
     false,
     {"a.cvn"},
     {"-platform", "offscreen"}},
    {"QtsValueMayBeginWithADash", {"-qwindowtitle", "-x-"}, "", std::nullopt, false, {}, {"-qwindowtitle", "-x-"}},
    {"QtsJoinedValue",
     {"-style=Fusion", "--stylesheet=s.qss"},
     "",
     std::nullopt,
     false,
     {},
     {"-style=Fusion", "--stylesheet=s.qss"}},
    {"QtsOptionsInOrder",
     {"-style", "Fusion", "--data-dir", "/d", "-reverse", "-platform", "xcb"},
     "/d",
     std::nullopt,
     false,
     {},
     {"-style", "Fusion", "-reverse", "-platform", "xcb"}},
    {"AFileNamedLikeQtsOptionAfterTheEnd",
     {"--data-dir", "/d", "--", "-platform"},
     "/d",
     std::nullopt,
     false,
     {"-platform"},
     {}},
    {"EverythingAfterTheEndIsAFile",
     {"--", "--data-dir", "/d", "--threads", "2", "--developer", "--", "-style=x"},
     "",
     std::nullopt,
     false,
     {"--data-dir", "/d", "--threads", "2", "--developer", "--", "-style=x"},
     {}},
    {"AnOptionOfNeitherIsAFile", {"-plant.cvn"}, "", std::nullopt, false, {"-plant.cvn"}, {}},
    {"AnUnknownLongOptionIsAFile", {"--hello"}, "", std::nullopt, false, {"--hello"}, {}},
    {"HelpAfterTheEndIsAFile", {"--", "--help"}, "", std::nullopt, false, {"--help"}, {}},
    {"AShortHelpAfterTheEndIsAFile", {"--", "-h"}, "", std::nullopt, false, {"-h"}, {}},
    {"AJoinedHelpIsAFile", {"--help=x"}, "", std::nullopt, false, {"--help=x"}, {}},
    {"AQtNameWithAValueJoinedItDoesNotTakeIsAFile", {"-platform=xcb"}, "", std::nullopt, false, {"-platform=xcb"}, {}},
    {"ThreeDashesAreNoQtOption", {"---reverse"}, "", std::nullopt, false, {"---reverse"}, {}},
    {"ALoneDashIsAFile", {"-"}, "", std::nullopt, false, {"-"}, {}},
    {"ANameThatIsNotUtf8IsKeptAsItsBytes",
     {"bad\377\376byte.cvn"},
     "",
     std::nullopt,
     false,
     {"bad\377\376byte.cvn"},
     {}},
    {"AFolderThatIsNotUtf8IsKeptAsItsBytes", {"--data-dir", "/d\377"}, "/d\377", std::nullopt, false, {}, {}},
};

// The row's name becomes part of the test's name, so it must be unique within the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ProgramArguments, ::testing::ValuesIn(kArgumentsCases),
                         [](const ::testing::TestParamInfo<TArgumentsCase>& info) { return info.param.Name; });

// --help and -h (no Qt option is named so) ask for the usage alone,
// wherever they stand before "--".
class ProgramHelp : public ::testing::TestWithParam<Words> {};

TEST_P(ProgramHelp, AsksForTheUsage) {
  TProgramArguments parsed;
  std::string error;
  // Asking for help counts as a successful parse: the return value is true and the error stays
  // empty, so a caller has to look at Help to tell it from a normal start.
  ASSERT_TRUE(ParseProgramArguments(GetParam(), parsed, error)) << error;
  EXPECT_TRUE(parsed.Help);
  EXPECT_EQ(error, "");
}

INSTANTIATE_TEST_SUITE_P(Table, ProgramHelp,
                         ::testing::Values(Words{"--help"}, Words{"-h"}, Words{"Plant.cvn", "--help"},
                                           Words{"--data-dir", "/d", "-h", "a.cvn", "b.cvn"},
                                           Words{"-reverse", "--help", "--"}));

TEST(ProgramHelp, IsNotAskedForWithoutTheOption) {
  TProgramArguments parsed;
  std::string error;
  // Both spellings of help stand after --, where they are file names, so neither may set the flag.
  ASSERT_TRUE(ParseProgramArguments({"-reverse", "Plant.cvn", "--", "--help", "-h"}, parsed, error));
  EXPECT_FALSE(parsed.Help);
}

// The usage names every option of the program's, and how a file named like
// one is opened.
TEST(ProgramHelp, TheUsageNamesEveryOption) {
  const std::string usage = kProgramUsage;
  // The adjacent literals join into one string, so this pins the first two lines exactly,
  // including the seven spaces that align the second with the first. A new option in the synopsis
  // needs a change here too.
  EXPECT_TRUE(
      usage.starts_with("Usage: corvane [--data-dir DIR] [--threads N] [--developer] [QT-OPTION...] [--] "
                        "[SYSTEM.cvn]\n       corvane --help\n"));
  for (const char* option : {"--data-dir DIR", "--threads N", "--developer", "QT-OPTION", "--help, -h",
                             "corvane -- --help opens the file --help"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  EXPECT_TRUE(usage.ends_with("\n"));
}

struct TRefusedCase {
  const char* Name;
  Words Arguments;
  const char* Error;
};

std::ostream& operator<<(std::ostream& os, const TRefusedCase& c) { return os << c.Name; }

class RefusedProgramArguments : public ::testing::TestWithParam<TRefusedCase> {};

// Only the return value and the message are checked; what a refused parse leaves in parsed is not
// fixed by this test.
TEST_P(RefusedProgramArguments, SayWhichOptionLacksWhat) {
  const TRefusedCase& c = GetParam();
  TProgramArguments parsed;
  std::string error;
  EXPECT_FALSE(ParseProgramArguments(c.Arguments, parsed, error));
  // The whole message is compared, so rewording one in the parser means changing its rows here.
  EXPECT_EQ(error, c.Error);
}

// A -- after an option that needs a value is not taken as that value, though Qt's options accept
// other words that begin with a dash, such as -x- in the table above. With --threads a.cvn the
// next word is taken as the number and refused, not kept as a file. Qt's options are quoted as
// they were typed, with one dash or two.
const TRefusedCase kRefusedCases[] = {
    {"DataDirAtTheEnd", {"a.cvn", "--data-dir"}, "--data-dir needs a folder."},
    {"DataDirEmpty", {"--data-dir="}, "--data-dir needs a folder."},
    {"DataDirBeforeTheEnd", {"--data-dir", "--", "a.cvn"}, "--data-dir needs a folder."},
    {"ThreadsNotANumber", {"--threads", "a.cvn"}, "--threads needs a number from 1 to 64."},
    {"ThreadsAtTheEnd", {"--threads"}, "--threads needs a number from 1 to 64."},
    {"ThreadsEmpty", {"--threads="}, "--threads needs a number from 1 to 64."},
    {"QtsOptionAtTheEnd",
     {"--data-dir", "/d", "-platform"},
     "-platform needs a value; a file named -platform is opened with -- before its name."},
    {"QtsOptionBeforeTheEnd",
     {"--style", "--", "a.cvn"},
     "--style needs a value; a file named --style is opened with -- before its name."},
};

INSTANTIATE_TEST_SUITE_P(Table, RefusedProgramArguments, ::testing::ValuesIn(kRefusedCases),
                         [](const ::testing::TestParamInfo<TRefusedCase>& info) { return info.param.Name; });

// Qt's option is Qt's also where a file of its name lies in the current
// folder; that file is named for the window to say it was not opened.
TEST(ProgramArguments, QtOptionsThatNameSomethingInTheFolderAreListed) {
  testing::TTempFolder folder;
  folder.WriteFile("-reverse", "system");
  folder.WriteFile("offscreen", "system");
  // A named pipe exists in the folder but is no regular file, and opening one for reading normally
  // blocks until a writer comes. Its place in the expected list shows that entries other than
  // regular files count too.
  ASSERT_EQ(mkfifo((folder.Path() / "-testability").c_str(), 0600), 0);
  TProgramArguments parsed;
  std::string error;
  ASSERT_TRUE(ParseProgramArguments({"-reverse", "-platform", "offscreen", "-testability", "-nograb", "-reverse"},
                                    parsed, error));
  // Of the six words, -reverse is given twice but listed once, and -testability matches the pipe.
  // The file offscreen is left out although it exists, because that word is the value of -platform
  // and not an option. Neither -platform nor -nograb has an entry of its name in the folder.
  EXPECT_EQ(ToolkitOptionsNamingFiles(parsed, folder.Path()), (Words{"-reverse", "-testability"}));
}

}  // namespace
}  // namespace corvane
