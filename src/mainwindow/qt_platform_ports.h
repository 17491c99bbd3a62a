#pragma once

// The platform ports with Qt: the open and save dialogs, the system locale,
// the desktop services and the clock whose waits run the event loop.

#include <functional>

#include "engineering/process_port.h"
#include "engineering/seams.h"
#include "windowports/platform_ports.h"

class QUrl;
class QWidget;

namespace corvane {

// Each dialog belongs to the window that asks for it (AskingWindow), else to
// the parent given.
class TQtFileDialogs : public IFileDialogs {
 public:
  explicit TQtFileDialogs(QWidget* parent) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<std::string> GetOpenFileName(const TFileDialogRequest& request) override;
  std::optional<std::string> GetSaveFileName(const TFileDialogRequest& request) override;
  std::optional<std::string> GetExistingDirectory(const TFileDialogRequest& request) override;

 private:
  QWidget* parent_;
};

// How long the desktop's opener is given to end (it says whether it could
// start a viewer by its exit status), in milliseconds.
inline constexpr int kDesktopOpenerWaitMilliseconds = 5000;

// The desktop's viewers and browsers. The desktop is first asked through the
// process port whether any program opens the type ("xdg-mime query default
// TYPE"): a file or link that nothing opens is reported as not opened,
// without launching anything. Then its opener ("xdg-open") is run through
// the process port and judged by its exit status: it ends with a failure
// when the program named for the type cannot be started. Where it starts the
// viewer and waits on it (a session without a desktop environment), it is
// still running when the port's wait ends: the viewer has started. The port
// given here should wait a bounded time (kDesktopOpenerWaitMilliseconds) and
// let the windows paint meanwhile. Without a process port, or when the
// opener cannot be started, the launcher's own answer counts.
class TQtDesktopServices : public IDesktopServices {
 public:
  using TLaunch = std::function<bool(const QUrl&)>;
  // Launch: hands a file or web address to the desktop (QDesktopServices
  // when none is given).
  explicit TQtDesktopServices(IProcessPort* Process = nullptr, TLaunch Launch = {});
  bool OpenFile(const std::string& path) override;
  bool OpenUrl(const std::string& url) override;

  // Whether the desktop names a program that opens the MIME type (a
  // "x-scheme-handler/..." type for a link); true when it cannot be told.
  bool HasHandler(const std::string& mimeType);

 private:
  // The opener on Target (a file's path or a link as given), else Launch.
  bool Open(const std::string& Target, const QUrl& Url);

  IProcessPort* process_;
  TLaunch launch_;
};

class TSystemLocale : public ILocaleSource {
 public:
  TUserLocale UserLocale() const override;
};

// The windows' clock: the system's local time; a wait sleeps in an event
// loop that a timer ends, so the windows stay painted, their input waits
// until the wait is over, and no core spins.
class TEventLoopClock : public IClock {
 public:
  TLocalDateTime Now() const override { return SystemClock().Now(); }
  void Wait(int Milliseconds) const override;
};

}  // namespace corvane
