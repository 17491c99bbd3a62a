#include "mainwindow/qt_platform_ports.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QLocale>
#include <QTimer>
#include <QUrl>

namespace corvane {
namespace {

QString Filter(const TFileDialogRequest& request) { return QString::fromStdString(request.Filter); }

QString StartPath(const TFileDialogRequest& request) {
  QString path = QString::fromStdString(request.InitialFolder);
  if (!request.FileName.empty()) path += "/" + QString::fromStdString(request.FileName);
  return path;
}

}  // namespace

std::optional<std::string> TQtFileDialogs::GetOpenFileName(const TFileDialogRequest& request) {
  const QString chosen =
      QFileDialog::getOpenFileName(parent_, QString::fromStdString(request.Title), StartPath(request), Filter(request));
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.toStdString();
}

std::optional<std::string> TQtFileDialogs::GetSaveFileName(const TFileDialogRequest& request) {
  QFileDialog dialog(parent_, QString::fromStdString(request.Title), StartPath(request), Filter(request));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The window asks before it writes over a file.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  QString suffix = QString::fromStdString(request.DefaultExtension);
  if (suffix.startsWith('.')) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> TQtFileDialogs::GetExistingDirectory(const TFileDialogRequest& request) {
  const QString chosen = QFileDialog::getExistingDirectory(parent_, QString::fromStdString(request.Title),
                                                           QString::fromStdString(request.InitialFolder));
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.toStdString();
}

bool TQtDesktopServices::OpenFile(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool TQtDesktopServices::OpenUrl(const std::string& url) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

TUserLocale TSystemLocale::UserLocale() const {
  const QLocale locale = QLocale::system();
  TUserLocale user;
  user.ImperialTerritory = locale.territory() == QLocale::UnitedStates || locale.territory() == QLocale::Canada;
  const QString point = locale.decimalPoint();
  user.DecimalSeparator = point.size() == 1 && point.at(0).unicode() < 0x80 ? point.at(0).toLatin1() : '.';
  return user;
}

void TEventLoopClock::Wait(int Milliseconds) const {
  if (Milliseconds <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(Milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace corvane
