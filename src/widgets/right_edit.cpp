/*
 * Passes a line edit's keys and pastes through the numeric digit-limit filter and shows warnings
 * about refused entries. The key and mouse handlers gather the input, NumericKeyPressDigitLimits
 * judges it, and the boxes it asks for are held in THeldBoxes until ShowFilterBoxes shows or
 * queues them. A null prompt turns all of this off. OnKeyPassed runs after the edit has taken a
 * character, so the owner's handler finds the new text in the field.
 */
#include "widgets/right_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QStyle>

#include "engineering/input_validation.h"
#include "engineering/text_encoding.h"
#include "widgets/integer_key_filter.h"
#include "widgets/model_colour.h"

namespace corvane {
namespace {

// Holds the boxes the key filter asks for while a key is handled.
class THeldBoxes : public IPrompt {
 public:
  // Answers mrOk at once and shows nothing, so the filter finishes its work before a box appears.
  TModalResult Ask(const TPromptRequest& request) override {
    Requests.push_back(request);
    return TModalResult::mrOk;
  }
  std::vector<TPromptRequest> Requests;
};

}  // namespace

TRightEdit::TRightEdit(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setContextMenuPolicy(Qt::NoContextMenu);
}

void TRightEdit::SetKeyFilter(IPrompt* prompt, bool allowNegative, int maxPreDecimalDigits, int maxPostDecimalDigits) {
  prompt_ = prompt;
  allowNegative_ = allowNegative;
  maxPre_ = maxPreDecimalDigits;
  maxPost_ = maxPostDecimalDigits;
  // Drops do not come through the key and mouse handlers, so they are allowed only while no filter
  // is set.
  setAcceptDrops(prompt_ == nullptr);
}

void TRightEdit::ShowFilterBoxes(const std::vector<TPromptRequest>& requests) {
  // A queued call carries its own copy of the request and of the prompt pointer, because the
  // caller's list, and perhaps the field, is gone when it runs.
  for (const TPromptRequest& request : requests) {
    if (!boxesAfterKey_) {
      prompt_->Ask(request);
      continue;
    }
    // Posted to the window, which outlives the field's editor.
    QMetaObject::invokeMethod(
        window(), [prompt = prompt_, request] { prompt->Ask(request); }, Qt::QueuedConnection);
  }
}

void TRightEdit::PasteThroughKeyFilter(const QString& pasted) {
  const std::u32string characters = Utf8ToCodePoints(pasted.trimmed().toStdString());
  if (characters.empty()) return;
  THeldBoxes held;
  const auto filter = [this, &held](const TEditKeyState& state, char32_t& key) {
    return NumericKeyPressDigitLimits(state, key, allowNegative_, maxPre_, maxPost_, held);
  };
  if (PastedTextPassesKeyFilter(*this, characters, filter)) {
    insert(QString::fromStdU32String(characters));
    return;
  }
  // Reached only after a refusal; boxes held during a paste that passed are dropped.
  ShowFilterBoxes(held.Requests);
}

void TRightEdit::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button pastes the selection of the window system.
  if (prompt_ != nullptr && event->button() == Qt::MiddleButton && !isReadOnly() &&
      QGuiApplication::clipboard()->supportsSelection()) {
    deselect();
    PasteThroughKeyFilter(QGuiApplication::clipboard()->text(QClipboard::Selection));
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TRightEdit::keyPressEvent(QKeyEvent* event) {
  if (prompt_ != nullptr && event->matches(QKeySequence::Paste)) {
    if (!isReadOnly()) PasteThroughKeyFilter(QGuiApplication::clipboard()->text());
    event->accept();
    return;
  }
  const char32_t typed = FilterKeyOf(*event);
  if (prompt_ == nullptr || typed == kKeyNull) {
    // Caret moves, Delete and the shortcuts of a plain edit (paste keeps the
    // reader's check on the change, the field stores only valid numbers).
    QLineEdit::keyPressEvent(event);
    return;
  }
  TEditKeyState state;
  state.Text = text().toStdString();
  const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
  state.SelStart = caret;
  state.SelLength = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
  // The filter takes its key by reference and may change it, so it gets a copy.
  char32_t key = typed;
  THeldBoxes held;
  const bool passed = NumericKeyPressDigitLimits(state, key, allowNegative_, maxPre_, maxPost_, held);
  // Boxes are shown whether or not the key passed.
  ShowFilterBoxes(held.Requests);
  if (!passed) {
    // Accepting a refused key keeps it from travelling on to the parent widget.
    event->accept();
    return;
  }
  // Tab and Return are not given to the edit but are still reported to OnKeyPassed; ignoring the
  // event afterwards leaves it to the parent, such as a dialog with a default button.
  if (key != kKeyTab && key != kKeyReturn) QLineEdit::keyPressEvent(event);
  if (OnKeyPassed) OnKeyPassed(key);
  if (key == kKeyTab || key == kKeyReturn) event->ignore();
}

void SetRightEditColor(TRightEdit& edit, TColor colour) {
  // A system colour takes the background from the style's standard palette, or white when there is
  // no style.
  QPalette palette = edit.palette();
  if (IsSystemColor(colour))
    palette.setColor(QPalette::Base, edit.style() != nullptr ? edit.style()->standardPalette().color(QPalette::Base)
                                                             : QColor(Qt::white));
  else
    palette.setColor(QPalette::Base, QColorOf(colour));
  edit.setPalette(palette);
}

void ShowNumericEntryNotValid(TRightEdit& edit, TColor colour, int x1, int y1, int x2, int y2, IPrompt& prompt) {
  ShowEntryRefused(edit, kNumericEntryNotValid, colour, x1, y1, x2, y2, prompt);
}

void ShowEntryRefused(TRightEdit& edit, const std::string& text, TColor colour, int x1, int y1, int x2, int y2,
                      IPrompt& prompt) {
  // Saving the whole palette lets the restore bring back a background that was set before the
  // warning.
  const QPalette saved = edit.palette();
  if (colour != SystemColorWindow) SetRightEditColor(edit, colour);
  TPromptRequest request;
  request.DlgType = TMsgDlgType::mtWarning;
  request.Text = text;
  request.Buttons = {TMsgDlgBtn::mbOK};
  request.DefaultButton = TMsgDlgBtn::mbOK;
  request.Placed = true;
  // The place is counted in the coordinates of the field's parent: a field at x 100 with x1 = 5
  // and x2 = 60 gives Left = 165.
  request.Left = edit.x() + x1 + x2;
  request.Top = edit.y() + y1 + y2;
  prompt.Ask(request);
  // The warning colour lasts only as long as Ask runs.
  edit.setPalette(saved);
  if (edit.isEnabled()) edit.setFocus();
}

}  // namespace corvane
