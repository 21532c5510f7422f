// The network game's line protocol (docs/network.md): one message a line of
// UTF-8 text, words apart by one blank. Parsing takes nothing a peer sends on
// trust: a line longer than MaxLineBytes, bytes that are not UTF-8, control
// characters, an unknown word or a field out of range are refused, and the
// peer's free text (its name, a chat line) is kept only as plain text of a
// bounded length. No Qt: the transport hands lines in and sends lines out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/position.h"

namespace net {

constexpr int ProtocolVersion = 1;
constexpr uint16_t DefaultPort = 47164;
// The longest line either side accepts, its newline included.
constexpr size_t MaxLineBytes = 512;
constexpr size_t MaxNameBytes = 32;
constexpr size_t MaxChatBytes = 200;
constexpr size_t CodeLength = 6;
// A flood: more lines at once than LineBurst, or more than LinesPerSecond on
// average, of the lines the game does not pace (all but moves, starts, their
// answers and ends; a move out of turn is refused like any faulty line).
constexpr double LinesPerSecond = 1000;
constexpr double LineBurst = 2000;
// The letters of a game code: no 0/O or 1/I/L that a friend could misread.
constexpr std::string_view CodeAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool ValidUtf8(std::string_view text);
// Plain text a peer may send: UTF-8 without control characters.
bool PlainText(std::string_view text);
// text cut to at most maxBytes without splitting a character (text is UTF-8).
std::string CutUtf8(std::string_view text, size_t maxBytes);
// A code of CodeLength letters of CodeAlphabet.
bool ValidCode(std::string_view code);

// A digest of the marks on a board, which both sides compare after every move.
std::string BoardDigest(const TPosition& position);

enum class TMessageKind : uint8_t {
  Hello,     // HELLO <version> <code> <name>: the guest's first line
  Welcome,   // WELCOME <version> <name>: the host accepts the guest
  Refused,   // REFUSED <reason> [text]: the host refuses and closes
  Start,     // START <guest's mark> <moves>: a game begins, or resumes at moves
  Agree,     // AGREE <moves>: the guest's move list agrees with the host's
  Move,      // MOVE <number> <cell> <digest>: the sender's move
  UndoAsk,   // UNDO ASK <moves left>: the sender asks to take back its last move
  UndoYes,   // UNDO YES <moves left>
  UndoNo,    // UNDO NO
  Resign,    // RESIGN
  End,       // END WIN <mark> | END DRAW | END RESIGN <mark>: the host's word on the end
  Chat,      // CHAT <text>
  Ping,      // PING: the heartbeat
  Error,     // ERROR <reason>: a line was refused; the session goes on
  Bye,       // BYE [reason]
};

enum class TEndKind : uint8_t { Win, Draw, Resign };

struct TMessage {
  TMessageKind Kind = TMessageKind::Ping;
  int Version = 0;              // Hello, Welcome
  std::string Code{};           // Hello
  std::string Text{};           // Hello/Welcome: the name; Chat; Refused, Error, Bye: reason and text
  uint8_t Mark = 0;             // Start: the guest's mark; End: the winner or the side that resigned
  std::vector<uint8_t> Moves{}; // Start, Agree
  uint8_t Number = 0;           // Move: the move's number 1..64; Undo: the moves left
  uint8_t Cell = NoCell;        // Move
  std::string Digest{};         // Move: the board after it
  TEndKind End = TEndKind::Win; // End
};

// The message of one line (without its newline), or nothing when the line is
// not one of the protocol's.
std::optional<TMessage> ParseLine(std::string_view line);
// The line of a message, with its newline.
std::string FormatLine(const TMessage& message);

// "-" for no moves, else the cells' names joined by commas.
std::string FormatMoves(const std::vector<uint8_t>& moves);
std::optional<std::vector<uint8_t>> ParseMoves(std::string_view text);

// A host's announcement on the local network, one datagram:
// "ZORVEL-GAME <version> <port> <name>". It never carries the game code.
constexpr uint16_t DiscoveryPort = 47165;
constexpr size_t MaxAnnouncementBytes = 128;
struct TAnnouncement {
  int Version = ProtocolVersion;
  uint16_t Port = 0;
  std::string Name{};
};
std::string FormatAnnouncement(const TAnnouncement& announcement);
std::optional<TAnnouncement> ParseAnnouncement(std::string_view datagram);

// Cuts a byte stream into lines. A line over MaxLineBytes (or unfinished
// past it) or not UTF-8 is a fault: the connection is to be closed.
class TLineReader {
public:
  enum class TFault : uint8_t { None, TooLong, NotUtf8 };
  // Takes bytes in; complete lines go to lines (without "\n" or "\r\n").
  TFault Feed(std::string_view bytes, std::vector<std::string>& lines);

private:
  std::string FPending;
};

// At most Burst lines at once and PerSecond a second on average: a token
// bucket over the caller's clock in milliseconds.
class TRateLimit {
public:
  TRateLimit(double perSecond, double burst) : FPerSecond(perSecond), FBurst(burst), FTokens(burst) {}
  bool Take(int64_t nowMs);

private:
  double FPerSecond, FBurst, FTokens;
  int64_t FLastMs = -1;
};

}  // namespace net
