#pragma once

// The drawing of the item dialogs' flow-unit lists: in a gas zone the
// volume-flow entries (the first 14) lie on light grey ($F0F0F0), telling
// them apart from the mass and standard gas-flow entries; in results mode the
// texts are grey ($808080). Text 2 pixels from the left and 1 from the top.

#include <QStyledItemDelegate>

class QComboBox;

namespace corvane {

class TFlowUnitListDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kVolumeEntries = 14;
  static constexpr unsigned kVolumeBackground = 0xF0F0F0;
  static constexpr unsigned kResultsText = 0x808080;

  explicit TFlowUnitListDelegate(QObject* parent = nullptr);

  // The volume entries shaded (a gas zone).
  void SetShadeVolumeEntries(bool shade) { shadeVolume_ = shade; }
  bool ShadeVolumeEntries() const { return shadeVolume_; }
  // Grey texts (results mode).
  void SetGreyText(bool grey) { greyText_ = grey; }
  bool GreyText() const { return greyText_; }

  // The background and text colours of an entry, as drawn.
  QColor BackgroundOf(int row) const;
  QColor TextColourOf() const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  bool shadeVolume_ = false;
  bool greyText_ = false;
};

// The delegate of a list made for it (made on first use, owned by the list).
TFlowUnitListDelegate& FlowUnitListDelegateOf(QComboBox& list);

}  // namespace corvane
