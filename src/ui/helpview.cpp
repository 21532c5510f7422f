/*
 * Shows a help file as read-only text and can pass it on to the desktop's program. The constructor
 * reads the file once through ReadPlainFile and puts either its text or the reason for failure
 * into the same text field, then sizes the window to that content. OpenInEditor checks the file
 * again and writes the outcome into Note. ShowHelpText makes a window that deletes itself when
 * closed.
 */
#include "ui/helpview.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/archive.h"
#include "learning/safefile.h"
#include "ui/filemessages.h"

namespace {

// Passed as the limit to PlainFileProblem, this switches its size check off, as no file size can
// exceed it.
constexpr long long AnySize = std::numeric_limits<long long>::max();

}  // namespace

THelpView::THelpView(const QString& FileName, QWidget* parent) : QDialog(parent), FileName(FileName) {
  const QString name = QFileInfo(FileName).fileName();
  setWindowTitle(tr("Зорвель — %1").arg(name));
  setAccessibleName(windowTitle());
  Text = new QPlainTextEdit(this);
  Text->setReadOnly(true);
  Text->setAccessibleName(tr("Текст справки"));
  // The help texts are laid out in columns with spaces: a fixed pitch, at the
  // size of the window's own font.
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // A font set in pixels reports a point size of -1; the fixed font then keeps its own size.
  if (this->font().pointSizeF() > 0) font.setPointSizeF(this->font().pointSizeF());
  Text->setFont(font);
  Text->setLineWrapMode(QPlainTextEdit::NoWrap);
  Note = new QLabel(this);
  Note->setWordWrap(true);
  Note->hide();

  auto* buttons = new QDialogButtonBox(this);
  EditorButton = buttons->addButton(tr("Открыть в редакторе"), QDialogButtonBox::ActionRole);
  CloseButton = buttons->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
  CloseButton->setDefault(true);
  connect(EditorButton, &QPushButton::clicked, this, &THelpView::OpenInEditor);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

  QString error;
  const QByteArray bytes = ReadPlainFile(FileName, MaxSize, error);
  // The editor may have any plain file, however long.
  EditorButton->setEnabled(PlainFileProblem(FileName, AnySize).isEmpty());
  if (!error.isEmpty()) {
    // The missing file is recognised by its translated text, so the phrase and context here must
    // stay the same as in PlainFileProblem. If the file vanishes only between look and open, the
    // text has the English in brackets, does not match, and the general message is shown.
    if (error == QCoreApplication::translate("FileMessages", "файл не найден"))
      Text->setPlainText(tr("Файл %1 не найден в папке %2.").arg(name, FolderOfFile(FileName)));
    else
      Text->setPlainText(tr("Файл %1 в папке %2 не показан: %3.").arg(name, FolderOfFile(FileName), error));
  } else {
    Text->setPlainText(QString::fromUtf8(bytes));
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text);
  layout->addWidget(Note);
  layout->addWidget(buttons);

  // Wide enough for the longest line, as far as the screen allows.
  const QFontMetrics metrics(Text->font());
  // A lower bound of 40 letters M, so a short error text does not give a tiny window.
  int widest = metrics.horizontalAdvance(QLatin1Char('M')) * 40;
  for (const QString& line : Text->toPlainText().split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  // What the window needs beside the text: frame and document margin on both sides, the vertical
  // scroll bar, the layout's margins and 8 pixels to spare. Leaving one out would make the longest
  // line scroll.
  const int margins = 2 * Text->frameWidth() + int(Text->document()->documentMargin() * 2) +
                      Text->verticalScrollBar()->sizeHint().width() + layout->contentsMargins().left() +
                      layout->contentsMargins().right() + 8;
  QSize size(widest + margins, metrics.height() * 30);
  // Height is held to nine tenths of the free screen, so 1080 pixels allow 972; width may take all
  // of it.
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
    size = size.boundedTo(QSize(screen->availableGeometry().width(), screen->availableGeometry().height() * 9 / 10));
  resize(size);
}

void THelpView::OpenInEditor() {
  const QString name = QFileInfo(FileName).fileName();
  // Checked again at the click, since the file may have changed while the window stood open.
  const QString problem = PlainFileProblem(FileName, AnySize);
  if (!problem.isEmpty())
    Note->setText(tr("Файл %1 не передан редактору: %2.").arg(FilePlace(FileName), problem));
  else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(FileName).absoluteFilePath())))
    Note->setText(tr("Для файла %1 на рабочем столе нет программы; текст показан здесь.")
                      .arg(FilePlace(FileName)));
  else
    Note->setText(tr("Файл %1 передан программе рабочего стола.").arg(FilePlace(FileName)));
  // Hidden since the constructor, the note appears with the first attempt, whatever its outcome.
  Note->show();
}

THelpView* ShowHelpText(const QString& FileName, QWidget* parent) {
  auto* view = new THelpView(FileName, parent);
  // The returned pointer is good only until the user closes the window; a caller must not keep it
  // beyond that.
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->show();
  return view;
}
