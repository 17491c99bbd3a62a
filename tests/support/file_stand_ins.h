#pragma once

// What may stand at the name of a file the program reads in place of the
// file, each with the reason the program's readers give for it: the cases
// of the tests that check a message names the file and that reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace corvane::testing {

struct TFileStandIn {
  const char* Name;
  const char* Reason;
  // Puts it at the path (whose folder exists).
  void (*Make)(const std::filesystem::path& path);
  // Only a process that permissions bind meets it: root reads any file.
  bool NotForRoot = false;
};

extern const TFileStandIn kNamedPipeStandIn;
extern const TFileStandIn kFolderStandIn;
extern const TFileStandIn kLinkLoopStandIn;
extern const TFileStandIn kMissingStandIn;
// A regular file without read permission.
extern const TFileStandIn kNoReadPermissionStandIn;

std::ostream& operator<<(std::ostream& os, const TFileStandIn& standIn);
std::string FileStandInName(const ::testing::TestParamInfo<TFileStandIn>& info);
// True (the test is to be skipped) when this process does not meet it.
bool StandInNotMet(const TFileStandIn& standIn);

}  // namespace corvane::testing
