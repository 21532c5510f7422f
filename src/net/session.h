// One side of a network game: the protocol's state machine over lines, with
// no sockets and no clock of its own. The transport hands it the bytes it
// received and the time, sends what it gives out and closes the connection
// when it says so; the owner (a window, the lab) hands it the local side's
// moves and reads what happened as events.
//
// The host's copy of the game is the authority: every move of the guest is
// checked for its turn, its cell and the board after it; the guest checks the
// host's moves the same way, so the two boards are compared after every move.
// A connection lost while a game runs leaves the game standing: the guest
// comes back with the same code and both sides compare their move lists.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/gameboard.h"
#include "net/protocol.h"

namespace net {

enum class TRole : uint8_t { Host, Guest };

// How long the sides wait: a heartbeat every HeartbeatMs, a connection
// silent for SilenceMs is lost, a lost game waits ResumeMs for the guest, a
// refused hello is answered after RefusalDelayMs.
struct TTimings {
  int64_t HeartbeatMs = 2000;
  int64_t SilenceMs = 10000;
  int64_t ResumeMs = 120000;
  int64_t RefusalDelayMs = 1500;
};

struct TSessionEvent {
  enum class TKind : uint8_t {
    Joined,        // the other side has greeted: its name is known
    Started,       // a game begins (Moves empty) or resumes (Resumed) with my mark
    PeerMoved,     // the other side's move at Cell is on the board
    UndoAsked,     // the other side asks to take back its last move
    Undone,        // moves were taken back: the board holds Moves
    UndoDeclined,  // my request was declined
    Ended,         // the game ended: End, Mark (the winner or the side that resigned)
    Chat,          // Text from the other side (plain text, bounded)
    Refused,       // the line the other side refused (Text: its reason)
    Lost,          // the connection dropped while a game ran: it may resume
    Abandoned,     // the game was not resumed in time (or the lists disagree): unfinished
    Closed,        // the other side said goodbye, or this connection was refused
  };
  TKind Kind;
  uint8_t Cell = NoCell;
  uint8_t Mark = 0;
  TEndKind End = TEndKind::Win;
  bool Resumed = false;
  std::vector<uint8_t> Moves{};
  std::string Text{};
};

class TSession {
public:
  enum class TState : uint8_t {
    Greeting,  // the connection's first lines
    Waiting,   // greeted, no game running (before the first, between games)
    Agreeing,  // the host sent START and waits for the guest's list
    Playing,   // a game runs
    Lost,      // the connection dropped while a game ran
    Closed,    // done: refused, said goodbye, or abandoned
  };

  TSession(TRole role, std::string code, std::string name, TTimings timings = {});

  // The transport's side. A new connection (the guest's first, or one that
  // comes back after a loss) begins with Connected.
  void Connected(int64_t nowMs);
  void Feed(std::string_view bytes, int64_t nowMs);
  void Disconnected(int64_t nowMs);
  void Tick(int64_t nowMs);
  // The lines to send, in order.
  std::string TakeOutput();
  // -1 while the connection stays; else close it that many milliseconds on
  // (after sending the output), and call Disconnected.
  int64_t CloseAfterMs() const { return FCloseAfterMs; }
  // The answer to a connection the host takes no more of: one opponent at a time.
  static std::string BusyLine();

  // The owner's side; false (nothing sent) when the action does not fit the game.
  // Host: begins a game in which the guest has guestMark.
  bool StartGame(uint8_t guestMark);
  bool Play(uint8_t cell);
  bool AskUndo();
  bool AnswerUndo(bool yes);
  bool Resign();
  bool Chat(std::string_view text);
  void Bye();
  std::vector<TSessionEvent> TakeEvents();
  bool HasEvents() const { return !FEvents.empty(); }

  TRole Role() const { return FRole; }
  TState State() const { return FState; }
  const TGameBoard& Board() const { return FBoard; }
  const std::vector<uint8_t>& Moves() const { return FMoves; }
  uint8_t MyMark() const { return FMyMark; }
  bool MyTurn() const { return FState == TState::Playing && !FBoard.Over() && FBoard.Position().SideToMove() == FMyMark; }
  const std::string& PeerName() const { return FPeerName; }
  const std::string& Code() const { return FCode; }
  // Lines refused so far: the other side's faulty lines, and whole
  // connections closed for a fault of their bytes.
  unsigned LinesRefused() const { return FLinesRefused; }

private:
  TRole FRole;
  std::string FCode, FName, FPeerName;
  TTimings FTimings;
  TState FState = TState::Greeting;
  TState FStateBefore = TState::Greeting;  // before this connection greeted
  bool FConnected = false;
  TLineReader FReader;
  TRateLimit FRate{LinesPerSecond, LineBurst};
  int64_t FLastSentMs = 0, FLastHeardMs = 0, FLostAtMs = 0;
  int64_t FCloseAfterMs = -1;
  unsigned FStrikes = 0, FLinesRefused = 0;
  std::string FOutput;
  std::vector<TSessionEvent> FEvents;

  TGameBoard FBoard;
  std::vector<uint8_t> FMoves;
  uint8_t FMyMark = 0;
  bool FGameRunning = false;      // a game began and has not ended
  int FUndoAskedByPeer = -1;      // the moves left the other side asked for
  int FUndoAskedByMe = -1;

  void Send(const TMessage& message);
  void Event(TSessionEvent event) { FEvents.push_back(std::move(event)); }
  void Handle(const TMessage& message, int64_t nowMs);
  void HandleHello(const TMessage& message);
  void HandleMove(const TMessage& message);
  void HandleEnd(const TMessage& message);
  // A refused line: ERROR reason, and the connection closed after too many.
  void Refuse(const char* reason);
  // Refuses the connection: REFUSED reason text, closed after a delay.
  void RefuseConnection(const char* reason, const char* text);
  void CloseForFault(const char* reason);
  void Apply(uint8_t cell);
  void TruncateTo(uint8_t left);
  bool UndoFits(uint8_t left, uint8_t askerMark) const;
  // Host: the game ended on the board, by a win or a full board.
  void AnnounceEnd();
  void EndGame(TEndKind end, uint8_t mark);
  uint8_t PeerMark() const { return uint8_t(3 - FMyMark); }
};

// A fresh game code of uniformly drawn letters; random gives 32-bit words
// from the system's secure generator.
std::string MakeCode(const std::function<uint32_t()>& random);

}  // namespace net
