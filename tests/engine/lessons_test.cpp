#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "engine/chain.h"
#include "engine/lessons.h"
#include "model/notation.h"

using namespace engine;

namespace {

std::vector<uint8_t> CellsOf(const std::string& Names) {
  std::vector<uint8_t> cells;
  std::istringstream in(Names);
  for (std::string name; in >> name;) cells.push_back(ParseCellName(name));
  return cells;
}

struct TLessonCase {
  const char* Id;
  const char* Path;     // the player's moves to done
  const char* Replies;  // the opponent's forced blocks on the way
  const char* Wrong;    // a wrong move at the start
  const char* Why;      // words of its explanation
};

const TLessonCase Cases[] = {
    {"layer-line", "2c2", "", "1d1", "не заканчивает линию"},
    {"vertical-line", "3b3", "", "1d1", "это линия в слое, а нужна вертикаль"},
    {"crossing-line", "4d1", "", "4d3", "это вертикаль, а нужна диагональ через слои"},
    {"space-diagonal", "3b3", "", "3d4", "это линия в слое, а нужна диагональ куба"},
    {"seven-lines", "4d4", "", "1b1", "только четыре линии"},
    {"block", "3c2", "", "4d4", "соперник соберёт линию ходом в 3c2"},
    {"double-threat", "1c1 1c4", "1d1", "1d1", "делает одну тройку"},
    {"chain", "3b3 1d1 1b3 4b3", "3d1 2c2 1c2", "4d4", "не делает тройки"},
};

}  // namespace

// Every lesson: its path is taken step by step with the forced blocks, a
// wrong move is refused with why and leaves the position, and clicks on a
// taken cell or off the board do nothing.
TEST(Lessons, EachChecksTheRightMoveAWrongOneAndAnIllegalClick) {
  std::set<std::string> covered;
  for (const TLessonCase& c : Cases) {
    SCOPED_TRACE(c.Id);
    const TLesson* lesson = FindLesson(c.Id);
    ASSERT_NE(lesson, nullptr);
    covered.insert(c.Id);
    TLessonRun run(*lesson);

    const TLessonAnswer wrong = run.Play(CellsOf(c.Wrong)[0]);
    EXPECT_EQ(wrong.Verdict, TLessonVerdict::Wrong);
    EXPECT_NE(wrong.Text.find(c.Why), std::string::npos) << wrong.Text;
    EXPECT_EQ(run.XCells(), lesson->X);
    EXPECT_EQ(run.OCells(), lesson->O);

    const uint8_t taken = LowestCell(lesson->O);
    for (const uint8_t cell : {taken, NoCell, uint8_t(200)}) {
      const TLessonAnswer illegal = run.Play(cell);
      EXPECT_EQ(illegal.Verdict, TLessonVerdict::Illegal);
      EXPECT_FALSE(illegal.Text.empty());
    }
    EXPECT_EQ(run.XCells() | run.OCells(), lesson->X | lesson->O);

    const std::vector<uint8_t> path = CellsOf(c.Path), replies = CellsOf(c.Replies);
    ASSERT_EQ(replies.size() + 1, path.size());
    for (size_t i = 0; i < path.size(); ++i) {
      const TLessonAnswer answer = run.Play(path[i]);
      SCOPED_TRACE(answer.Text);
      const bool last = i + 1 == path.size();
      ASSERT_EQ(answer.Verdict, last ? TLessonVerdict::Done : TLessonVerdict::Step) << CellName(path[i]);
      EXPECT_NE(answer.Cells, 0u);
      if (!last) {
        EXPECT_EQ(CellName(answer.Reply), CellName(replies[i]));
        EXPECT_EQ(run.LastReply(), replies[i]);
      }
    }
    EXPECT_TRUE(run.Finished());
    EXPECT_EQ(run.Play(LowestCell(~(run.XCells() | run.OCells()))).Verdict, TLessonVerdict::Illegal);
    run.Restart();
    EXPECT_FALSE(run.Finished());
    EXPECT_EQ(run.XCells(), lesson->X);
    EXPECT_EQ(run.LastReply(), NoCell);
  }
  EXPECT_EQ(covered.size(), Lessons().size());
}

// Each lesson's position could come from a game, and what its check takes
// as right agrees with the engine: every cell it accepts, and only those.
TEST(Lessons, PositionsAreLegalAndTheChecksAgreeWithTheEngine) {
  std::set<std::string> ids;
  for (const TLesson& lesson : Lessons()) {
    SCOPED_TRACE(lesson.Id);
    EXPECT_TRUE(ids.insert(lesson.Id).second);
    EXPECT_FALSE(lesson.Title.empty());
    EXPECT_FALSE(lesson.Task.empty());
    EXPECT_EQ(lesson.X & lesson.O, 0u);
    const int x = CountCells(lesson.X), o = CountCells(lesson.O);
    EXPECT_TRUE(x == o || x == o + 1);
    for (const uint64_t line : LineMasks()) {
      EXPECT_NE(lesson.X & line, line);
      EXPECT_NE(lesson.O & line, line);
    }
    TLessonRun run(lesson);
    const uint64_t own = run.Own(), other = run.Other(), empty = ~(own | other);
    // The opponent threatens nothing but the three to block.
    EXPECT_EQ(CountCells(CompletingCells(other, own)), lesson.Kind == TLessonTask::Block ? 1 : 0);

    uint64_t accepted = 0;
    for (uint8_t cell = 0; cell < 64; ++cell) {
      if (!(empty >> cell & 1)) continue;
      TLessonRun probe(lesson);
      const TLessonAnswer answer = probe.Play(cell);
      EXPECT_NE(answer.Verdict, TLessonVerdict::Illegal) << CellName(cell);
      EXPECT_FALSE(answer.Text.empty());
      if (answer.Verdict != TLessonVerdict::Wrong) accepted |= CellBit(cell);
    }
    EXPECT_NE(accepted, 0u);
    switch (lesson.Kind) {
      case TLessonTask::SevenLines:
        for (uint8_t cell = 0; cell < 64; ++cell)
          if (empty >> cell & 1) {
            EXPECT_EQ(accepted >> cell & 1, LinesThrough(cell).Count == 7u) << CellName(cell);
          }
        break;
      case TLessonTask::Block: EXPECT_EQ(accepted, CompletingCells(other, own)); break;
      case TLessonTask::DoubleThreat:
      case TLessonTask::Chain: {
        EXPECT_EQ(CompletingCells(own, other), 0u);
        // A chain is a chain: no double threat at once, more than one three.
        const TWinSearch win = FindWin(own, other, 20000);
        ASSERT_TRUE(win.Found);
        EXPECT_EQ(win.Proof.Threes() >= 2, lesson.Kind == TLessonTask::Chain);
        EXPECT_TRUE(accepted >> win.Proof.First() & 1);
        // Every first move accepted keeps a win the engine proves.
        for (uint8_t cell = 0; cell < 64; ++cell)
          if (accepted >> cell & 1) {
            TLessonRun step(lesson);
            const TLessonAnswer answer = step.Play(cell);
            EXPECT_TRUE(FindWin(step.Own(), step.Other(), 20000).Found) << CellName(cell);
            if (lesson.Kind == TLessonTask::DoubleThreat) {
              EXPECT_GE(CountCells(answer.Cells), 2) << CellName(cell);
            }
          }
        // Following the engine's win to the end is taken at every step.
        TLessonRun follow(lesson);
        for (int step = 0; step < 10 && !follow.Finished(); ++step) {
          const TWinSearch next = FindWin(follow.Own(), follow.Other(), 20000);
          ASSERT_TRUE(next.Found);
          const TLessonAnswer answer = follow.Play(next.Proof.First());
          ASSERT_NE(answer.Verdict, TLessonVerdict::Wrong) << answer.Text;
        }
        EXPECT_TRUE(follow.Finished());
        break;
      }
      default: {
        // A line lesson: the cells the engine says complete a line, of the
        // lesson's kind; and the position offers the other kinds to tell apart.
        const TLineKind wanted = KindOfLine(TLessonRun(lesson).Play(LowestCell(accepted)).Cells);
        uint64_t ofKind = 0;
        for (uint8_t cell = 0; cell < 64; ++cell)
          if (CompletingCells(own, other) >> cell & 1)
            for (uint8_t k = 0; k < LinesThrough(cell).Count; ++k) {
              const uint64_t line = Lines()[LinesThrough(cell).Line[k]].Mask;
              if (((own | CellBit(cell)) & line) == line && KindOfLine(line) == wanted) ofKind |= CellBit(cell);
            }
        EXPECT_EQ(accepted, ofKind);
        break;
      }
    }
  }
}

// The four kinds of line as the lessons name them: 40 in the layers, 16
// upright, 16 diagonals of upright planes, 4 diagonals of the cube.
TEST(Lessons, LineKindsCountTheBoard) {
  int count[4] = {};
  for (const uint64_t line : LineMasks()) ++count[int(KindOfLine(line))];
  EXPECT_EQ(count[int(TLineKind::InLayer)], 40);
  EXPECT_EQ(count[int(TLineKind::Vertical)], 16);
  EXPECT_EQ(count[int(TLineKind::Crossing)], 16);
  EXPECT_EQ(count[int(TLineKind::SpaceDiagonal)], 4);
  EXPECT_EQ(FindLesson("no such lesson"), nullptr);
}
