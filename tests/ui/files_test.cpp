// The files the window reads for the player, when they are not what they
// should be: help texts that are special files, messages that must name the
// real cause and the folder (a link to nothing, a working folder too long for
// a full path or deleted under the running program), and Qt's own texts in
// Russian.
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QUrl>
#include <QtTest>
#include <climits>
#include <cstring>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "ui/about.h"
#include "ui/helpview.h"
#include "ui/mainwindow.h"
#include "ui/translations.h"
#include "ui_support.h"

class TFilesTest : public QObject {
  Q_OBJECT

  TWindowFixture Fixture;
  TMessages& Messages = Fixture.Messages;
  std::unique_ptr<TWorkDir>& Work = Fixture.Work;
  TUrlRecorder Opener;  // the desktop's opener, where a test installs it

private slots:
  void init() {
    Fixture.Begin();
    Opener.Urls.clear();
  }
  void cleanup() {
    QDesktopServices::unsetUrlHandler("file");
    Fixture.End();
  }

  // Whatever stands under the name of a help text, the window opens at once
  // and says what it found, naming the file and its folder; nothing is
  // handed to the desktop but a plain file.
  void specialHelpFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("says");
    QTest::newRow("pipe") << "pipe" << "это канал (FIFO), а не обычный файл";
    QTest::newRow("device") << "device" << "это устройство, а не обычный файл";
    QTest::newRow("folder") << "folder" << "это папка, а не файл";
    QTest::newRow("link to nothing") << "dangling" << "ссылка ведёт на несуществующий файл";
    QTest::newRow("too big") << "big" << "файл слишком велик";
    QTest::newRow("missing") << "missing" << "не найден";
  }
  void specialHelpFiles() {
    QFETCH(QString, kind);
    QFETCH(QString, says);
    const QString file = Work->Path("readme1.txt");
    const QByteArray path = QFile::encodeName(file);
    Work->Remove("readme1.txt");
    if (kind == "pipe") QCOMPARE(::mkfifo(path.constData(), 0666), 0);
    if (kind == "device") QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
    if (kind == "folder") QVERIFY(QDir(Work->Path("")).mkdir("readme1.txt"));
    if (kind == "dangling") QVERIFY(QFile::link(Work->Path("nowhere/readme1.txt"), file));
    if (kind == "big") {
      QFile big(file);
      QVERIFY(big.open(QIODevice::WriteOnly));
      QVERIFY(big.resize(THelpView::MaxSize + 1));
    }
    QDesktopServices::setUrlHandler("file", &Opener, "Open");
    std::unique_ptr<THelpView> view(OpenHelp(1));
    QVERIFY(view);
    const QString text = view->Text->toPlainText();
    QVERIFY2(text.startsWith(QStringLiteral("Файл readme1.txt")), qPrintable(text));
    QVERIFY2(text.contains(QDir::currentPath()), qPrintable(text));
    QVERIFY2(text.contains(says), qPrintable(text));
    // Too long to show here, but a plain file the desktop's editor may have.
    const bool plain = kind == "big";
    QCOMPARE(view->EditorButton->isEnabled(), plain);
    view->OpenInEditor();  // as if the button were pressed anyway
    QCOMPARE(Opener.Urls.size(), plain ? 1 : 0);
    if (!plain) QVERIFY2(view->Note->text().contains(says), qPrintable(view->Note->text()));
  }

  // An opener that accepts the file and shows nothing: the text is in the
  // program's own window all the same, in full, with Russian buttons.
  void helpWithABrokenOpener() {
    QDesktopServices::setUrlHandler("file", &Opener, "Open");
    std::unique_ptr<THelpView> view(OpenHelp(2));
    QVERIFY(view && view->isVisible());
    QCOMPARE(view->Text->toPlainText(), QString::fromUtf8(Work->Read("readme2.txt")));
    QCOMPARE(view->EditorButton->text(), QStringLiteral("Открыть в редакторе"));
    QCOMPARE(view->CloseButton->text(), QStringLiteral("Закрыть"));
    // Wide enough for the longest line of the text.
    const QFontMetrics metrics(view->Text->font());
    int widest = 0;
    for (const QString& line : view->Text->toPlainText().split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
    QVERIFY2(view->Text->viewport()->width() >= widest,
             qPrintable(QStringLiteral("%1 < %2").arg(view->Text->viewport()->width()).arg(widest)));
    QTest::mouseClick(view->EditorButton, Qt::LeftButton);
    QCOMPARE(Opener.Urls.size(), 1);
    QVERIFY(view->isVisible());
  }

  // A knowledge base that is a link to nothing: the start-up messages and
  // the one at exit tell the same story.
  void danglingKnowBaseLinkIsToldTheSameWay() {
    Work->Remove("knowbase.dat");
    const QString target = Work->Path("elsewhere/knowbase.dat");
    QVERIFY(QFile::link(target, Work->Path("knowbase.dat")));
    auto form = Fixture.Start();
    form->Game.KnowBase().Remember(nullptr, TPosition(), 21);
    form->Item("Quit")->trigger();
    QCOMPARE(Messages.Texts.size(), 3);
    const QString place = QStringLiteral("knowbase.dat (") + QDir::currentPath() + QStringLiteral(")");
    for (const QString& text : Messages.Texts) {
      QVERIFY2(text.contains(place), qPrintable(text));
      QVERIFY2(text.contains(QStringLiteral("ссылка ведёт на несуществующий файл ") + target), qPrintable(text));
      QVERIFY2(!text.contains(QStringLiteral("будет создан")), qPrintable(text));
    }
    QVERIFY(QFileInfo(Work->Path("knowbase.dat")).isSymLink());
  }

  // A working folder whose full path passes PATH_MAX: the dictionary still
  // loads by its name, and the archive's message blames the path's length,
  // not the file's rights.
  void longWorkingFolder() {
    const QString old = QDir::currentPath();
    // Folder by folder with relative names: a full path would be refused.
    const QString top = QStringLiteral("deep");
    QVERIFY(::mkdir("deep", 0755) == 0 && ::chdir("deep") == 0);
    for (int depth = 0; depth < 18; ++depth) {
      const std::string part(240, char('a' + depth));
      QVERIFY(::mkdir(part.c_str(), 0755) == 0 && ::chdir(part.c_str()) == 0);
    }
    char* where = ::getcwd(nullptr, 0);
    QVERIFY(where && std::strlen(where) > PATH_MAX);
    std::free(where);
    for (const char* name : {"setup.dat", "knowbase.dat", "qubic.dictionary.txt"}) {
      std::ifstream from(std::string(ZORVEL_DATA_DIR "/") + name, std::ios::binary);
      std::ofstream to(name, std::ios::binary);
      if (from.peek() != std::ifstream::traits_type::eof()) to << from.rdbuf();
      if (std::string(name) == "setup.dat") to << "1\r\n";  // "Мастер"
      QVERIFY(to.good());
    }
    {
      auto form = Fixture.Start();
      QVERIFY(form->Item("LevelMaster")->isEnabled());
      QVERIFY(form->Item("LevelMaster")->isChecked());
      for (const QString& text : Messages.Texts) {
        QVERIFY2(!text.contains(QStringLiteral("Словарь")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("только для чтения")), qPrintable(text));
      }
      QCOMPARE(Messages.Texts.size(), 1);
      QVERIFY2(Messages.Texts[0].contains(QStringLiteral("games.sqlite (")), qPrintable(Messages.Texts[0]));
      QVERIFY2(Messages.Texts[0].contains(QStringLiteral("длиннее, чем открывает SQLite")), qPrintable(Messages.Texts[0]));
      form->close();
    }
    QVERIFY(::chdir(QFile::encodeName(old).constData()) == 0);
    QCOMPARE(QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), top}), 0);
  }

  // The working folder deleted while the game runs: the message at exit
  // names it as it was.
  void vanishedWorkingFolderIsNamedAsItWas() {
    auto form = Fixture.Start();
    QVERIFY(Messages.Texts.isEmpty());
    const QString folder = QDir::currentPath();
    QCOMPARE(QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), folder}), 0);
    form->Game.KnowBase().Remember(nullptr, TPosition(), 21);
    form->Item("Quit")->trigger();
    QVERIFY(!Messages.Texts.isEmpty());
    for (const QString& text : Messages.Texts) {
      QVERIFY2(text.contains(QStringLiteral("(") + folder + QStringLiteral(", папка удалена)")), qPrintable(text));
      QVERIFY2(!text.contains(QStringLiteral("(.)")), qPrintable(text));
    }
  }

  // Qt's standard buttons speak Russian where the system has the translations.
  void qtTranslationsLoad() {
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
    if (!QFile::exists(file)) QSKIP("qtbase_ru.qm is not installed (package qt6-translations-l10n)");
    QVERIFY(InstallQtTranslations(*QCoreApplication::instance()));
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    QVERIFY2(box.button(QDialogButtonBox::Cancel)->text().contains(QStringLiteral("Отмена")),
             qPrintable(box.button(QDialogButtonBox::Cancel)->text()));
    QVERIFY2(box.button(QDialogButtonBox::Close)->text().contains(QStringLiteral("Закрыть")),
             qPrintable(box.button(QDialogButtonBox::Close)->text()));
  }
};

QTEST_MAIN(TFilesTest)
#include "files_test.moc"
