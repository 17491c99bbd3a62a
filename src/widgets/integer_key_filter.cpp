/*
 * Restricts a line edit to whole-number input by judging keys and pastes before the edit handles
 * them. The event filter turns a key press into one character, describes the field's text, caret
 * and selection in a TEditKeyState and asks IntegerKeyPress; returning true swallows the event. A
 * paste is replayed through the same check one character at a time and goes in whole or not at
 * all. The key mapping and the replay are also offered to other fields, which pass in a filter of
 * their own.
 */
#include "widgets/integer_key_filter.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

#include "engineering/text_encoding.h"

namespace corvane {
namespace {

// Watches the key presses and pastes of one field; owned by the field.
class TIntegerKeyFilter : public QObject {
 public:
  // A digit limit below 1 is raised to 1.
  TIntegerKeyFilter(QLineEdit& edit, bool allowNegative, int maxDigits)
      : QObject(&edit), edit_(edit), allowNegative_(allowNegative), maxDigits_(std::max(maxDigits, 1)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &edit_) return false;
    // The middle button pastes the selection of the window system.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
        QGuiApplication::clipboard()->supportsSelection()) {
      // Without a selection the paste goes in at the caret instead of replacing the selected text.
      edit_.deselect();
      Paste(QGuiApplication::clipboard()->text(QClipboard::Selection));
      return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
      Paste(QGuiApplication::clipboard()->text());
      return true;
    }
    char32_t key = FilterKeyOf(*static_cast<QKeyEvent*>(event));
    // Returning false leaves the key to the edit, so caret moves and shortcuts keep working.
    if (key == kKeyNull) return false;
    TEditKeyState state;
    state.Text = edit_.text().toStdString();
    // The caret may stand at either end of a selection, so its start is asked for: "23" selected
    // in "1234" gives start 1 and length 2.
    state.SelStart = edit_.hasSelectedText() ? edit_.selectionStart() : edit_.cursorPosition();
    state.SelLength = edit_.hasSelectedText() ? static_cast<int>(edit_.selectedText().size()) : 0;
    // The answer is inverted: a key that passes returns false and reaches the edit, a refused one
    // is swallowed.
    return !IntegerKeyPress(state, key, allowNegative_, maxDigits_);
  }

 private:
  void Paste(const QString& pasted) {
    if (edit_.isReadOnly()) return;
    const std::u32string characters = Utf8ToCodePoints(pasted.trimmed().toStdString());
    const auto filter = [this](const TEditKeyState& state, char32_t& key) {
      return IntegerKeyPress(state, key, allowNegative_, maxDigits_);
    };
    // insert() replaces the selection and runs only after the whole text has passed, so a refused
    // paste changes nothing.
    if (!characters.empty() && PastedTextPassesKeyFilter(edit_, characters, filter))
      edit_.insert(QString::fromStdU32String(characters));
  }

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
  // A character beyond U+FFFF arrives as two UTF-16 units and is joined into one code point.
  if (first.isHighSurrogate() && text.size() > 1) return QChar::surrogateToUcs4(first, text.at(1));
  return first.unicode();
}

bool PastedTextPassesKeyFilter(const QLineEdit& edit, const std::u32string& pasted, const TKeyFilter& filter) {
  const std::u32string before = Utf8ToCodePoints(edit.text().toStdString());
  std::size_t caret = static_cast<std::size_t>(edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition());
  const std::size_t selected = edit.hasSelectedText() ? static_cast<std::size_t>(edit.selectedText().size()) : 0;
  // The field as it stands before each key; the first sees the selection.
  std::u32string shown = before.substr(0, caret) + before.substr(std::min(before.size(), caret + selected));
  TEditKeyState state;
  state.Text = edit.text().toStdString();
  state.SelStart = static_cast<int>(caret);
  state.SelLength = static_cast<int>(selected);
  for (const char32_t character : pasted) {
    char32_t key = character;
    if (key == kKeyTab || key == kKeyReturn || key == kKeyBackspace || !filter(state, key)) return false;
    // Pasting "56" over the "2" of "123" judges "5" on "123" with one character selected, then "6"
    // on "153" with the caret at 2.
    shown.insert(caret++, 1, key);
    state.Text = CodePointsToUtf8(shown);
    state.SelStart = static_cast<int>(caret);
    state.SelLength = 0;
  }
  return true;
}

void SetIntegerKeyFilter(QLineEdit& edit, bool allowNegative, int maxDigits) {
  edit.installEventFilter(new TIntegerKeyFilter(edit, allowNegative, maxDigits));
  // A drop would reach the edit without passing the checks above.
  edit.setAcceptDrops(false);
}

}  // namespace corvane
