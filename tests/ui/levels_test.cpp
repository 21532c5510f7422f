// The computer's levels in the window: the ladder in "Опции → Компьютер"
// with what each level is like, the level kept across a restart beside
// setup.dat, and the progress the archive shows: beaten levels marked, the
// next one suggested once.
#include <QActionGroup>
#include <QMenu>
#include <QSettings>
#include <QTableWidget>
#include <QtTest>

#include "archive/archive.h"
#include "game/levels.h"
#include "ui/mainwindow.h"
#include "ui/options.h"
#include "ui/statsdialog.h"
#include "ui/statusline.h"
#include "ui_support.h"

namespace {

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Finished games against the computer at Level, oldest first: W won, L lost.
void SeedArchive(uint8_t Level, const char* Results) {
  TArchive archive;
  QVERIFY(archive.Open());
  for (const char* r = Results; *r; ++r) {
    TArchivedGame game;
    game.Started = game.Ended = 1'700'000'000'000;
    game.Level = Level;
    game.ComputerFirst = 1;
    game.Result = *r == 'W' ? TResult::PlayerWon : TResult::ComputerWon;
    QVERIFY(archive.Record(game));
  }
}

// Plays the game on the board to its end: the person either follows the
// hint ("Мастер", who wins every game it opens) or takes the first empty cell.
void PlayToTheEnd(TMainWindow& form, bool FollowHint) {
  for (int moves = 0; !form.Game.Board().Over() && moves < 64; ++moves) {
    uint8_t cell = FollowHint ? form.Game.HintCell() : NoCell;
    for (uint8_t c = 0; cell == NoCell && c < 64; ++c)
      if (form.Game.Position().CellAt(c) == 0) cell = c;
    form.PlayCell(cell);
  }
  QVERIFY(form.Game.Board().Over());
}

QString IniValue(const QString& Key) {
  return QSettings(OptionsFileName(), QSettings::IniFormat).value(QStringLiteral("options/") + Key).toString();
}

}  // namespace

class TLevelsTest : public QObject {
  Q_OBJECT
  TWindowFixture F;

private slots:
  void init() { F.Begin(); }
  void cleanup() { F.End(); }

  // Five levels, weakest first, one exclusive group, each with its line as
  // tooltip and status tip; choosing one says what it is like, or, during a
  // game, when it takes effect and then what it is like at the next game.
  void menuOffersTheLadder() {
    auto form = F.Start();
    QMenu* menu = form->findChild<QMenu*>(QStringLiteral("LevelMenu"));
    QVERIFY(menu && menu->toolTipsVisible());
    const QList<QAction*> items = menu->actions();
    QCOMPARE(items.size(), int(Ladder().size()));
    for (size_t i = 0; i < Ladder().size(); ++i) {
      const TLevelInfo& level = Ladder()[i];
      QAction* item = items[int(i)];
      QCOMPARE(item, form->LevelItem(level.Level));
      QCOMPARE(item->text(), QStringLiteral("&") + Utf8(level.Name));
      QCOMPARE(item->data().toInt(), int(level.Level));
      QCOMPARE(item->toolTip(), Utf8(level.Description));
      QCOMPARE(item->statusTip(), Utf8(level.Description));
      QCOMPARE(item->actionGroup(), items[0]->actionGroup());
      QCOMPARE(item->isChecked(), level.Level == TLevel::Learning);
    }
    QStringList names;
    for (QAction* item : items) names << item->objectName();
    QCOMPARE(names, QStringList({"LevelNovice", "LevelAmateur", "LevelLearning", "LevelExpert", "LevelMaster"}));

    // The computer has opened: a game is under way.
    form->LevelItem(TLevel::Novice)->trigger();
    QVERIFY(form->Game.Level() == TLevel::Novice && form->LevelItem(TLevel::Novice)->isChecked());
    QCOMPARE(form->StatusLine->Text(), LevelNotice());
    form->Item("NewGame")->trigger();
    QCOMPARE(form->StatusLine->Text(),
             QStringLiteral("Новичок: видит линии только в своём слое и порой не замечает тройку"));
    uint8_t empty = 0;
    while (form->Game.Position().CellAt(empty) != 0) ++empty;
    form->PlayCell(empty);  // said once: the move takes it away
    QCOMPARE(form->StatusLine->Text(), QStringLiteral("Ваш ход"));
    form->Item("NewGame")->trigger();
    QCOMPARE(form->StatusLine->Text(), QStringLiteral("Ваш ход"));
    // Between two people no game is at a level: what the level is like at once.
    form->Item("StartTwoPlayers")->trigger();
    form->Item("NewGame")->trigger();
    form->LevelItem(TLevel::Expert)->trigger();
    QCOMPARE(form->StatusLine->Text(), LevelChosenText(TLevel::Expert));
    QVERIFY(LevelChosenText(TLevel::Expert).startsWith(QStringLiteral("Знаток: ищет")));
  }

  // "Сохранить" keeps the level in zorvel.ini and the nearest of "Обучаемый"
  // and "Мастер" in setup.dat; the ini's level holds at the next start while
  // setup.dat still stands for it.
  void levelSurvivesARestart_data() {
    QTest::addColumn<QString>("chosen");    // the item chosen before the restart
    QTest::addColumn<bool>("saved");        // then "Сохранить"
    QTest::addColumn<QByteArray>("older");  // setup.dat's level line rewritten since ("" none)
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QByteArray>("setupLevel");  // setup.dat's level line once saved
    QTest::newRow("novice saved") << "LevelNovice" << true << QByteArray() << "LevelNovice" << QByteArray("0");
    QTest::newRow("amateur saved") << "LevelAmateur" << true << QByteArray() << "LevelAmateur" << QByteArray("0");
    QTest::newRow("expert saved") << "LevelExpert" << true << QByteArray() << "LevelExpert" << QByteArray("1");
    QTest::newRow("master saved") << "LevelMaster" << true << QByteArray() << "LevelMaster" << QByteArray("1");
    QTest::newRow("not saved") << "LevelExpert" << false << QByteArray() << "LevelLearning" << QByteArray();
    QTest::newRow("an older program chose Мастер since")
        << "LevelNovice" << true << QByteArray("1") << "LevelMaster" << QByteArray("0");
    QTest::newRow("an older program chose Обучаемый since")
        << "LevelExpert" << true << QByteArray("0") << "LevelLearning" << QByteArray("1");
  }
  void levelSurvivesARestart() {
    QFETCH(QString, chosen);
    QFETCH(bool, saved);
    QFETCH(QByteArray, older);
    QFETCH(QString, expected);
    QFETCH(QByteArray, setupLevel);
    {
      auto form = F.Start();
      form->Item(chosen.toUtf8().constData())->trigger();
      if (saved) form->Item("SaveSettings")->trigger();
      form->close();
    }
    QByteArray setup = F.Work->Read(QStringLiteral("setup.dat"));
    if (saved) {
      QVERIFY2(setup.endsWith("\r\n" + setupLevel + "\r\n"), setup.constData());
      QCOMPARE(IniValue(QStringLiteral("level")), chosen.mid(5).toLower());
    }
    if (!older.isEmpty()) {
      // What a program that knows two levels writes: the same lines, its own level.
      setup.chop(3);
      setup += older + "\r\n";
      F.Work->Write(QStringLiteral("setup.dat"), setup);
    }
    auto form = F.Start();
    QVERIFY(F.Messages.Texts.isEmpty());
    QVERIFY2(form->Item(expected.toUtf8().constData())->isChecked(), qPrintable(expected));
    QCOMPARE(LevelItemName(form->Game.Level()), expected);
  }

  // The rule behind it, with what zorvel.ini may hold by hand.
  void keptLevelRule() {
    struct TCase {
      uint8_t Setup;
      const char* Ini;
      TLevel Expected;
    } cases[] = {
        {0, "", TLevel::Learning},      {1, "", TLevel::Master},         {0, "novice", TLevel::Novice},
        {0, " amateur ", TLevel::Amateur}, {1, "expert", TLevel::Expert}, {0, "expert", TLevel::Learning},
        {1, "novice", TLevel::Master},  {0, "Novice", TLevel::Learning}, {1, "grandmaster", TLevel::Master},
        {0, "2", TLevel::Learning},
    };
    for (const TCase& c : cases)
      QVERIFY2(KeptLevel(c.Setup, QString::fromUtf8(c.Ini)) == c.Expected, c.Ini);
    for (const TLevelInfo& level : Ladder())
      QCOMPARE(KeptLevel(SetupLevelOf(level.Level), Utf8(level.LabName)), level.Level);
  }

  // A level becomes beaten by a won game: the menu marks it and the status
  // line suggests the next level, once; the mark holds across a restart and
  // the suggestion is not made again.
  void beatenLevelIsMarkedAndTheNextSuggestedOnce() {
    SeedArchive(0, "WLW");     // "Обучаемый": two of three won
    SeedArchive(2, "WWLLW");   // "Новичок": three of five
    {
      auto form = F.Start();
      QCOMPARE(form->LevelItem(TLevel::Novice)->text(), QStringLiteral("&Новичок ✓"));
      QVERIFY(form->LevelItem(TLevel::Novice)->toolTip().contains(QStringLiteral("пройден")));
      QCOMPARE(form->LevelItem(TLevel::Learning)->text(), QStringLiteral("&Обучаемый"));
      QCOMPARE(form->StatusLine->Text(), QStringLiteral("Ваш ход"));  // nothing suggested at the start
      form->Item("StartPlayer")->trigger();
      form->Item("NewGame")->trigger();
      PlayToTheEnd(*form, true);
      QCOMPARE(form->windowTitle(), QStringLiteral("Зорвель — Вы выиграли"));
      QCOMPARE(form->LevelItem(TLevel::Learning)->text(), QStringLiteral("&Обучаемый ✓"));
      QCOMPARE(form->StatusLine->Text(), QStringLiteral("Уровень «Обучаемый» пройден — попробуйте «Знаток»"));
      QCOMPARE(IniValue(QStringLiteral("suggested")), QStringLiteral("learning"));
      form->Item("NewGame")->trigger();
      PlayToTheEnd(*form, true);
      QCOMPARE(form->StatusLine->Text(), QStringLiteral("Вы выиграли"));
      form->close();
    }
    auto form = F.Start();
    QCOMPARE(form->LevelItem(TLevel::Learning)->text(), QStringLiteral("&Обучаемый ✓"));
    QCOMPARE(form->LevelItem(TLevel::Novice)->text(), QStringLiteral("&Новичок ✓"));
    form->Item("StartPlayer")->trigger();
    form->Item("NewGame")->trigger();
    PlayToTheEnd(*form, false);
    QVERIFY(form->StatusLine->Text() == QStringLiteral("Компьютер выиграл") ||
            form->StatusLine->Text() == QStringLiteral("Ничья"));
    QVERIFY(F.Messages.Texts.isEmpty());
  }

  // The statistics count games by level, the ladder's levels weakest first
  // by their names, then any number no level has.
  void statisticsByLevelInLadderOrder() {
    std::vector<TArchivedGame> games;
    for (const auto& [level, result] : std::initializer_list<std::pair<uint8_t, TResult>>{
             {1, TResult::PlayerWon}, {4, TResult::ComputerWon}, {0, TResult::Draw}, {2, TResult::PlayerWon},
             {7, TResult::ComputerWon}, {3, TResult::Left}, {2, TResult::ComputerWon}, {4, TResult::FirstWon}}) {
      TArchivedGame game;
      game.Level = level;
      game.Result = result;
      game.Mode = result == TResult::FirstWon ? TMode::TwoPlayers : TMode::AgainstComputer;
      games.push_back(game);
    }
    TStatsDialog dialog(games, TBoardView{});
    QTableWidget* table = dialog.SummaryTable;
    const QStringList names{"Новичок", "Любитель", "Обучаемый", "Знаток", "Мастер", "уровень 7"};
    const QStringList counts{"2", "1", "1", "1", "1", "1"};
    QCOMPARE(table->rowCount(), 3 + int(names.size()));
    for (int i = 0; i < names.size(); ++i) {
      QCOMPARE(table->verticalHeaderItem(3 + i)->text(), QStringLiteral("Уровень: ") + names[i]);
      QCOMPARE(table->item(3 + i, 0)->text(), counts[i]);
    }
    QCOMPARE(table->item(3, 1)->text(), QStringLiteral("1"));  // "Новичок": one won
    QCOMPARE(table->item(4, 4)->text(), QStringLiteral("1"));  // "Любитель": one left
  }

  // The next level up that is offered; "Мастер" without its dictionary is not.
  void nextLevelTexts() {
    QCOMPARE(NextLevelText(TLevel::Novice, true), QStringLiteral("Уровень «Новичок» пройден — попробуйте «Любитель»"));
    QCOMPARE(NextLevelText(TLevel::Expert, true), QStringLiteral("Уровень «Знаток» пройден — попробуйте «Мастер»"));
    QCOMPARE(NextLevelText(TLevel::Expert, false), QStringLiteral("Уровень «Знаток» пройден — сильнее уровня нет"));
    QCOMPARE(NextLevelText(TLevel::Master, true), QStringLiteral("Уровень «Мастер» пройден — сильнее уровня нет"));
  }
};

QTEST_MAIN(TLevelsTest)
#include "levels_test.moc"
