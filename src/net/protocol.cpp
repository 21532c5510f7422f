/*
 * Turns the text protocol of a two-player board game into checked messages and back. Received
 * bytes go through TLineReader::Feed, which cuts them into lines; ParseLine makes a TMessage of a
 * line or returns nullopt, and FormatLine writes one back with its newline. Move lists are
 * replayed on an empty TPosition, so an accepted list can be played from the start. Announcements
 * have their own pair of functions and travel as whole datagrams without a newline. The formatting
 * side checks nothing, so its callers must supply fields that the parsing side would accept.
 */
#include "net/protocol.h"

#include <algorithm>
#include <charconv>

#include "model/notation.h"

namespace net {

namespace {

// The words of a line split at single blanks; rest keeps the text after the
// first limit - 1 words as one word.
std::vector<std::string_view> Words(std::string_view line, size_t limit) {
  // The words are views into the caller's text and must not outlive it. Two blanks in a row give
  // an empty word, but a single blank at the very end gives none: "BYE " is one word.
  std::vector<std::string_view> words;
  while (!line.empty() && words.size() + 1 < limit) {
    size_t blank = line.find(' ');
    words.push_back(line.substr(0, blank));
    if (blank == std::string_view::npos) return words;
    line.remove_prefix(blank + 1);
  }
  if (!line.empty()) words.push_back(line);
  return words;
}

std::optional<int> Number(std::string_view word, int low, int high) {
  int value = 0;
  // Three characters cannot overflow an int, so the range test below is the only limit on the
  // value needed.
  if (word.empty() || word.size() > 3) return std::nullopt;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first character it cannot use; comparing end with the word's end
  // refuses "12x", which would otherwise read as 12.
  if (error != std::errc() || end != word.data() + word.size() || value < low || value > high) return std::nullopt;
  return value;
}

bool ValidName(std::string_view name) {
  return !name.empty() && name.size() <= MaxNameBytes && PlainText(name) && name.front() != ' ' &&
         name.back() != ' ';
}

// A reason word: lower-case letters only.
bool ValidReason(std::string_view word) {
  if (word.empty() || word.size() > 16) return false;
  for (char c : word)
    if (c < 'a' || c > 'z') return false;
  return true;
}

}  // namespace

bool ValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    auto byte = uint8_t(text[i]);
    if (byte < 0x80) {
      ++i;
      continue;
    }
    int extra;
    // least is the smallest code point that needs this many bytes; a smaller decoded value means
    // an overlong encoding.
    uint32_t code, least;
    if ((byte & 0xE0) == 0xC0) extra = 1, code = byte & 0x1F, least = 0x80;
    else if ((byte & 0xF0) == 0xE0) extra = 2, code = byte & 0x0F, least = 0x800;
    else if ((byte & 0xF8) == 0xF0) extra = 3, code = byte & 0x07, least = 0x10000;
    else return false;
    // The last continuation byte sits at i + extra, so a character cut off by the end of the text
    // is refused before it is read.
    if (i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      auto next = uint8_t(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Bytes C0 80 decode to 0, below least 0x80, and fail; E2 82 AC give 0x2, 0x82, then 0x20AC,
    // at least 0x800, and pass. Surrogate halves are not characters in UTF-8.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

bool PlainText(std::string_view text) {
  // Validity comes first: after it, 0xC2 can only be a lead byte, so the C1 test below never
  // mistakes a continuation byte for one.
  if (!ValidUtf8(text)) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    auto byte = uint8_t(text[i]);
    if (byte < 0x20 || byte == 0x7F) return false;
    // C1 controls U+0080..U+009F are 0xC2 0x80..0x9F.
    if (byte == 0xC2 && i + 1 < text.size() && uint8_t(text[i + 1]) < 0xA0) return false;
  }
  return true;
}

std::string CutUtf8(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // Steps back while the first byte left out is a continuation byte, so no character is split.
  // With two 2-byte letters and maxBytes 3, end goes from 3 to 2 and one whole letter stays.
  size_t end = maxBytes;
  while (end > 0 && (uint8_t(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

bool ValidCode(std::string_view code) {
  if (code.size() != CodeLength) return false;
  for (char c : code)
    if (CodeAlphabet.find(c) == std::string_view::npos) return false;
  return true;
}

std::string BoardDigest(const TPosition& position) {
  // 64-bit FNV-1a over the cell values in index order. The result depends only on the marks on the
  // board, not on the order they were played in; both sides must keep this order and these
  // constants to agree.
  uint64_t hash = 0xcbf29ce484222325ull;
  for (uint8_t cell = 0; cell < 64; ++cell) {
    hash ^= position.CellAt(cell);
    hash *= 0x100000001b3ull;
  }
  static const char hex[] = "0123456789abcdef";
  std::string text(8, '0');
  // Only the low 32 bits are written, lowest digit last. ParseLine demands exactly eight
  // lower-case hex digits in a MOVE, so the two must change together.
  for (int i = 7; i >= 0; --i, hash >>= 4) text[size_t(i)] = hex[hash & 15];
  return text;
}

std::string FormatMoves(const std::vector<uint8_t>& moves) {
  // An empty list still needs a word of its own: Words drops an empty tail, and START or AGREE
  // would then come up one word short.
  if (moves.empty()) return "-";
  std::string text;
  for (uint8_t cell : moves) {
    if (!text.empty()) text += ',';
    text += CellName(cell);
  }
  return text;
}

std::optional<std::vector<uint8_t>> ParseMoves(std::string_view text) {
  std::vector<uint8_t> moves;
  if (text == "-") return moves;
  TPosition board;
  while (true) {
    size_t comma = text.find(',');
    std::string_view name = text.substr(0, comma);
    // Also refuses empty text and a trailing comma, both of which leave an empty name here.
    if (name.size() != 3) return std::nullopt;
    uint8_t cell = ParseCellName(name);
    // A list that no game reaches (a taken cell, a move after a win) is no list.
    if (cell == NoCell || !board.Play(cell)) return std::nullopt;
    moves.push_back(cell);
    if (comma == std::string_view::npos) return moves;
    text.remove_prefix(comma + 1);
  }
}

std::optional<TMessage> ParseLine(std::string_view line) {
  // The line comes without its newline, so equality with MaxLineBytes is already too long; Feed
  // applies the same limit.
  if (line.size() >= MaxLineBytes || !PlainText(line)) return std::nullopt;
  TMessage m;
  // Three words suit most verbs. HELLO and MOVE split the line again with their own limit, while
  // count keeps the value of this first split.
  auto words = Words(line, 3);
  if (words.empty()) return std::nullopt;
  std::string_view verb = words[0];
  auto count = words.size();
  if (verb == "HELLO") {
    // The fourth word takes the rest of the line, so a player's name may contain blanks.
    words = Words(line, 4);
    if (words.size() != 4) return std::nullopt;
    auto version = Number(words[1], 0, 999);
    if (!version || !ValidName(words[3]) || words[2].size() > 16) return std::nullopt;
    // A code of the wrong form is still a hello: the host refuses it as a wrong code.
    for (char c : words[2])
      if (uint8_t(c) < 0x21 || uint8_t(c) > 0x7E) return std::nullopt;
    m.Kind = TMessageKind::Hello, m.Version = *version, m.Code = words[2], m.Text = words[3];
  } else if (verb == "WELCOME") {
    auto version = count == 3 ? Number(words[1], 0, 999) : std::nullopt;
    if (!version || !ValidName(words[2])) return std::nullopt;
    m.Kind = TMessageKind::Welcome, m.Version = *version, m.Text = words[2];
  } else if (verb == "REFUSED" || verb == "ERROR" || verb == "BYE") {
    m.Kind = verb == "REFUSED" ? TMessageKind::Refused : verb == "ERROR" ? TMessageKind::Error : TMessageKind::Bye;
    if (count >= 2 && !ValidReason(words[1])) return std::nullopt;
    if (m.Kind != TMessageKind::Bye && count < 2) return std::nullopt;
    if (count >= 2) m.Text = words[1];
    // An overlong explanation is shortened, not refused, unlike an overlong CHAT.
    if (count == 3) m.Text += " " + CutUtf8(words[2], MaxChatBytes);
  } else if (verb == "START") {
    auto mark = count == 3 ? Number(words[1], 1, 2) : std::nullopt;
    auto moves = mark ? ParseMoves(words[2]) : std::nullopt;
    if (!moves) return std::nullopt;
    m.Kind = TMessageKind::Start, m.Mark = uint8_t(*mark), m.Moves = std::move(*moves);
  } else if (verb == "AGREE") {
    auto moves = count == 2 ? ParseMoves(words[1]) : std::nullopt;
    if (!moves) return std::nullopt;
    m.Kind = TMessageKind::Agree, m.Moves = std::move(*moves);
  } else if (verb == "MOVE") {
    // A limit of five lets a surplus word show up as a fifth and be refused instead of hiding in
    // the digest.
    words = Words(line, 5);
    if (words.size() != 4) return std::nullopt;
    auto number = Number(words[1], 1, 64);
    uint8_t cell = words[2].size() == 3 ? ParseCellName(words[2]) : NoCell;
    if (!number || cell == NoCell || words[3].size() != 8) return std::nullopt;
    for (char c : words[3])
      if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    m.Kind = TMessageKind::Move, m.Number = uint8_t(*number), m.Cell = cell, m.Digest = words[3];
  } else if (verb == "UNDO") {
    if (count == 2 && words[1] == "NO") {
      m.Kind = TMessageKind::UndoNo;
    } else {
      auto left = count == 3 ? Number(words[2], 0, 63) : std::nullopt;
      if (!left || (words[1] != "ASK" && words[1] != "YES")) return std::nullopt;
      m.Kind = words[1] == "ASK" ? TMessageKind::UndoAsk : TMessageKind::UndoYes, m.Number = uint8_t(*left);
    }
  } else if (verb == "RESIGN" && count == 1) {
    m.Kind = TMessageKind::Resign;
  } else if (verb == "END") {
    if (count == 2 && words[1] == "DRAW") {
      m.End = TEndKind::Draw;
    } else {
      auto mark = count == 3 ? Number(words[2], 1, 2) : std::nullopt;
      if (!mark || (words[1] != "WIN" && words[1] != "RESIGN")) return std::nullopt;
      m.End = words[1] == "WIN" ? TEndKind::Win : TEndKind::Resign, m.Mark = uint8_t(*mark);
    }
    m.Kind = TMessageKind::End;
  } else if (verb == "CHAT") {
    if (line.size() < 6) return std::nullopt;
    // Taken from the line itself, past "CHAT" and one blank, so that blanks inside the message
    // survive as typed.
    std::string_view text = line.substr(5);
    if (text.size() > MaxChatBytes) return std::nullopt;
    m.Kind = TMessageKind::Chat, m.Text = text;
  } else if (verb == "PING" && count == 1) {
    m.Kind = TMessageKind::Ping;
  } else {
    return std::nullopt;
  }
  return m;
}

std::string FormatLine(const TMessage& m) {
  std::string line;
  switch (m.Kind) {
  case TMessageKind::Hello:
    line = "HELLO " + std::to_string(m.Version) + " " + m.Code + " " + m.Text;
    break;
  case TMessageKind::Welcome: line = "WELCOME " + std::to_string(m.Version) + " " + m.Text; break;
  case TMessageKind::Refused: line = "REFUSED " + m.Text; break;
  // Mark is a uint8_t, which to_string promotes to int, so it is written as a digit and not as a
  // character.
  case TMessageKind::Start: line = "START " + std::to_string(m.Mark) + " " + FormatMoves(m.Moves); break;
  case TMessageKind::Agree: line = "AGREE " + FormatMoves(m.Moves); break;
  case TMessageKind::Move:
    line = "MOVE " + std::to_string(m.Number) + " " + CellName(m.Cell) + " " + m.Digest;
    break;
  case TMessageKind::UndoAsk: line = "UNDO ASK " + std::to_string(m.Number); break;
  case TMessageKind::UndoYes: line = "UNDO YES " + std::to_string(m.Number); break;
  case TMessageKind::UndoNo: line = "UNDO NO"; break;
  case TMessageKind::Resign: line = "RESIGN"; break;
  case TMessageKind::End:
    line = m.End == TEndKind::Draw ? std::string("END DRAW")
                                   : std::string(m.End == TEndKind::Win ? "END WIN " : "END RESIGN ") +
                                         std::to_string(m.Mark);
    break;
  case TMessageKind::Chat: line = "CHAT " + m.Text; break;
  case TMessageKind::Ping: line = "PING"; break;
  case TMessageKind::Error: line = "ERROR " + m.Text; break;
  case TMessageKind::Bye: line = m.Text.empty() ? std::string("BYE") : "BYE " + m.Text; break;
  }
  return line + "\n";
}

std::string FormatAnnouncement(const TAnnouncement& a) {
  return "ZORVEL-GAME " + std::to_string(a.Version) + " " + std::to_string(a.Port) + " " + a.Name;
}

std::optional<TAnnouncement> ParseAnnouncement(std::string_view datagram) {
  if (datagram.size() > MaxAnnouncementBytes || !PlainText(datagram)) return std::nullopt;
  auto words = Words(datagram, 4);
  if (words.size() != 4 || words[0] != "ZORVEL-GAME") return std::nullopt;
  auto version = Number(words[1], 0, 999);
  uint32_t port = 0;
  // Number stops at three characters, so the port is read here. An unsigned target makes
  // from_chars refuse a minus sign, and a value too large for it sets error.
  auto [end, error] = std::from_chars(words[2].data(), words[2].data() + words[2].size(), port);
  if (!version || error != std::errc() || end != words[2].data() + words[2].size() || words[2].size() > 5 ||
      port == 0 || port > 65535 || !ValidName(words[3]))
    return std::nullopt;
  return TAnnouncement{*version, uint16_t(port), std::string(words[3])};
}

TLineReader::TFault TLineReader::Feed(std::string_view bytes, std::vector<std::string>& lines) {
  while (!bytes.empty()) {
    size_t end = bytes.find('\n');
    size_t take = end == std::string_view::npos ? bytes.size() : end;
    // Tested before appending, with one byte counted for the newline, so a peer that sends no
    // newline cannot make FPending grow without bound. Lines completed earlier in the same call
    // stay in lines even when a fault is returned.
    if (FPending.size() + take + 1 > MaxLineBytes) return TFault::TooLong;
    FPending.append(bytes.substr(0, take));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
    if (!FPending.empty() && FPending.back() == '\r') FPending.pop_back();
    // Checked only on a whole line, because a chunk may end in the middle of a character.
    if (!ValidUtf8(FPending)) return TFault::NotUtf8;
    lines.push_back(std::move(FPending));
    // A moved-from string has unspecified contents, so it is emptied before the next line starts.
    FPending.clear();
  }
  return TFault::None;
}

bool TRateLimit::Take(int64_t nowMs) {
  // A token bucket: time since the last call adds tokens, up to FBurst. At 2 a second, 250 ms add
  // 0.5, so an empty bucket needs 500 ms for one more call. A negative FLastMs or a clock that
  // went back adds nothing.
  if (FLastMs >= 0 && nowMs > FLastMs) FTokens = std::min(FBurst, FTokens + double(nowMs - FLastMs) * FPerSecond / 1000);
  FLastMs = nowMs;
  // A refused call costs nothing and keeps the fraction gathered so far.
  if (FTokens < 1) return false;
  FTokens -= 1;
  return true;
}

}  // namespace net
