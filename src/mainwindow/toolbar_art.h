#pragma once

// The tool-bar pictures, drawn by the program.

#include <QIcon>

namespace corvane {

enum class TToolBarArt {
  NewGrid,
  Open,
  Save,
  Undo,
  Redo,
  Cut,
  Copy,
  Paste,
  Delete,
  ZoomIn,
  ZoomOut,
  ZoomFit,
  ZoomSelection,
  ZoomToItem,
  Calculate,
  Configure
};

QIcon ToolBarIcon(TToolBarArt art);

}  // namespace corvane
