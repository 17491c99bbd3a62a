/*
 * Answers the program's platform questions through Qt: file and folder dialogs, opening files and
 * links, the system locale and timed waits. The dialogs turn the request's strings into QString
 * and give nullopt when nothing was chosen. Opening a file or link first asks whether a program
 * handles its type, then runs the desktop's opener; the launcher is used only without a process
 * port or when the opener did not start. A link to a local file goes the way of a plain file path.
 */
#include "mainwindow/qt_platform_ports.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QLocale>
#include <QMimeDatabase>
#include <QTimer>
#include <QUrl>
#include <utility>

#include "widgets/window_ownership.h"

namespace corvane {
namespace {

QString Filter(const TFileDialogRequest& request) { return QString::fromStdString(request.Filter); }

// The folder with the proposed name in it; a name alone without a folder
// (never the root folder's).
QString StartPath(const TFileDialogRequest& request) {
  const QString folder = QString::fromStdString(request.InitialFolder);
  const QString name = QString::fromStdString(request.FileName);
  // At most one part is present here, so no slash is added: an empty name gives the folder, and
  // two empty parts give an empty path.
  if (folder.isEmpty() || name.isEmpty()) return folder.isEmpty() ? name : folder;
  return folder + "/" + name;
}

}  // namespace

std::optional<std::string> TQtFileDialogs::GetOpenFileName(const TFileDialogRequest& request) {
  const QString chosen = QFileDialog::getOpenFileName(AskingWindow(parent_), QString::fromStdString(request.Title),
                                                      StartPath(request), Filter(request));
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.toStdString();
}

std::optional<std::string> TQtFileDialogs::GetSaveFileName(const TFileDialogRequest& request) {
  QFileDialog dialog(AskingWindow(parent_), QString::fromStdString(request.Title), StartPath(request), Filter(request));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The window asks before it writes over a file.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  QString suffix = QString::fromStdString(request.DefaultExtension);
  // Both ".txt" and "txt" end as the suffix "txt", which the dialog adds to a typed name that has
  // none.
  if (suffix.startsWith('.')) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> TQtFileDialogs::GetExistingDirectory(const TFileDialogRequest& request) {
  const QString chosen = QFileDialog::getExistingDirectory(AskingWindow(parent_), QString::fromStdString(request.Title),
                                                           QString::fromStdString(request.InitialFolder));
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.toStdString();
}

TQtDesktopServices::TQtDesktopServices(IProcessPort* Process, TLaunch Launch)
    : process_(Process), launch_(std::move(Launch)) {
  // Calling an empty std::function throws, so launch_ must hold something before Open uses it.
  if (!launch_) launch_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

bool TQtDesktopServices::HasHandler(const std::string& mimeType) {
  if (process_ == nullptr || mimeType.empty()) return true;
  const TProcessOutcome outcome = process_->Run("xdg-mime", {"query", "default", mimeType});
  // A query that did not start, did not end or failed says nothing about the type, so it must not
  // block the opening.
  if (!outcome.Started || !outcome.Finished || outcome.ExitStatus != 0) return true;
  // Output of nothing but a line end counts as no program, hence the trim.
  return QString::fromStdString(outcome.Output).trimmed().size() > 0;
}

bool TQtDesktopServices::Open(const std::string& Target, const QUrl& Url) {
  if (process_ != nullptr) {
    const TProcessOutcome opener = process_->Run("xdg-open", {Target});
    // Once started, the opener decides: a non-zero exit status gives false, and launch_ is not
    // tried as well.
    if (opener.Started) return !opener.Finished || opener.ExitStatus == 0;
  }
  return launch_(Url);
}

bool TQtDesktopServices::OpenFile(const std::string& path) {
  const QString file = QString::fromStdString(path);
  const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
  // The default type stands for content that was not recognised, so no handler is asked for and
  // the opener decides.
  if (type.isValid() && !type.isDefault() && !HasHandler(type.name().toStdString())) return false;
  return Open(path, QUrl::fromLocalFile(file));
}

bool TQtDesktopServices::OpenUrl(const std::string& url) {
  const QUrl link(QString::fromStdString(url));
  if (link.isLocalFile()) return OpenFile(link.toLocalFile().toStdString());
  // "https" is asked for as "x-scheme-handler/https"; a link without a scheme skips the question.
  if (!link.scheme().isEmpty() && !HasHandler("x-scheme-handler/" + link.scheme().toLower().toStdString()))
    return false;
  return Open(url, link);
}

TUserLocale TSystemLocale::UserLocale() const {
  const QLocale locale = QLocale::system();
  TUserLocale user;
  user.ImperialTerritory = locale.territory() == QLocale::UnitedStates || locale.territory() == QLocale::Canada;
  const QString point = locale.decimalPoint();
  // The separator has to fit one char: a comma is kept, while a longer or non-ASCII one becomes a
  // point.
  user.DecimalSeparator = point.size() == 1 && point.at(0).unicode() < 0x80 ? point.at(0).toLatin1() : '.';
  return user;
}

void TEventLoopClock::Wait(int Milliseconds) const {
  if (Milliseconds <= 0) return;
  QEventLoop loop;
  // The timer can fire only while exec runs the loop, so quit cannot come too early and be lost.
  QTimer::singleShot(Milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace corvane
