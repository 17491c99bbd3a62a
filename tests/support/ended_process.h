#pragma once

#include <signal.h>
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

// A process that has ended and that its parent (this process) has not yet
// waited for: a zombie, whose id the system still holds (kill(id, 0)
// succeeds) until the object goes and waits for it.
class TUnreapedProcess {
 public:
  TUnreapedProcess() : id_(::fork()) {
    if (id_ == 0) ::_exit(0);
    // Waits for it to end without taking its status away.
    siginfo_t info{};
    if (id_ > 0) ::waitid(P_PID, static_cast<id_t>(id_), &info, WEXITED | WNOWAIT);
  }
  ~TUnreapedProcess() { Reap(); }
  TUnreapedProcess(const TUnreapedProcess&) = delete;
  TUnreapedProcess& operator=(const TUnreapedProcess&) = delete;

  int Id() const { return static_cast<int>(id_); }
  void Reap() {
    if (id_ <= 0) return;
    int status = 0;
    ::waitpid(id_, &status, 0);
    id_ = -1;
  }

 private:
  pid_t id_;
};

}  // namespace corvane::testing
