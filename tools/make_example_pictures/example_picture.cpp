// example_picture: the picture of an example system that the example browser
// shows beside it. The program's main window opens the system, takes the
// size that gives a picture of the wanted width and aspect ratio with its
// border, zooms to fit and writes its screenshot (GenerateAppScreenshot) as
// NAME.jpg into the output folder.
//
//   example_picture [--data-dir DIR] SYSTEM.cvn OUTPUT_FOLDER [WIDTH RATIO BORDER]
//
// WIDTH, RATIO and BORDER default to the example pictures' 1680, 1.6 and 6.
// Run it on a screen larger than the window (tools/make_example_pictures.sh
// uses a virtual 1920 x 1200 x 24 screen). Exit status 0 when the picture was
// written and has the wanted size.

#include <QImageReader>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engineering/folders.h"
#include "mainwindow/corvane_application.h"
#include "mainwindow/network_form.h"
#include "mainwindow/view_controller.h"
#include "support/stub_dialog_ports.h"

namespace corvane {
namespace {

// The example pictures' border colour ($00BBGGRR).
constexpr TColor kBorderColour = 0xFF8C07;

int Usage() {
  std::cerr << "usage: example_picture [--data-dir DIR] SYSTEM.cvn OUTPUT_FOLDER [WIDTH RATIO BORDER]\n";
  return 2;
}

}  // namespace
}  // namespace corvane

int main(int argc, char** argv) {
  using namespace corvane;
  TCorvaneApplication application(argc, argv);
  std::vector<std::string> arguments;
  for (const QString& argument : QCoreApplication::arguments().mid(1)) arguments.push_back(argument.toStdString());
  std::string dataDir;
  TakeDataDirOption(arguments, dataDir);
  if (arguments.size() != 2 && arguments.size() != 5) return Usage();
  int width = 1680;
  double ratio = 1.6;
  int border = 6;
  try {
    if (arguments.size() == 5) {
      width = std::stoi(arguments[2]);
      ratio = std::stod(arguments[3]);
      border = std::stoi(arguments[4]);
    }
  } catch (const std::exception&) {
    return Usage();
  }
  const int height = static_cast<int>(std::trunc(width / ratio));
  if (width <= 2 * border || height <= 2 * border || border < 0) return Usage();
  const std::string system = std::filesystem::absolute(arguments[0]).string();
  const std::string folder = std::filesystem::absolute(arguments[1]).string();

  const TFolders folders = TFolders::Resolve(dataDir);
  SetFolders(folders);
  std::string error;
  if (!folders.SeedUserFolder(&error)) std::cerr << "example_picture: " << error << '\n';
  // No dialog opens while the picture is taken: the tests' stubs stand in
  // for them all.
  TStubDialogPorts stubs;
  TNetworkFormOptions options;
  options.Arguments = {system};
  options.Ports = stubs.Fill({});
  TNetworkForm form(options);
  form.show();
  int status = 1;
  QTimer::singleShot(1000, &form, [&] {
    form.resize(width - 2 * border, height - 2 * border);
    QCoreApplication::processEvents();
    form.View().ZoomtoFitonScreen1Click();
    QCoreApplication::processEvents();
    std::string name;
    bool ok = false;
    form.GenerateAppScreenshot(system, folder, kBorderColour, border, name, ok);
    const std::filesystem::path picture = std::filesystem::path(folder) / name;
    const QSize size = QImageReader(QString::fromStdString(picture.string())).size();
    if (ok && size == QSize(width, height)) {
      std::cout << picture.string() << " (" << size.width() << " x " << size.height() << ")\n";
      status = 0;
    } else {
      std::cerr << "example_picture: no picture of " << width << " x " << height << " for " << system << " (window "
                << form.width() << " x " << form.height() << ")\n";
    }
    QCoreApplication::exit(status);
  });
  QApplication::exec();
  return status;
}
