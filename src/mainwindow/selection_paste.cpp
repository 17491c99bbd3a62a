// Paste: the clipboard network appended to the current network as a
// floating selection, after the checks of the text focus, the drawing
// modes, a selection still being placed, the capacities and the fluid zones.

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <cmath>
#include <exception>

#include "mainwindow/core/paste_fluid_zones.h"
#include "mainwindow/selection_controller.h"

namespace corvane {
namespace {

constexpr const char* kPasteInTextBox =
    "Cursor is currently active in a text box.\r\rPaste is not supported within text box areas on this screen (for "
    "validation reasons).\r\rIf you are trying to Paste previously copied items to the drawing then please click "
    "anywhere on the drawing first, in order to de-activate the current text box.";
constexpr const char* kNothingToPaste =
    "Nothing to Paste. No item has been selected. \r\rFirst use the selection tool to draw a rectangle around the "
    "selected items and then Cut or Copy the items to the clipboard.";
constexpr const char* kIsoOntoStandard =
    "Items cannot be pasted directly from an Isometric drawing onto a Standard drawing.\r\rYou must either "
    "\r\rSwitch the current grid to Isometric Drawing\r\rOR\r\rSwitch the original Isometric drawing to Standard "
    "drawing mode before selecting the items you wish to copy.";
constexpr const char* kStandardOntoIso =
    "Items cannot be pasted directly from an Standard drawing onto an Isometric drawing.\r\rYou must either "
    "\r\rSwitch the current grid to Standard Drawing\r\rOR\r\rSwitch the original Standard drawing to Isometric "
    "drawing mode before selecting the items you wish to copy.";
constexpr const char* kSelectionNotPlaced =
    "Cannot paste current selection because the items need to be de-selected and placed on the drawing at their "
    "current position, however, either a node is currently placed on top of an existing node or a pipe from one of "
    "the nodes now crosses over another node.\r\rPlease move the current selection to an area where it can "
    "de-selected without the above problem occurring.";
// The capacity message is put together from this head, one of the three texts below and the excess
// as a number, which is why those texts end in a space.
constexpr const char* kTooManyHead = "Problem: Cannot add on selection. \r\r";
constexpr const char* kTooManyNodes =
    "Too many nodes to add to existing network.\rReduce number of nodes to add by at least ";
constexpr const char* kTooManyPipes =
    "Too many pipes to add to existing network.\rReduce number of pipes to add by at least ";
constexpr const char* kTooManyTexts =
    "Too many text items to add to existing network.\rReduce number of text items to add by at least ";

// The focus is in a text field of the panels.
bool TextFieldHasFocus(const QWidget& form) {
  // The application has no focus widget while none of its windows is active; the window's own
  // record of its focused child is used then. The test by class name also accepts classes derived
  // from QLineEdit, but not other text widgets such as QTextEdit.
  const QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) focus = form.focusWidget();
  return focus != nullptr && focus->inherits("QLineEdit");
}

}  // namespace

// The checks run in a fixed order and each one that fails reports and returns, so the user sees
// one message at a time. The clipboard network is read through a const reference and is not
// changed here.
void TSelectionController::Paste1Click() {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  TNetwork& network = *s.CurrentNetwork;
  const TNetwork& clipboard = *s.ClipboardNetwork;
  // The one way out that skips finish; nothing has been touched yet.
  if (TextFieldHasFocus(*w_.Window)) {
    c_.Prompt.Information(kPasteInTextBox);
    return;
  }
  auto finish = [this] { links_.Commands->UpdateDrawingMenuFromNetwork(); };
  // Tested before the drawing modes are compared, since the mode of an unfilled clipboard says
  // nothing about copied items.
  if (!s.ClipboardFilled) {
    c_.Prompt.Information(kNothingToPaste);
    finish();
    return;
  }
  const bool iso = network.ConfigOptions.IsometricDrawingMode;
  if (iso != clipboard.ConfigOptions.IsometricDrawingMode) {
    c_.Prompt.Information(iso ? kStandardOntoIso : kIsoOntoStandard);
    finish();
    return;
  }
  // For the ways out after the snap below: nodes may have moved by then, so the drawing is redrawn
  // as well as the menu updated.
  auto refused = [this, &finish] {
    RedrawImage();
    finish();
  };
  // A selection still floating is put down where it lies (on the grid).
  int dx = 0, dy = 0;
  // The snap comes before the check because it can itself bring a node onto another one; the check
  // has to see the final positions.
  links_.View->SetSelectedNodesXYSnapToGrid(dx, dy);
  if (network.ExistsAnyNodeOrPipeDrawingIssue()) {
    c_.Prompt.Information(kSelectionNotPlaced);
    refused();
    return;
  }
  const struct {
    int Sum;
    int Capacity;
    const char* Text;
  } capacities[] = {{network.GetNodeCount() + clipboard.GetNodeCount(), kMaxNodes, kTooManyNodes},
                    {network.GetPipeCount() + clipboard.GetPipeCount(), kMaxPipes, kTooManyPipes},
                    {network.pFreeTextsCount() + clipboard.pFreeTextsCount(), kMaxFreeTexts, kTooManyTexts}};
  for (const auto& capacity : capacities) {
    // A sum equal to the capacity is accepted. With a capacity of 100, 90 nodes present and 15 to
    // paste, the sum is 105 and the message asks for at least 5 fewer. Nodes are tested first,
    // then pipes, then texts, and the first excess ends the paste.
    if (capacity.Sum > capacity.Capacity) {
      c_.Prompt.Information(std::string(kTooManyHead) + capacity.Text +
                            std::to_string(capacity.Sum - capacity.Capacity) + "." + "\r");
      refused();
      return;
    }
  }
  // Stays in force when the clipboard has no pipes or when the zones of both networks raise no
  // question.
  TPasteZoneAction zones = TPasteZoneAction::KeepNumbers;
  if (clipboard.GetPipeCount() > 0) {
    const TPasteZoneQuestion question = PasteFluidZoneQuestion(network, clipboard);
    if (question.Ask) {
      const TModalResult answer =
          c_.Prompt.MessageDlgCustomButtons(question.Text, TMsgDlgType::mtConfirmation, "Confirm", question.Buttons,
                                            TMsgDlgBtn::mbCancel, question.ButtonCaptions, question.ButtonWidths);
      zones = PasteZoneActionOf(question, answer);
    }
  }
  if (zones == TPasteZoneAction::Cancel) {
    refused();
    return;
  }
  links_.Modes->SetSelectionMode();
  // The tool is recorded twice, in the window state and in the states of the current network; set
  // both together.
  s.CurrentDrawingObject = TDrawingObjectEnum::DrawingSelection;
  st.DrawingObject = TDrawingObjectEnum::DrawingSelection;
  if (!c_.Document().PasteSelection(clipboard, zones)) {
    // The capacities were checked above; the pools refuse before any change.
    refused();
    return;
  }
  SetEditCommandsEnabled(false);
  // Reached only after a successful paste; the refusals above return before the log is cleared.
  s.ActionLog->Clear();

  // st is a reference, so the box is read as it stands after the paste. All four edges shift by
  // the same amount, which moves the box without resizing it.
  const int ix1 = st.SelectionIsoStartX - 10;
  const int iy1 = st.SelectionIsoStartY - 10;
  const int ix2 = st.SelectionIsoEndX - 10;
  const int iy2 = st.SelectionIsoEndY - 10;
  // A scale of zero or less counts as 1, which keeps the divisions below valid.
  const double scale = s.MetaFileScale > 0 ? s.MetaFileScale : 1.0;
  // Converts the view's size to drawing units: a width of 800 at scale 2 covers 400 units, so with
  // an offset of 100 the right edge is 500.
  const int visibleRight = s.MetaFileOffsetX + static_cast<int>(std::trunc(links_.View->VisibleWidth() / scale));
  const int visibleBottom = s.MetaFileOffsetY + static_cast<int>(std::trunc(links_.View->VisibleHeight() / scale));
  // True when the box lies wholly outside the view on at least one side. With 100 to 500 visible
  // across, a box from 480 to 700 leaves the view as it is, while one starting at 501 brings the
  // zoom to fit.
  if (ix2 < s.MetaFileOffsetX || iy2 < s.MetaFileOffsetY || ix1 > visibleRight || iy1 > visibleBottom)
    links_.View->ZoomtoFitonScreen1Click();
  finish();
}

}  // namespace corvane
