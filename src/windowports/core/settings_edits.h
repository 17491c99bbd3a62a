#pragma once

// What the settings dialogs change in the shown system: the configuration
// dialog's ticks, copies and options, the background image's look, the
// report options, the current zone's fluid and the free texts. The tab's document implements it: each
// operation writes the system, marks the tab changed where it is an edit and
// announces what changed, so the dialogs read the system and never write it.

#include <utility>
#include <vector>

#include "engineering/fluid.h"
#include "engineering/units.h"
#include "items/pipe.h"
#include "network/config_copy.h"
#include "network/config_options.h"
#include "network/network_types.h"
#include "network/report_options.h"
#include "settings/core/free_text_rules.h"

namespace corvane {

// The look of a background image as its dialog edits it.
struct TBackgroundImageLook {
  int StretchWidth = 0;
  int StretchHeight = 0;
  int Opacity = 100;
  bool GreyScale = false;
  bool Hidden = false;
  int DisplayLayer = 1;
};

inline TBackgroundImageLook BackgroundImageLookOf(const TBackgroundImage& image) {
  return TBackgroundImageLook{image.ImageStretchWidth, image.ImageStretchHeight, image.ImageOpacity,
                              image.UseGreyScale,      image.HideImage,          image.DisplayLayer};
}

// A list's ticks: an item's id and whether it is ticked.
using TItemTicks = std::vector<std::pair<int, bool>>;

class ISettingsEdits {
 public:
  virtual ~ISettingsEdits() = default;

  // ---- The configuration dialog ----
  // The selection of every pipe and node kept as the dialog opens, for the
  // ticks to be told from it. Nothing is marked or announced.
  virtual void KeepSelectionForTicks() = 0;
  // The pipe list's (or node list's) ticks made the items' selection. The
  // selection status is `openingStatus` again, or 9 when anything is ticked
  // and a tick differs from the kept selection. Announced as the selection.
  virtual void TickPipes(const TItemTicks& ticks, int openingStatus) = 0;
  virtual void TickNodes(const TItemTicks& ticks, int openingStatus) = 0;
  // The default pipe's part copied onto the pipes, its set flows entered
  // under the options' standard conditions; an edit.
  virtual TConfigCopyReport CopyDefaultPipeToPipes(TPipeCopyPart part, const TPipe& defaultPipe,
                                                   const std::vector<int>& pipeIds, const TConfigOptions& options) = 0;
  // The pipes opened, or closed where they can be; an edit either way.
  virtual TConfigCopyReport OpenPipes(const std::vector<int>& pipeIds, const TConfigOptions& options) = 0;
  virtual TConfigCopyReport ClosePipes(const std::vector<int>& pipeIds, const TConfigOptions& options) = 0;
  // The node tab's copies onto the nodes: an edit when a node changed (an
  // elevation copied with the image reaches every node), else the drawing
  // is only shown again.
  virtual TConfigCopyReport CopyToNodes(TNodeCopyPart part, int imageIndex, double elevation_m,
                                        const std::vector<int>& nodeIds, const TConfigOptions& options) = 0;
  virtual TConfigCopyReport SetJointDemands(bool inFlow, TFlowType flowType, double value,
                                            const std::vector<int>& nodeIds, const TConfigOptions& options) = 0;
  virtual TConfigCopyReport MultiplyJointDemands(bool inFlow, double factor, const std::vector<int>& nodeIds,
                                                 const TConfigOptions& options) = 0;
  // The options the dialog's OK keeps, the default pipe's data with them
  // (its standard gas flows held under the options' standard conditions);
  // the demands' master units and the equivalent mass flows follow them,
  // and in results mode the colour range. The command that opened the
  // dialog marks and announces its outcome as a whole.
  virtual void ApplyConfigOptions(const TConfigOptions& options, const TPipe& defaultPipe, bool resultsMode) = 0;

  // ---- The background image dialog (the image given exists) ----
  // The image's look; its shown picture made again from the source when
  // `regenerate`. An edit.
  virtual void SetBackgroundImageLook(int index, const TBackgroundImageLook& look, bool regenerate) = 0;
  // The image removed, the ones after it moving down; an edit of the items.
  virtual void DeleteBackgroundImage(int index) = 0;

  // ---- The report options dialog ----
  // The options as the dialog leaves them; no edit of the system.
  virtual void SetReportOptions(const TReportOptions& options) = 0;

  // ---- The fluid dialog ----
  // The fluid it saved made the current zone's; the demands' master units
  // and the equivalent mass flows follow it. An edit of the data.
  virtual void SaveCurrentZoneFluid(const TFluid& fluid) = 0;

  // ---- The free texts dialog ----
  // The closed dialog applied to the free text as ApplyFreeTextEdit does,
  // the text's blankness as the dialog opened on it being the stored one.
  // True when the text was written or removed: an edit of the items and
  // data.
  virtual bool ApplyFreeText(int id, const TFreeTextEdit& edit) = 0;
};

}  // namespace corvane
