#pragma once

// The platform ports with Qt: the open and save dialogs, and the system
// locale.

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

class TSystemLocale : public ILocaleSource {
 public:
  TUserLocale UserLocale() const override;
};

// Opens with QDesktopServices: a path as a local file, an address with a
// scheme as it is.
class TQtDocumentOpener : public IDocumentOpener {
 public:
  bool OpenDocument(const std::string& PathOrAddress) override;
};

}  // namespace corvane
