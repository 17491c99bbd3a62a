#include "widgets/integer_key_filter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "engineering/input_validation.h"

namespace corvane {
namespace {

// Watches the key presses of one field; owned by the field.
class TIntegerKeyFilter : public QObject {
 public:
  TIntegerKeyFilter(QLineEdit& edit, bool allowNegative, int maxDigits)
      : QObject(&edit), edit_(edit), allowNegative_(allowNegative), maxDigits_(std::max(maxDigits, 1)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &edit_ || event->type() != QEvent::KeyPress) return false;
    char32_t key = FilterKeyOf(*static_cast<QKeyEvent*>(event));
    if (key == kKeyNull) return false;
    TEditKeyState state;
    state.Text = edit_.text().toStdString();
    state.SelStart = edit_.hasSelectedText() ? edit_.selectionStart() : edit_.cursorPosition();
    state.SelLength = edit_.hasSelectedText() ? static_cast<int>(edit_.selectedText().size()) : 0;
    return !IntegerKeyPress(state, key, allowNegative_, maxDigits_);
  }

 private:
  QLineEdit& edit_;
  bool allowNegative_;
  int maxDigits_;
};

}  // namespace

char32_t FilterKeyOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Backspace:
      return kKeyBackspace;
    case Qt::Key_Tab:
      return kKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kKeyReturn;
    default:
      break;
  }
  const QString text = event.text();
  if (text.isEmpty() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0)
    return kKeyNull;
  const QChar first = text.at(0);
  // Delete, Escape and other control keys edit or move as in a plain edit.
  if (first.unicode() < 32 || first.unicode() == 127) return kKeyNull;
  if (first.isHighSurrogate() && text.size() > 1) return QChar::surrogateToUcs4(first, text.at(1));
  return first.unicode();
}

void SetIntegerKeyFilter(QLineEdit& edit, bool allowNegative, int maxDigits) {
  edit.installEventFilter(new TIntegerKeyFilter(edit, allowNegative, maxDigits));
}

}  // namespace corvane
