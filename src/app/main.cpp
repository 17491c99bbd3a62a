// corvane: the program's window. Options: --data-dir DIR (the per-user data
// folder); then at most one system file to open. CORVANE_EXIT_AFTER_FIRST_PAINT
// set: the program quits once its drawing view has first been painted (the
// start-up benchmark).

#include <QTimer>
#include <iostream>
#include <string>
#include <vector>

#include "engineering/folders.h"
#include "engineering/process_heap.h"
#include "mainwindow/corvane_application.h"
#include "mainwindow/drawing_view.h"
#include "mainwindow/network_form.h"

int main(int argc, char** argv) {
  corvane::PrepareProcessHeap();
  corvane::TCorvaneApplication application(argc, argv);
  std::vector<std::string> arguments;
  for (const QString& argument : QCoreApplication::arguments().mid(1)) arguments.push_back(argument.toStdString());
  std::string dataDir;
  corvane::TakeDataDirOption(arguments, dataDir);
  const corvane::TFolders folders = corvane::TFolders::Resolve(dataDir);
  corvane::SetFolders(folders);
  std::string error;
  if (!folders.SeedUserFolder(&error)) std::cerr << "corvane: " << error << '\n';

  corvane::TNetworkFormOptions options;
  options.Arguments = arguments;
  options.ShowSplash = true;
  corvane::TNetworkForm form(options);
  application.SetExceptionHandler([&form](const std::string& message) { form.GlobalExceptionHandler(message); });
  // For the start-up benchmark: quit once the drawing view has been painted
  // and the events of the start-up are through.
  if (!qEnvironmentVariableIsEmpty("CORVANE_EXIT_AFTER_FIRST_PAINT"))
    form.NetworkImage->OnFirstPaint = [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); };
  form.show();
  return QApplication::exec();
}
