#pragma once

// What the component, valve and demand dialogs share: the panel colour, the
// texts, and the filling of the flow-unit lists.

#include <QColor>
#include <string>
#include <vector>

#include "engineering/units.h"
#include "widgets/modal_loop.h"

class QComboBox;
class QLabel;
class QPixmap;
class QPushButton;
class QWidget;

namespace corvane {

// The dialogs' background, $FFFCF7.
QColor ItemDialogColour();
void PaintItemDialogBackground(QWidget& widget, const QColor& colour = ItemDialogColour());

QString ToQ(const std::string& text);
std::string FromQ(const QString& text);

// Replaces the entries of a list (its change signals blocked).
void SetListEntries(QComboBox& list, const std::vector<std::string>& entries);
// A flow-unit list of 20 entries, or 30 in a gas zone, with the delegate
// that shades its volume entries in a gas zone and greys its texts.
void FillFlowUnitList(QComboBox& list, bool Gas, bool GreyText, bool CurveSpelling = false);
// Selects an entry with the list's change signals blocked.
void SelectListEntry(QComboBox& list, int entry);

class TRightEdit;

// The dialogs' controls, placed at (x, y).
TRightEdit* MakeEdit(QWidget* parent, const char* objectName, int x, int y, int w = 90);
QComboBox* MakeList(QWidget* parent, const char* objectName, int x, int y, int w = 100);
QPushButton* MakeButton(QWidget* parent, const char* objectName, const char* text, int x, int y, int w = 80,
                        int h = 26);
// The picture of an orifice in its pipe by its name ("PngOrifice..."); a
// null picture for a name without one.
QPixmap OrificePicture(const std::string& name);

// A label of the dialogs placed at (x, y).
QLabel* MakeLabel(QWidget* parent, const char* objectName, const std::string& text, int x, int y, int w = 0,
                  int h = 17);

}  // namespace corvane
