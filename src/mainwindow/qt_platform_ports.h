#pragma once

// The platform ports with Qt: the open and save dialogs, the system locale,
// the desktop services and the clock whose waits run the event loop.

#include "engineering/seams.h"
#include "mainwindow/platform_ports.h"

class QWidget;

namespace corvane {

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

class TQtDesktopServices : public IDesktopServices {
 public:
  bool OpenFile(const std::string& path) override;
  bool OpenUrl(const std::string& url) override;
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
