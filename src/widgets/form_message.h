#pragma once

// The information panel: a small borderless window that stays on top and
// asks the user to wait while a long operation runs. It holds no logic: the
// caller writes the text, places it, shows it without blocking, does the
// work and closes it. One instance serves the whole program.

#include <QPointer>
#include <QWidget>
#include <string>

#include "widgets/window_ports.h"

class QFrame;
class QGroupBox;
class QLabel;

namespace corvane {

class TFormMessage : public QWidget, public IFormMessage {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 432;
  static constexpr int kClientHeight = 182;

  explicit TFormMessage(QWidget* parent = nullptr);

  // The main window the panel is centred on by default; without one it is
  // centred on the screen.
  void SetMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }

  void ShowMessage(const std::string& LabelMessage) override;
  void CloseMessage() override;
  void PlaceMessage(const TMessagePlacement& Placement) override;

  // The only event handler: closes the panel.
  void BitBtnOkClick();

  QLabel* LabelMessage() const { return labelMessage_; }
  QGroupBox* GroupBoxMessage() const { return groupBoxMessage_; }

 private:
  QPoint PlacedTopLeft() const;

  QPointer<QWidget> mainWindow_;
  QFrame* panel1_ = nullptr;
  QGroupBox* groupBoxMessage_ = nullptr;
  QLabel* labelMessage_ = nullptr;
  TMessagePlacement placement_;
};

}  // namespace corvane
