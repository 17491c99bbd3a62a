#include "engineering/file_not_read.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace corvane {
namespace {

struct TFileNotReadCase {
  const char* Name;
  std::string Message;
  std::string File;
  std::string Reason;
  TReasonPlace Place;
  std::string Text;
};

std::ostream& operator<<(std::ostream& os, const TFileNotReadCase& c) { return os << c.Name; }

class FileNotRead : public ::testing::TestWithParam<TFileNotReadCase> {};

TEST_P(FileNotRead, PutsTheFileAndTheReasonAfterTheMessage) {
  const TFileNotReadCase& c = GetParam();
  EXPECT_EQ(FileNotReadMessage(c.Message, c.File, c.Reason, c.Place), c.Text);
}

constexpr TReasonPlace kNext = TReasonPlace::NextLine;
constexpr TReasonPlace kBlank = TReasonPlace::AfterBlankLine;

const TFileNotReadCase kFileNotReadCases[] = {
    // The blank line after the message, whatever it ends in.
    {"AfterAPlainMessage", "Cannot load.", "/d/a.jpg", "Permission denied", kNext,
     "Cannot load.\r\r/d/a.jpg\rPermission denied"},
    {"AfterALineBreak", "Image File not found.\r", "/d/a.jpg", "No such file or directory", kNext,
     "Image File not found.\r\r/d/a.jpg\rNo such file or directory"},
    {"AfterABreakAndABlank", "Could not open.\r ", "/d/a.cvn", "Is a directory", kNext,
     "Could not open.\r \r/d/a.cvn\rIs a directory"},
    {"AfterABlankLine", "An error occured.\r \r", "/d/c.defaults", "Configuration options: the file ends.", kNext,
     "An error occured.\r \r/d/c.defaults\rConfiguration options: the file ends."},
    {"AfterTwoBreaks", "Read error.\r\r", "/d/a", "x", kNext, "Read error.\r\r/d/a\rx"},
    // The reason after a blank line.
    {"ReasonAfterABlankLine", "Cannot load selected file.", "/r/a.cvnrep", "Report options: the file ends.", kBlank,
     "Cannot load selected file.\r\r/r/a.cvnrep\r\rReport options: the file ends."},
    // A reason that names the file stands in its place.
    {"AReasonNamingTheFile", "Could not open.\r ", "/d/a.cvn", "The file /d/a.cvn is empty.", kNext,
     "Could not open.\r \rThe file /d/a.cvn is empty."},
    {"AWholeReadingError", "Cannot load selected file.", "/r/a.cvnrep",
     "Cannot open file /r/a.cvnrep: Permission denied", kBlank,
     "Cannot load selected file.\r\rCannot open file /r/a.cvnrep: Permission denied"},
    // A message that names the file is not followed by it.
    {"AMessageNamingTheFile", "Cannot open /d/a.cvn\r\rFile may no longer exist?", "/d/a.cvn",
     "No such file or directory", kNext,
     "Cannot open /d/a.cvn\r\rFile may no longer exist?\r\rNo such file or directory"},
    {"AMessageNamingTheFileWithoutReason", "Cannot open /d/a.cvn", "/d/a.cvn", "", kNext, "Cannot open /d/a.cvn"},
    // Without a reason: the message and the file.
    {"WithoutAReason", "There was an error.\r", "/p/a.cvpm", "", kNext, "There was an error.\r\r/p/a.cvpm"},
    // Without a file: the message and the reason.
    {"WithoutAFile", "An error occured.\r \r", "", "Pump: the name is 30 characters long.", kNext,
     "An error occured.\r \rPump: the name is 30 characters long."},
    // A paragraph of the reader's, as it stands.
    {"AParagraphReason", "Could not open.\r ", "/d/r.cvn",
     "The file does not have the correct format.\r\rFile header: the version is 35 characters long.", kNext,
     "Could not open.\r \r/d/r.cvn\rThe file does not have the correct format.\r\rFile header: the version is 35 "
     "characters long."},
    // A name of bytes that are not UTF-8 and of a line break, as it is.
    {"ANameAsItsBytes", "Cannot load.", "/d/bad\377\376new\nline", "Permission denied", kNext,
     "Cannot load.\r\r/d/bad\377\376new\nline\rPermission denied"},
};

INSTANTIATE_TEST_SUITE_P(Table, FileNotRead, ::testing::ValuesIn(kFileNotReadCases),
                         [](const ::testing::TestParamInfo<TFileNotReadCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace corvane
