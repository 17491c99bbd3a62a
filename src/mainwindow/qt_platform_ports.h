#pragma once

// The platform ports with Qt: the open and save dialogs, the system locale
// and the desktop services.

#include "mainwindow/platform_ports.h"

class QWidget;

namespace corvane {

class TQtFileDialogs : public IFileDialogs {
 public:
  explicit TQtFileDialogs(QWidget* parent) : parent_(parent) {}
  std::optional<std::string> GetOpenFileName(const TFileDialogRequest& request) override;
  std::optional<std::string> GetSaveFileName(const TFileDialogRequest& request) override;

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

}  // namespace corvane
