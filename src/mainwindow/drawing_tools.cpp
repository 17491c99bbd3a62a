/*
 * Holds the mouse behaviour of the drawing tools, one class for each way of working, on a base
 * that supplies panning and an idle cursor. MakeDrawingTools puts them in an array indexed by the
 * tool's enum value. The progress of a multi-press action sits in shared state: clicked ids and
 * the rubber band in the network states, drag status and anchor in the window state. A press
 * therefore reads those ids, acts through the item placement or the document, and writes the ids
 * back for the next press or for another tool.
 */
#include "mainwindow/drawing_tools.h"

#include <QAction>
#include <QLabel>
#include <algorithm>
#include <cmath>

#include "engineering/numeric.h"
#include "mainwindow/core/hit_testing.h"
#include "mainwindow/drawing_view.h"
#include "mainwindow/item_placement.h"
#include "windowports/cursors.h"

namespace corvane {
namespace {

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Nearest(double value) { return static_cast<int>(std::nearbyint(value)); }

constexpr const char* kEndPressureNoOutFlow =
    "Demand pressure nodes cannot have any out flow pipes. \rIf you wish to draw a pipe from this node then you will "
    "first need to change the node type to either a Joint or a tank.";

// The share of the pipe's drawn length from its from-node to the point, in
// percent; false for a pipe drawn as one point.
bool ShareAlongPipe(const TNetwork& n, int pipeId, int x, int y, double& pct, bool& rightToLeft) {
  int from = 0;
  int to = 0;
  n.GetFromAndToNodeIds(pipeId, from, to);
  if (from <= 0 || to <= 0) return false;
  const TNode& f = n.GetNode(from);
  const TNode& t = n.GetNode(to);
  const double length = std::hypot(double(t.x - f.x), double(t.y - f.y));
  if (!(length > 0)) return false;
  // This is the straight distance from the from-node, not a projection on the pipe. On a pipe of
  // length 100, a point 50 units out to the side of the from-node also gives 50, and a point
  // beyond the far end can give more than 100, so callers clamp the result.
  pct = std::hypot(double(x - f.x), double(y - f.y)) / length * 100;
  rightToLeft = t.x < f.x;
  return true;
}

}  // namespace

void TDrawingTool::SetCursor(int slot) { e_.Widgets.NetworkImage->viewport()->setCursor(CursorOfSlot(slot)); }

// Stores the press point as the anchor that PanStep measures from; nothing moves until the mouse
// does.
void TDrawingTool::ArmPan(const TDrawingPress& press, int status) {
  S().DragStatus = status;
  SetCursor(kCursorGrabHand);
  S().DragStartX = press.Px;
  S().DragStartY = press.Py;
}

void TDrawingTool::PanStep(const TDrawingPress& press, bool alwaysShow) {
  SetCursor(kCursorGrabHand);
  // The anchor itself stays put because the offset takes up the whole difference. Pressed at unit
  // 100 and now over unit 90, the offset grows by 10, which brings unit 100 under the cursor
  // again.
  S().MetaFileOffsetX += S().DragStartX - press.Px;
  S().MetaFileOffsetY += S().DragStartY - press.Py;
  // The offsets have changed even when the application is not the active one; just the redraw is
  // held back, unless alwaysShow asks for it.
  if (alwaysShow || e_.Input.ApplicationActive())
    e_.Links.View->DrawNetworkImageFromMetaFileAutomatic(S().MetaFileOffsetX, S().MetaFileOffsetY);
}

// Reads the ids that the last hit test left in the shared states. Presses use it so that a press
// which found an item on a pipe does not start a pan as well.
bool TDrawingTool::AnyPipeItemId() {
  const TNetworkStates& st = States();
  return st.PumpPipeId > 0 || st.FittingsPipeId > 0 || st.ComponentPressurePipeId > 0 || st.FlowControlPipeId > 0;
}

void TDrawingTool::Move(const TDrawingPress& press) {
  if (press.LeftHeld && S().DragStatus == kDragNodeOrPan) {
    PanStep(press);
  } else if (IdleCursor() >= 0) {
    // A tool whose IdleCursor is negative leaves the cursor as it is.
    SetCursor(IdleCursor());
  }
}

void TDrawingTool::LeftRelease(const TDrawingPress&) {}

void TDrawingTool::RightPress(const TDrawingPress&) { e_.Selection.ToolButtonCursorArrowClick(); }

namespace {

// Fills the slots of enum values that have no tool of their own, so a caller finds an object
// there. It ignores left presses and moves, while a right press still gets the base's behaviour.
class TNoTool : public TDrawingTool {
 public:
  using TDrawingTool::TDrawingTool;
  void LeftPress(const TDrawingPress&) override {}
  void Move(const TDrawingPress&) override {}
};

// Tank, end pressure and joint: a node on the grid point.
class TNodeTool : public TDrawingTool {
 public:
  TNodeTool(TEditContext& c, TItemPlacement& p, TDrawingObjectEnum kind, int cursor)
      : TDrawingTool(c, p), kind_(kind), cursor_(cursor) {}

  void LeftPress(const TDrawingPress& press) override {
    if (press.OnGrid) {
      // The separator has to come before the placement, since it opens the step to which the
      // placement's records belong.
      S().ActionLog->AddSeparator();
      if (kind_ == TDrawingObjectEnum::DrawingSupply) {
        place_.AddTankContainer(press.Gx, press.Gy, 0);
      } else if (kind_ == TDrawingObjectEnum::DrawingDemandPressure) {
        place_.AddDemandPressure(press.Gx, press.Gy, 5);
      } else {
        place_.AddJoint(press.Gx, press.Gy, 0, 0);
      }
    } else if (States().NodeIdClick2 <= 0 && !AnyPipeItemId()) {
      // A press off the grid places nothing. With no second node and no pipe item picked, it arms
      // a pan instead.
      ArmPan(press);
    }
  }
  void LeftRelease(const TDrawingPress&) override {
    S().DragStatus = kDragNone;
    // The arrow lasts until the next move, when the base's Move puts the tool's own cursor back.
    SetCursor(kCursorArrow);
  }

 protected:
  int IdleCursor() const override { return cursor_; }

 private:
  TDrawingObjectEnum kind_;
  int cursor_;
};

// Pump, fittings, component, control valve, demand flow, text and close
// pipe: one placement per press, no pan.
class TPipeItemTool : public TDrawingTool {
 public:
  TPipeItemTool(TEditContext& c, TItemPlacement& p, TDrawingObjectEnum kind, int cursor)
      : TDrawingTool(c, p), kind_(kind), cursor_(cursor) {}

  // Items that sit on a pipe get both the pressed point and its grid point. A demand flow gets the
  // grid point alone, and a free text the pressed point alone.
  void LeftPress(const TDrawingPress& press) override {
    switch (kind_) {
      case TDrawingObjectEnum::DrawingDemandFlow:
        place_.AddDemandFlow(press.Gx, press.Gy);
        break;
      case TDrawingObjectEnum::DrawingPump:
        place_.AddPump(press.Px, press.Py, press.Gx, press.Gy);
        break;
      case TDrawingObjectEnum::DrawingFittings:
        place_.AddFittings(press.Px, press.Py, press.Gx, press.Gy);
        break;
      case TDrawingObjectEnum::DrawingComponentPressure:
        place_.AddComponentPressureLoss(press.Px, press.Py, press.Gx, press.Gy);
        break;
      case TDrawingObjectEnum::DrawingFlowControl:
        place_.AddFlowControl(press.Px, press.Py, press.Gx, press.Gy);
        break;
      case TDrawingObjectEnum::DrawingText:
        place_.AddFreeText(press.Px, press.Py);
        break;
      case TDrawingObjectEnum::DrawingClosePipe:
        ClosePipe(press);
        break;
      default:
        break;
    }
  }
  void Move(const TDrawingPress&) override { SetCursor(cursor_); }

 private:
  void ClosePipe(const TDrawingPress& press) {
    TNetwork& n = Net();
    int pipe = n.IsPointOnAnyNetworkLine(press.Px, press.Py);
    // The toggle works in both directions, so closed pipes have to be found as well. They are
    // searched only when the first search finds nothing.
    if (pipe <= 0) pipe = n.IsPointOnAnyClosedNetworkLine(press.Px, press.Py);
    if (pipe <= 0) return;
    States().CurrentPipeIdSelected = pipe;
    c_.Document().ToggleClosedPipe(pipe, c_.Prompt);
  }

  TDrawingObjectEnum kind_;
  int cursor_;
};

// Pans from a press anywhere on the drawing, without a hit test, and redraws during the drag even
// when the application is not the active one.
class THandTool : public TDrawingTool {
 public:
  using TDrawingTool::TDrawingTool;
  void LeftPress(const TDrawingPress& press) override { ArmPan(press); }
  void Move(const TDrawingPress& press) override {
    if (press.LeftHeld && S().DragStatus == kDragNodeOrPan) {
      PanStep(press, true);
    } else {
      SetCursor(kCursorOpenHand);
    }
  }
  void LeftRelease(const TDrawingPress&) override {
    S().DragStatus = kDragNone;
    SetCursor(kCursorOpenHand);
  }
};

// The rubber-band state machine of the pipe tool.
class TPipeTool : public TDrawingTool {
 public:
  using TDrawingTool::TDrawingTool;

  // NodeIdClick1 is the start of the pipe being drawn and NodeIdClick2 its end. The method works
  // on the copies N1 and N2, which the helpers change by reference, and writes them back near the
  // end. Without a start, the press picks or makes one; with a start, it picks or makes the end.
  // After a successful link the end becomes the next start while RubberBanding is on, so a run of
  // presses draws a run of pipes.
  void LeftPress(const TDrawingPress& press) override {
    TNetwork& n = Net();
    TNetworkStates& st = States();
    TActionLog& log = *S().ActionLog;
    int N1 = st.NodeIdClick1;
    int N2 = st.NodeIdClick2;
    if (N1 <= 0) {
      st.MovingPipe = false;
      N1 = std::max(0, CheckNodeClick(n, press.Px, press.Py));
      if (N1 <= 0) {
        const int pipe = n.IsPointOnAnyNetworkLine(press.Px, press.Py);
        if (pipe == 0) {
          // A new start joint needs a grid point that holds no node, on top of a press that hit
          // neither a node nor a pipe.
          if (n.ExistsNodeWithSamePosition(press.Gx, press.Gy, 0) <= 0 && press.OnGrid) {
            log.AddSeparator();
            N1 = std::max(0, place_.AddJoint(press.Gx, press.Gy, 0, 0));
            st.CurrentNodeIdSelected = N1;
          }
        } else if (pipe > 0 && pipe == st.CurrentPipeIdSelected) {
          // Reached by a press on the pipe that is already selected. The first press on a pipe
          // takes the branch below, which just selects it.
          StartMovingPipeEnd(pipe, N1, N2);
        } else if (pipe > 0) {
          st.CurrentPipeIdSelected = pipe;
          N1 = 0;
        }
      }
      st.CurrentNodeIdSelected = N1;
      // Set even when no start was found. Move also asks for a selected node, so no line is drawn
      // in that case.
      st.RubberBand = true;
      if (N1 > 0 && n.GetNode(N1).NodeType == TNodeType::EndPressure) {
        c_.Prompt.Information(kEndPressureNoOutFlow);
        // The selection and the band were set just above, so the start, the selection and the band
        // all have to be taken back.
        N1 = 0;
        st.CurrentNodeIdSelected = 0;
        st.RubberBand = false;
      }
    } else {
      N2 = std::max(0, CheckNodeClick(n, press.Px, press.Py));
      if (N2 > 0) {
        st.CurrentNodeIdSelected = N2;
        st.RubberBand = true;
      } else {
        PressOnEmptyPoint(press, N1, N2);
      }
    }
    if (N2 > 0 && N2 == N1) {
      if (st.RubberBand) {
        // A second press on the start node ends the chain without drawing a pipe.
        N1 = N2 = 0;
        st.RubberBand = false;
      } else {
        st.RubberBand = true;
      }
    }
    // PressOnEmptyPoint returns with N2 at 0 on each of its paths, so a pipe it has linked is not
    // linked here a second time.
    if (N1 > 0 && N2 > 0 && N1 != N2) ConnectNodes(N1, N2);
    st.NodeIdClick1 = N1;
    st.NodeIdClick2 = N2;
    // N2 is also 0 after a successful link, so holding the button after placing a pipe can pan the
    // view while the chain stays open.
    if (N2 < 1 && !AnyPipeItemId()) ArmPan(press);
    st.CursorX = press.Gx;
    st.CursorY = press.Gy;
  }

  void Move(const TDrawingPress& press) override {
    if (press.LeftHeld && S().DragStatus == kDragNodeOrPan) {
      PanStep(press);
    } else {
      SetCursor(kCursorAddPipes);
    }
    e_.Input.HideInfoPanel();
    TNetworkStates& st = States();
    if (st.CurrentNodeIdSelected > 0 && st.RubberBand) {
      st.CursorX = press.Px;
      st.CursorY = press.Py;
      if (e_.Input.ApplicationActive()) e_.Input.DrawRubberBandLine(press.X, press.Y);
    }
  }

  void LeftRelease(const TDrawingPress&) override {
    S().DragStatus = kDragNone;
    SetCursor(kCursorAddPipes);
  }

  // Works in two stages. With a band out, the press drops the band and the pending start; without
  // one, it goes on to the selection controller's arrow click.
  void RightPress(const TDrawingPress& press) override {
    TNetworkStates& st = States();
    S().DragStatus = kDragNone;
    st.NodeIdClick1 = st.NodeIdClick2 = 0;
    if (st.RubberBand) {
      st.RubberBand = false;
      st.MovingPipe = false;
      if (CheckNodeClick(Net(), press.Px, press.Py) > 0)
        st.CurrentPipeIdSelected = st.PipeIdClick1 = st.PipeIdClick2 = 0;
      e_.Input.ClearRubberBandLineAsNeeded();
    } else {
      e_.Selection.ToolButtonCursorArrowClick();
    }
  }

 private:
  // Keeps the from-node as the start and frees the other end, so that the next press chooses a new
  // end. The unlinked pipe is held in WorkPipe, with WorkPipeClosed beside it.
  void StartMovingPipeEnd(int pipe, int& N1, int& N2) {
    TNetwork& n = Net();
    TNetworkStates& st = States();
    int from = 0;
    int to = 0;
    n.GetFromAndToNodeIds(pipe, from, to);
    N1 = from;
    st.CurrentNodeIdSelected = N1;
    N2 = 0;
    // No pipe has the id -1, so the test for a press on the selected pipe cannot hold until a pipe
    // is selected again.
    st.CurrentPipeIdSelected = -1;
    st.RubberBand = true;
    st.MovingPipe = true;
    // A closed pipe is recorded, and later linked again, as closed.
    c_.Document().UnlinkPipeEnd(pipe, S().WorkPipe, S().WorkPipeClosed, *S().ActionLog);
  }

  void PressOnEmptyPoint(const TDrawingPress& press, int& N1, int& N2) {
    TNetwork& n = Net();
    TNetworkStates& st = States();
    TActionLog& log = *S().ActionLog;
    const TNode& start = n.GetNode(N1);
    // This refusal and the next return before anything is logged, with the start and the band
    // unchanged, so the user can go on and press another end point.
    if (n.ExistsNodesOnPipeLine(start.x, start.y, press.Gx, press.Gy)) {
      c_.Prompt.Information(
          "Pipe cannot be added. \r\rThe pipe would pass through other nodes on the drawing and then some nodes "
          "would appear to be connected when they were not.\r\rThis is not allowed so as to avoid confusion.\r\rIn "
          "order to create a flow between the chosen points, first add a separate joint elsewhere and then connect "
          "the nodes via the joint.");
      return;
    }
    if (n.IsPointOnAnyLineOrClosedLineFromThisNode(N1, press.Gx, press.Gy) >= 1) {
      c_.Prompt.Information(
          "Pipe cannot be added. \r\rCannot draw a pipe line back along a pipe already connecting to this node.");
      return;
    }
    log.AddSeparator();
    // The press itself hit no node, but its grid point can still be a node's position. That ends
    // the chain instead of stacking a second node there.
    if (n.ExistsNodeWithSamePosition(press.Gx, press.Gy, 0) > 0) {
      N1 = N2 = 0;
      st.RubberBand = false;
      return;
    }
    if (!press.OnGrid) return;
    // The new joint inherits the elevation and image of the start. They are copied because start
    // refers into the network that AddJoint is about to change.
    const double elevation = start.Elevation_m;
    const int image = start.NodeImageIndex;
    N2 = place_.AddJoint(press.Gx, press.Gy, elevation, image);
    if (N2 < 1) {
      N2 = 0;
      // No joint was made, so the separator would otherwise open an empty step in the log.
      log.RemoveSeparator();
      return;
    }
    if (place_.AddPipeLink(N1, N2)) {
      // The new joint becomes the next start. Linking node 4 to a new node 7 leaves N1 at 7 and N2
      // at 0, so the next press draws on from 7, unless RubberBanding is off and EndChain clears
      // both.
      N1 = N2;
      N2 = 0;
      st.CurrentNodeIdSelected = N1;
      st.RubberBand = true;
      if (!n.ConfigOptions.RubberBanding) EndChain(N1, N2);
      return;
    }
    // The joint was made for this pipe alone: the whole step goes, the
    // joint, a pipe it split and their records with it.
    c_.Document().TakeBackStep(log);
    N2 = 0;
    // N1 is still the old start here, so after a failed link the user can try another end from the
    // same node.
    st.CurrentNodeIdSelected = N1;
    st.CurrentPipeIdSelected = st.PipeIdClick1 = st.PipeIdClick2 = 0;
  }

  // Leaves CurrentNodeIdSelected alone, so the last node stays selected; a caller that does not
  // want that clears it afterwards.
  void EndChain(int& N1, int& N2) {
    TNetworkStates& st = States();
    S().DragStatus = kDragNone;
    N1 = N2 = 0;
    st.RubberBand = false;
    st.MovingPipe = false;
  }

  void ConnectNodes(int& N1, int& N2) {
    TNetwork& n = Net();
    TNetworkStates& st = States();
    // An end pressure node that already has an in flow pipe takes no other. The end is dropped and
    // the start is kept for another try.
    if (n.GetNode(N2).NodeType == TNodeType::EndPressure && n.GetNumberOfInFlowPipes(N2) > 0) {
      c_.Prompt.Information(
          "Pipe cannot be added. \r\rCannot connect more than one pipe to a End Pressure Demand node.");
      N2 = 0;
      st.CurrentNodeIdSelected = N1;
      return;
    }
    if (!st.RubberBand) {
      st.CurrentNodeIdSelected = N1;
      N2 = 0;
      st.RubberBand = true;
      return;
    }
    S().ActionLog->AddSeparator();
    if (place_.AddPipeLink(N1, N2)) {
      N1 = N2;
      N2 = 0;
      st.CurrentNodeIdSelected = N1;
      if (!n.ConfigOptions.RubberBanding) {
        // EndChain zeroes N1 through the reference, so the id is saved first for the type test
        // that follows.
        const int end = N1;
        EndChain(N1, N2);
        if (n.GetNode(end).NodeType == TNodeType::EndPressure) st.CurrentNodeIdSelected = 0;
      } else if (n.GetNode(N1).NodeType == TNodeType::EndPressure) {
        // No pipe may leave an end pressure node, so the chain stops here even with RubberBanding
        // on. With no node selected, Move draws no band.
        st.CurrentNodeIdSelected = 0;
        N1 = 0;
      }
    } else {
      N2 = 0;
      st.CurrentNodeIdSelected = N1;
    }
  }
};

class TShowInfoTool : public TDrawingTool {
 public:
  using TDrawingTool::TDrawingTool;

  // Looks for what was pressed in a fixed order: a node, then a demand marker, then a pipe with
  // the items on it. Free text is tested in addition to these. The ids left by earlier presses
  // tell a repeated press from a first one, and a double press on a node outside results mode
  // starts a pipe there.
  void LeftPress(const TDrawingPress& press) override {
    TNetwork& n = Net();
    TNetworkStates& st = States();
    const bool results = S().ResultsMode;
    // The ids of the previous press go first; AnyPipeItemId would otherwise answer for that press
    // and hold back the pan or the pipe selection.
    st.PumpPipeId = st.FittingsPipeId = st.ComponentPressurePipeId = st.FlowControlPipeId = 0;
    st.DemandinNodeId = st.DemandOutNodeId = 0;
    bool found = false;
    bool lookAtMarkers = false;
    int N1 = st.NodeIdClick1;
    int N2 = st.NodeIdClick2;
    if (N1 > 0) {
      if (press.Double && !results) {
        StartPipeFromNode(press, N1, N2);
      } else {
        N2 = std::max(0, CheckNodeClick(n, press.Px, press.Py));
        if (N2 == N1) {
          // A second press on the picked node drops the pick. It still counts as found, so the
          // pipes that meet at the node are not searched.
          N1 = N2 = 0;
          st.CurrentNodeIdSelected = 0;
          found = true;
        } else if (N2 > 0) {
          N1 = N2;
          st.CurrentNodeIdSelected = N1;
          found = true;
        } else {
          lookAtMarkers = true;
        }
      }
    } else {
      N1 = std::max(0, CheckNodeClick(n, press.Px, press.Py));
      if (N1 > 0 && press.Double && !results) {
        StartPipeFromNode(press, N1, N2);
      } else if (N1 > 0) {
        st.CurrentNodeIdSelected = N1;
        e_.Links.Panels->ShowLeftPanel();
        found = true;
      } else {
        lookAtMarkers = true;
      }
    }
    if (lookAtMarkers) {
      st.DemandinNodeId = std::max(0, CheckNodeDemandInClick(n, press.Px, press.Py));
      st.DemandOutNodeId = std::max(0, CheckNodeDemandOutClick(n, press.Px, press.Py));
      // When both markers answer, the in flow marker is the one whose dialog opens.
      const int marker = st.DemandinNodeId > 0 ? st.DemandinNodeId : st.DemandOutNodeId;
      if (marker > 0) {
        // The marker shows picked when its dialog opens.
        c_.Document().Announce(TChange::Selection);
        c_.Screen->DrawNow();
        c_.Ports.DemandsForm->SetDemandsFormFocusInFlow(st.DemandinNodeId > 0);
        place_.OpenDemandsDialog(marker);
        N1 = marker;
        st.CurrentNodeIdSelected = marker;
        found = true;
      }
    }
    // Written back before the pan test below, which reads the states and not the copies.
    st.NodeIdClick1 = N1;
    st.NodeIdClick2 = N2;
    if (!found) PressOnPipes(press);
    // A first press on a node can leave NodeIdClick2 at 0 and so still arm a pan; a clicked pipe
    // or an item found on one prevents it.
    if (st.NodeIdClick2 < 1 && st.PipeIdClick1 < 1 && st.PipeIdClick2 < 1 && !AnyPipeItemId()) ArmPan(press);
    if (CheckFreeTextClick(n, press.Px, press.Py) > 0) place_.AddFreeText(press.Px, press.Py);
    // Tested after ArmPan, so a double press that has just armed a pan does not run this command,
    // even if a pipe is still selected from before.
    if (press.Double && !results && st.CurrentPipeIdSelected > 0 && S().DragStatus == kDragNone)
      e_.Links.Commands->BitBtnPipeDiameterClick();
    if (results) ResultsStatusBar(press);
  }

  void Move(const TDrawingPress& press) override {
    if (press.LeftHeld && S().DragStatus == kDragNodeOrPan) {
      PanStep(press);
    } else if (CheckFreeTextClick(Net(), press.Px, press.Py) > 0) {
      SetCursor(kCursorShowText);
    } else {
      SetCursor(e_.Input.InfoPanelVisible() ? kCursorArrow : kCursorShowInfo);
    }
  }

  void LeftRelease(const TDrawingPress&) override {
    S().DragStatus = kDragNone;
    SetCursor(kCursorArrow);
  }

  // Leaves out the base's call to the selection controller: the pending node clicks and the band
  // are dropped, and the clicked pipe ids stay.
  void RightPress(const TDrawingPress&) override {
    S().DragStatus = kDragNone;
    States().NodeIdClick1 = States().NodeIdClick2 = 0;
    States().RubberBand = false;
  }

 private:
  void StartPipeFromNode(const TDrawingPress& press, int& N1, int& N2) {
    TNetworkStates& st = States();
    N2 = 0;
    S().DragStartX = press.Px;
    S().DragStartY = press.Py;
    st.CursorX = press.Px;
    st.CursorY = press.Py;
    if (Net().GetNode(N1).NodeType == TNodeType::EndPressure) {
      c_.Prompt.Information(kEndPressureNoOutFlow);
    } else {
      const int kept = N1;
      // LeftPress writes N1 back to NodeIdClick1 once this method returns. The pipe tool reads
      // that id on its next press, takes the node as its start and looks for the end.
      e_.Selection.ToolButtonPipeAdd1Click();
      N1 = kept;
      S().DragStatus = kDragNodeOrPan;
      SetCursor(kCursorGrabHand);
      st.RubberBand = true;
    }
    st.CurrentNodeIdSelected = N1;
  }

  // The four searches are independent, so one press can set several ids. The menu call comes last
  // because it settles such a choice.
  void TestItems(const TDrawingPress& press) {
    const TNetwork& n = Net();
    TNetworkStates& st = States();
    st.PumpPipeId = CheckPumpClick(n, press.Px, press.Py);
    CheckPipeFittingClick(n, press.Px, press.Py, st.FittingsPipeId, fittingPosition_);
    st.ComponentPressurePipeId = CheckPipeComponentPressureClick(n, press.Px, press.Py);
    st.FlowControlPipeId = CheckPipeFlowControlClick(n, press.Px, press.Py);
    e_.Input.OpenPipeItemsSelectPopupMenuIfNeeded();
  }

  // The item shows picked when its dialog opens.
  void ShowPickBeforeDialog() {
    c_.Document().Announce(TChange::Selection);
    c_.Screen->DrawNow();
  }

  // The dialog of the item found, pump first; false when none was.
  bool OpenItemDialog() {
    TNetwork& n = Net();
    TNetworkStates& st = States();
    if (st.PumpPipeId > 0) {
      // This branch differs from the others in choosing the fluid zone of the pump's pipe, and
      // that has to happen before the dialog opens.
      c_.Document().ChooseFluidZone(n.GetPipe(st.PumpPipeId).FluidZoneIndex);
      e_.Links.StatusBar->StatusBarShowPump(st.PumpPipeId);
      place_.OpenPumpDialog(st.PumpPipeId);
    } else if (st.FittingsPipeId > 0) {
      ShowPickBeforeDialog();
      place_.OpenFittingsDialog(st.FittingsPipeId, fittingPosition_);
    } else if (st.ComponentPressurePipeId > 0) {
      ShowPickBeforeDialog();
      place_.OpenComponentDialog(st.ComponentPressurePipeId);
    } else if (st.FlowControlPipeId > 0) {
      ShowPickBeforeDialog();
      place_.OpenFlowControlDialog(st.FlowControlPipeId);
    } else {
      return false;
    }
    return true;
  }

  // The first press on a pipe selects it and opens the dialog of an item found under the press. A
  // second press on the same pipe tests the items again and, if there are none and it is not a
  // double press, drops the selection.
  void PressOnPipes(const TDrawingPress& press) {
    TNetworkStates& st = States();
    const TNetwork& n = Net();
    if (st.PipeIdClick1 > 0) {
      st.PipeIdClick2 = std::max(0, CheckPipeClick(n, press.Px, press.Py));
      if (st.PipeIdClick2 == st.PipeIdClick1) {
        TestItems(press);
        if (!OpenItemDialog() && !press.Double) st.PipeIdClick1 = st.PipeIdClick2 = st.CurrentPipeIdSelected = 0;
      } else {
        // Another pipe takes over as the clicked one: with 3 clicked and 5 pressed, 5 is selected
        // below. A press that misses makes it 0, and CurrentPipeIdSelected keeps its value.
        st.PipeIdClick1 = st.PipeIdClick2;
      }
    } else {
      st.PipeIdClick1 = std::max(0, CheckPipeClick(n, press.Px, press.Py));
    }
    // While the second-press branch above has an item's id set, this block is skipped, so the same
    // dialog does not open twice.
    if (st.PipeIdClick1 > 0 && !AnyPipeItemId()) {
      st.CurrentPipeIdSelected = st.PipeIdClick1;
      e_.Links.Panels->ShowLeftPanel();
      TestItems(press);
      OpenItemDialog();
    }
  }

  // The tests run from the selected pipe through pump, fitting, component and control valve to the
  // node. Each hit writes to the status bar again, so when a press matches several, the last one
  // stays.
  void ResultsStatusBar(const TDrawingPress& press) {
    TNetwork& n = Net();
    TNetworkStates& st = States();
    if (st.CurrentPipeIdSelected > 0) e_.Links.StatusBar->StatusBarShowPipe(st.CurrentPipeIdSelected);
    const int pump = CheckPumpClick(n, press.Px, press.Py);
    if (pump > 0) {
      st.CurrentPipeIdSelected = pump;
      e_.Links.StatusBar->StatusBarShowPump(pump);
    }
    int fitting = 0;
    TFittingPosition position = TFittingPosition::EntryFitting;
    CheckPipeFittingClick(n, press.Px, press.Py, fitting, position);
    if (fitting > 0) {
      st.CurrentPipeIdSelected = fitting;
      e_.Links.StatusBar->StatusBarShowFitting(fitting);
    }
    const int component = CheckPipeComponentPressureClick(n, press.Px, press.Py);
    if (component > 0) {
      st.CurrentPipeIdSelected = component;
      e_.Links.StatusBar->StatusBarShowComponent(component);
    }
    const int valve = CheckPipeFlowControlClick(n, press.Px, press.Py);
    if (valve > 0) {
      st.CurrentPipeIdSelected = valve;
      e_.Links.StatusBar->StatusBarShowFlowControl(valve);
    }
    // A node selected earlier is shown only if this press hit a node or no pipe is selected;
    // otherwise it would replace the text of the pipe or item just pressed.
    if (st.CurrentNodeIdSelected > 0 && (CheckNodeClick(n, press.Px, press.Py) > 0 || st.CurrentPipeIdSelected <= 0)) {
      e_.Links.StatusBar->StatusBarShowNode(st.CurrentNodeIdSelected);
    }
    if (st.CurrentNodeIdSelected <= 0 && st.CurrentPipeIdSelected <= 0) e_.Input.ShowResultsModeStatus();
  }

  TFittingPosition fittingPosition_ = TFittingPosition::EntryFitting;
};

// Moves what the press takes: an image handle, a pipe label, a demand
// marker, a node label, a component, a control valve, a free text or a
// node; else the view.
class TMoveTool : public TDrawingTool {
 public:
  using TDrawingTool::TDrawingTool;

  void LeftPress(const TDrawingPress& press) override {
    TNetwork& n = Net();
    TNetworkStates& st = States();
    TWindowState& s = S();
    // Set whatever the press hits, since it serves twice: PanStep takes it as the pan's anchor,
    // and DropNode sends a refused node back to it.
    s.DragStartX = press.Px;
    s.DragStartY = press.Py;
    const TMetaFileDrawing& drawing = e_.Links.View->NetworkDrawing();
    const TImageZoomMarkers markers{drawing.MetaFileDrawing_ZoomOutX, drawing.MetaFileDrawing_ZoomOutY,
                                    drawing.MetaFileDrawing_ZoomInX, drawing.MetaFileDrawing_ZoomInY};
    CheckBackgroundImageClick(n, markers, press.Px, press.Py, st.ImageId, st.ImagePointId);
    if (st.ImageId > 0) {
      if (st.ImagePointId == kImageEditPoint) {
        int index = st.ImageId;
        c_.Ports.FormImageEdit->OpenForm(index, n, st);
      } else if (st.ImagePointId == kImageShrinkPoint) {
        ShrinkImage(n.BackgroundImages.at(static_cast<std::size_t>(st.ImageId)));
      } else if (st.ImagePointId == kImageEnlargePoint) {
        EnlargeImage(n.BackgroundImages.at(static_cast<std::size_t>(st.ImageId)));
      }
    }
    s.DragNodeId = std::max(0, CheckNodeClick(n, press.Px, press.Py));
    // Pumps and fittings have no drag of their own, so their ids are cleared instead of searched.
    st.PumpPipeId = 0;
    st.TextPipeId = CheckPipeTextClick(n, press.Px, press.Py);
    st.DemandinNodeId = std::max(0, CheckNodeDemandInClick(n, press.Px, press.Py));
    st.DemandOutNodeId = std::max(0, CheckNodeDemandOutClick(n, press.Px, press.Py));
    st.TextNodeId = std::max(0, CheckNodeTextClick(n, press.Px, press.Py));
    st.FittingsPipeId = 0;
    st.ComponentPressurePipeId = CheckPipeComponentPressureClick(n, press.Px, press.Py);
    st.FlowControlPipeId = CheckPipeFlowControlClick(n, press.Px, press.Py);
    st.FreeTextId = CheckFreeTextClick(n, press.Px, press.Py);
    s.DragStatus = ChooseDrag();
    // Covers the refusals in results mode too: ChooseDrag returns kDragNone after its message, and
    // the press then pans like one on empty space.
    if (s.DragStatus == kDragNone) {
      s.DragStatus = kDragPan;
      SetCursor(kCursorGrabHand);
    }
  }

  void Move(const TDrawingPress& press) override {
    TWindowState& s = S();
    if (!press.LeftHeld) {
      SetCursor(kCursorMove);
      return;
    }
    Drag(press);
    SetCursor(s.DragStatus == kDragPan ? kCursorGrabHand : kCursorMove);
    // Drag has already written the new position, so just the announcement depends on the
    // application being active. A pan is left out because it changes no item and PanStep does its
    // own redraw.
    if (s.DragStatus >= 1 && s.DragStatus != kDragPan && e_.Input.ApplicationActive())
      c_.Document().Changed(TChange::Moved);
  }

  void LeftRelease(const TDrawingPress& press) override {
    // Labels, markers, images and texts are settled as soon as Drag writes them. A node still has
    // to be checked against the nodes and pipes around it.
    if (S().DragStatus == kDragNodeOrPan && S().DragNodeId > 0) DropNode(press);
    S().DragStatus = kDragNone;
    S().DragNodeId = 0;
  }

 private:
  // One press can set several ids, and the order of these tests decides between them. The image
  // comes first and the node last, so where a node's label overlaps the node, the label is what
  // moves.
  int ChooseDrag() {
    TNetworkStates& st = States();
    const bool results = S().ResultsMode;
    if (st.ImageId > 0) return kDragImage;
    if (st.TextPipeId > 0) return kDragPipeLabel;
    if (st.DemandinNodeId > 0) return kDragDemandIn;
    if (st.DemandOutNodeId > 0) return kDragDemandOut;
    if (st.TextNodeId > 0) return kDragNodeLabel;
    if (st.ComponentPressurePipeId > 0) {
      if (!results) return kDragComponent;
      // The id is cleared with the refusal, so the component does not stay picked while the press
      // turns into a pan.
      st.ComponentPressurePipeId = 0;
      c_.Prompt.Information("Components cannot be moved when in results mode.");
      return kDragNone;
    }
    if (st.FlowControlPipeId > 0) {
      if (!results) return kDragFlowControl;
      st.FlowControlPipeId = 0;
      c_.Prompt.Information("Control valves cannot be moved when in results mode.");
      return kDragNone;
    }
    if (st.FreeTextId > 0) return kDragFreeText;
    if (S().DragNodeId > 0) return kDragNodeOrPan;
    return kDragNone;
  }

  void ShrinkImage(TBackgroundImage& image) {
    const double W = image.ImageStretchWidth;
    const double H = image.ImageStretchHeight;
    if (!(H > 0)) return;
    // Takes a tenth off the height and the matching share off the width. An image of 400 x 200
    // gives dH 20 and dW 40, so it becomes 360 x 180 and its corner moves by 20 and 10, which
    // keeps the centre in place. The step is skipped when a side would fall below two grid
    // spacings.
    const int dH = Nearest(H * 0.1);
    const int dW = Nearest(W / H * dH);
    const TNetwork& n = Net();
    if (W - dW >= Nearest(2.0 * n.MetaFileDrawing_XGridSpacing) &&
        H - dH >= Nearest(2.0 * n.MetaFileDrawing_YGridSpacing)) {
      image.ImageStretchWidth -= dW;
      image.ImageStretchHeight -= dH;
      image.ImageX += Nearest(dW / 2.0);
      image.ImageY += Nearest(dH / 2.0);
    }
  }

  void EnlargeImage(TBackgroundImage& image) {
    const double W = image.ImageStretchWidth;
    const double H = image.ImageStretchHeight;
    if (!(H > 0) || !(W > 0)) return;
    int dH = Nearest(H * 0.1);
    int dW = Nearest(W / H * dH);
    if (W + dW <= kDrawingWidth && H + dH <= kDrawingHeight) {
      image.ImageStretchWidth += dW;
      image.ImageStretchHeight += dH;
    } else {
      int newW = kDrawingWidth;
      int newH = kDrawingHeight;
      // The longer side is set to the drawing's full length and the other follows from the image's
      // proportions. An image of 400 x 200 gets the full width and half of that as its height.
      if (H + dH < W + dW) {
        newH = Nearest(H / W * kDrawingWidth);
      } else {
        newW = Nearest(W / H * kDrawingHeight);
      }
      // Worked out again from the size actually given, because the shift below uses half of it to
      // keep the centre in place.
      dW = newW - image.ImageStretchWidth;
      dH = newH - image.ImageStretchHeight;
      image.ImageStretchWidth = newW;
      image.ImageStretchHeight = newH;
    }
    image.ImageX -= Nearest(dW / 2.0);
    image.ImageY -= Nearest(dH / 2.0);
  }

  void DragImageHandle(const TDrawingPress& press) {
    TNetwork& n = Net();
    const int id = States().ImageId;
    // Ids run from 1 to BackgroundImagesCount; an id outside that range, such as 0 for no image,
    // changes nothing.
    if (id < 1 || id > n.BackgroundImagesCount) return;
    TBackgroundImage& image = n.BackgroundImages.at(static_cast<std::size_t>(id));
    std::int32_t& X = image.ImageX;
    std::int32_t& Y = image.ImageY;
    std::int32_t& W = image.ImageStretchWidth;
    std::int32_t& H = image.ImageStretchHeight;
    const int px = press.Px;
    const int py = press.Py;
    // Points 1 to 8 run clockwise from the top left corner, with the corners odd and the middles
    // of the sides even. Point 9 takes the whole image by its centre.
    switch (States().ImagePointId) {
      case 1:
        // The size must change before the corner moves, since it is worked out from the old
        // corner. With X 100, W 50 and the cursor at 90, W becomes 60 and X 90, so the right edge
        // stays at 150. In the other order the difference would be 0.
        W += X - px;
        H += Y - py;
        X = px;
        Y = py;
        break;
      case 2:
        H += Y - py;
        Y = py;
        break;
      case 3:
        W = px - X;
        H += Y - py;
        Y = py;
        break;
      case 4:
        W = px - X;
        break;
      case 5:
        W = px - X;
        H = py - Y;
        break;
      case 6:
        H = py - Y;
        break;
      case 7:
        W += X - px;
        H = py - Y;
        X = px;
        break;
      case 8:
        W += X - px;
        X = px;
        break;
      case 9:
        X = px - W / 2;
        Y = py - H / 2;
        break;
      default:
        break;
    }
    // A handle dragged past the opposite edge would give a zero or negative size; 10 is the least
    // that either side can have.
    W = std::max(W, 10);
    H = std::max(H, 10);
  }

  void Drag(const TDrawingPress& press) {
    TNetwork& n = Net();
    TNetworkStates& st = States();
    double pct = 0;
    bool rightToLeft = false;
    switch (S().DragStatus) {
      case kDragImage:
        DragImageHandle(press);
        break;
      case kDragPan:
        PanStep(press);
        break;
      case kDragNodeOrPan:
        if (S().DragNodeId > 0) {
          // The node follows the cursor without snapping or checks, so during the drag it may lie
          // on other items. DropNode settles its place on release.
          n.GetNode(S().DragNodeId).x = press.Px;
          n.GetNode(S().DragNodeId).y = press.Py;
        }
        break;
      case kDragPipeLabel:
        if (ShareAlongPipe(n, st.TextPipeId, press.Px, press.Py, pct, rightToLeft)) {
          // A label's share counts from the pipe's left end, whichever way the pipe runs. On a
          // pipe drawn from right to left, a point 30 percent from the from-node is stored as 70.
          // The clamp then keeps the label off both ends.
          if (rightToLeft) pct = 100 - pct;
          n.GetPipe(st.TextPipeId).labelPositionPercentageAlongPipe = std::clamp(pct, 3.0, 97.0);
        }
        break;
      case kDragDemandOut: {
        TNode& node = n.GetNode(st.DemandOutNodeId);
        // Stored relative to the node, so the marker goes along when the node is moved.
        node.JointDischargeRelativeX = press.Px - node.x;
        node.JointDischargeRelativeY = press.Py - node.y;
        break;
      }
      case kDragDemandIn: {
        TNode& node = n.GetNode(st.DemandinNodeId);
        node.JointSupplyRelativeX = press.Px - node.x;
        node.JointSupplyRelativeY = press.Py - node.y;
        break;
      }
      case kDragNodeLabel: {
        TNode& node = n.GetNode(st.TextNodeId);
        const double scale = node.NodeScale;
        // The label stays in a box around the node that grows with the node's scale. At scale 1 it
        // may lie from 80 left to 20 right and from 38 above to 25 below; at scale 2 these limits
        // double.
        node.labelRelativex = std::clamp(press.Px - node.x, TruncToInt(scale * -80), TruncToInt(scale * 20));
        node.labelRelativey = std::clamp(press.Py - node.y, TruncToInt(scale * -38), TruncToInt(scale * 25));
        break;
      }
      case kDragComponent:
        // Unlike the label's, this share always counts from the from-node, so rightToLeft is not
        // used here or for the control valve.
        if (ShareAlongPipe(n, st.ComponentPressurePipeId, press.Px, press.Py, pct, rightToLeft))
          n.GetPipe(st.ComponentPressurePipeId).ComponentPressurePositionPercentageAlongPipe =
              std::clamp(pct, 3.0, 90.0);
        break;
      case kDragFlowControl:
        if (ShareAlongPipe(n, st.FlowControlPipeId, press.Px, press.Py, pct, rightToLeft))
          n.GetPipe(st.FlowControlPipeId).FlowControlPositionPercentageAlongPipe = std::clamp(pct, 3.0, 98.0);
        break;
      case kDragFreeText: {
        TFreeText& text = n.GetFreeText(st.FreeTextId);
        text.x = press.Px;
        text.y = press.Py;
        break;
      }
      default:
        break;
    }
  }

  // Settles a dragged node on the grid. Over exactly one other node, outside results mode, it
  // offers to attach the two; otherwise it tests the new place and sends the node back with a
  // message when the place is refused.
  void DropNode(const TDrawingPress& press) {
    TNetwork& n = Net();
    TWindowState& s = S();
    const int id = s.DragNodeId;
    int dx = press.X;
    int dy = press.Y;
    e_.Links.View->CalcMetaFileDrawingSnapToGridXY(press.X, press.Y, dx, dy);
    TNode& node = n.GetNode(id);
    e_.Links.View->CalcSnapToGridXYBasedOnDrawingMode(node.x, node.y);
    auto back = [&] {
      // The old position is not stored. It is rebuilt by snapping the press point, which lay on
      // the node when the drag began.
      node.x = s.DragStartX;
      node.y = s.DragStartY;
      e_.Links.View->CalcSnapToGridXYBasedOnDrawingMode(node.x, node.y);
    };
    const TNetwork::TOverlappingNodes overlaps = n.GetOverlappingNodes(false, id);
    if (overlaps.Count == 1 && !s.ResultsMode) {
      bool valid = false;
      std::string why;
      // ExistingNode is read from index 1 here, so with a Count of 1 this entry is the overlapped
      // node.
      n.IsOverlappingNodePositionValid(id, overlaps.ExistingNode[1].NodeId, valid, why);
      if (!valid) {
        back();
        c_.Prompt.Information("The node cannot be moved to this position.\r" + why + ".");
      } else if (AskAttach(node) == TModalResult::mrYes) {
        if (!n.ReplaceSelectedNodesWithExistingNodes(overlaps, *s.ActionLog)) {
          c_.Prompt.Information("There was an error connecting on to the existing node.");
        } else if (n.NodeSet.IsNodeUsed(id)) {
          // Attaching can take the moved node out of the network, so its position is written only
          // while its id is still in use.
          node.x = dx;
          node.y = dy;
        }
      } else {
        back();
      }
    } else {
      const std::string prefix = s.ResultsMode ? "Results Mode.\r\r" : "";
      if (n.ExistsNodeWithSamePosition(dx, dy, id) > 0) {
        c_.Prompt.Information(prefix + "The node cannot be moved on top of another node.");
        back();
      } else if (n.IsPointOnAnyLineOrClosedLineNotFromThisNode(id, dx, dy) > 0) {
        c_.Prompt.Information(prefix + "The node cannot be moved on top of an existing pipe.");
        back();
      } else {
        // The position has to be written before the next test, which gets just the id and so
        // judges the pipes by where the node now stands. The two tests above take the point itself
        // and can run first.
        node.x = dx;
        node.y = dy;
        if (n.ExistsNodesOnAnyLineFromThisNode(id)) {
          c_.Prompt.Information(prefix +
                                "The node cannot be moved to a position which would cause a joining pipe to cross "
                                "over another node that is not connected to the pipe.");
          back();
        }
      }
    }
    // The drag is over before the change is announced, so a listener does not find one still under
    // way. A refused move is announced as well, since the drag had already moved the node.
    s.DragStatus = kDragNone;
    s.DragNodeId = 0;
    c_.Document().Changed(TChange::Data);
  }

  // Adds a note for each demand that attaching would lose, judged by whether the node's discharge
  // and supply are nonzero. The captions "Attach" and "Reposition" stand for Yes and No, which is
  // why the caller compares with mrYes.
  TModalResult AskAttach(const TNode& node) {
    std::string text =
        "The node has been positioned over an existing node.\r\rDo you want to attach to the existing node?\r\r";
    const bool out = node.JointDischarge_m3s != 0;
    const bool in = node.JointSupply_kgs != 0;
    if (out && in) {
      text +=
          "NOTE: The in flow and out flow demands on the node being moved will be lost when connected to the "
          "other node.\r\r";
    } else if (out) {
      text += "NOTE: The out flow demand on the node being moved will be lost when connected to the other node.\r\r";
    } else if (in) {
      text += "NOTE: The in flow demand on the node being moved will be lost when connected to the other node.\r\r";
    }
    text += std::string("NOTE: You will not be able to undo this action.") + "\r\r";
    return c_.Prompt.MessageDlgCustomButtons(text, TMsgDlgType::mtConfirmation, "Confirm",
                                             {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, TMsgDlgBtn::mbNo,
                                             {"Attach", "Reposition"}, {100, 100});
  }
};

// The selection and fluid-zone tools hand their input to the selection
// controller, in drawing units.
class TSelectionTool : public TDrawingTool {
 public:
  TSelectionTool(TEditContext& c, TItemPlacement& p, bool fluidZone) : TDrawingTool(c, p), zone_(fluidZone) {}
  void LeftPress(const TDrawingPress& press) override {
    if (zone_) {
      e_.Links.SelectionTool->FluidZoneToolLeftPress(press.Px, press.Py);
    } else {
      e_.Links.SelectionTool->SelectionToolLeftPress(press.Px, press.Py);
    }
  }
  void Move(const TDrawingPress& press) override {
    if (zone_) {
      e_.Links.SelectionTool->FluidZoneToolMove(press.Px, press.Py, press.LeftHeld);
    } else {
      e_.Links.SelectionTool->SelectionToolMove(press.Px, press.Py, press.LeftHeld);
    }
  }
  void LeftRelease(const TDrawingPress& press) override {
    if (zone_) {
      e_.Links.SelectionTool->FluidZoneToolLeftRelease(press.Px, press.Py);
    } else {
      e_.Links.SelectionTool->SelectionToolLeftRelease(press.Px, press.Py);
    }
  }
  void RightPress(const TDrawingPress&) override {
    if (zone_) {
      e_.Links.SelectionTool->FluidZoneToolRightPress();
    } else {
      e_.Links.SelectionTool->SelectionToolRightPress();
    }
  }

 private:
  bool zone_;
};

}  // namespace

std::array<std::unique_ptr<TDrawingTool>, 21> MakeDrawingTools(TEditContext& c, TItemPlacement& p) {
  using E = TDrawingObjectEnum;
  std::array<std::unique_ptr<TDrawingTool>, 21> tools;
  // Indexes by the enum's number without a bounds check, so each value used here must stay below
  // 21.
  auto at = [&](E e) -> std::unique_ptr<TDrawingTool>& { return tools[static_cast<std::size_t>(e)]; };
  // Has to run before the assignments below, which it would otherwise overwrite. It leaves no slot
  // null, even for an enum value that gets no tool here.
  for (auto& tool : tools) tool = std::make_unique<TNoTool>(c, p);
  at(E::DrawingSupply) = std::make_unique<TNodeTool>(c, p, E::DrawingSupply, kCursorAddTank);
  at(E::DrawingDemandPressure) = std::make_unique<TNodeTool>(c, p, E::DrawingDemandPressure, kCursorAddDemandPressure);
  at(E::DrawingJoint) = std::make_unique<TNodeTool>(c, p, E::DrawingJoint, kCursorAddJoint);
  at(E::DrawingDemandFlow) = std::make_unique<TPipeItemTool>(c, p, E::DrawingDemandFlow, kCursorAddDemandFlow);
  at(E::DrawingPump) = std::make_unique<TPipeItemTool>(c, p, E::DrawingPump, kCursorAddPump);
  at(E::DrawingFittings) = std::make_unique<TPipeItemTool>(c, p, E::DrawingFittings, kCursorAddFitting);
  at(E::DrawingComponentPressure) =
      std::make_unique<TPipeItemTool>(c, p, E::DrawingComponentPressure, kCursorAddComponent);
  at(E::DrawingFlowControl) = std::make_unique<TPipeItemTool>(c, p, E::DrawingFlowControl, kCursorAddControlValve);
  at(E::DrawingText) = std::make_unique<TPipeItemTool>(c, p, E::DrawingText, kCursorAddText);
  at(E::DrawingClosePipe) = std::make_unique<TPipeItemTool>(c, p, E::DrawingClosePipe, kCursorOpenClosePipe);
  at(E::DrawingPipeAdd) = std::make_unique<TPipeTool>(c, p);
  at(E::DrawingHand) = std::make_unique<THandTool>(c, p);
  at(E::DrawingStandardCursor) = std::make_unique<TShowInfoTool>(c, p);
  at(E::DrawingDragNode) = std::make_unique<TMoveTool>(c, p);
  // One class serves both this slot and the fluid zone's; the flag picks which set of the
  // selection controller's methods receives the input.
  at(E::DrawingSelection) = std::make_unique<TSelectionTool>(c, p, false);
  at(E::DrawingFluidZone) = std::make_unique<TSelectionTool>(c, p, true);
  return tools;
}

}  // namespace corvane
