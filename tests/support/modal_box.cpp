#include "support/modal_box.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace corvane::testing {

void ActLikeAModalBox() {
  QPointer<QWidget> under = QApplication::activeWindow();
  {
    QDialog box;
    box.setObjectName("ModalBoxStandIn");
    box.setModal(true);
    box.show();
    QEventLoop loop;
    // The window system hands the box the focus while the box's loop runs;
    // what that closes is deleted inside the same loop.
    QTimer::singleShot(0, &box, [&box, &loop] {
      QApplication::setActiveWindow(&box);
      box.setFocus(Qt::ActiveWindowFocusReason);
      QTimer::singleShot(0, &loop, [&loop] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        loop.quit();
      });
    });
    loop.exec();
  }
  if (under != nullptr) QApplication::setActiveWindow(under);
}

}  // namespace corvane::testing
