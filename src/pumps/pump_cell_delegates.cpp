#include "pumps/pump_cell_delegates.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "widgets/right_edit.h"

namespace corvane {

namespace {

QColor ColourOf(TColor colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

// The cell an editor edits, kept with the editor.
class TEditedCell : public QObject {
 public:
  TEditedCell(QWidget* editor, const QModelIndex& index) : QObject(editor), index_(index) {}
  const QPersistentModelIndex& Index() const { return index_; }

 private:
  QPersistentModelIndex index_;
};

const TEditedCell* EditedCellOf(const QObject* editor) {
  for (const QObject* child : editor->children()) {
    if (const auto* cell = dynamic_cast<const TEditedCell*>(child); cell != nullptr) return cell;
  }
  return nullptr;
}

}  // namespace

TPumpCellDelegate::TPumpCellDelegate(QAbstractItemView& view) : QStyledItemDelegate(&view), view_(view) {}

QWidget* TPumpCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (editor != nullptr) RememberCell(editor, index);
  return editor;
}

void TPumpCellDelegate::CommitOpenEditor() {
  const QModelIndex index = view_.currentIndex();
  QWidget* editor = index.isValid() ? view_.indexWidget(index) : nullptr;
  if (editor != nullptr && EditedCellOf(editor) != nullptr) CommitAndClose(editor, index, NoHint);
}

void TPumpCellDelegate::RememberCell(QWidget* Editor, const QModelIndex& Index) const {
  new TEditedCell(Editor, Index);
}

bool TPumpCellDelegate::IsOpenEditor(const QWidget* Editor, const QModelIndex& Index) const {
  return Editor != nullptr && Index.isValid() && view_.indexWidget(Index) == Editor;
}

bool TPumpCellDelegate::eventFilter(QObject* object, QEvent* event) {
  const TEditedCell* cell = event->type() == QEvent::KeyPress ? EditedCellOf(object) : nullptr;
  if (cell == nullptr) return QStyledItemDelegate::eventFilter(object, event);
  auto* editor = static_cast<QWidget*>(object);
  const auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      CommitAfterKey(editor, cell->Index());
      // The editor sees the key first, as with any Return.
      return false;
    case Qt::Key_Tab:
      CommitAndClose(editor, cell->Index(), EditNextItem);
      return true;
    case Qt::Key_Backtab:
      CommitAndClose(editor, cell->Index(), EditPreviousItem);
      return true;
    default:
      return QStyledItemDelegate::eventFilter(object, event);
  }
}

void TPumpCellDelegate::CommitAfterKey(QWidget* Editor, const QPersistentModelIndex& Index) {
  QMetaObject::invokeMethod(
      this, [this, editor = QPointer<QWidget>(Editor), Index] { CommitAndClose(editor, Index, SubmitModelCache); },
      Qt::QueuedConnection);
}

// An editor that is no longer open was committed by what closed it; what
// the commit does may close it too.
void TPumpCellDelegate::CommitAndClose(QWidget* Editor, const QPersistentModelIndex& Index, EndEditHint Hint) {
  const QPointer<QWidget> editor(Editor);
  if (!IsOpenEditor(editor, Index)) return;
  emit commitData(editor);
  if (IsOpenEditor(editor, Index)) emit closeEditor(editor, Hint);
}

// The key filter's prompt of one editor: its boxes are notices with OK
// alone, so the key is refused at once and the box is shown once the key's
// handling is over.
class TPumpPointsDelegate::TEditorPrompt : public QObject, public IPrompt {
 public:
  TEditorPrompt(TPumpPointsDelegate& delegate, QWidget* editor, const QModelIndex& index)
      : QObject(editor), delegate_(delegate), editor_(editor), index_(index) {}
  TModalResult Ask(const TPromptRequest& request) override {
    delegate_.AskAfterKey(editor_, index_, request);
    return ModalResultOf(request.DefaultButton);
  }

 private:
  TPumpPointsDelegate& delegate_;
  QWidget* editor_;
  QPersistentModelIndex index_;
};

TPumpPointsDelegate::TPumpPointsDelegate(IPrompt& prompt, QAbstractItemView& view, std::string editorName,
                                         int maxPreDecimalDigits, int maxPostDecimalDigits)
    : TPumpCellDelegate(view),
      prompt_(prompt),
      editorName_(std::move(editorName)),
      maxPre_(maxPreDecimalDigits),
      maxPost_(maxPostDecimalDigits) {}

// Each point cell filled with the colour its look gives and its text written
// 2 pixels in from the top left corner, so the grid shows whether its points
// can be edited.
void TPumpPointsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!look_ || index.row() < kPumpGridFirstPointRow) {
    TPumpCellDelegate::paint(painter, option, index);
    return;
  }
  const TPumpGridCellLook look = look_(index);
  painter->save();
  painter->fillRect(option.rect, ColourOf(look.Background));
  painter->setFont(option.font);
  painter->setPen(ColourOf(look.Font));
  painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(look.Text));
  painter->restore();
  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.backgroundColor = ColourOf(look.Background);
    const QWidget* widget = option.widget;
    (widget != nullptr ? widget->style() : QApplication::style())
        ->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
  }
}

QWidget* TPumpPointsDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const {
  auto* edit = new TRightEdit(parent);
  edit->setObjectName(QString::fromStdString(editorName_));
  RememberCell(edit, index);
  // The editor's prompt talks back to this delegate, which Qt hands out as
  // const while it makes the editor.
  auto* prompt = new TEditorPrompt(const_cast<TPumpPointsDelegate&>(*this), edit, index);
  edit->SetKeyFilter(prompt, false, maxPre_, maxPost_);
  return edit;
}

bool TPumpPointsDelegate::eventFilter(QObject* object, QEvent* event) {
  // Under a box of its own key filter the editor keeps its text and stays
  // open: the person goes on typing where the box stopped them.
  if (event->type() == QEvent::FocusOut && object == editorUnderBox_) return false;
  return TPumpCellDelegate::eventFilter(object, event);
}

void TPumpPointsDelegate::AskAfterKey(QWidget* Editor, const QPersistentModelIndex& Index,
                                      const TPromptRequest& Request) {
  QMetaObject::invokeMethod(
      this,
      [this, editor = QPointer<QWidget>(Editor), Index, Request] {
        if (IsOpenEditor(editor, Index)) editorUnderBox_ = editor;
        prompt_.Ask(Request);
        editorUnderBox_ = nullptr;
        if (IsOpenEditor(editor, Index)) editor->setFocus();
      },
      Qt::QueuedConnection);
}

}  // namespace corvane
