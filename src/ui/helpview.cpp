#include "ui/helpview.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

THelpView::THelpView(const QString& FileName, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Зорвель — %1").arg(QFileInfo(FileName).fileName()));
  setAccessibleName(windowTitle());
  Text = new QPlainTextEdit(this);
  Text->setReadOnly(true);
  Text->setAccessibleName(QStringLiteral("Текст справки"));
  // The help texts are laid out in columns with spaces.
  Text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Text->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFile file(FileName);
  if (file.open(QIODevice::ReadOnly))
    Text->setPlainText(QString::fromUtf8(file.readAll()));
  else
    Text->setPlainText(QStringLiteral("Файл %1 не найден в папке %2.")
                           .arg(QFileInfo(FileName).fileName(), QDir::toNativeSeparators(QDir::currentPath())));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text);
  layout->addWidget(buttons);
  const QFontMetrics metrics(Text->font());
  resize(metrics.horizontalAdvance(QLatin1Char('M')) * 82, metrics.height() * 30);
}

THelpView* ShowHelpText(const QString& FileName, QWidget* parent) {
  auto* view = new THelpView(FileName, parent);
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->show();
  return view;
}
