// The program in another language: the English catalogue complete and
// consistent, no Russian left in the English windows, Russian plural forms,
// the language a locale and "Опции → Язык" choose, and the help in English.
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QXmlStreamReader>
#include <map>

#include "engine/master.h"
#include "game/masterplayer.h"
#include "ui/about.h"
#include "ui/colordialog.h"
#include "ui/filemessages.h"
#include "ui/gamelog.h"
#include "ui/helpview.h"
#include "ui/lessondialog.h"
#include "ui/netdialog.h"
#include "ui/options.h"
#include "ui/puzzledialog.h"
#include "ui/statsdialog.h"
#include "ui/statusline.h"
#include "ui/translations.h"
#include "ui/cyrillic_walk.h"
#include "ui/ui_support.h"

namespace {

// One message of a .ts file.
struct TTsMessage {
  QString Context, Source, Type;
  QStringList Forms;  // the translation, or its plural forms
  bool Numerus = false;
};

std::vector<TTsMessage> ReadTs(const QString& Name) {
  QFile file(QStringLiteral(ZORVEL_TESTS_DIR "/../translations/") + Name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  std::vector<TTsMessage> messages;
  QXmlStreamReader xml(&file);
  QString context;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("name")) {
      context = xml.readElementText();
    } else if (xml.name() == QLatin1String("message")) {
      messages.push_back({context, {}, {}, {}, xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes")});
    } else if (xml.name() == QLatin1String("source") && !messages.empty()) {
      messages.back().Source = xml.readElementText();
    } else if (xml.name() == QLatin1String("translation") && !messages.empty()) {
      messages.back().Type = xml.attributes().value(QLatin1String("type")).toString();
      if (!messages.back().Numerus) messages.back().Forms << xml.readElementText();
    } else if (xml.name() == QLatin1String("numerusform") && !messages.empty()) {
      messages.back().Forms << xml.readElementText();
    }
  }
  if (xml.hasError()) qWarning("%s: %s", qPrintable(Name), qPrintable(xml.errorString()));
  return messages;
}

// The %1..%9 and %n of a text, sorted, and whether it has an Alt letter.
QString Markers(const QString& Text) {
  static const QRegularExpression marker(QStringLiteral("%[1-9n]"));
  QStringList found;
  for (const QRegularExpressionMatch& m : marker.globalMatch(Text)) found << m.captured();
  found.sort();
  const bool alt = QString(Text).remove(QStringLiteral("&&")).contains(QLatin1Char('&'));
  return found.join(QLatin1Char(' ')) + (alt ? QStringLiteral(" &") : QString());
}

// The Russian plural form of N: 0 "1 ход", 1 "2 хода", 2 "5 ходов".
int RussianForm(int N) {
  if (N % 10 == 1 && N % 100 != 11) return 0;
  if (N % 10 >= 2 && N % 10 <= 4 && (N % 100 < 10 || N % 100 >= 20)) return 1;
  return 2;
}

// The program speaks Language for the length of a scope.
struct TSpeaking {
  explicit TSpeaking(const QString& Language) { Ok = InstallTranslations(*QCoreApplication::instance(), Language); }
  ~TSpeaking() { InstallTranslations(*QCoreApplication::instance(), QStringLiteral("ru")); }
  bool Ok;
};

}  // namespace

class TLanguageTest : public QObject, public TWindowFixture {
  Q_OBJECT

private slots:
  void init() { Begin(); }
  void cleanup() { End(); }

  // Every text translated, with the same %1..%9 and %n as its source and an
  // Alt letter where the source has one.
  void englishCatalogueIsComplete() {
    const std::vector<TTsMessage> messages = ReadTs(QStringLiteral("zorvel_en.ts"));
    QVERIFY(messages.size() > 100);
    for (const TTsMessage& m : messages) {
      const QString what = m.Context + QStringLiteral(": ") + m.Source;
      QVERIFY2(m.Type.isEmpty(), qPrintable(m.Type + QStringLiteral(" ") + what));
      QVERIFY2(!m.Forms.isEmpty(), qPrintable(what));
      for (const QString& form : m.Forms) {
        QVERIFY2(!form.isEmpty(), qPrintable(what));
        QVERIFY2(!form.contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}"))), qPrintable(what));
        QCOMPARE(Markers(form), Markers(m.Source));
      }
    }
  }

  // The Russian catalogue holds the texts with a number, each with the three
  // Russian forms, and the program picks the right one for each number.
  void russianPluralForms() {
    std::vector<TTsMessage> plurals;
    for (const TTsMessage& m : ReadTs(QStringLiteral("zorvel_ru.ts")))
      if (m.Numerus) plurals.push_back(m);
    if (plurals.empty()) QSKIP("no text with %n in the sources yet");
    TSpeaking russian(QStringLiteral("ru"));
    QVERIFY(russian.Ok);
    for (const TTsMessage& m : plurals) {
      QCOMPARE(m.Forms.size(), 3);
      QVERIFY2(m.Type.isEmpty(), qPrintable(m.Source));
      for (int n : {1, 2, 5, 11, 21, 22, 25, 111}) {
        const QString want = QString(m.Forms[RussianForm(n)]).replace(QStringLiteral("%n"), QString::number(n));
        QCOMPARE(QCoreApplication::translate(m.Context.toUtf8().constData(), m.Source.toUtf8().constData(), nullptr, n),
                 want);
      }
    }
  }

  // The locale's language where the program speaks it, Russian elsewhere;
  // zorvel.ini's choice over the locale.
  void languageByLocale() {
    const std::map<QString, QString> byLocale{{"ru_RU", "ru"}, {"en_US", "en"}, {"en_GB", "en"}, {"C", "ru"},
                                              {"POSIX", "ru"}, {"de_DE", "ru"},  {"uk_UA", "ru"}};
    for (const auto& [locale, language] : byLocale) {
      QCOMPARE(ChooseLanguage(QString(), QLocale(locale)), language);
      QCOMPARE(ChooseLanguage(QStringLiteral("ru"), QLocale(locale)), QStringLiteral("ru"));
      QCOMPARE(ChooseLanguage(QStringLiteral(" EN "), QLocale(locale)), QStringLiteral("en"));
      // A language the program does not speak leaves the locale's.
      QCOMPARE(ChooseLanguage(QStringLiteral("de"), QLocale(locale)), language);
    }
    QCOMPARE(ProgramLanguages().value(0), QStringLiteral("ru"));
    QVERIFY(ProgramLanguages().contains(QStringLiteral("en")));
  }

  // Under English no window of these shows or says a Russian word, in any
  // state the walk reaches: a game under way, a game won, the menus, the
  // colour dialog, the about box, the help and the network dialog.
  void englishWindowsHaveNoCyrillic() {
    TSpeaking english(QStringLiteral("en"));
    QVERIFY(english.Ok);
    auto form = Start();
    const QStringList languageNames{QStringLiteral("LanguageRussian")};
    QVERIFY2(CyrillicTexts(form.get(), languageNames).isEmpty(),
             qPrintable(CyrillicTexts(form.get(), languageNames).join(QLatin1Char('\n'))));
    QCOMPARE(form->StatusLine->Text(), QStringLiteral("Your move"));
    // Two players, a won game: the colours' names and the ending.
    form->Item("StartTwoPlayers")->trigger();
    form->Item("NewGame")->trigger();
    for (uint8_t cell : {0, 16, 1, 17, 2, 18, 3}) form->PlayCell(cell);
    QCOMPARE(form->windowTitle(), QStringLiteral("Zorvel — Winner: red"));
    form->Item("TakeBack")->trigger();
    QCOMPARE(form->StatusLine->Text(), QStringLiteral("Red to move"));
    form->Item("LanguageEnglish")->trigger();
    QVERIFY2(CyrillicTexts(form.get(), languageNames).isEmpty(),
             qPrintable(CyrillicTexts(form.get(), languageNames).join(QLatin1Char('\n'))));
    for (QDialog* dialog : {static_cast<QDialog*>(form->ColorDialog), static_cast<QDialog*>(form->AboutBox)})
      QVERIFY2(CyrillicTexts(dialog).isEmpty(), qPrintable(CyrillicTexts(dialog).join(QLatin1Char('\n'))));
    std::unique_ptr<THelpView> help(OpenHelp(1, form.get()));
    QVERIFY(help);
    QVERIFY2(CyrillicTexts(help.get()).isEmpty(), qPrintable(CyrillicTexts(help.get()).join(QLatin1Char('\n'))));
    TNetDialog network(*form);
    QVERIFY2(CyrillicTexts(&network).isEmpty(), qPrintable(CyrillicTexts(&network).join(QLatin1Char('\n'))));
    // The study windows, over the games archived above.
    std::vector<TArchivedGame> games;
    QVERIFY(form->GameLog->Load(games));
    QVERIFY(!games.empty());
    TStatsDialog stats(games, form->Board, {}, form.get(), form->GameLog->Archive());
    TPuzzleDialog puzzles(form->Board, form->GameLog->Archive(), form.get());
    TLessonDialog lessons(form->Board, form->GameLog->Archive(), form.get());
    for (QDialog* dialog : {static_cast<QDialog*>(&stats), static_cast<QDialog*>(&puzzles),
                            static_cast<QDialog*>(&lessons)})
      QVERIFY2(CyrillicTexts(dialog).isEmpty(), qPrintable(CyrillicTexts(dialog).join(QLatin1Char('\n'))));
    // Qt's own buttons follow.
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
  }

  // The reasons a dictionary is refused, from the file layer, the checks of
  // its size and its lines, come in English whole.
  void dictionaryFaultsInEnglish() {
    TSpeaking english(QStringLiteral("en"));
    QFile shipped(QStringLiteral(ZORVEL_DATA_DIR "/qubic.dictionary.txt"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QByteArray altered = shipped.readAll();
    altered.replace("Copyright 1988", "Copyright 2024");
    Work->Write(QStringLiteral("altered.txt"), altered);
    Work->Write(QStringLiteral("huge.txt"), QByteArray(2 << 20, '\n'));
    const std::map<QString, QString> says{{"missing.txt", "file not found (File not found)"},
                                          {"altered.txt", ", line 1: the line has been changed"},
                                          {"huge.txt", ": the file has been changed (2097152 bytes)"}};
    for (const auto& [name, fault] : says) {
      engine::TMaster master;
      const QString path = Work->Path(name);
      const engine::TLoadResult result = LoadMasterDictionary(master, path.toStdString());
      QVERIFY(!result.Ok);
      QVERIFY2(QString::fromStdString(result.Error).startsWith(QStringLiteral("Словарь стратегии «")), qPrintable(name));
      const QString text = DictionaryLoadMessage(path, result);
      QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}"))), qPrintable(text));
      QVERIFY2(text.startsWith(QStringLiteral("The strategy dictionary “")), qPrintable(text));
      QVERIFY2(text.contains(name + QStringLiteral("”")) && text.contains(fault), qPrintable(text));
    }
  }

  // The language item is kept in zorvel.ini and read back at the next start;
  // setup.dat stays as it was; a change says when it takes effect.
  void languageItemKeptBesideSetup() {
    const QByteArray setup = Work->Read(QStringLiteral("setup.dat"));
    {
      auto form = Start();
      QVERIFY(form->Item("LanguageSystem")->isChecked());
      form->Item("LanguageEnglish")->trigger();
      QCOMPARE(form->StatusLine->Text(), QStringLiteral("Язык сменится при следующем запуске программы"));
      form->close();
    }
    QCOMPARE(QSettings(Work->Path(OptionsFileName()), QSettings::IniFormat).value("options/language").toString(),
             QStringLiteral("en"));
    QCOMPARE(ChooseLanguage(ReadTextOption(LanguageOption), QLocale(QStringLiteral("ru_RU"))), QStringLiteral("en"));
    {
      auto form = Start();
      QVERIFY(form->Item("LanguageEnglish")->isChecked());
      // The language the program speaks already: nothing to wait for.
      form->Item("LanguageRussian")->trigger();
      QVERIFY(form->StatusLine->Text() != QStringLiteral("Язык сменится при следующем запуске программы"));
      form->Item("LanguageSystem")->trigger();
      form->close();
    }
    QCOMPARE(ReadTextOption(LanguageOption), QString());
    QCOMPARE(Work->Read(QStringLiteral("setup.dat")), setup);
    QVERIFY(Messages.Texts.isEmpty());
  }

  // The help in the program's language where its file is there, else the Russian.
  void helpFollowsTheLanguage() {
    QCOMPARE(HelpFileName(2, QStringLiteral("en")), QStringLiteral("readme2.en.txt"));
    TSpeaking english(QStringLiteral("en"));
    QVERIFY(QFile::remove(Work->Path(QStringLiteral("readme2.en.txt"))));
    std::unique_ptr<THelpView> russian(OpenHelp(2));
    QCOMPARE(russian->FileName, QStringLiteral("readme2.txt"));
    Work->Write(QStringLiteral("readme2.en.txt"), "Help\n");
    std::unique_ptr<THelpView> help(OpenHelp(2));
    QCOMPARE(help->FileName, QStringLiteral("readme2.en.txt"));
    QCOMPARE(help->Text->toPlainText(), QStringLiteral("Help\n"));
  }
};

QTEST_MAIN(TLanguageTest)
#include "language_test.moc"
