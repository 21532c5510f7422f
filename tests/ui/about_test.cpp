// The about box and the help files' names.
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "ui/about.h"
#include "ui_support.h"
#include "version.h"

// Checks the dialog piece by piece against literal values, then against the packaging data, and
// last by running it modally. Each slot is a separate test run by QTEST_MAIN, and those that need
// a box build their own, so no state or order links them. Only the centring test opens the dialog;
// the others read geometry and text from an unshown one.
class TAboutTest : public QObject {
  Q_OBJECT

private slots:
  void partsAndCaptions() {
    TAboutBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("О программе"));
    QCOMPARE(box.size(), QSize(299, 364));
    QCOMPARE(box.Frame->geometry(), QRect(8, 8, 281, 313));
    QCOMPARE(box.ProgramIcon->geometry(), QRect(8, 8, 65, 57));
    QVERIFY(!box.ProgramIcon->pixmap().isNull());
    QCOMPARE(box.ProductName->text(), QStringLiteral("Зорвель"));
    QVERIFY(box.ProductName->font().bold());
    // The version macro has to expand to a string literal, since it is joined to the caption at
    // compile time.
    QCOMPARE(box.Version->text(), QStringLiteral("Версия " ZORVEL_VERSION));
    QCOMPARE(box.OKButton->text(), QStringLiteral("OK"));
    QVERIFY(box.OKButton->isDefault());
    // The dictionary credited as its header asks, the whole text inside its label.
    for (const char* part : {"Patashnik", "Qubic: 4x4x4 Tic-Tac-Toe", "Mathematics Magazine 53:4, 1980", "Thompson", "1978"})
      QVERIFY2(box.Credits->text().contains(QString::fromUtf8(part)), part);
    QVERIFY(box.Credits->heightForWidth(box.Credits->width()) <= box.Credits->height());
    // The label's geometry is shifted by the frame's corner, (8, 8), so that both rectangles are
    // in the dialog's coordinates.
    QVERIFY(box.Frame->geometry().contains(box.Credits->geometry().translated(box.Frame->pos())));
    // QRect::bottom() is top + height - 1, here 8 + 313 - 1 = 320, so the button starts at 321 or
    // lower.
    QVERIFY(box.OKButton->geometry().top() > box.Frame->geometry().bottom());
  }

  void namesTheLicenceOfTheCopyrightFile() {
    // The licence of the program's own files: the field "License" of the
    // stanza "Files: *" in the package's copyright file.
    QFile copyright(QStringLiteral(ZORVEL_DATA_DIR "/../packaging/copyright"));
    QVERIFY(copyright.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(copyright.readAll()).split(u'\n');
    QString licence;
    // The stanza ends at the first empty line, which keeps later stanzas' licences out. With no
    // such stanza indexOf gives -1, the loop is skipped and the empty licence fails the next
    // check.
    for (qsizetype i = lines.indexOf(QStringLiteral("Files: *")); i >= 0 && i < lines.size() && !lines[i].isEmpty(); ++i)
      if (lines[i].startsWith(QStringLiteral("License: "))) licence = lines[i].mid(9);
    QVERIFY(!licence.isEmpty());
    TAboutBox box;
    QVERIFY2(box.Licence->text().contains(QStringLiteral("лицензия ") + licence), qPrintable(box.Licence->text()));
    QVERIFY(box.Licence->sizeHint().width() <= box.Licence->width());
    QVERIFY(box.Frame->geometry().contains(box.Licence->geometry().translated(box.Frame->pos())));
  }

  void opensCentredAndClosesWithOkOrEnter() {
    for (bool byEnter : {false, true}) {
      TAboutBox box;
      // Set up before exec(), which blocks until the dialog closes.
      TDialogDriver driver(&box, [&] {
        const QPoint centre = box.screen()->availableGeometry().center();
        // The distance is |dx| + |dy|, so a rounding error of one pixel each way still passes.
        QVERIFY((box.frameGeometry().center() - centre).manhattanLength() <= 2);
        // Return goes to the dialog, not the button, so this path relies on OK being the default
        // button.
        if (byEnter)
          QTest::keyClick(&box, Qt::Key_Return);
        else
          QTest::mouseClick(box.OKButton, Qt::LeftButton);
      });
      QCOMPARE(box.exec(), int(QDialog::Accepted));
      QVERIFY(!driver.Hung);
    }
  }

  void helpFileOfEachTag() {
    QCOMPARE(HelpFileName(1), QStringLiteral("readme1.txt"));
    QCOMPARE(HelpFileName(2), QStringLiteral("readme2.txt"));
    QCOMPARE(HelpFileName(3), QStringLiteral("readme3.txt"));
    // The neighbours of the range 1 to 3 and a far value must give an empty name, not one built
    // from the number.
    for (int tag : {-1, 0, 4, 255}) QVERIFY(HelpFileName(tag).isEmpty());
  }
};

QTEST_MAIN(TAboutTest)
#include "about_test.moc"
