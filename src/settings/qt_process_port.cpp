#include "settings/qt_process_port.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <algorithm>

namespace corvane {
namespace {

constexpr int kStartWaitMilliseconds = 30000;

// Waits at most Milliseconds for the process to end, in an event loop that
// keeps the person's input back; true when it ended.
bool WaitPainting(QProcess& process, int Milliseconds) {
  if (process.state() == QProcess::NotRunning) return true;
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  limit.start(Milliseconds);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  return process.state() == QProcess::NotRunning;
}

}  // namespace

TProcessOutcome TQtProcessPort::Run(const std::string& Program, const std::vector<std::string>& Arguments) {
  TProcessOutcome outcome;
  QStringList arguments;
  for (const std::string& argument : Arguments) arguments << QString::fromStdString(argument);
  // Owned by the application while it runs, so that a program still running
  // after the wait is neither killed nor waited for; it goes when it ends.
  auto* process = new QProcess(QCoreApplication::instance());
  // Its messages go where the program's go; its output is read.
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->start(QString::fromStdString(Program), arguments);
  // Starting takes no time to speak of, or fails at once; a machine under
  // load is given its while.
  if (!process->waitForStarted(std::max(wait_, kStartWaitMilliseconds))) {
    delete process;
    return outcome;
  }
  outcome.Started = true;
  const bool ended =
      waiting_ == TWaiting::LetWindowsPaint ? WaitPainting(*process, wait_) : process->waitForFinished(wait_);
  if (!ended) {
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return outcome;
  }
  outcome.Finished = true;
  outcome.ExitStatus = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
  outcome.Output = process->readAllStandardOutput().toStdString();
  delete process;
  return outcome;
}

}  // namespace corvane
