/*
 * Draws a pipe network onto a canvas in one pass, back to front: background images and grid,
 * highlights, pipes with pumps and labels, nodes, the items on the pipes, and free texts, then the
 * rubber band and selection outline. Drawing also computes positions: pumps, fittings, components,
 * valves and text extents are placed here and stored back into the network. Along a pipe,
 * distances from both ends start at the node clearances and grow as fittings and components take
 * up room, so the order of those steps matters. The surface frame supplies size and grid spacing
 * and returns the zoom marker positions.
 */
#include "network_drawing_pass.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "canvas_primitives.h"
#include "component_symbols.h"
#include "engineering/isometric.h"
#include "engineering/picture.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "metafile_drawing.h"
#include "network_drawing_context.h"
#include "pipe_lines_and_texts.h"
#include "pump_symbols.h"
#include "rounding.h"
#include "symbol_projection.h"

namespace corvane {
namespace {

// A closed pipe's label holds at most this many characters.
constexpr std::size_t kClosedLabelLength = 29;
// A pressure-reducing valve sits this many units before its pipe's end.
constexpr double kValveEndSetBack = 26.0;

// A pipe's ends on the drawing, F at its from-node and T at its to-node. L is 0 when both nodes
// share one point, so code dividing by it tests for that first.
struct TPipeEnds {
  TPoint F;
  TPoint T;
  int L = 0;  // drawn length, rounded
};

// How far a node's symbol reaches along a pipe: at NodeScale 1 a joint takes 4 units and any other
// node 9. The start and end distances of the pipe's items build on it.
int NodeClearance(const TNode& node) {
  return node.NodeType == TNodeType::Joint ? TruncInt(4 * node.NodeScale) : RoundInt(9 * node.NodeScale);
}

// The point the share `fraction` of the way from F to T, rounded.
TPoint Along(const TPipeEnds& ends, double fraction) {
  // The differences are taken as double so that distant ends cannot overflow int. From (100, 0) to
  // (300, 0), a fraction of 0.25 gives (150, 0).
  return TPoint{ends.F.X + RoundInt((static_cast<double>(ends.T.X) - ends.F.X) * fraction),
                ends.F.Y + RoundInt((static_cast<double>(ends.T.Y) - ends.F.Y) * fraction)};
}

// The point `distance` units from F towards T; F on a pipe of no length.
TPoint AtDistance(const TPipeEnds& ends, double distance) {
  // The distance is not limited to L: one longer than the pipe gives a point beyond T.
  return ends.L == 0 ? ends.F : Along(ends, distance / ends.L);
}

// Draws one pass over a context and a surface frame. Both are held by reference, so they must
// outlive the object; zoom marker positions go back through the frame.
class TNetworkDrawingPass {
 public:
  TNetworkDrawingPass(TDrawingPassContext& pass, TDrawingSurfaceFrame& surface) : p_(pass), surface_(surface) {}

  // Marks leaves out the drawing, Drawing leaves out the marks, and any other value runs both,
  // with the marks last so that they lie on top.
  void Run() {
    if (p_.Options.Layers != TDrawingPassLayers::Marks) DrawTheDrawing();
    if (p_.Options.Layers != TDrawingPassLayers::Drawing) {
      DrawRubberBand();
      DrawSelectionOutline();
    }
  }

 private:
  // Later calls paint over earlier ones: the grid lies above image layers 3 and 2 but below layer
  // 1, and node symbols cover the pipe ends beneath them.
  void DrawTheDrawing() {
    const TNetworkStates& st = p_.States;
    const bool imagesOn = p_.Options.DrawBackgroundImages && !p_.Options.Animate && !st.HideAllImages;
    if (imagesOn) {
      DrawBackgroundImages(3);
      DrawBackgroundImages(2);
    }
    if (!p_.Options.ResultsMode && p_.Options.ShowGridLines) {
      if (p_.Config().IsometricDrawingMode) {
        DrawIsometricGrid(p_.Canvas, surface_.Width, surface_.Height, surface_.XGridSpacing);
      } else {
        DrawPlanGrid(p_.Canvas, surface_.Width, surface_.Height, surface_.XGridSpacing, surface_.YGridSpacing);
      }
    }
    if (imagesOn) DrawBackgroundImages(1);
    if (p_.Options.DrawBackgroundImages && !p_.Options.Animate && p_.DragMode) DrawImageHandles();
    DrawNodeHighlights();
    DrawOpenPipes();
    DrawClosedPipes();
    DrawNetworkNodes(p_);
    DrawPipeItems();
    DrawFreeTexts();
    if (!p_.Options.Animate && p_.DragMode) DrawImageEditBoxes();
  }

  TNetwork& Net() { return p_.Network; }
  ICanvas& Canvas() { return p_.Canvas; }
  const TConfigOptions& Co() { return p_.Config(); }

  TPipeEnds EndsOf(const TNodeLink& link) {
    const TNode& from = Net().GetNode(link.FromNodeId);
    const TNode& to = Net().GetNode(link.ToNodeId);
    TPipeEnds ends{TPoint{from.x, from.y}, TPoint{to.x, to.y}, 0};
    // Subtracting as double avoids int overflow; offsets of 300 and 400 give a length of 500.
    ends.L = RoundInt(std::hypot(static_cast<double>(to.x) - from.x, static_cast<double>(to.y) - from.y));
    return ends;
  }

  // Draws the visible images of one display layer in index order, so within a layer a higher index
  // lies on top. Image indices start at 1.
  void DrawBackgroundImages(int layer) {
    for (int i = 1; i <= Net().BackgroundImagesCount; ++i) {
      const TBackgroundImage& image = Net().BackgroundImages[i];
      if (image.HideImage || image.DisplayLayer != layer) continue;
      const TPicture& picture = image.ImageType == TBackgroundImageEnum::BackgroundImageBitmap ? image.BitmapAdjusted
                                                                                               : image.MetaFileAdjusted;
      if (picture.Empty()) continue;
      // The right and bottom edges are inclusive: an image at x = 100 with a width of 200 ends at
      // 299.
      Canvas().StretchDraw(TRect{image.ImageX, image.ImageY, image.ImageX + image.ImageStretchWidth - 1,
                                 image.ImageY + image.ImageStretchHeight - 1},
                           TCanvasPicture{&picture, i, image.AdjustedPictureChange});
    }
  }

  // Marks the images for dragging: a centre dot, a red outline, eight handles at corners and edge
  // middles, and two zoom markers below the centre dot.
  void DrawImageHandles() {
    ICanvas& c = Canvas();
    for (int i = 1; i <= Net().BackgroundImagesCount; ++i) {
      const TBackgroundImage& image = Net().BackgroundImages[i];
      const int lf = image.ImageX;
      const int tp = image.ImageY;
      const int rt = image.ImageX + image.ImageStretchWidth - 1;
      const int bt = image.ImageY + image.ImageStretchHeight - 1;
      const TPoint centre{(lf + rt) / 2, (tp + bt) / 2};
      int r = image.ImageStretchHeight < image.ImageStretchWidth ? image.ImageStretchHeight / 20
                                                                 : image.ImageStretchWidth / 20;
      // The centre dot is a twentieth of the shorter side, raised to 30 and then capped by the
      // grid: a 2000 by 1000 image on a 40 unit grid gets 50, below the cap of 60. As the cap
      // comes last, a spacing under 20 gives less than 30.
      r = std::max(r, 30);
      r = std::min(r, RoundInt(1.5 * surface_.YGridSpacing));
      DrawFilledDot(c, centre.X, centre.Y, r, kPassYellow);
      DrawFilledDot(c, centre.X, centre.Y, 15, kPassRed);
      c.Brush.Color = 0xFFFFFF;
      c.Brush.Style = TBrushStyle::Clear;
      c.Pen.Width = 3;
      c.Pen.Color = kPassRed;
      // A polyline does not close itself, so the first corner is repeated.
      const TPoint outline[] = {{lf, tp}, {rt, tp}, {rt, bt}, {lf, bt}, {lf, tp}};
      c.Polyline(outline);
      const TPoint handles[] = {{lf, tp},       {rt, tp},       {rt, bt},       {lf, bt},
                                {centre.X, tp}, {rt, centre.Y}, {centre.X, bt}, {lf, centre.Y}};
      for (const TPoint& h : handles) {
        DrawFilledDot(c, h.X, h.Y, 20, kPassYellow);
        DrawFilledDot(c, h.X, h.Y, 8, kPassRed);
      }
      int h = RoundInt(r / 2.0);
      if (h > surface_.YGridSpacing / 2.0) h = RoundInt(surface_.XGridSpacing / 2.0);
      // Each image overwrites these fields, so after the loop they hold the markers of the last
      // one.
      surface_.ZoomOutX = centre.X - RoundInt(1.5 * h);
      surface_.ZoomOutY = centre.Y + r + h;
      surface_.ZoomInX = centre.X + RoundInt(1.5 * h);
      surface_.ZoomInY = centre.Y + r + h;
      DrawZoomOutMarker(c, surface_.ZoomOutX, surface_.ZoomOutY, h, kPassYellow);
      DrawZoomInMarker(c, surface_.ZoomInX, surface_.ZoomInY, h, kPassYellow);
    }
  }

  // Runs before pipes and nodes so that the dots lie underneath them. The current node, nodes in
  // an animation frame and, in drag mode, every node get a dot; with the selection tool the
  // selection status decides between all nodes and the selected ones.
  void DrawNodeHighlights() {
    const TNetworkStates& st = p_.States;
    const bool selectionTool = st.DrawingObject == TDrawingObjectEnum::DrawingSelection;
    for (int id = Net().GetNextNodeId(0); id > 0; id = Net().GetNextNodeId(id)) {
      const TNode& node = Net().GetNode(id);
      const bool current = id == st.CurrentNodeIdSelected;
      if (!(current || p_.DragMode || (selectionTool && st.SelectionStatus != 9) ||
            (node.Selected && st.SelectionStatus == 9) || p_.Animated(id))) {
        continue;
      }
      if (p_.Options.EditGridShowing && current) {
        // Painted before the yellow dot and 4 larger, so it shows as an orange ring: 22 against 18
        // at NodeScale 1.
        DrawFilledDot(Canvas(), node.x, node.y, TruncInt(18 * node.NodeScale + 4), kPassOrange);
      }
      // Pale marks a node not yet selected while the selection tool is active; with other tools
      // the dot is yellow.
      const TColor colour = !selectionTool || node.Selected ? kPassYellow : kPassPale;
      DrawFilledDot(Canvas(), node.x, node.y, TruncInt(18 * node.NodeScale), colour);
    }
  }

  // The pipe's own line colour is used unless results colouring is on and the chosen item has a
  // value for pipes; pressure, HGL and elevation therefore leave it unchanged.
  TColor PipeColour(int pipeId) {
    const TPipe& pipe = Net().GetPipe(pipeId);
    if (!p_.ResultsColouring) return pipe.LineColor;
    using Item = TResultsColorItemEnum;
    const Item item = Co().ResultsColorItem;
    if (item == Item::ResultsPressure || item == Item::ResultsHGL || item == Item::ResultsElevation) {
      return pipe.LineColor;
    }
    // In an all-gas system the velocity colour comes from the exit velocity instead of the general
    // pipe item value.
    if (item == Item::ResultsVelocity && Net().IsAllGasSystem()) {
      return Net().GetColorFromItemMinMaxValues(pipe.ExitVelocity_ms);
    }
    return Net().GetColorFromItemMinMaxValues(Net().GetResultsColorPipeItemValue(pipeId));
  }

  // The density of the pipe's fluid zone is needed because a head is a height of fluid: 10 m at
  // 1000 kg/m3 is about 98 kPa, at 800 kg/m3 about 78 kPa.
  std::string PumpHeadText(const TPipe& pipe, double head_m) {
    const TUnit unit = Co().UnitOfPressureLoss;
    const int decimals =
        Co().unitPostDecimalPlacesUpdateIfOverrideOn(unit, unt_pump_head, Co().OverrideDecimalsOnSystemDrawing);
    return ConvertGaugePressureUnitToStr(unt_m_hd_fluid, unit, decimals, head_m,
                                         p_.ZoneFluidOf(pipe.FluidZoneIndex).density_kgs_m3) +
           " " + GetUnitDisplayNameNoSuffix(unit);
  }

  // Places the pump near the pipe's start, stores its position and draws it. The pipe must have a
  // pump, since the pointer is used untested; the caller checks PumpCount. The distance s already
  // includes the start node's clearance.
  void DrawPump(int pipeId, const TPipeEnds& ends, int s) {
    TPipe& pipe = Net().GetPipe(pipeId);
    Net().SetPumpXYFromPercentagePosition(pipeId);
    TPump& pump = *pipe.Pump;
    // Entry fittings push the pump 7 units further along. With s = 16 the base distance is 23
    // without them and 30 with them, before the symbol's own scaled offset is added.
    const int d = (pipe.FittingSet.countEntryFittings() > 0 ? s + 14 : s + 7) +
                  TruncInt(PumpSymbolOffset(pump.PumpImageIndex) * pump.PumpScale);
    const TPoint at = AtDistance(ends, d);
    pump.x = at.X;
    pump.y = at.Y;

    std::string text1;
    std::string text2;
    // Outside results mode, or for a pump left out of the calculation, there is at most a name.
    // Otherwise the head takes precedence over NPSHa when both options are on.
    if (!p_.Options.ResultsMode || !pipe.PumpUseInCalc) {
      if (Co().ShowPumpName) text1 = pump.Name;
    } else if (Co().ShowPumpHead) {
      text1 = "+" + PumpHeadText(pipe, pipe.Pump_mHd_Fluid);
    } else if (Co().ShowPumpNPSHa) {
      text1 = "NPSHa=";
      text2 = PumpHeadText(pipe, Net().GetPumpNPSHa_mFluid(pipeId));
    }
    // The colour index is clamped to 0..3 so that a stored value out of range cannot read past the
    // table; a pump left out of the calculation gets the neutral set.
    const TPumpColorSet& colours = pipe.PumpUseInCalc
                                       ? PumpColorSets[static_cast<std::size_t>(std::clamp(pump.PumpColorIndex, 0, 3))]
                                       : NeutralPumpColorSet;
    DrawPumpSymbol(Canvas(), ends.F.X, ends.F.Y, pump.x, pump.y, text1, text2, colours, false, Net().IsometricXRadAng,
                   Net().IsometricYRadAng, pump.PumpImageIndex, pump.PumpScale, pump.PumpStages, Co().DefaultTextSize);
  }

  // Draws each open pipe from the widest band inwards: zone colour, selection, current pipe, the
  // line itself, then pump and label. A later pipe can therefore cross an earlier one's label.
  void DrawOpenPipes() {
    const TNetworkStates& st = p_.States;
    for (int i = 1; i <= Net().pNodeLinksCount(); ++i) {
      const TNodeLink link = Net().GetNodeLink(i);
      const TPipeEnds ends = EndsOf(link);
      TPipe& pipe = Net().GetPipe(link.PipeId);
      const TColor colour = PipeColour(link.PipeId);
      const int zone = pipe.FluidZoneIndex;
      // The range is tested before FluidZones is indexed. Zone 1 gets no band, and neither does a
      // zone not in use.
      if (zone > 1 && zone <= kMaxFluidZones && Net().FluidZones[zone].InUse) {
        DrawPipeHighlight(Canvas(), ends.F.X, ends.F.Y, ends.T.X, ends.T.Y, Net().FluidZones[zone].Color,
                          pipe.LineWidth + 14, TBrushStyle::Solid);
      }
      // At LineWidth + 18 this covers the zone band of LineWidth + 14, so a selected pipe hides
      // its zone colour.
      if (!p_.Options.ResultsMode && pipe.Selected) {
        DrawPipeHighlight(Canvas(), ends.F.X, ends.F.Y, ends.T.X, ends.T.Y, kPassYellow, pipe.LineWidth + 18,
                          TBrushStyle::Solid);
      }
      if (link.PipeId == st.CurrentPipeIdSelected || p_.Animated(link.PipeId)) {
        // The yellow band that follows is 10 narrower, which leaves 5 units of orange showing on
        // either side.
        if (p_.Options.EditGridShowing) {
          DrawPipeHighlight(Canvas(), ends.F.X, ends.F.Y, ends.T.X, ends.T.Y, kPassOrange, pipe.LineWidth + 18,
                            TBrushStyle::Solid);
        }
        DrawPipeHighlight(Canvas(), ends.F.X, ends.F.Y, ends.T.X, ends.T.Y, kPassYellow, pipe.LineWidth + 8,
                          TBrushStyle::Solid);
      }
      DrawPipeLine(Canvas(), ends.F.X, ends.F.Y, ends.T.X, ends.T.Y, colour, pipe.LineWidth, pipe.LineStyle);
      if (pipe.PumpCount > 0) {
        const int s = NodeClearance(Net().GetNode(link.FromNodeId)) + 7;
        DrawPump(link.PipeId, ends, s);
      }
      DrawPipeLabel(pipe.labelx, pipe.labely, Canvas(), ends.F.X, ends.F.Y, ends.T.X, ends.T.Y,
                    pipe.labelPositionPercentageAlongPipe, Net().GetPipeLabel(link.PipeId, p_.Options.ResultsMode),
                    kPassBlue, Co().DefaultTextSize, p_.DragMode);
    }
  }

  // Closed pipes come from their own link list and are drawn without pumps, fittings or other
  // items: just highlights, a grey line and a label.
  void DrawClosedPipes() {
    const TNetworkStates& st = p_.States;
    for (int i = 1; i <= Net().pNodeLinksClosedPipeCount(); ++i) {
      const TNodeLink link = Net().GetNodeLinkClosedPipe(i);
      const TPipeEnds ends = EndsOf(link);
      TPipe& pipe = Net().GetPipe(link.PipeId);
      Canvas().Pen.Color = kPassBlack;
      if (link.PipeId == st.CurrentPipeIdSelected || p_.Animated(link.PipeId)) {
        DrawPipeHighlight(Canvas(), ends.F.X, ends.F.Y, ends.T.X, ends.T.Y, kPassYellow, 7, TBrushStyle::Solid);
      }
      if (!p_.Options.ResultsMode && pipe.Selected) {
        DrawPipeHighlight(Canvas(), ends.F.X, ends.F.Y, ends.T.X, ends.T.Y, kPassYellow, pipe.LineWidth + 18,
                          TBrushStyle::Solid);
      }
      DrawClosedPipeLine(Canvas(), ends.F.X, ends.F.Y, ends.T.X, ends.T.Y, kPassGrey);
      std::string label = pipe.Name + " - Closed";
      // The suffix takes 9 characters, so a name of up to 20 fits whole; a name of 25 keeps its
      // full length but the suffix is cut to " - C".
      if (label.size() > kClosedLabelLength) label.resize(kClosedLabelLength);
      DrawPipeLabel(pipe.labelx, pipe.labely, Canvas(), ends.F.X, ends.F.Y, ends.T.X, ends.T.Y,
                    pipe.labelPositionPercentageAlongPipe, label, kPassSilver, Co().DefaultTextSize, p_.DragMode);
    }
  }

  // An empty result means that the marker carries no loss text: outside results mode, for fittings
  // not used in the calculation, or with the option off.
  std::string FittingsLossText(const TPipe& pipe, double loss_m) {
    if (!(p_.Options.ResultsMode && pipe.FittingsUseInCalc && Co().ShowFittingsPressureLoss)) return {};
    return ConvertAndFormatPressure(unt_m_hd_fluid, Co().UnitOfPressure, loss_m, Co().Atmosphere_bar_a,
                                    p_.ZoneFluidOf(pipe.FluidZoneIndex).density_kgs_m3) +
           " " + GetUnitDisplayNameNoSuffix(Co().UnitOfPressure);
  }

  // Draws the entry and exit fittings and moves s and e inwards by 10 for an end that has some,
  // which keeps the component drawn afterwards clear of the marker. On an early return both stay
  // as they were.
  void DrawFittingsMarks(TPipe& pipe, const TPipeEnds& ends, int& s, int& e) {
    const TFittingSet& set = pipe.FittingSet;
    if (set.pFittingCount() < 1 || !(Co().ShowFittingsValves || Co().ShowFittingsBends)) return;
    pipe.FittingsPositionPercentageAlongPipe = 0;
    // Both points use s and e before they are moved, and both are stored even if one end has no
    // fittings. With L = 200 and e = 24 the exit lies at 0.88 of the pipe; at zero length the
    // points fall on F and T.
    const TPoint entry = ends.L == 0 ? ends.F : Along(ends, static_cast<double>(s) / ends.L);
    const TPoint exit = ends.L == 0 ? ends.T : Along(ends, static_cast<double>(ends.L - e) / ends.L);
    pipe.EntryFittingsx = entry.X;
    pipe.EntryFittingsy = entry.Y;
    pipe.ExitFittingsx = exit.X;
    pipe.ExitFittingsy = exit.Y;
    const TColor colour = pipe.FittingsUseInCalc ? kPassBlack : kPassSilver;
    const double isoX = std::abs(Net().IsometricXRadAng);
    const double isoY = Net().IsometricYRadAng;
    // The valve picture needs both a valve in the set and the valves option; with just the bends
    // option on, a set containing valves gets the plain box.
    const auto marker = [&](bool valves, TPoint at, double k, const std::string& text) {
      if (valves && Co().ShowFittingsValves) {
        DrawValveFittingsMarker(Canvas(), ends.F.X, ends.F.Y, at.X, at.Y, k, Co().ShowFittingsKValue, colour,
                                p_.DragMode, isoX, isoY, Net().SymbolScale, text);
      } else {
        DrawFittingsMarker(Canvas(), ends.F.X, ends.F.Y, at.X, at.Y, k, Co().ShowFittingsKValue, colour, p_.DragMode,
                           isoX, isoY, Net().SymbolScale, text);
      }
    };
    if (set.countEntryFittings() > 0) {
      marker(set.countEntryFittingsValves() > 0, entry, set.CalculateEntryFittingsKValue(),
             FittingsLossText(pipe, pipe.EntryFittingsLoss_mHd_Fluid));
      s += 10;
    }
    if (set.countExitFittings() > 0) {
      marker(set.countExitFittingsValves() > 0, exit, set.CalculateExitFittingsKValue(),
             FittingsLossText(pipe, pipe.ExitFittingsLoss_mHd_Fluid));
      e += 10;
    }
  }

  // Places the component at its stored percentage, held between the room taken at the start (s)
  // and at the end (e plus the picture's own clearance). The caller must have checked that the
  // pipe has a component.
  void DrawComponent(TPipe& pipe, const TPipeEnds& ends, int s, int& e) {
    const TComponentPressure& component = *pipe.ComponentPressure;
    const int image = component.ImageIndex;
    // The bounds match the clearance table; an index outside them adds no room.
    if (image >= 0 && image < 20) e += kComponentImageClearances[image];
    double f = ends.L == 0 ? 0 : static_cast<double>(ends.L - e) / ends.L;
    const double percentage = pipe.ComponentPressurePositionPercentageAlongPipe;
    const double p = percentage / 100;
    // With L = 200, s = 16 and e = 40 the end limit is 0.8. A percentage of 50 gives 0.5, 2 is
    // raised to 0.08, 85 stays at 0.8, and 90 or more goes straight to the end limit.
    if (f > p && percentage < 90) f = std::max(ends.L == 0 ? 0 : static_cast<double>(s) / ends.L, p);
    const TPoint at = Along(ends, f);
    pipe.ComponentPressurex = at.X;
    pipe.ComponentPressurey = at.Y;
    const TColor colour = pipe.ComponentPressureUseInCalc ? kPassBlack : kPassSilver;
    const std::string name = Co().ShowComponentName ? component.Name : std::string();
    // These are the pictures with round parts, which take the second isometric angle; the others
    // get 0.
    const bool roundBody = (image >= 2 && image <= 5) || (image >= 7 && image <= 14);
    DrawComponentSymbol(image, Canvas(), ends.F.X, ends.F.Y, at.X, at.Y, name, colour, p_.DragMode,
                        std::abs(Net().IsometricXRadAng), roundBody ? Net().IsometricYRadAng : 0.0, Net().SymbolScale,
                        Co().DefaultTextSize);
  }

  // Where a control valve is drawn. A pressure-reducing valve sits 26 units
  // before the end node on the pipe's own direction, and stores the
  // percentage that says so. A flow control or back-pressure valve near the
  // start of a short pipe (stored percentage below 5) is placed on the
  // direction rescaled to a fixed length, so its distance from the start node
  // does not depend on the pipe's length, but never beyond the end node.
  TPoint ValvePosition(TPipe& pipe, const TPipeEnds& ends) {
    double dx = static_cast<double>(ends.T.X) - ends.F.X;
    double dy = static_cast<double>(ends.T.Y) - ends.F.Y;
    // A tiny offset in place of zero keeps the length and the divisors below from being zero on
    // level, vertical or zero-length pipes.
    if (dx == 0) dx = 0.1;
    if (dy == 0) dy = 0.1;
    const double realLength = std::hypot(dx, dy);
    // A reference, so assigning P changes the pipe's stored percentage. The pressure-reducing
    // branch does so; the flow control limit works on a copy.
    double& P = pipe.FlowControlPositionPercentageAlongPipe;
    const auto at = [&](double percentage, double vx, double vy) {
      return TPoint{ends.F.X + RoundInt(percentage / 100 * vx), ends.F.Y + RoundInt(percentage / 100 * vy)};
    };
    const TControlType type = pipe.FlowControl.ControlType;
    if (type == TControlType::PRV) {
      // On a pipe 260 long, 26 units are 10 percent, so P becomes 90.
      P = 100 - kValveEndSetBack / realLength * 100;
      return at(P, dx, dy);
    }
    double vx = dx;
    double vy = dy;
    // One small offset is enough, so a level or vertical pipe of any length qualifies when P is
    // below 5.
    const bool rescaled = (std::abs(dx) < 800 || std::abs(dy) < 800) && P < 5;
    if (rescaled) {
      double k = 0;
      if (std::abs(dy) >= std::abs(dx)) {
        k = 400 / std::abs(dy);
      } else {
        // The larger offset is scaled to 400, or to 600 when the pipe runs mainly to the left. At
        // P = 4 a level pipe thus has its valve 16 units from the start going right and 24 going
        // left, whatever its length.
        k = (dx >= 0 ? 400 : 600) / std::abs(dx);
      }
      vx = RoundInt(dx * k);
      vy = RoundInt(dy * k);
    }
    double percentage = P;
    if (type == TControlType::FCV) {
      const double D = std::hypot(vx, vy);
      // Keeps a flow control valve at least 26 units before the end: with D = 520 the limit is 95,
      // so a stored 98 is drawn at 95.
      const double pMax = D == 0 ? 90 : 100 - kValveEndSetBack / D * 100;
      percentage = std::min(P, pMax);
    }
    if (rescaled) {
      const double reach = percentage / 100 * std::hypot(vx, vy);
      // On a level pipe 10 long with P = 4 the rescaled distance of 16 would pass the end node, so
      // the valve is put on that node.
      if (reach > realLength) return TPoint{ends.T.X, ends.T.Y};
    }
    return at(percentage, vx, vy);
  }

  // A second loop over the open pipes, run after the nodes, so that the items lie above every pipe
  // line and node symbol. Fittings go before the component because they move s and e; the valve is
  // placed without regard to either.
  void DrawPipeItems() {
    for (int i = 1; i <= Net().pNodeLinksCount(); ++i) {
      const TNodeLink link = Net().GetNodeLink(i);
      const TPipeEnds ends = EndsOf(link);
      TPipe& pipe = Net().GetPipe(link.PipeId);
      const int clearanceT = NodeClearance(Net().GetNode(link.ToNodeId));
      // Between nodes that are not joints, at NodeScale 1, s starts at 16 and e at 24; fittings at
      // both ends make them 26 and 34.
      int s = NodeClearance(Net().GetNode(link.FromNodeId)) + 7;
      int e = clearanceT + 15;
      DrawFittingsMarks(pipe, ends, s, e);
      // Two open arrows 5 units apart form the backflow mark, set back behind the ordinary flow
      // arrow drawn next.
      if (pipe.PreventBackflow) {
        DrawOpenFlowArrow(Canvas(), ends.F.X, ends.F.Y, ends.T.X, ends.T.Y, clearanceT + 20, kPassRed);
        DrawOpenFlowArrow(Canvas(), ends.F.X, ends.F.Y, ends.T.X, ends.T.Y, clearanceT + 15, kPassRed);
      }
      DrawFlowArrow(Canvas(), ends.F.X, ends.F.Y, ends.T.X, ends.T.Y, clearanceT, kPassBlack, Net().IsometricXRadAng,
                    Net().IsometricYRadAng);
      if (pipe.ComponentPressureCount > 0) DrawComponent(pipe, ends, s, e);
      if (pipe.FlowControlCount > 0) {
        const TPoint at = ValvePosition(pipe, ends);
        pipe.FlowControlx = at.X;
        pipe.FlowControly = at.Y;
        const TColor colour = pipe.FlowControlUseInCalc ? kPassBlack : kPassSilver;
        const std::string name = Co().ShowFlowControlName ? pipe.FlowControl.Name : std::string();
        DrawFlowControlSymbol(Canvas(), name, ends.F.X, ends.F.Y, at.X, at.Y, colour, p_.DragMode,
                              std::abs(Net().IsometricXRadAng), Net().SymbolScale, Co().DefaultTextSize);
      }
    }
  }

  // Draws the free texts line by line and stores how far each one reaches in xEnd and yEnd. With
  // the drag, selection or text tool a dot marks the anchor, unless the selection status is 9.
  void DrawFreeTexts() {
    const TNetworkStates& st = p_.States;
    const TDrawingObjectEnum tool = st.DrawingObject;
    const bool dots = (tool == TDrawingObjectEnum::DrawingDragNode || tool == TDrawingObjectEnum::DrawingSelection ||
                       tool == TDrawingObjectEnum::DrawingText) &&
                      st.SelectionStatus != 9;
    for (int id = 1; id <= Net().pFreeTextsCount(); ++id) {
      TFreeText& text = Net().GetFreeText(id);
      if (dots) {
        const bool pale = tool == TDrawingObjectEnum::DrawingSelection && !text.Selected;
        DrawFilledDot(Canvas(), text.x, text.y, 7, pale ? kPassPale : kPassYellow);
      }
      DrawRotatedText(Canvas(), text.x, text.y, "", 0, text.Color, text.Size, text.Style);
      const int lineHeight = Canvas().TextHeight("A");
      // Degrees become radians with the sign reversed: an Angle of 90 gives minus half pi.
      const double turn = -2 * std::numbers::pi * text.Angle / 360;
      // The extents start at 0 and grow by maximum, so a text lying wholly left of or above the
      // origin keeps 0 there.
      text.xEnd = 0;
      text.yEnd = 0;
      for (std::size_t i = 0; i < text.TextStrings.size(); ++i) {
        const std::string& line = text.TextStrings[i];
        int startX = text.x;
        int startY = text.y + RoundInt(static_cast<double>(lineHeight) * static_cast<double>(i));
        const TSize size = Canvas().TextExtent(line);
        int farX = startX + size.cx;
        int farY = startY + size.cy;
        // The line is first laid out unturned below the anchor, then its start and lower right
        // corner are turned about the anchor, so the lines of a turned text stay together as a
        // block.
        RotatePointAboutCentre(startX, startY, text.x, text.y, turn);
        RotatePointAboutCentre(farX, farY, text.x, text.y, turn);
        text.xEnd = std::max(text.xEnd, farX);
        text.yEnd = std::max(text.yEnd, farY);
        DrawRotatedText(Canvas(), startX, startY, line, text.Angle, text.Color, text.Size, text.Style);
      }
    }
  }

  // Puts a box of fixed size, 62 by 40, just inside each image's top left corner: for an image at
  // (100, 100) it spans (110, 110) to (172, 150). It is the last layer of the drawing, so nodes
  // and pipes do not cover it.
  void DrawImageEditBoxes() {
    ICanvas& c = Canvas();
    for (int i = 1; i <= Net().BackgroundImagesCount; ++i) {
      const TBackgroundImage& image = Net().BackgroundImages[i];
      const int x1 = image.ImageX + 10;
      const int y1 = image.ImageY + 10;
      const int x2 = image.ImageX + 72;
      const int y2 = image.ImageY + 50;
      DrawStyledRectangle(c, x1, y1, x2, y2, kPassYellow, TPenStyle::Solid, TBrushStyle::Solid);
      c.Pen.Width = 3;
      c.Pen.Color = kPassRed;
      const TPoint box[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
      c.Polygon(box);
      DrawScaledText(c, image.ImageX + 16, image.ImageY + 18, "EDIT", kPassRed, 16);
    }
  }

  void DrawRubberBand() {
    const TNetworkStates& st = p_.States;
    // The id is tested before GetNode is called, as the band starts at the current node.
    // PerformanceRubberBanding turns this way of drawing it off.
    if (!st.RubberBand || st.CurrentNodeIdSelected <= 0 || Co().PerformanceRubberBanding) return;
    const TNode& node = Net().GetNode(st.CurrentNodeIdSelected);
    DrawPipeLine(Canvas(), node.x, node.y, st.CursorX, st.CursorY, kPassBlue, 0, TBrushStyle::Solid);
    DrawFlowArrow(Canvas(), node.x, node.y, st.CursorX, st.CursorY, 3, kPassBlue, 0, 0);
  }

  void DrawSelectionOutline() {
    const TNetworkStates& st = p_.States;
    if (st.SelectionStatus <= 0) return;
    // The slanted outline needs both the isometric mode and an isometric selection; otherwise a
    // plain rectangle is drawn. Both use a clear brush, so the drawing inside stays visible.
    if (Co().IsometricDrawingMode && Net().IsometricSelection) {
      std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
      GetIsometricSelectionCorners(st.SelectionIsoStartX, st.SelectionIsoStartY, st.SelectionIsoEndX,
                                   st.SelectionIsoEndY, x1, y1, x2, y2, x3, y3, x4, y4);
      DrawStyledQuadrilateral(Canvas(), x1, y1, x2, y2, x3, y3, x4, y4, kPassBlue, TPenStyle::Dash, TBrushStyle::Clear);
    } else {
      DrawStyledRectangle(Canvas(), st.SelectionStartX, st.SelectionStartY, st.SelectionEndX, st.SelectionEndY,
                          kPassBlue, TPenStyle::Dash, TBrushStyle::Clear);
    }
  }

  TDrawingPassContext& p_;
  TDrawingSurfaceFrame& surface_;
};

}  // namespace

// The states are taken by value and the context refers to that copy, so the caller's states are
// not changed by the pass. The context lives just for this call, while the network itself is
// modified.
void DrawNetworkOnCanvas(ICanvas& Canvas, TNetwork& TheNetwork, TNetworkStates TheNetworkStates,
                         const TDrawingPassOptions& Options, TDrawingSurfaceFrame& Surface) {
  TDrawingPassContext pass{Canvas, TheNetwork, TheNetworkStates, Options};
  pass.DragMode = TheNetworkStates.DrawingObject == TDrawingObjectEnum::DrawingDragNode;
  // Result colours need results mode, the option, and a solution that was either solved
  // successfully or is being shown although invalid.
  pass.ResultsColouring = Options.ResultsMode && (TheNetwork.solvedSuccessful || Options.InvalidSolutionShown) &&
                          TheNetwork.ConfigOptions.UseResultsColors;
  TNetworkDrawingPass(pass, Surface).Run();
}

// Copies the surface's size, spacing and zoom fields into a frame, draws into a fresh recording,
// and copies the zoom fields back afterwards. If drawing throws, that last step is skipped and the
// earlier zoom positions remain.
void TMetaFileDrawing::DrawMetaFileFromNetwork(TNetwork& TheNetwork, TNetworkStates TheNetworkStates, bool ResultsMode,
                                               bool ShowGridLines, bool Animate, int AnimateId,
                                               bool DrawBackgroundImages, bool EditGridShowing,
                                               bool InvalidSolutionShown) {
  // Filled by position with values of one type, so this order must follow the struct's fields; a
  // swap would still compile.
  TDrawingSurfaceFrame surface{
      MetaFileWidth,           MetaFileHeight,          MetaFileDrawing_XGridSpacing, MetaFileDrawing_YGridSpacing,
      MetaFileDrawing_ZoomInX, MetaFileDrawing_ZoomInY, MetaFileDrawing_ZoomOutX,     MetaFileDrawing_ZoomOutY};
  const TDrawingPassOptions options{ResultsMode,     ShowGridLines,       Animate, AnimateId, DrawBackgroundImages,
                                    EditGridShowing, InvalidSolutionShown};
  {
    // The guard closes the canvas also when a layer throws.
    TMetaFileCanvasGuard open(*this);
    DrawNetworkOnCanvas(open.Canvas(), TheNetwork, std::move(TheNetworkStates), options, surface);
  }
  MetaFileDrawing_ZoomInX = surface.ZoomInX;
  MetaFileDrawing_ZoomInY = surface.ZoomInY;
  MetaFileDrawing_ZoomOutX = surface.ZoomOutX;
  MetaFileDrawing_ZoomOutY = surface.ZoomOutY;
}

}  // namespace corvane
