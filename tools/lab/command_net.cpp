// `zorvel-lab net host` and `net join`: a network game played by a lab
// player at each end, over the same sockets and sessions as the window's.
// Each side prints every finished game as "game K RESULT MOVES", so the two
// ends' outputs are the same when their boards agreed all along.
#include <QCoreApplication>
#include <QHostAddress>
#include <QTimer>

#include <iostream>
#include <memory>

#include "commands.h"
#include "engine.h"
#include "master.h"
#include "opponents.h"
#include "transport/transport.h"

namespace {

using namespace net;
using K = TSessionEvent::TKind;

// The record a lab player is told the moves by.
TGameRecord RecordOf(const std::vector<uint8_t>& moves) {
  // Each entry is opened with the board as it stood before its move, so OpenEntry has to come
  // before Play. No moves give a fresh record.
  TGameRecord record;
  TPosition board;
  for (uint8_t cell : moves) {
    record.OpenEntry(board);
    record.History[record.MoveNo].Move = cell;
    board.Play(cell);
  }
  return record;
}

// Gives "D", or a letter with the mark from the event, such as "W1" or "R2". Any end that is
// neither a draw nor a win gets the R.
std::string ResultText(const TSessionEvent& end) {
  if (end.End == TEndKind::Draw) return "D";
  return (end.End == TEndKind::Win ? "W" : "R") + std::to_string(end.Mark);
}

// Plays the session's games with player: its moves on its turns, the other
// side's told to it; the host starts games until it has played games.
class TNetDriver {
public:
  // The side, the player and the options are held by reference and must outlive the driver. All
  // the work then happens in Handle(), run by the side's signal.
  TNetDriver(TNetSide& side, TPlayer& player, const TNetOptions& options)
      : FSide(side), FPlayer(player), FOptions(options) {
    QObject::connect(&side, &TNetSide::EventsReady, [this] { Handle(); });
  }
  int Status() const { return FStatus; }

private:
  TNetSide& FSide;
  TPlayer& FPlayer;
  const TNetOptions& FOptions;
  // Counts finished games. It picks the opener when the sides take turns, so it must go up before
  // StartNext() is called.
  unsigned FGames = 0;
  int FStatus = 0;
  bool FCut = false;

  TSession& Session() { return FSide.Session(); }

  // exit() only asks the event loop to stop; the caller's code runs on, which is why Handle()
  // returns straight after it.
  void Quit(int status) {
    FStatus = status;
    QCoreApplication::exit(status);
  }

  void StartNext() {
    // Who opens: the host, the guest, or each in turn from the host.
    uint8_t guestMark = FOptions.First == "guest" ? 1 : FOptions.First == "host" ? 2 : FGames % 2 == 0 ? 2 : 1;
    // Mark 1 opens, so a guest with mark 2 answers. With turns, FGames = 0 gives 2 and the host
    // opens; FGames = 1 gives 1 and the guest does.
    Session().StartGame(guestMark);
  }

  // Takes all waiting events first, so that the move below is chosen on the newest board, then
  // plays at most one move. What the session has to say is sent by Flush(), so a path that goes on
  // must not skip it.
  void Handle() {
    for (const auto& e : Session().TakeEvents()) {
      switch (e.Kind) {
      case K::Joined:
        std::cout << "opponent " << e.Text << std::endl;
        // The state is tested as well as the role, so a guest who joins while a game is on doesn't
        // set off another.
        if (Session().Role() == TRole::Host && Session().State() == TSession::TState::Waiting) StartNext();
        break;
      case K::Started:
        // The player is not told of a new game on a resume, since it is still in the old one.
        if (e.Resumed) std::cout << "resumed " << FormatMoves(e.Moves) << std::endl;
        else FPlayer.NewGame(e.Mark);
        break;
      case K::PeerMoved: {
        TGameRecord record = RecordOf(Session().Moves());
        FPlayer.OpponentMoved(record, record.MoveNo, Session().Board().Position());
        break;
      }
      // Undo is declined each time and never asked for here, so moves told to the player are not
      // taken back.
      case K::UndoAsked: Session().AnswerUndo(false); break;
      case K::Ended: {
        TGameRecord record = RecordOf(e.Moves);
        FPlayer.GameEnded(record, Session().Board().Position(), Session().Board().Winner());
        std::cout << "game " << ++FGames << " " << ResultText(e) << " " << FormatMoves(e.Moves) << std::endl;
        // Only the host decides what comes next; the guest waits for a new game or the close.
        if (Session().Role() == TRole::Host) {
          if (FGames < FOptions.Games) StartNext();
          else Session().Bye();
        }
        break;
      }
      // A lost connection doesn't end the program, as the game may be resumed.
      case K::Lost: std::cout << "lost" << std::endl; break;
      case K::Abandoned:
        std::cout << "abandoned " << FormatMoves(e.Moves) << std::endl;
        return Quit(1);
      case K::Refused: std::cout << "refused " << e.Text << std::endl; break;
      case K::Closed:
        if (!e.Text.empty()) std::cout << "closed " << e.Text << std::endl;
        // Success needs a guest with at least one finished game and a close without a reason;
        // anything else returns 1.
        return Quit(Session().Role() == TRole::Guest && FGames > 0 && e.Text.empty() ? 0 : 1);
      default: break;
      }
    }
    if (Session().MyTurn()) {
      TPlayerMove move = FPlayer.Move(Session().Board().Position(), Session().MyMark());
      if (!Session().Play(move.Cell)) {
        std::cerr << "zorvel-lab: the player's move " << int(move.Cell) << " cannot be played\n";
        return Quit(1);
      }
    }
    // FCut lets the drop happen once, and DropAfter = 0 turns it off. The flush sends the last
    // move before the cut. The cast holds because RunNet gives the guest's role a TNetGuest.
    if (Session().Role() == TRole::Guest && !FCut && FOptions.DropAfter > 0 &&
        Session().Moves().size() >= FOptions.DropAfter) {
      FCut = true;
      FSide.Flush();
      static_cast<TNetGuest&>(FSide).Cut();
      return;
    }
    if (Session().State() == TSession::TState::Closed && Session().Role() == TRole::Host) {
      // The goodbye must reach the guest before the program ends.
      FSide.Flush();
      if (!FSide.Connected()) return Quit(0);
      // Whichever comes first ends the program: the guest going, or two seconds. Both count as
      // success.
      QObject::connect(&FSide, &TNetSide::Gone, [this] { Quit(0); });
      QTimer::singleShot(2000, [this] { Quit(0); });
      return;
    }
    FSide.Flush();
  }
};

// The engine belongs to the caller, which declares it before the player so that it is destroyed
// after it. Other players get a limit of 60000 ms.
std::unique_ptr<TPlayer> MakeNetPlayer(const TNetOptions& options, uint64_t seed, TLabEngine& engine) {
  engine.Game().Random().Seed(seed);
  if (options.Player == "learning") return std::make_unique<TCascadeOpponent>(engine);
  return MakeOpponent(options.Player, seed, 60000, &options.Master);
}

int RunNet(const TNetOptions& options, bool host) {
  // QCoreApplication keeps references to argc and argv, so they have to live as long as app does.
  int argc = 1;
  char name[] = "zorvel-lab";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  TLabEngine engine;
  auto player = MakeNetPlayer(options, options.Seed.value_or(uint64_t(NowMs())), engine);
  const std::string code = options.Code.empty() ? NewGameCode() : options.Code;
  TTimings timings;
  std::unique_ptr<TNetSide> side;
  if (host) {
    auto server = std::make_unique<TNetHost>(code, options.Name, timings);
    QString error;
    if (!server->Listen(QHostAddress(QString::fromStdString(options.Address)), options.Port, &error)) {
      std::cerr << "zorvel-lab: cannot listen on " << options.Address << " port " << options.Port << ": "
                << error.toStdString() << "\n";
      return 1;
    }
    std::cout << "listening " << options.Address << " " << server->Port() << " " << code << std::endl;
    side = std::move(server);
  } else {
    auto guest = std::make_unique<TNetGuest>(code, options.Name, timings);
    // Connected before Join(), so a failure can't be reported before someone listens.
    QObject::connect(guest.get(), &TNetGuest::Unreachable, [](const QString& reason) {
      std::cerr << "zorvel-lab: cannot reach the host: " << reason.toStdString() << "\n";
      QCoreApplication::exit(1);
    });
    guest->Join(QHostAddress(QString::fromStdString(options.Address)), options.Port);
    side = std::move(guest);
  }
  TNetDriver driver(*side, *player, options);
  // Bounds the whole run, not one move or game; the option is in seconds and the timer in
  // milliseconds.
  QTimer::singleShot(options.TimeoutS * 1000, [] {
    std::cerr << "zorvel-lab: the network game took too long\n";
    QCoreApplication::exit(1);
  });
  int status = app.exec();
  std::cout << "net: " << side->Session().LinesRefused() << " lines refused" << std::endl;
  return status;
}

}  // namespace

int RunNetHost(const TNetOptions& options) { return RunNet(options, true); }
int RunNetJoin(const TNetOptions& options) { return RunNet(options, false); }
