/*
 * Keeps characters without a Windows-1252 form out of a line edit or memo and holds its text to a
 * capacity. ApplyStoredTextRule attaches a guard that looks at the text an event would insert
 * before the field does; Refused shows or queues the box and returns true, which swallows the
 * event. The capacity works apart from this: a line edit has its maximum length, a memo is cut
 * after each change. Text set by program code does not pass the guard.
 */
#include "widgets/stored_text.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>

#include "engineering/text_encoding.h"

namespace corvane {
namespace {

// Watches a field (and a memo's viewport, which takes its drops, clicks and
// menus) for what the user puts into it.
class TStoredTextGuard : public QObject {
 public:
  // The field is the guard's QObject parent, so the guard is deleted with it and nobody needs to
  // keep the pointer.
  TStoredTextGuard(QWidget& Field, IPrompt& Prompt, bool BoxAfterKey)
      : QObject(&Field), field_(&Field), prompt_(Prompt), boxAfterKey_(BoxAfterKey) {
    Field.installEventFilter(this);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(&Field)) memo->viewport()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A read-only field takes no input, so its events, the context menu's included, go through
    // untouched.
    if (ReadOnly()) return QObject::eventFilter(watched, event);
    switch (event->type()) {
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The paste shortcut is tested first, because the event's own text is not what would be
        // inserted.
        if (key->matches(QKeySequence::Paste)) return Refused(QGuiApplication::clipboard()->text());
        return Refused(key->text());
      }
      case QEvent::InputMethod:
        // Only the committed text enters the field; the text still being composed is not judged.
        return Refused(static_cast<QInputMethodEvent*>(event)->commitString());
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->mimeData() == nullptr || !Refused(drop->mimeData()->text())) return false;
        // IgnoreAction tells the drag's source that nothing was moved, so a move does not delete
        // the text there.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
      }
      case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) return false;
        // False lets the field carry out its own middle-button paste.
        return Refused(QGuiApplication::clipboard()->text(QClipboard::Selection));
      }
      case QEvent::ContextMenu:
        return ShowMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
      default:
        return QObject::eventFilter(watched, event);
    }
  }

 private:
  bool ReadOnly() const {
    if (const auto* edit = qobject_cast<const QLineEdit*>(field_)) return edit->isReadOnly();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(field_)) return memo->isReadOnly();
    // Any other kind of widget counts as read-only, so the guard leaves it alone.
    return true;
  }

  // True, with the box naming the character, when the text holds one the
  // files cannot keep.
  bool Refused(const QString& inserted) {
    const char32_t refused = FirstCharacterWithoutAnsiForm(inserted.toStdString());
    if (refused == 0) return false;
    const std::string text = CharacterWithoutAnsiFormText(refused);
    if (!boxAfterKey_) {
      prompt_.Information(text);
    } else {
      // Posted to the window, which outlives the field's editor.
      IPrompt* prompt = &prompt_;
      QMetaObject::invokeMethod(
          field_->window(), [prompt, text] { prompt->Information(text); }, Qt::QueuedConnection);
    }
    return true;
  }

  // The field's own menu, its Paste judging the clipboard's text first.
  bool ShowMenu(const QPoint& at) {
    // A field whose menu policy was changed keeps that behaviour.
    if (field_->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
    QMenu* menu = nullptr;
    auto* edit = qobject_cast<QLineEdit*>(field_);
    auto* memo = qobject_cast<QPlainTextEdit*>(field_);
    if (edit != nullptr) menu = edit->createStandardContextMenu();
    if (memo != nullptr) menu = memo->createStandardContextMenu();
    if (menu == nullptr) return false;
    // The paste action is known by its object name or by the shortcut after the tab in its label,
    // not by its translated word.
    const QString pasteKeys = "\t" + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
      if (action->objectName() != "edit-paste" && !action->text().endsWith(pasteKeys)) continue;
      // Cuts the field's own paste off the action; otherwise the text would go in unjudged.
      QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
      // popup() returns at once, so the field may be gone when the action is chosen.
      QPointer<QWidget> field = field_;
      connect(action, &QAction::triggered, this, [this, field, edit, memo] {
        if (field.isNull() || Refused(QGuiApplication::clipboard()->text())) return;
        if (edit != nullptr) edit->paste();
        if (memo != nullptr) memo->paste();
      });
    }
    // Nothing else deletes the menu, so it deletes itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
    return true;
  }

  QWidget* field_;
  IPrompt& prompt_;
  bool boxAfterKey_;
};

// Cuts the memo's text to the capacity as it is typed, keeping the caret.
void CutMemoToCapacity(QPlainTextEdit& memo, std::size_t capacity) {
  const std::string text = memo.toPlainText().toStdString();
  const std::string kept = CutLinesToCapacity(text, capacity);
  // Leaving here when nothing was cut also spares the undo history, which setPlainText clears.
  if (kept.size() == text.size()) return;
  const int caret = memo.textCursor().position();
  const QString shown = QString::fromStdString(kept);
  {
    // Without the blocker setPlainText would emit textChanged and enter this function again.
    const QSignalBlocker block(&memo);
    memo.setPlainText(shown);
  }
  QTextCursor cursor = memo.textCursor();
  // setPlainText puts the caret at the start, so it is set back, at most to the new end: caret 12
  // in a text cut to 10 becomes 10.
  cursor.setPosition(std::min(caret, static_cast<int>(shown.size())));
  memo.setTextCursor(cursor);
}

}  // namespace

void ApplyStoredTextRule(QLineEdit& Edit, std::size_t Capacity, IPrompt& Prompt, bool BoxAfterKey) {
  Edit.setMaxLength(static_cast<int>(Capacity));
  new TStoredTextGuard(Edit, Prompt, BoxAfterKey);
}

void ApplyStoredTextRule(QPlainTextEdit& Memo, std::size_t Capacity, IPrompt& Prompt) {
  new TStoredTextGuard(Memo, Prompt, false);
  // With the memo as context object the connection ends with it, so the captured reference is not
  // used after its life.
  QObject::connect(&Memo, &QPlainTextEdit::textChanged, &Memo,
                   [&Memo, Capacity] { CutMemoToCapacity(Memo, Capacity); });
}

}  // namespace corvane
