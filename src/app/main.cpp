// corvane: the program's window. Options: --data-dir DIR (the per-user data
// folder); then at most one system file to open. CORVANE_EXIT_AFTER_FIRST_PAINT
// set: the program quits once its drawing view has first been painted (the
// start-up benchmark).

#include <QTimer>
#include <iostream>
#include <memory>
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
  // and the events of the start-up are through. The first paint can come
  // while the start-up lets events through, before the event loop runs, when
  // a quit would be lost: the quit waits until the loop has started.
  const bool exitAfterFirstPaint = !qEnvironmentVariableIsEmpty("CORVANE_EXIT_AFTER_FIRST_PAINT");
  auto painted = std::make_shared<bool>(false);
  auto running = std::make_shared<bool>(false);
  const auto quitOnceBoth = [painted, running] {
    if (*painted && *running) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  };
  if (exitAfterFirstPaint) {
    form.NetworkImage->OnFirstPaint = [painted, quitOnceBoth] {
      *painted = true;
      quitOnceBoth();
    };
  }
  form.show();
  // Nothing lets events through between here and the loop: this runs in it.
  if (exitAfterFirstPaint) {
    QTimer::singleShot(0, qApp, [running, quitOnceBoth] {
      *running = true;
      quitOnceBoth();
    });
  }
  return QApplication::exec();
}
