#pragma once

// The command line of the dump programs: no argument writes to standard
// output, one argument names the file written; --help prints the usage and
// any other option is refused. Nothing is written unless the line is good.

#include <cstdio>
#include <cstring>

namespace corvane::bench {

// Returns the stream to write the dump into, or nullptr after printing why
// nothing will be written; *status is the exit status to end with then.
inline std::FILE* OpenDumpOutput(int argc, char** argv, const char* usage, int* status) {
  *status = 0;
  if (argc > 2) {
    std::fprintf(stderr, "%s\n", usage);
    *status = 2;
    return nullptr;
  }
  if (argc < 2) return stdout;
  const char* argument = argv[1];
  if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
    std::printf("%s\n", usage);
    return nullptr;
  }
  if (argument[0] == '-') {
    std::fprintf(stderr, "Unknown option: %s\n%s\n", argument, usage);
    *status = 2;
    return nullptr;
  }
  std::FILE* out = std::fopen(argument, "w");
  if (out == nullptr) {
    std::perror(argument);
    *status = 1;
  }
  return out;
}

}  // namespace corvane::bench
