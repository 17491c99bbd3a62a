#pragma once

// What the component, valve and demand dialogs share: the panel colour, the
// texts, and the filling of the flow-unit lists.

#include <QColor>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engineering/shown_text.h"
#include "engineering/units.h"
#include "widgets/modal_loop.h"

class QComboBox;
class QLabel;
class QLineEdit;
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

// The value fields of a dialog that show numbers it holds (TShownText).
class TShownFields {
 public:
  // Writes the text into the field, given for the number held.
  void Show(QLineEdit& Field, const std::string& Text);
  // Writes a text that stands for no number held: it is read as typed.
  void Put(QLineEdit& Field, const std::string& Text);
  // The field stands for no number held any more: its text is read as typed.
  void Forget(const QLineEdit& Field);
  // The field still holds the text it was given.
  bool Shows(const QLineEdit& Field) const;
  // Held keeps its number while the field shows the text given for it;
  // otherwise it takes the field's text as ReadTyped reads it.
  void Read(const QLineEdit& Field, double& Held, const std::function<double(const std::string&)>& ReadTyped) const;

 private:
  std::map<const QLineEdit*, TShownText> fields_;
};

// A label of the dialogs placed at (x, y).
QLabel* MakeLabel(QWidget* parent, const char* objectName, const std::string& text, int x, int y, int w = 0,
                  int h = 17);

}  // namespace corvane
