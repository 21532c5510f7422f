// Network games between two main windows in one process over 127.0.0.1:
// joining with the code, moves both ways with the boards agreeing, a move
// out of turn refused, take-back by consent, resigning, a wrong code refused
// with its message, a cut connection shown and resumed, a game not resumed
// in time archived as unfinished, and every game archived on both sides as
// a network game with the opponent's name. The dialog: every control has a
// label, and hosting through it shows the code and the addresses.
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <memory>

#include "archive/archive.h"
#include "ui/netdialog.h"
#include "ui/netgame.h"
#include "ui/statusline.h"
#include "ui_support.h"

namespace {

constexpr int Wait = 10000;  // ms: every wait below is bounded by it

struct TSide {
  TMessages Messages;
  std::unique_ptr<TMainWindow> Window;
  QStringList Asked;
  bool Answer = true;

  void Open() {
    Window = std::make_unique<TMainWindow>(Messages.Hook());
    Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
  }
  TNetGame* Net() const { return Window->Net; }
  // The questions the window would ask, answered with Answer.
  void Drive() {
    QVERIFY(Net());
    Net()->Ask = [this](const QString& text) {
      Asked << text;
      return Answer;
    };
  }
  QString Status() const { return Window->StatusLine->Text(); }
};

std::vector<TArchivedGame> NetworkGames(TMainWindow& window) {
  std::vector<TArchivedGame> games, network;
  window.GameLog->Load(games);
  for (const TArchivedGame& game : games)
    if (game.Mode == TMode::Network) network.push_back(game);
  return network;
}

}  // namespace

class TNetTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TWorkDir> Work;
  TSide Host, Guest;

  // Both windows in one working folder, so one archive holds both sides' records.
  void Connect(net::TTimings timings = {}, TNetOpener opener = TNetOpener::Me) {
    Host.Open();
    Guest.Open();
    auto* host = new TNetGame(*Host.Window);
    host->Timings = timings;
    QString error;
    QVERIFY2(host->Host(QStringLiteral("Хозяин"), QHostAddress::LocalHost, 0, opener, &error), qPrintable(error));
    Host.Drive();
    auto* guest = new TNetGame(*Guest.Window);
    guest->Timings = timings;
    guest->Join(QStringLiteral("Гость"), QHostAddress::LocalHost, host->Port(), host->Code().toLower());
    Guest.Drive();
    QTRY_VERIFY_WITH_TIMEOUT(Host.Net() && Host.Net()->OnBoard() && Guest.Net() && Guest.Net()->OnBoard(), Wait);
  }
  // A move by the side at its window; the other board shows it.
  void Move(TSide& side, TSide& other, uint8_t cell) {
    const size_t count = side.Window->Game.MovesPlayed().size();
    side.Window->PlayCell(cell);
    QCOMPARE(side.Window->Game.MovesPlayed().size(), count + 1);
    QTRY_COMPARE_WITH_TIMEOUT(other.Window->Game.MovesPlayed(), side.Window->Game.MovesPlayed(), Wait);
  }

private slots:
  void init() { Work = std::make_unique<TWorkDir>(); }
  void cleanup() {
    Guest.Window.reset();
    Host.Window.reset();
    Host = {};
    Guest = {};
    Work.reset();
  }

  void playedBothWaysAndArchivedOnBothSides() {
    Connect();
    QCOMPARE(Host.Window->Game.Handler(), THandler::Remote);
    QVERIFY2(Host.Status().startsWith(QStringLiteral("Ваш ход")), qPrintable(Host.Status()));
    QVERIFY2(Guest.Status().startsWith(QStringLiteral("Ход: Хозяин")), qPrintable(Guest.Status()));
    // Out of turn: refused, said, nothing sent.
    Guest.Window->PlayCell(20);
    QVERIFY(Guest.Window->Game.MovesPlayed().empty());
    QCOMPARE(Guest.Status(), QStringLiteral("Сейчас ход соперника"));
    for (const auto& [host, guest] : std::vector<std::pair<uint8_t, uint8_t>>{{0, 16}, {1, 17}, {2, 18}}) {
      Move(Host, Guest, host);
      QVERIFY2(Guest.Status().startsWith(QStringLiteral("Ваш ход")), qPrintable(Guest.Status()));
      Move(Guest, Host, guest);
    }
    Move(Host, Guest, 3);  // the row 0 1 2 3
    QVERIFY(Host.Window->Game.Board().Over() && Guest.Window->Game.Board().Over());
    QCOMPARE(Host.Status(), QStringLiteral("Вы выиграли"));
    QCOMPARE(Guest.Status(), QStringLiteral("Соперник выиграл"));
    // Each side's record names the other and sees the result from its side.
    const auto games = NetworkGames(*Host.Window);
    QCOMPARE(games.size(), size_t(2));
    const std::vector<uint8_t> moves{0, 16, 1, 17, 2, 18, 3};
    for (const TArchivedGame& game : games) {
      QCOMPARE(game.Moves, moves);
      const bool hostRecord = game.Opponent == "Гость";
      QVERIFY2(hostRecord || game.Opponent == "Хозяин", game.Opponent.c_str());
      QCOMPARE(game.Result, hostRecord ? TResult::PlayerWon : TResult::ComputerWon);
      QCOMPARE(game.ComputerFirst, uint8_t(hostRecord ? 0 : 1));
    }
    QVERIFY(games[0].Opponent != games[1].Opponent);
    // "Новая" at the host begins the next game over the same connection.
    Host.Window->NewGame();
    QTRY_VERIFY_WITH_TIMEOUT(Guest.Window->Game.MovesPlayed().empty() && !Guest.Window->Game.Board().Over(), Wait);
    QVERIFY(Host.Messages.Texts.isEmpty() && Guest.Messages.Texts.isEmpty());
  }

  void takeBackByConsentAndResign() {
    Connect({}, TNetOpener::Friend);
    // The guest opens.
    QVERIFY2(Guest.Status().startsWith(QStringLiteral("Ваш ход")), qPrintable(Guest.Status()));
    Move(Guest, Host, 5);
    Move(Host, Guest, 6);
    // Declined, then agreed to: the guest's move and the reply go.
    Host.Answer = false;
    Guest.Window->TakeBack();
    QTRY_COMPARE_WITH_TIMEOUT(Host.Asked.size(), 1, Wait);
    QVERIFY(Host.Asked[0].startsWith(QStringLiteral("Гость просит")));
    QTRY_VERIFY_WITH_TIMEOUT(Guest.Status().contains(QStringLiteral("не согласен")), Wait);
    QCOMPARE(Guest.Window->Game.MovesPlayed().size(), size_t(2));
    Host.Answer = true;
    Guest.Window->TakeBack();
    QTRY_VERIFY_WITH_TIMEOUT(Guest.Window->Game.MovesPlayed().empty() && Host.Window->Game.MovesPlayed().empty(), Wait);
    Move(Guest, Host, 9);
    // "Новая" mid-game: not confirmed, nothing happens; confirmed, the guest resigns.
    Guest.Answer = false;
    Guest.Window->NewGame();
    QCOMPARE(Guest.Window->Game.MovesPlayed().size(), size_t(1));
    Guest.Answer = true;
    Guest.Window->NewGame();
    QTRY_COMPARE_WITH_TIMEOUT(NetworkGames(*Host.Window).size(), size_t(2), Wait);
    for (const TArchivedGame& game : NetworkGames(*Host.Window)) {
      QCOMPARE(game.Moves, std::vector<uint8_t>{9});
      QCOMPARE(game.Result, game.Opponent == "Гость" ? TResult::PlayerWon : TResult::ComputerWon);
    }
    QVERIFY(Host.Status().contains(QStringLiteral("сдаётся")));
    // The ended game takes no more moves.
    Guest.Window->PlayCell(10);
    QCOMPARE(Guest.Window->Game.MovesPlayed().size(), size_t(1));
  }

  void wrongCodeRefusedWithItsMessage() {
    Host.Open();
    Guest.Open();
    auto* host = new TNetGame(*Host.Window);
    QString error;
    QVERIFY(host->Host(QStringLiteral("Хозяин"), QHostAddress::LocalHost, 0, TNetOpener::Me, &error));
    auto* guest = new TNetGame(*Guest.Window);
    guest->Join(QStringLiteral("Гость"), QHostAddress::LocalHost, host->Port(), QStringLiteral("AAAAAA"));
    QTRY_VERIFY_WITH_TIMEOUT(!Guest.Net(), Wait);
    QCOMPARE(Guest.Messages.Texts.size(), 1);
    QVERIFY2(Guest.Messages.Texts[0].contains(QStringLiteral("Неверный код игры")), qPrintable(Guest.Messages.Texts[0]));
    // The host still waits for the right guest; the guest's board is its own again.
    QVERIFY(Host.Net() && !Host.Net()->OnBoard());
    QCOMPARE(Guest.Window->Game.Handler(), THandler::AgainstComputer);
  }

  void cutConnectionShownAndResumed() {
    Connect();
    Move(Host, Guest, 0);
    Move(Guest, Host, 21);
    static_cast<net::TNetGuest*>(Guest.Net()->Side())->Cut();
    QTRY_VERIFY_WITH_TIMEOUT(!Guest.Messages.Texts.isEmpty(), Wait);
    QVERIFY(Guest.Messages.Texts[0].contains(QStringLiteral("потеряна")));
    QTRY_VERIFY_WITH_TIMEOUT(Guest.Status().contains(QStringLiteral("восстановлена")), Wait);
    Move(Host, Guest, 42);
    QCOMPARE(Host.Window->Game.MovesPlayed(), (std::vector<uint8_t>{0, 21, 42}));
  }

  void gameLeftByThePeerArchivedUnfinishedOnBothSides() {
    Connect();
    Move(Host, Guest, 0);
    Move(Guest, Host, 63);
    Guest.Net()->Leave();
    QTRY_VERIFY_WITH_TIMEOUT(!Host.Net() && !Guest.Net(), Wait);
    QCOMPARE(Host.Messages.Texts.size(), 1);
    QVERIFY2(Host.Messages.Texts[0].contains(QStringLiteral("неоконченная")), qPrintable(Host.Messages.Texts[0]));
    const auto games = NetworkGames(*Host.Window);
    QCOMPARE(games.size(), size_t(2));
    for (const TArchivedGame& game : games) {
      QCOMPARE(game.Result, TResult::Left);
      QCOMPARE(game.Moves, (std::vector<uint8_t>{0, 63}));
    }
    // Both windows play on their own again.
    QCOMPARE(Host.Status(), QStringLiteral("Соперник вышел из игры: партия записана как неоконченная."));
    Host.Window->NewGame();
    QCOMPARE(Host.Window->Game.Handler(), THandler::AgainstComputer);
  }

  void gameNotResumedInTimeArchivedUnfinished() {
    net::TTimings timings;
    timings.ResumeMs = 300;
    timings.SilenceMs = 600;
    timings.HeartbeatMs = 100;
    Connect(timings);
    Move(Host, Guest, 0);
    // The guest's window goes without a word: its socket closes with it.
    Guest.Window.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!Host.Net(), Wait);
    QVERIFY(Host.Messages.Texts.join(QLatin1Char(' ')).contains(QStringLiteral("неоконченная")));
    const auto games = NetworkGames(*Host.Window);
    QCOMPARE(games.size(), size_t(1));
    QCOMPARE(games[0].Result, TResult::Left);
    QCOMPARE(games[0].Opponent, std::string("Гость"));
    QCOMPARE(games[0].Moves, std::vector<uint8_t>{0});
  }

  void peerNamesShownPlainAndBounded() {
    const std::vector<std::pair<std::string, QString>> cases{
        {"Анна", QStringLiteral("Анна")},
        {"  a\tb\x01" "c  ", QStringLiteral("abc")},
        {"", QStringLiteral("соперник")},
        {"\x07\x1b", QStringLiteral("соперник")},
        {std::string(40, 'x'), QString(23, QLatin1Char('x')) + QChar(u'…')},
        {"<b>x</b>", QStringLiteral("<b>x</b>")},
    };
    for (const auto& [name, shown] : cases) QCOMPARE(ShownPeerName(name), shown);
    Host.Open();
    QCOMPARE(Host.Window->StatusLine->textFormat(), Qt::PlainText);
  }

  void dialogHostsWithLabelsAndCode() {
    Host.Open();
    TNetDialog dialog(*Host.Window);
    // Every control is reached from the keyboard through a label.
    const QList<QWidget*> controls{dialog.NameEdit,  dialog.OpenerBox,   dialog.HostPortBox, dialog.AddressEdit,
                                   dialog.JoinPortBox, dialog.CodeEdit, dialog.FoundList};
    for (QWidget* control : controls) {
      bool labelled = false;
      for (QLabel* label : dialog.findChildren<QLabel*>()) labelled |= label->buddy() == control;
      QVERIFY2(labelled, qPrintable(control->metaObject()->className()));
    }
    QCOMPARE(dialog.HostPortBox->value(), int(net::DefaultPort));
    QVERIFY(!dialog.NameEdit->text().isEmpty());
    QVERIFY(dialog.AddressesLabel->text().contains(QStringLiteral("127.0.0.1")));
    dialog.NameEdit->setText(QStringLiteral("Анна"));
    dialog.AnnounceBox->setChecked(false);
    dialog.HostPortBox->setValue(0 + 40000 + int(QCoreApplication::applicationPid() % 20000));
    dialog.HostGame();
    QVERIFY2(Host.Net(), qPrintable(dialog.HostState->text()));
    QCOMPARE(dialog.CodeLabel->text(), Host.Net()->Code());
    QCOMPARE(dialog.CodeLabel->text().size(), int(net::CodeLength));
    // Closed before anyone joined: nothing listens any more; the name is kept.
    dialog.reject();
    QTRY_VERIFY_WITH_TIMEOUT(!Host.Net(), Wait);
    TNetDialog again(*Host.Window);
    QCOMPARE(again.NameEdit->text(), QStringLiteral("Анна"));
    QVERIFY(!again.AnnounceBox->isChecked());
  }
};

QTEST_MAIN(TNetTest)
#include "net_test.moc"
