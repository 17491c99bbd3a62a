/*
 * Pairs each obstacle with a function that puts it at a path and with the reason text a test
 * expects. The path must be free beforehand, and kMissingStandIn relies on that alone, as it makes
 * nothing.
 */
#include "support/file_stand_ins.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace corvane::testing {

namespace fs = std::filesystem;

// Opening a named pipe to read normally blocks until a writer comes, so a reader has to look at
// the file type first.
const TFileStandIn kNamedPipeStandIn{"NamedPipe", "not a regular file (a named pipe)",
                                     [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; }};
const TFileStandIn kFolderStandIn{"Folder", "Is a directory",
                                  [](const fs::path& path) { ASSERT_TRUE(fs::create_directory(path)) << path; }};
// The link's target is its own file name, looked up in its own folder, so following it leads back
// to itself.
const TFileStandIn kLinkLoopStandIn{"LinkLoop", "Too many levels of symbolic links",
                                    [](const fs::path& path) { fs::create_symlink(path.filename(), path); }};
const TFileStandIn kMissingStandIn{"Missing", "No such file or directory", [](const fs::path&) {}};
const TFileStandIn kNoReadPermissionStandIn{"NoReadPermission", "Permission denied",
                                            [](const fs::path& path) {
                                              // The text goes in before the permissions are cut to
                                              // owner write.
                                              std::ofstream(path) << "unreadable";
                                              fs::permissions(path, fs::perms::owner_write);
                                            },
                                            true};

std::ostream& operator<<(std::ostream& os, const TFileStandIn& standIn) { return os << standIn.Name; }

std::string FileStandInName(const ::testing::TestParamInfo<TFileStandIn>& info) { return info.param.Name; }

bool StandInNotMet(const TFileStandIn& standIn) { return standIn.NotForRoot && ::geteuid() == 0; }

}  // namespace corvane::testing
