#pragma once

// The small window that shows the version, file name and date of the data
// table a manager dialog last read or wrote, a maintenance aid opened by
// Ctrl+Shift+F12 in the managers.

#include <QDialog>
#include <QLabel>
#include <QShortcut>
#include <functional>
#include <string>

namespace corvane {

class TFileHeader;

class TFileHeaderDisplayForm : public QDialog {
  Q_OBJECT
 public:
  explicit TFileHeaderDisplayForm(QWidget* parent = nullptr);

  // The three labels get the texts unchanged.
  void SetData(const std::string& Version, const std::string& Filename, const std::string& Filedate);
  void SetData(const TFileHeader& Header);

  QLabel* VersionReferenceLabel = nullptr;
  QLabel* FilenameLabel = nullptr;
  QLabel* FileDateLabel = nullptr;

  // The modal loop; a test replaces it and reads the labels instead.
  std::function<void(TFileHeaderDisplayForm&)> RunModal;
  // Fills the labels from the header and shows the window through RunModal.
  void ShowHeader(const TFileHeader& Header);
};

// Adds the exact Ctrl+Shift+F12 shortcut to a manager window: it shows the
// header that `header` returns at that moment in `display`.
QShortcut* AddFileHeaderShortcut(QWidget& window, TFileHeaderDisplayForm& display,
                                 std::function<const TFileHeader&()> header);

}  // namespace corvane
