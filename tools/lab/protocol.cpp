#include "protocol.h"

#include <vector>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// A cell number: plain decimal digits, 0..63.
bool ParseCell(std::string_view word, uint8_t& cell) {
  if (word.empty() || word.size() > 2) return false;
  unsigned value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + unsigned(c - '0');
  }
  if (value > 63) return false;
  cell = uint8_t(value);
  return true;
}

}  // namespace

bool ParseCommand(std::string_view line, TCommand& command, std::string& error) {
  const std::vector<std::string_view> words = Words(line);
  command = TCommand{};
  if (words.empty()) return true;
  const std::string_view verb = words[0];
  struct TVerb {
    std::string_view Name;
    TCommand::TKind Kind;
  };
  static constexpr TVerb Plain[] = {{"new", TCommand::New},     {"go", TCommand::Go},
                                    {"undo", TCommand::Undo},   {"board", TCommand::Board},
                                    {"result", TCommand::Result}, {"quit", TCommand::Quit}};
  if (verb == "move") {
    if (words.size() != 2 || !ParseCell(words[1], command.Cell)) {
      error = "move needs one cell number 0..63";
      return false;
    }
    command.Kind = TCommand::Move;
    return true;
  }
  for (const TVerb& v : Plain)
    if (verb == v.Name) {
      if (words.size() != 1) {
        error = std::string(verb) + " takes no arguments";
        return false;
      }
      command.Kind = v.Kind;
      return true;
    }
  std::string shown(verb.substr(0, 40));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  error = "unknown command '" + shown + "'";
  return false;
}

bool ParseMoveAnswer(std::string_view line, uint8_t& cell) {
  const std::vector<std::string_view> words = Words(line);
  return words.size() == 2 && words[0] == "move" && ParseCell(words[1], cell);
}
