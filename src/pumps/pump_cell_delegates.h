#pragma once

// The cell delegates of the pump windows' grids (the pump data dialog's
// points grid, the digitiser's points list).
//
// Nothing they do closes or replaces an editor inside the editor's own key
// event, and no editor is used after the grid has let it go: Return commits
// the cell from a queued step once the key's handling is over, and that
// step, like Tab, commits and closes only an editor that is still the
// grid's open one (a Tab or a click typed ahead of the step, or a box, may
// have committed and closed it; a closed editor may be deleted by then).

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <functional>
#include <string>

#include "engineering/seams.h"
#include "pumps/core/pump_points_grid.h"

class QAbstractItemView;

namespace corvane {

// The plain cell editor of a grid, left by Return and Tab as above.
class TPumpCellDelegate : public QStyledItemDelegate {
 public:
  explicit TPumpCellDelegate(QAbstractItemView& view);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Commits and closes the grid's open editor, if it has one: a command
  // about to run reads what was typed, as if the person had pressed Return.
  void CommitOpenEditor();

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

  // Every editor made is remembered with its cell.
  void RememberCell(QWidget* Editor, const QModelIndex& Index) const;
  // True while the editor is the grid's open editor of the cell.
  bool IsOpenEditor(const QWidget* Editor, const QModelIndex& Index) const;

 private:
  void CommitAfterKey(QWidget* Editor, const QPersistentModelIndex& Index);
  void CommitAndClose(QWidget* Editor, const QPersistentModelIndex& Index, EndEditHint Hint);

  QAbstractItemView& view_;
};

// The points grids of the pump windows: the point rows painted as their
// look says (where a look is set), and each cell's numeric editor (digits
// and one decimal mark, no sign; by default, as in the pump data dialog, 9
// digits before and 5 after the mark). A box of the editor's key
// filter (the digit limits) waits until the key's handling is over, and the
// editor stays open under it with its text and has the keyboard again
// afterwards.
class TPumpPointsDelegate : public TPumpCellDelegate {
 public:
  using TLookOf = std::function<TPumpGridCellLook(const QModelIndex&)>;

  TPumpPointsDelegate(IPrompt& prompt, QAbstractItemView& view, std::string editorName = "StringGridPumpPointsEditor",
                      int maxPreDecimalDigits = 9, int maxPostDecimalDigits = 5);

  // The look of the point rows' cells; the heading rows paint as their items
  // say.
  void SetLook(TLookOf Look) { look_ = std::move(Look); }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  class TEditorPrompt;
  void AskAfterKey(QWidget* Editor, const QPersistentModelIndex& Index, const TPromptRequest& Request);

  IPrompt& prompt_;
  std::string editorName_;
  int maxPre_;
  int maxPost_;
  TLookOf look_;
  // The editor a box of its key filter stands over.
  const QWidget* editorUnderBox_ = nullptr;
};

}  // namespace corvane
