// The lessons: short tasks on a real board that teach the lines of the cube,
// the three and its block, the double threat and a forced chain of threes.
// Each lesson is a position, the player's side, one sentence of the task and
// a check of the player's move; the attacking lessons answer every three
// with the forced block until the player completes a line. The check accepts
// every right move, not one stored answer, and says in Russian why a move is
// wrong. Nothing here touches a game, the knowledge base or the archive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/lines.h"
#include "model/phrase.h"

namespace engine {

// What the player is asked to do.
enum class TLessonTask : uint8_t {
  LayerLine,      // complete a line that lies in one layer
  VerticalLine,   // complete a line straight up through the four layers
  CrossingLine,   // complete a diagonal of an upright plane, through the layers
  SpaceDiagonal,  // complete one of the four diagonals of the cube
  SevenLines,     // take a cell that lies on seven lines
  Block,          // stop the opponent's three
  DoubleThreat,   // make two threes at once, then complete a line
  Chain,          // threes the opponent must block, to a double threat and a line
};

struct TLesson {
  std::string Id;     // stable: the archive keeps the lessons done by it
  std::string Title;  // Title and Task: Russian, marked in context "Lessons"
  std::string Task;   // one sentence
  uint64_t X = 0;     // the first player's marks
  uint64_t O = 0;     // the second player's
  TLessonTask Kind = TLessonTask::LayerLine;

  // The player's mark: the side to move (1 after as many O as X, else 2).
  uint8_t Mark() const { return CountCells(X) > CountCells(O) ? 2 : 1; }
};

// The lessons in the order they are taught.
const std::vector<TLesson>& Lessons();
// The lesson of an id; nullptr for none.
const TLesson* FindLesson(std::string_view Id);


enum class TLessonVerdict : uint8_t {
  Illegal,  // no cell, or a taken one: nothing happens
  Wrong,    // the move is refused with why; the position stays
  Step,     // right; the opponent answered (Reply) and the lesson goes on
  Done,     // the task is done
};

struct TLessonAnswer {
  TLessonVerdict Verdict = TLessonVerdict::Illegal;
  std::string Text;      // Russian: why, what the opponent did, or that the task is done
  uint8_t Reply = NoCell;  // Step: the opponent's block
  uint64_t Cells = 0;    // the cells to show: the line completed or stopped, the threes made
  TPhrase Words;         // Text before its words are put in, for the window to translate
};

// One lesson played: the position now, the player's moves and the
// opponent's answers on it.
class TLessonRun {
public:
  explicit TLessonRun(const TLesson& Lesson);

  const TLesson& Lesson() const { return *FLesson; }
  uint64_t XCells() const { return FX; }
  uint64_t OCells() const { return FO; }
  uint64_t Own() const { return FLesson->Mark() == 1 ? FX : FO; }
  uint64_t Other() const { return FLesson->Mark() == 1 ? FO : FX; }
  bool Finished() const { return FDone; }
  // The opponent's last block, NoCell before the first and after a restart.
  uint8_t LastReply() const { return FLastReply; }

  // The player's move on Cell; a wrong or illegal move changes nothing.
  TLessonAnswer Play(uint8_t Cell);
  // Back to the lesson's position.
  void Restart();

private:
  const TLesson* FLesson;
  uint64_t FX = 0, FO = 0;
  bool FDone = false;
  uint8_t FLastReply = NoCell;

  void Put(uint8_t Cell, bool Own);
  TLessonAnswer CheckLine(uint8_t Cell) const;
  TLessonAnswer CheckAttack(uint8_t Cell) const;
};

}  // namespace engine
