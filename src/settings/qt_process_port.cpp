#include "settings/qt_process_port.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace corvane {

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
  if (!process->waitForStarted(wait_)) {
    delete process;
    return outcome;
  }
  outcome.Started = true;
  if (!process->waitForFinished(wait_)) {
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
