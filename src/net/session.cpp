/*
 * Turns received lines into checked changes of one game and queues the answers as text and the
 * news as events. Bytes enter through Feed, which hands parsed messages to Handle; local actions
 * change the same board and move list directly. Output and events collect until the caller takes
 * them, and a wish to close is only recorded, so the caller must send what is queued, close, then
 * call Disconnected. Moves are accepted only in Playing, which both sides reach through a Start
 * answered by Agree. The host alone declares an end; the guest waits for that word even after its
 * own last move.
 */
#include "net/session.h"

#include <algorithm>
#include <utility>

#include "model/translatable.h"

namespace net {

namespace {
// Faulty lines a connection may send before it is closed.
constexpr unsigned MaxStrikes = 10;
}  // namespace

TSession::TSession(TRole role, std::string code, std::string name, TTimings timings)
    : FRole(role), FCode(std::move(code)), FName(CutUtf8(name, MaxNameBytes)), FTimings(timings) {}

std::string TSession::BusyLine() {
  return FormatLine({.Kind = TMessageKind::Refused, .Text = std::string("busy ") + ZV_TRANSLATE_NOOP("Refusals", "Игра уже идёт с другим соперником")});
}

// Words at or above limit are thrown away and drawn again. With the 31 letters, UINT32_MAX % 31 is
// 3, so limit is 4294967292, a multiple of 31, and each remainder comes from equally many words.
std::string MakeCode(const std::function<uint32_t()>& random) {
  std::string code;
  const auto size = uint32_t(CodeAlphabet.size());
  const uint32_t limit = UINT32_MAX - UINT32_MAX % size;  // no letter drawn more often
  while (code.size() < CodeLength) {
    uint32_t word = random();
    if (word < limit) code += CodeAlphabet[word % size];
  }
  return code;
}

void TSession::Connected(int64_t nowMs) {
  FConnected = true;
  // Half a line left from the old connection must not become the start of the new one's first
  // line. Strikes and the rate start afresh too, while FLinesRefused keeps counting over the whole
  // session.
  FReader = {};
  FRate = TRateLimit(LinesPerSecond, LineBurst);
  FStrikes = 0;
  FCloseAfterMs = -1;
  FLastSentMs = FLastHeardMs = nowMs;
  // Kept so that a connection that fails before greeting can be undone, and so that Tick still
  // knows a lost game is waiting while the new connection greets.
  FStateBefore = FState;
  if (FState == TState::Closed) return;
  FState = TState::Greeting;
  if (FRole == TRole::Guest)
    Send({.Kind = TMessageKind::Hello, .Version = ProtocolVersion, .Code = FCode, .Text = FName});
}

void TSession::Disconnected(int64_t nowMs) {
  if (!FConnected) return;
  FConnected = false;
  FCloseAfterMs = -1;
  // Lines not yet taken belong to the dead connection. Moves among them are not sent again; the
  // move lists exchanged on resuming settle them.
  FOutput.clear();
  if (FState == TState::Closed) return;
  // FLostAtMs is left alone here, so failed attempts to come back do not lengthen the wait for a
  // lost game.
  if (FState == TState::Greeting) {
    // A connection that never greeted leaves the session as it was.
    FState = FStateBefore;
  } else if (FGameRunning) {
    FState = TState::Lost;
    FLostAtMs = nowMs;
    FUndoAskedByMe = FUndoAskedByPeer = -1;
    Event({.Kind = TSessionEvent::TKind::Lost});
  } else {
    FState = TState::Closed;
    Event({.Kind = TSessionEvent::TKind::Closed});
  }
}

void TSession::Tick(int64_t nowMs) {
  // A returning connection that has not finished greeting does not stop the resume clock. Once it
  // has greeted, the state is no longer Lost or Greeting and the deadline no longer applies.
  bool lost = FState == TState::Lost || (FState == TState::Greeting && FStateBefore == TState::Lost);
  if (lost && nowMs - FLostAtMs >= FTimings.ResumeMs) {
    FCloseAfterMs = FConnected ? 0 : -1;
    FState = TState::Closed;
    FGameRunning = false;
    Event({.Kind = TSessionEvent::TKind::Abandoned, .Moves = FMoves});
    return;
  }
  if (!FConnected || FCloseAfterMs >= 0) return;
  // The state is not touched: Disconnected decides later whether this is a lost game or a closed
  // session.
  if (nowMs - FLastHeardMs >= FTimings.SilenceMs) {
    FCloseAfterMs = 0;
    return;
  }
  // FLastSentMs is set here and in Connected, not in Send, so pings keep their own pace whatever
  // other lines go out.
  if (nowMs - FLastSentMs >= FTimings.HeartbeatMs && FState != TState::Greeting) {
    Send({.Kind = TMessageKind::Ping});
    FLastSentMs = nowMs;
  }
}

std::string TSession::TakeOutput() { return std::exchange(FOutput, {}); }

std::vector<TSessionEvent> TSession::TakeEvents() { return std::exchange(FEvents, {}); }

void TSession::Send(const TMessage& message) {
  if (FConnected) FOutput += FormatLine(message);
}

void TSession::Feed(std::string_view bytes, int64_t nowMs) {
  // Once a close is due, further input is ignored, also during the delay after a refusal. The loop
  // below repeats the test because one line may cause the close while others from the same bytes
  // are still waiting.
  if (!FConnected || FCloseAfterMs >= 0) return;
  std::vector<std::string> lines;
  auto fault = FReader.Feed(bytes, lines);
  for (const auto& line : lines) {
    if (FCloseAfterMs >= 0) return;
    // Only complete lines count as a sign of life; bytes of an unfinished line do not put off the
    // silence limit.
    FLastHeardMs = nowMs;
    auto message = ParseLine(line);
    // The game paces its own lines (a move on each turn, one answer to each
    // start); the rest (heartbeats, chat, requests, faulty lines) are rationed.
    using K = TMessageKind;
    bool paced = message && (message->Kind == K::Move || message->Kind == K::Agree || message->Kind == K::Start ||
                             message->Kind == K::End);
    // A paced line takes no token. An unreadable line is not paced, so it costs a token here and
    // then a strike in Refuse.
    if (!paced && !FRate.Take(nowMs)) return CloseForFault("flood");
    if (!message) {
      if (FState == TState::Greeting && FRole == TRole::Host) RefuseConnection("protocol", ZV_TRANSLATE_NOOP("Refusals", "Это не игра Зорвель"));
      else Refuse("line");
      continue;
    }
    Handle(*message, nowMs);
  }
  if (fault == TLineReader::TFault::TooLong) CloseForFault("long");
  else if (fault == TLineReader::TFault::NotUtf8) CloseForFault("encoding");
}

void TSession::Refuse(const char* reason) {
  ++FLinesRefused;
  Send({.Kind = TMessageKind::Error, .Text = reason});
  // The tenth faulty line of a connection gets its ERROR and then a BYE, and adds two to
  // FLinesRefused, one here and one in CloseForFault.
  if (++FStrikes >= MaxStrikes) CloseForFault("errors");
}

// The state stays Greeting, so Disconnected puts back the earlier one: a stranger with a wrong
// code does not cost the host a game waiting to be resumed.
void TSession::RefuseConnection(const char* reason, const char* text) {
  ++FLinesRefused;
  Send({.Kind = TMessageKind::Refused, .Text = std::string(reason) + " " + text});
  FCloseAfterMs = FTimings.RefusalDelayMs;
}

void TSession::CloseForFault(const char* reason) {
  ++FLinesRefused;
  Send({.Kind = TMessageKind::Bye, .Text = reason});
  FCloseAfterMs = 0;
}

void TSession::Handle(const TMessage& m, int64_t nowMs) {
  (void)nowMs;
  using K = TMessageKind;
  if (FState == TState::Greeting && FRole == TRole::Host) {
    if (m.Kind == K::Hello) return HandleHello(m);
    return RefuseConnection("protocol", ZV_TRANSLATE_NOOP("Refusals", "Ожидалось приветствие"));
  }
  // Nothing more to do: Feed has already noted the time the line was heard.
  if (m.Kind == K::Ping) return;
  if (m.Kind == K::Bye) {
    FGameRunning = false;
    FState = TState::Closed;
    FCloseAfterMs = 0;
    Event({.Kind = TSessionEvent::TKind::Closed, .Text = m.Text});
    return;
  }
  if (m.Kind == K::Error) {
    Event({.Kind = TSessionEvent::TKind::Refused, .Text = m.Text});
    return;
  }
  if (FState == TState::Greeting) {
    if (m.Kind == K::Welcome && m.Version == ProtocolVersion) {
      FPeerName = m.Text;
      // FGameRunning is kept as it was: if still set from before a loss, it tells the Start branch
      // that the next START resumes that game.
      FState = TState::Waiting;
      Event({.Kind = TSessionEvent::TKind::Joined, .Text = FPeerName});
      return;
    }
    if (m.Kind == K::Refused) {
      FState = TState::Closed;
      FGameRunning = false;
      FCloseAfterMs = 0;
      Event({.Kind = TSessionEvent::TKind::Closed, .Text = m.Text});
      return;
    }
    return Refuse("order");
  }
  switch (m.Kind) {
  case K::Start: {
    if (FRole != TRole::Guest || FState != TState::Waiting) return Refuse("order");
    bool resumed = FGameRunning;
    if (resumed) {
      // The host's list is the game: a move of either side lost on the cut
      // line is dropped or taken from it, but lists that part ways mean the
      // two sides remember different games, and neither can go on.
      size_t common = std::min(m.Moves.size(), FMoves.size());
      if (m.Mark != FMyMark || !std::equal(m.Moves.begin(), m.Moves.begin() + long(common), FMoves.begin())) {
        // The guest answers with its own list, so that where the moves part the host's comparison
        // fails as well and it abandons the game too.
        Send({.Kind = TMessageKind::Agree, .Moves = FMoves});
        FGameRunning = false;
        FState = TState::Closed;
        Event({.Kind = TSessionEvent::TKind::Abandoned, .Moves = FMoves});
        return;
      }
    }
    FMyMark = m.Mark;
    FBoard.Clear();
    FMoves.clear();
    for (uint8_t cell : m.Moves) Apply(cell);
    FGameRunning = !FBoard.Over();
    FState = TState::Playing;
    FUndoAskedByMe = FUndoAskedByPeer = -1;
    Send({.Kind = TMessageKind::Agree, .Moves = FMoves});
    Event({.Kind = TSessionEvent::TKind::Started, .Mark = FMyMark, .Resumed = resumed, .Moves = FMoves});
    return;
  }
  case K::Agree:
    if (FRole != TRole::Host || FState != TState::Agreeing) return Refuse("order");
    if (m.Moves != FMoves) {
      Send({.Kind = TMessageKind::Bye, .Text = "differ"});
      FCloseAfterMs = 0;
      FGameRunning = false;
      FState = TState::Closed;
      Event({.Kind = TSessionEvent::TKind::Abandoned, .Moves = FMoves});
      return;
    }
    // Until this point the host is in Agreeing, where MyTurn is false, so neither side's move can
    // slip in before the lists are known to match.
    FState = TState::Playing;
    Event({.Kind = TSessionEvent::TKind::Started, .Mark = FMyMark, .Resumed = !FMoves.empty(), .Moves = FMoves});
    return;
  case K::Move: return HandleMove(m);
  case K::UndoAsk:
    if (FState != TState::Playing || !FGameRunning || !UndoFits(m.Number, PeerMark())) return Refuse("undo");
    FUndoAskedByPeer = m.Number;
    Event({.Kind = TSessionEvent::TKind::UndoAsked});
    return;
  case K::UndoYes:
    // With no request open FUndoAskedByMe is -1, which no Number equals, so an unasked yes is
    // refused. UndoFits is tested again because moves may have been made since the request.
    if (FState != TState::Playing || FUndoAskedByMe != m.Number || !UndoFits(m.Number, FMyMark))
      return Refuse("undo");
    FUndoAskedByMe = -1;
    TruncateTo(m.Number);
    return;
  case K::UndoNo:
    if (FUndoAskedByMe < 0) return Refuse("undo");
    FUndoAskedByMe = -1;
    Event({.Kind = TSessionEvent::TKind::UndoDeclined});
    return;
  case K::Resign:
    if (FRole != TRole::Host || FState != TState::Playing || !FGameRunning) return Refuse("order");
    // The guest's RESIGN is only a request; its own game ends when this END comes back to
    // HandleEnd.
    Send({.Kind = TMessageKind::End, .Mark = PeerMark(), .End = TEndKind::Resign});
    EndGame(TEndKind::Resign, PeerMark());
    return;
  case K::End: return HandleEnd(m);
  case K::Chat:
    Event({.Kind = TSessionEvent::TKind::Chat, .Text = m.Text});
    return;
  default: return Refuse("order");
  }
}

void TSession::HandleHello(const TMessage& m) {
  if (m.Version != ProtocolVersion)
    return RefuseConnection("version", ZV_TRANSLATE_NOOP("Refusals", "Версии протокола не совпадают: обновите программу"));
  if (m.Code != FCode) return RefuseConnection("code", ZV_TRANSLATE_NOOP("Refusals", "Неверный код игры"));
  // A second guest name during a resumed game is the same seat: the code is the key.
  FPeerName = m.Text;
  // WELCOME must go before START, since a guest still in Greeting refuses a START as out of order.
  Send({.Kind = TMessageKind::Welcome, .Version = ProtocolVersion, .Text = FName});
  Event({.Kind = TSessionEvent::TKind::Joined, .Text = FPeerName});
  if (FGameRunning) {
    FState = TState::Agreeing;
    Send({.Kind = TMessageKind::Start, .Mark = PeerMark(), .Moves = FMoves});
  } else {
    FState = TState::Waiting;
  }
}

void TSession::HandleMove(const TMessage& m) {
  const TPosition& position = FBoard.Position();
  if (FState != TState::Playing || !FGameRunning || FBoard.Over()) return Refuse("order");
  if (position.SideToMove() != PeerMark()) return Refuse("turn");
  // The number ties the move to its place in the list: with 4 moves made, only number 5 is
  // accepted, so a repeated or skipped move is refused.
  if (m.Number != FMoves.size() + 1 || position.CellAt(m.Cell) != 0) return Refuse("cell");
  // The move is tried on a copy, so a digest that differs leaves the board and the list untouched.
  TPosition after = position;
  after.Play(m.Cell);
  if (BoardDigest(after) != m.Digest) return Refuse("board");
  Apply(m.Cell);
  Event({.Kind = TSessionEvent::TKind::PeerMoved, .Cell = m.Cell, .Mark = PeerMark()});
  if (FRole == TRole::Host) AnnounceEnd();
}

void TSession::HandleEnd(const TMessage& m) {
  if (FRole != TRole::Guest || FState != TState::Playing || !FGameRunning) return Refuse("order");
  // A win or a draw must be what the guest's own board shows. A resignation leaves no trace on the
  // board, so the host's word is taken.
  bool agrees = m.End == TEndKind::Resign ||
                (m.End == TEndKind::Win && FBoard.End() == TGameEnd::Win && FBoard.Winner() == m.Mark) ||
                (m.End == TEndKind::Draw && FBoard.End() == TGameEnd::Draw);
  if (!agrees) return Refuse("board");
  EndGame(m.End, m.Mark);
}

// FBoard and FMoves must change together: move numbers, undo and resuming all rely on the list
// matching the board.
void TSession::Apply(uint8_t cell) {
  FBoard.Play(cell);
  FMoves.push_back(cell);
}

void TSession::TruncateTo(uint8_t left) {
  // left must not exceed the list's size, or resize would add moves to cell 0; callers check
  // UndoFits first. The board is then rebuilt by replaying what remains.
  FMoves.resize(left);
  FBoard.Clear();
  for (uint8_t cell : FMoves) FBoard.Play(cell);
  Event({.Kind = TSessionEvent::TKind::Undone, .Moves = FMoves});
}

bool TSession::UndoFits(uint8_t left, uint8_t askerMark) const {
  // The asker's last move is move left + 1 (its mark: 1 on odd numbers), and at most the reply follows it.
  size_t count = FMoves.size();
  // With 6 moves, left 4 takes back move 5, made by mark 1, and the reply to it; left 3 takes back
  // move 4 onwards, three moves, and is refused. Testing left < count first keeps the unsigned
  // subtraction from wrapping.
  return !FBoard.Over() && left < count && count - left <= 2 && ((left % 2 == 0) ? 1 : 2) == askerMark;
}

void TSession::AnnounceEnd() {
  if (FBoard.End() == TGameEnd::Win) {
    Send({.Kind = TMessageKind::End, .Mark = FBoard.Winner(), .End = TEndKind::Win});
    EndGame(TEndKind::Win, FBoard.Winner());
  } else if (FBoard.End() == TGameEnd::Draw) {
    Send({.Kind = TMessageKind::End, .End = TEndKind::Draw});
    EndGame(TEndKind::Draw, 0);
  }
}

void TSession::EndGame(TEndKind end, uint8_t mark) {
  FGameRunning = false;
  // Waiting lets the host call StartGame again on the same connection. The board and the list keep
  // the finished game until then.
  FState = TState::Waiting;
  FUndoAskedByMe = FUndoAskedByPeer = -1;
  Event({.Kind = TSessionEvent::TKind::Ended, .Mark = mark, .End = end, .Moves = FMoves});
}

bool TSession::StartGame(uint8_t guestMark) {
  if (FRole != TRole::Host || FState != TState::Waiting || !FConnected || (guestMark != 1 && guestMark != 2))
    return false;
  // The marks are 1 and 2, so 3 minus one gives the other.
  FMyMark = uint8_t(3 - guestMark);
  FBoard.Clear();
  FMoves.clear();
  FGameRunning = true;
  FState = TState::Agreeing;
  Send({.Kind = TMessageKind::Start, .Mark = guestMark, .Moves = {}});
  return true;
}

bool TSession::Play(uint8_t cell) {
  if (!MyTurn() || !FConnected || cell >= 64 || FBoard.Position().CellAt(cell) != 0) return false;
  Apply(cell);
  // Number and digest are read after Apply: the first move is number 1, and the digest is of the
  // board the other side reaches when it tries the move.
  Send({.Kind = TMessageKind::Move, .Number = uint8_t(FMoves.size()), .Cell = cell,
        .Digest = BoardDigest(FBoard.Position())});
  if (FRole == TRole::Host) AnnounceEnd();
  return true;
}

bool TSession::AskUndo() {
  if (FState != TState::Playing || !FConnected || FUndoAskedByMe >= 0) return false;
  // The moves left: all before my last move.
  int left = int(FMoves.size()) - 1;
  // If the last move is the other side's, go back one more. With 6 moves and mark 1, left 5 would
  // begin at mark 2's move, so it becomes 4. With no move of mine it falls below 0 and nothing is
  // asked.
  if (left >= 0 && (left % 2 == 0 ? 1 : 2) != FMyMark) --left;
  if (left < 0 || !UndoFits(uint8_t(left), FMyMark)) return false;
  FUndoAskedByMe = left;
  Send({.Kind = TMessageKind::UndoAsk, .Number = uint8_t(left)});
  return true;
}

bool TSession::AnswerUndo(bool yes) {
  if (FUndoAskedByPeer < 0 || !FConnected) return false;
  auto left = uint8_t(FUndoAskedByPeer);
  FUndoAskedByPeer = -1;
  // A yes that no longer fits the moves made since goes out as a no, so the asker is not left
  // waiting; the call still returns true.
  if (yes && UndoFits(left, PeerMark())) {
    Send({.Kind = TMessageKind::UndoYes, .Number = left});
    TruncateTo(left);
  } else {
    Send({.Kind = TMessageKind::UndoNo});
  }
  return true;
}

bool TSession::Resign() {
  if (FState != TState::Playing || !FGameRunning || !FConnected) return false;
  if (FRole == TRole::Guest) {
    Send({.Kind = TMessageKind::Resign});
  } else {
    Send({.Kind = TMessageKind::End, .Mark = FMyMark, .End = TEndKind::Resign});
    // The host ends its game at once, while a guest's stays running until the host's END arrives.
    EndGame(TEndKind::Resign, FMyMark);
  }
  return true;
}

bool TSession::Chat(std::string_view text) {
  // Text that is too long is shortened, not rejected; the checks then apply to the shortened text.
  std::string line = CutUtf8(text, MaxChatBytes);
  if (line.empty() || !PlainText(line) || FState == TState::Greeting || !FConnected) return false;
  Send({.Kind = TMessageKind::Chat, .Text = line});
  return true;
}

void TSession::Bye() {
  // Sent before the state changes; without a connection Send drops it. No event is raised, as the
  // owner itself asked to leave.
  Send({.Kind = TMessageKind::Bye});
  FCloseAfterMs = 0;
  FGameRunning = false;
  FState = TState::Closed;
}

}  // namespace net
