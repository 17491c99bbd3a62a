/*
 * Shows a text panel without running an event loop, so the caller can go on with its work.
 * PlaceMessage comes before ShowMessage: a hidden panel takes the stored placement when shown,
 * while a visible one moves at once. Each ShowMessage then resets the placement to the main
 * window's centre.
 */
#include "widgets/form_message.h"

#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace corvane {

namespace {

// The tool-tip background, the panel's colour.
void PaintInfoBackground(QWidget& widget) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
  widget.setPalette(palette);
  // A child widget does not paint its window colour by itself, so the palette change needs this
  // fill.
  widget.setAutoFillBackground(true);
}

QPoint CentredOn(const QRect& area, int width, int height) {
  // On an area 1000 wide starting at 100, a panel 432 wide gets left 100 + 568 / 2 = 384.
  return QPoint(area.left() + (area.width() - width) / 2, area.top() + (area.height() - height) / 2);
}

}  // namespace

TFormMessage::TFormMessage(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("FormMessage");
  setWindowTitle("Information");
  setFixedSize(kClientWidth, kClientHeight);
  QFont font("Arial");
  font.setPixelSize(11);
  setFont(font);

  panel1_ = new QFrame(this);
  panel1_->setObjectName("Panel1");
  panel1_->setFrameShape(QFrame::NoFrame);
  panel1_->setGeometry(0, 0, kClientWidth, kClientHeight);
  PaintInfoBackground(*panel1_);

  groupBoxMessage_ = new QGroupBox(panel1_);
  groupBoxMessage_->setObjectName("GroupBoxMessage");
  groupBoxMessage_->setGeometry(2, 2, 428, 178);
  PaintInfoBackground(*groupBoxMessage_);

  labelMessage_ = new QLabel("Message", groupBoxMessage_);
  labelMessage_->setObjectName("LabelMessage");
  labelMessage_->setGeometry(22, 20, 387, 130);
  labelMessage_->setWordWrap(false);
  labelMessage_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Without this the label guesses the format and could read a text with tags as markup.
  labelMessage_->setTextFormat(Qt::PlainText);
}

void TFormMessage::PlaceMessage(const TMessagePlacement& Placement) {
  placement_ = Placement;
  if (isVisible()) move(PlacedTopLeft());
}

QPoint TFormMessage::PlacedTopLeft() const {
  switch (placement_.Kind) {
    case TMessagePlacement::TKind::At:
      return QPoint(placement_.Left, placement_.Top);
    case TMessagePlacement::TKind::CenterOn: {
      const TWindowGeometry& w = placement_.Window;
      return CentredOn(QRect(w.Left, w.Top, w.Width, w.Height), width(), height());
    }
    case TMessagePlacement::TKind::MainFormCenter:
      break;
  }
  // The guarded pointer turns null when the main window is destroyed, and the primary screen's
  // work area then serves instead.
  if (!mainWindow_.isNull()) return CentredOn(mainWindow_->frameGeometry(), width(), height());
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? QPoint(0, 0) : CentredOn(screen->availableGeometry(), width(), height());
}

void TFormMessage::ShowMessage(const std::string& LabelMessage) {
  QString text = QString::fromStdString(LabelMessage);
  // A carriage return (alone or before a line feed) breaks the line.
  text.replace("\r\n", "\n");
  // The pairs must be replaced first, or each would become two line breaks.
  text.replace('\r', '\n');
  labelMessage_->setText(text);
  // A panel already on the screen takes the new text and stays where it is.
  if (!isVisible()) {
    move(PlacedTopLeft());
    show();
    raise();
  }
  // The next showing is centred on the main window unless placed again.
  placement_ = TMessagePlacement::MainFormCenter();
  // On the screen before the long work starts.
  groupBoxMessage_->repaint();
}

void TFormMessage::CloseMessage() {
  if (isVisible()) hide();
}

void TFormMessage::BitBtnOkClick() { CloseMessage(); }

}  // namespace corvane
