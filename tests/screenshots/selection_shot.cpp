// selection_shot: the main window with a selection on the isometric grid
// that was copied, pasted, moved and turned a quarter, still outlined and
// waiting to be placed. The screenshot script starts it like the program
// (--data-dir DIR) and saves the screen.

#include <QTimer>
#include <iostream>
#include <string>
#include <vector>

#include "engineering/folders.h"
#include "mainwindow/corvane_application.h"
#include "mainwindow/network_form.h"
#include "mainwindow/selection_controller.h"
#include "mainwindow/view_controller.h"
#include "support/stub_dialog_ports.h"

namespace {

using namespace corvane;

int AddJoint(TNetwork& network, int x, int y, const std::string& name) {
  network.CalcSnapToGridXY(x, y, true);
  TNode node;
  node.SetType(TNodeType::Joint);
  node.x = x;
  node.y = y;
  node.SetName(name);
  return network.AddNode(node);
}

void AddPipe(TNetwork& network, int from, int to, const std::string& name) {
  TPipe pipe;
  pipe.SetName(name);
  network.AddPipeLink(from, to, pipe);
}

void BuildAndTurnSelection(TNetworkForm& form) {
  TWindowState& s = form.State();
  TNetwork& network = *s.CurrentNetwork;
  network.ConfigOptions.IsometricDrawingMode = true;
  network.IsometricSelection = true;
  const int cx = s.MetaFileOffsetX + 500;
  const int cy = s.MetaFileOffsetY + 300;
  const int a = AddJoint(network, cx, cy, "J1");
  const int b = AddJoint(network, cx + 320, cy + 160, "J2");
  const int c = AddJoint(network, cx + 640, cy + 320, "J3");
  const int d = AddJoint(network, cx + 320, cy + 480, "J4");
  const int e = AddJoint(network, cx + 960, cy + 160, "J5");
  AddPipe(network, a, b, "P1");
  AddPipe(network, b, c, "P2");
  AddPipe(network, b, d, "P3");
  AddPipe(network, c, e, "P4");
  form.View().RefreshScreen(true);

  TSelectionController& selection = form.Selection();
  selection.IsometricSelectionClick();
  selection.SelectionToolLeftPress(cx - 60, cy - 60);
  selection.SelectionToolMove(cx + 700, cy + 560, true);
  selection.SelectionToolLeftRelease(cx + 700, cy + 560);
  selection.Copy1Click();
  selection.SelectionToolRightPress();
  selection.Paste1Click();
  // Dragged clear of the original, then turned a quarter clockwise.
  const TNetworkStates& st = s.CurrentNetworkStates;
  const int px = (st.SelectionStartX + st.SelectionEndX) / 2;
  const int py = (st.SelectionStartY + st.SelectionEndY) / 2;
  selection.SelectionToolLeftPress(px, py);
  selection.SelectionToolMove(px + 900, py + 600, true);
  selection.SelectionToolLeftRelease(px + 900, py + 600);
  selection.SelectionRotate90Degrees1Click();
  form.View().ZoomtoFitonScreen1Click();
}

}  // namespace

int main(int argc, char** argv) {
  TCorvaneApplication application(argc, argv);
  std::vector<std::string> arguments;
  for (const QString& argument : QCoreApplication::arguments().mid(1)) arguments.push_back(argument.toStdString());
  std::string dataDir;
  TakeDataDirOption(arguments, dataDir);
  const TFolders folders = TFolders::Resolve(dataDir);
  SetFolders(folders);
  std::string error;
  if (!folders.SeedUserFolder(&error)) std::cerr << "selection_shot: " << error << '\n';
  // No dialog opens in the shot: the stubs stand in for them all.
  TStubDialogPorts stubs;
  TNetworkFormOptions options;
  options.Ports = stubs.Fill({});
  TNetworkForm form(options);
  form.show();
  QTimer::singleShot(500, &form, [&form] { BuildAndTurnSelection(form); });
  return QApplication::exec();
}
