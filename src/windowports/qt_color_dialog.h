#pragma once

// The toolkit's colour dialog behind the colour dialog port.

#include <memory>

#include "windowports/dialog_ports.h"

class QWidget;

namespace corvane {

// The toolkit's colour dialog; Cancel (an invalid colour) leaves the colour.
std::unique_ptr<IColorDialog> MakeQtColorDialog(QWidget* Parent);

}  // namespace corvane
