/*
 * Puts a question to the user and turns the answer into a TModalResult. With CustomButtons set,
 * Ask runs a fixed-size dialog laid out by hand, whose buttons end it with their modal result as
 * the dialog's code. Otherwise it fills a QMessageBox and looks up the clicked Qt button among the
 * request's own. Both ways pass the text through DisplayText and hang the box on the asking
 * window. A box closed without a matching button still gives an answer, chosen at the end of each
 * way.
 */
#include "mainwindow/qt_prompt.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <numeric>

#include "widgets/window_ownership.h"

namespace corvane {
namespace {

// Used by the custom dialog for buttons without a caption in the request. The ampersand marks the
// shortcut letter: "N&o to All" takes O, so it can stand beside "&No".
QString StandardCaption(TMsgDlgBtn button) {
  switch (button) {
    case TMsgDlgBtn::mbYes:
      return "&Yes";
    case TMsgDlgBtn::mbNo:
      return "&No";
    case TMsgDlgBtn::mbOK:
      return "OK";
    case TMsgDlgBtn::mbCancel:
      return "Cancel";
    case TMsgDlgBtn::mbAbort:
      return "&Abort";
    case TMsgDlgBtn::mbRetry:
      return "&Retry";
    case TMsgDlgBtn::mbIgnore:
      return "&Ignore";
    case TMsgDlgBtn::mbAll:
      return "&All";
    case TMsgDlgBtn::mbNoToAll:
      return "N&o to All";
    case TMsgDlgBtn::mbYesToAll:
      return "Yes to &All";
    case TMsgDlgBtn::mbHelp:
      return "&Help";
    case TMsgDlgBtn::mbClose:
      return "&Close";
  }
  return "OK";
}

// QMessageBox has no plain All button, so mbAll is shown as YesToAll; Ask keeps the request's own
// button beside the Qt one to find the way back.
QMessageBox::StandardButton QtButton(TMsgDlgBtn button) {
  switch (button) {
    case TMsgDlgBtn::mbYes:
      return QMessageBox::Yes;
    case TMsgDlgBtn::mbNo:
      return QMessageBox::No;
    case TMsgDlgBtn::mbOK:
      return QMessageBox::Ok;
    case TMsgDlgBtn::mbCancel:
      return QMessageBox::Cancel;
    case TMsgDlgBtn::mbAbort:
      return QMessageBox::Abort;
    case TMsgDlgBtn::mbRetry:
      return QMessageBox::Retry;
    case TMsgDlgBtn::mbIgnore:
      return QMessageBox::Ignore;
    case TMsgDlgBtn::mbAll:
      return QMessageBox::YesToAll;
    case TMsgDlgBtn::mbNoToAll:
      return QMessageBox::NoToAll;
    case TMsgDlgBtn::mbYesToAll:
      return QMessageBox::YesToAll;
    case TMsgDlgBtn::mbHelp:
      return QMessageBox::Help;
    case TMsgDlgBtn::mbClose:
      return QMessageBox::Close;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon QtIcon(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      return QMessageBox::Warning;
    case TMsgDlgType::mtError:
      return QMessageBox::Critical;
    case TMsgDlgType::mtInformation:
      return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation:
      return QMessageBox::Question;
    case TMsgDlgType::mtCustom:
      return QMessageBox::NoIcon;
  }
  return QMessageBox::NoIcon;
}

// The title when the request has no caption; mtCustom has no word of its own and takes the
// application's name.
QString TypeCaption(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      return "Warning";
    case TMsgDlgType::mtError:
      return "Error";
    case TMsgDlgType::mtInformation:
      return "Information";
    case TMsgDlgType::mtConfirmation:
      return "Confirm";
    case TMsgDlgType::mtCustom:
      break;
  }
  return QApplication::applicationName();
}

}  // namespace

QString TQtPrompt::DisplayText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  // The pairs go first: replacing single returns before them would turn each "\r\n" into two line
  // breaks.
  shown.replace("\r\n", "\n");
  shown.replace('\r', '\n');
  return shown;
}

// Places everything by pixel positions worked out from the measured text: the message on white
// above, the buttons on a grey footer below. There is no layout object, so a change to one
// distance must be carried through the sums that follow.
TCustomButtonsDialog::TCustomButtonsDialog(const TPromptRequest& request, QWidget* parent) : QDialog(parent) {
  setObjectName("CustomButtonsDialog");
  setWindowTitle(QString::fromStdString(request.Caption));
  QFont dialogFont = font();
  dialogFont.setPointSize(9);
  // Set before the label is created and measured, since the label inherits this font and the
  // dialog's size follows from its size hint.
  setFont(dialogFont);
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, Qt::white);
  setPalette(background);

  auto* message = new QLabel(TQtPrompt::DisplayText(request.Text), this);
  message->setObjectName("MessageText");
  // Without wrapping, only the line breaks in the text split it, and the size hint is as wide as
  // the longest line.
  message->setWordWrap(false);
  const QSize textSize = message->sizeHint();

  const int count = static_cast<int>(request.Buttons.size());
  // A button for which the request gives no width is 75 pixels wide.
  std::vector<int> widths(static_cast<std::size_t>(count), 75);
  for (int i = 0; i < count && i < static_cast<int>(request.ButtonWidths.size()); ++i)
    widths[static_cast<std::size_t>(i)] = request.ButtonWidths[static_cast<std::size_t>(i)];
  const int sum = std::accumulate(request.ButtonWidths.begin(), request.ButtonWidths.end(), 0);
  // The text gets 20 pixels on either side, and the dialog is at least 360 wide. Text 200 wide
  // gives 360; two buttons given as 150 each then need 300 + 100, so the width becomes 400.
  int width = std::max(textSize.width() + 40, 360);
  if (sum + 100 > 0 && sum + 100 > width) width = sum + 100;

  // For text 16 pixels high the buttons start at 20 + 16 + 25 + 2 = 63, and the dialog is 63 + 26
  // + 14 = 103 high.
  const int buttonsTop = 20 + textSize.height() + 25 + 2;
  const int height = buttonsTop + 26 + 14;
  setFixedSize(width, height);
  message->setGeometry(20, 20, width - 40, textSize.height());

  auto* footer = new QFrame(this);
  footer->setObjectName("FooterPanel");
  footer->setAutoFillBackground(true);
  QPalette grey = footer->palette();
  grey.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
  footer->setPalette(grey);
  // The footer begins 17 pixels above the buttons and reaches the bottom edge: with the buttons at
  // 63 and a height of 103, it starts at 46 and is 57 high.
  footer->setGeometry(0, buttonsTop - 2 - 15, width, height - (buttonsTop - 2 - 15));
  auto* line = new QFrame(footer);
  line->setObjectName("FooterLine");
  line->setAutoFillBackground(true);
  QPalette lineColour = line->palette();
  lineColour.setColor(QPalette::Window, QColor(0xDF, 0xDF, 0xDF));
  line->setPalette(lineColour);
  line->setGeometry(0, 0, width, 1);
  // Created after the message, the footer would lie over it where they meet; this puts it behind.
  // The buttons are its children and stay visible.
  footer->lower();

  buttons_.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const TMsgDlgBtn kind = request.Buttons[static_cast<std::size_t>(i)];
    const QString caption = i < static_cast<int>(request.ButtonCaptions.size())
                                ? QString::fromStdString(request.ButtonCaptions[static_cast<std::size_t>(i)])
                                : StandardCaption(kind);
    auto* button = new QPushButton(caption, footer);
    button->setObjectName(QString("CustomButton%1").arg(i + 1));
    button->setFont(dialogFont);
    // Push buttons in a dialog are auto-default unless told otherwise, and the focused one would
    // then take Enter in place of the request's default button.
    button->setAutoDefault(false);
    button->setDefault(kind == request.DefaultButton);
    // Worked out now and captured by value, since the handler runs long after this loop; Ask casts
    // the code back to TModalResult.
    const int result = static_cast<int>(ModalResultOf(kind));
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    buttons_[static_cast<std::size_t>(i)] = button;
  }
  // Right to left: the last button ends 20 pixels inside the right edge.
  // The buttons stand on the footer.
  int right = width - 20;
  // At width 360 with two 75-pixel buttons, the last spans 265 to 340, and the first, after a gap
  // of 10, spans 180 to 255. Going backwards keeps the request's order from left to right.
  for (int i = count - 1; i >= 0; --i) {
    const int w = widths[static_cast<std::size_t>(i)];
    // buttonsTop counts from the dialog's top, but the buttons' parent is the footer, so the
    // footer's own offset is taken off.
    buttons_[static_cast<std::size_t>(i)]->setGeometry(right - w, buttonsTop - footer->y(), w, 26);
    right = right - w - 10;
  }
}

TModalResult TQtPrompt::Ask(const TPromptRequest& request) {
  // The box belongs to the window that asks (a dialog whose question it is,
  // else the main window), which the window manager keeps beneath it.
  QWidget* owner = AskingWindow(parent_);
  if (request.CustomButtons) {
    TCustomButtonsDialog dialog(request, owner);
    const int result = dialog.exec();
    // Escape and the close box reject the dialog, which gives 0 and not a button's result.
    if (result <= 0) return TModalResult::mrCancel;
    return static_cast<TModalResult>(result);
  }
  QMessageBox box(QtIcon(request.DlgType),
                  request.Caption.empty() ? TypeCaption(request.DlgType) : QString::fromStdString(request.Caption),
                  DisplayText(request.Text), QMessageBox::NoButton, owner);
  std::vector<std::pair<QMessageBox::StandardButton, TMsgDlgBtn>> map;
  for (const TMsgDlgBtn b : request.Buttons) {
    box.addButton(QtButton(b));
    map.emplace_back(QtButton(b), b);
  }
  // A request without buttons gets an OK button, entered in the map too so that its click is found
  // below.
  if (request.Buttons.empty()) {
    box.addButton(QMessageBox::Ok);
    map.emplace_back(QMessageBox::Ok, TMsgDlgBtn::mbOK);
  }
  // Has to follow the addButton calls, as only a button already in the box can become the default.
  box.setDefaultButton(QtButton(request.DefaultButton));
  if (request.Placed) box.move(request.Left, request.Top);
  const int clicked = box.exec();
  for (const auto& [qt, ours] : map)
    if (qt == clicked) return ModalResultOf(ours);
  // Closed by the window's close box: the answer of Cancel or No.
  for (const TMsgDlgBtn b : request.Buttons)
    if (b == TMsgDlgBtn::mbCancel) return TModalResult::mrCancel;
  // Reached only without a Cancel button: Yes, No and Cancel together give mrCancel, Yes and No
  // alone give mrNo.
  for (const TMsgDlgBtn b : request.Buttons)
    if (b == TMsgDlgBtn::mbNo) return TModalResult::mrNo;
  // Neither Cancel nor No was offered, as in a plain notice with OK.
  return TModalResult::mrOk;
}

}  // namespace corvane
