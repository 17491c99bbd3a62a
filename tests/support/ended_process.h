#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::testing {

// The id of a process that has ended (made, ended and waited for): what it
// left behind, named after it, is a leftover of a process that no longer
// runs.
inline int EndedProcessId() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return static_cast<int>(child);
}

}  // namespace corvane::testing
