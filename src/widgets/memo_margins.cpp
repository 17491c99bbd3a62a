#include "widgets/memo_margins.h"

#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextFrameFormat>

namespace corvane {

void SetMemoMargins(QTextEdit& Memo, int Left, int Right, int Top, int Bottom) {
  QTextDocument& document = *Memo.document();
  // The margins are the whole inset: the document's own margin is dropped.
  document.setDocumentMargin(0);
  QTextFrame* root = document.rootFrame();
  QTextFrameFormat format = root->frameFormat();
  format.setLeftMargin(Left);
  format.setRightMargin(Right);
  format.setTopMargin(Top);
  format.setBottomMargin(Bottom);
  root->setFrameFormat(format);
}

}  // namespace corvane
