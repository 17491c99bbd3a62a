#pragma once

// The ports of the small windows every window shares: the please-wait panel
// and the dimmer laid over the main window, and a window's place on the
// screen. The windows of this library implement them; the main window and
// the other windows call them.

#include <cstdint>
#include <string>

#include "engineering/canvas.h"

namespace corvane {

// A window's place on the screen, in pixels.
struct TWindowGeometry {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TWindowGeometry&, const TWindowGeometry&) = default;
};

// Where the please-wait window appears at its next showing.
struct TMessagePlacement {
  enum class TKind : std::uint8_t {
    MainFormCenter,  // centred on the main window
    CenterOn,        // centred over Window
    At,              // its top-left corner at Left, Top on the screen
  };
  TKind Kind = TKind::MainFormCenter;
  TWindowGeometry Window;
  int Left = 0;
  int Top = 0;

  static TMessagePlacement MainFormCenter() { return {}; }
  static TMessagePlacement CenterOn(const TWindowGeometry& window) { return {TKind::CenterOn, window, 0, 0}; }
  static TMessagePlacement At(int left, int top) { return {TKind::At, {}, left, top}; }
};

// The please-wait window: shown without blocking while a long operation
// runs, closed by the caller when it ends, on success and failure alike.
class IFormMessage {
 public:
  virtual ~IFormMessage() = default;
  // Shows the text (a carriage return breaks the line); a showing while the
  // window is up only replaces the text.
  virtual void ShowMessage(const std::string& LabelMessage) = 0;
  virtual void CloseMessage() = 0;
  // Where the next showing places the window; without a call it is centred
  // on the main window.
  virtual void PlaceMessage(const TMessagePlacement& Placement) { (void)Placement; }
};

// The dimmer overlay laid over the main window while the edit grid is open.
class IFormDimmer {
 public:
  virtual ~IFormDimmer() = default;
  // The rectangle of the window, for the overlay.
  virtual TRect GetNonExtendedFormDimensions(const TWindowGeometry& TheForm) = 0;
  // Dims the rectangle (screen pixels) with the transparency (0 clear to 255
  // opaque), without blocking; a second opening only moves and resizes it.
  virtual void OpenForm(const TRect& TheDimensions, int TheTransparency) {
    (void)TheDimensions;
    (void)TheTransparency;
  }
  virtual void CloseForm() {}
};

}  // namespace corvane
