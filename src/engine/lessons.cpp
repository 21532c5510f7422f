/*
 * Holds the fixed list of lessons and judges the moves a learner plays in one. A TLessonRun copies
 * the lesson's two planes and Play checks each move by the lesson's task: CheckLine for completing
 * a line of a given kind, CheckAttack for threes and double threats, and short tests of its own
 * for the rest. Only a Step or Done verdict changes the position, a Step with the opponent's reply
 * as well, so a wrong move can simply be tried again. No solution is stored: every move is judged
 * from the position alone.
 */
#include "engine/lessons.h"

#include <algorithm>
#include <sstream>

#include "engine/chain.h"
#include "model/phrase.h"
#include "model/notation.h"

namespace engine {

namespace {

// The work of one search that tells whether a three keeps the win, as the
// puzzles bound theirs.
constexpr uint64_t LessonNodes = 20000;

// Names are split at white space, and a repeated one adds nothing. "1a1 2b2" gives bits 0 and 21:
// layer 2 adds 16, column b 1 and row 2 adds 4.
uint64_t CellsOf(std::string_view Names) {
  uint64_t cells = 0;
  std::istringstream in{std::string(Names)};
  for (std::string name; in >> name;) cells |= CellBit(ParseCellName(name));
  return cells;
}

TLesson Make(const char* Id, const char* Title, const char* Task, const char* X, const char* O, TLessonTask Kind) {
  return TLesson{Id, Title, Task, CellsOf(X), CellsOf(O), Kind};
}

TPhraseWord Names(uint64_t Cells) { return {CellNames(Cells, ", ")}; }
TPhraseWord Name(uint8_t Cell) { return {CellName(Cell)}; }

// Gives the untranslated source text. KindWord wraps it with the flag that has it translated when
// the phrase is put together.
const char* KindName(TLineKind Kind) {
  switch (Kind) {
    case TLineKind::InLayer: return ZV_TRANSLATE_NOOP("Lessons", "линия в слое");
    case TLineKind::Vertical: return ZV_TRANSLATE_NOOP("Lessons", "вертикаль");
    case TLineKind::Crossing: return ZV_TRANSLATE_NOOP("Lessons", "диагональ через слои");
    case TLineKind::SpaceDiagonal: return ZV_TRANSLATE_NOOP("Lessons", "диагональ куба");
  }
  return "";
}

// The default stands for LayerLine, the one other task that Play sends to CheckLine.
TLineKind WantedKind(TLessonTask Task) {
  switch (Task) {
    case TLessonTask::VerticalLine: return TLineKind::Vertical;
    case TLessonTask::CrossingLine: return TLineKind::Crossing;
    case TLessonTask::SpaceDiagonal: return TLineKind::SpaceDiagonal;
    default: return TLineKind::InLayer;
  }
}

// The line through Cell that Own fills with it, of Kind when one is; 0 for none.
uint64_t FilledLine(uint64_t Own, uint8_t Cell, const TLineKind* Kind) {
  const TCellLines& through = LinesThrough(Cell);
  uint64_t any = 0;
  for (uint8_t k = 0; k < through.Count; ++k) {
    const uint64_t line = Lines()[through.Line[k]].Mask;
    if (((Own | CellBit(Cell)) & line) != line) continue;
    // Without a Kind the first filled line is enough. With one, filled lines of other kinds are
    // passed over, so a cell that ends a row and a vertical at once still counts for the vertical.
    if (!Kind || KindOfLine(line) == *Kind) return line;
    if (!any) any = line;
  }
  return Kind ? 0 : any;
}

// A format of context "Lessons" with its words: cell names, or a kind of line (translated too).
TPhrase Say(const char* Format, std::vector<TPhraseWord> Words = {}) { return {"Lessons", Format, std::move(Words)}; }
TPhraseWord KindWord(TLineKind Kind) { return {KindName(Kind), true}; }

// The text is made before Words is moved into the answer, since a moved-from phrase may have lost
// its words. Note that the answer's fields take Reply before Cells, the reverse of the parameters.
TLessonAnswer Answer(TLessonVerdict Verdict, TPhrase Words, uint64_t Cells = 0, uint8_t Reply = NoCell) {
  std::string text = Words.Text();
  return TLessonAnswer{Verdict, std::move(text), Reply, Cells, std::move(Words)};
}

}  // namespace

const std::vector<TLesson>& Lessons() {
  static const std::vector<TLesson> lessons = {
      Make("layer-line", ZV_TRANSLATE_NOOP("Lessons", "Линия в слое"),
           ZV_TRANSLATE_NOOP("Lessons",
                             "Четыре клетки подряд в одном слое — по ряду, по столбцу или по диагонали слоя — это "
                             "линия: сделайте ход, который её соберёт."),
           "2a2 2b2 2d2 1d4", "3b3 4a1 1c1 2a4", TLessonTask::LayerLine),
      Make("vertical-line", ZV_TRANSLATE_NOOP("Lessons", "Вертикаль"),
           ZV_TRANSLATE_NOOP("Lessons",
                             "Линия может идти прямо вверх, через все четыре слоя по одной и той же клетке: соберите "
                             "такую вертикаль."),
           "1b3 2b3 4b3 1a1 1b1 1c1", "2c2 3a4 4d1 2d4 3c1 4a3", TLessonTask::VerticalLine),
      Make("crossing-line", ZV_TRANSLATE_NOOP("Lessons", "Диагональ через слои"),
           ZV_TRANSLATE_NOOP("Lessons",
                             "Линия может подниматься наискосок, на слой выше с каждой клеткой: соберите такую "
                             "диагональ через слои."),
           "1a1 2b1 3c1 1d3 2d3 3d3", "1b4 2a3 3a4 4b2 2c4 4c3", TLessonTask::CrossingLine),
      Make("space-diagonal", ZV_TRANSLATE_NOOP("Lessons", "Диагонали куба"),
           ZV_TRANSLATE_NOOP("Lessons",
                             "Четыре диагонали куба идут из угла в угол через все слои и центр: соберите одну из "
                             "них."),
           "1d1 2c2 4a4 3a1 3b2 3c3", "1a2 2a4 4c1 1b4 2d3 4d2", TLessonTask::SpaceDiagonal),
      Make("seven-lines", ZV_TRANSLATE_NOOP("Lessons", "Семь линий"),
           ZV_TRANSLATE_NOOP("Lessons",
                             "Через угол куба и через каждую из восьми внутренних клеток проходят семь линий, через "
                             "остальные клетки — четыре: займите клетку на семи линиях."),
           "1a1", "2b2", TLessonTask::SevenLines),
      Make("block", ZV_TRANSLATE_NOOP("Lessons", "Тройка и защита"),
           ZV_TRANSLATE_NOOP("Lessons",
                             "У соперника три знака на одной линии и четвёртая клетка свободна — это тройка: "
                             "закройте её, пока он не собрал линию."),
           "1a1 3d3 4b4", "1a4 2b3 4d1", TLessonTask::Block),
      Make("double-threat", ZV_TRANSLATE_NOOP("Lessons", "Двойная угроза"),
           ZV_TRANSLATE_NOOP("Lessons",
                             "Одну тройку соперник закроет, две сразу — нет: сделайте одним ходом две тройки, а "
                             "потом соберите линию."),
           "1a1 1b1 1c2 1c3", "3a3 4b4 2d2 3d1", TLessonTask::DoubleThreat),
      Make("chain", ZV_TRANSLATE_NOOP("Lessons", "Цепочка троек"),
           ZV_TRANSLATE_NOOP("Lessons",
                             "Каждую тройку соперник обязан закрыть: ставьте тройки одну за другой, пока не "
                             "получится двойная угроза, и соберите линию."),
           "1a4 2b3 3c2 4a4 3a4", "4c2 4c3 4d1 1b1 2a4", TLessonTask::Chain),
  };
  return lessons;
}

// Compares the ids in order and gives nullptr for an unknown one. The pointer leads into the
// static list, so the caller does not own it.
const TLesson* FindLesson(std::string_view Id) {
  const auto& all = Lessons();
  const auto found = std::find_if(all.begin(), all.end(), [&](const TLesson& l) { return l.Id == Id; });
  return found == all.end() ? nullptr : &*found;
}

// Keeps the lesson's address, not a copy: the lesson must outlive the run, as those from Lessons()
// do.
TLessonRun::TLessonRun(const TLesson& Lesson) : FLesson(&Lesson) { Restart(); }

void TLessonRun::Restart() {
  FX = FLesson->X;
  FO = FLesson->O;
  FDone = false;
  FLastReply = NoCell;
}

// Own means the learner's side, which is X when Mark() is 1. For a learner playing O, Own false
// gives false == false, so the opponent's mark goes to FX.
void TLessonRun::Put(uint8_t Cell, bool Own) {
  const bool x = (FLesson->Mark() == 1) == Own;
  (x ? FX : FO) |= CellBit(Cell);
}

// The refusals come first and leave the run as it was. The cell's range is tested before CellBit,
// which would otherwise shift by 64 or more.
TLessonAnswer TLessonRun::Play(uint8_t Cell) {
  if (FDone) return Answer(TLessonVerdict::Illegal, Say(ZV_TRANSLATE_NOOP("Lessons", "Урок уже пройден.")));
  if (Cell > 63) return Answer(TLessonVerdict::Illegal, Say(ZV_TRANSLATE_NOOP("Lessons", "Здесь нет клетки.")));
  if ((FX | FO) & CellBit(Cell))
    return Answer(TLessonVerdict::Illegal, Say(ZV_TRANSLATE_NOOP("Lessons", "Клетка %1 уже занята."), {Name(Cell)}));
  TLessonAnswer answer;
  switch (FLesson->Kind) {
    case TLessonTask::SevenLines: {
      const TCellLines& through = LinesThrough(Cell);
      // A cell lies on seven lines or on four: 16 cells by 7 and 48 by 4 make 304, the four cells
      // of each of the 76 lines. Line[6] is shown as the cube's diagonal, so this rests on
      // LinesThrough listing that one last.
      if (through.Count == 7)
        answer = Answer(TLessonVerdict::Done,
                        Say(ZV_TRANSLATE_NOOP("Lessons",
                                              "Верно: через %1 проходят семь линий, и одна из них — диагональ куба %2."),
                            {Name(Cell), Names(Lines()[through.Line[6]].Mask)}),
                        Lines()[through.Line[6]].Mask);
      else
        answer = Answer(TLessonVerdict::Wrong,
                        Say(ZV_TRANSLATE_NOOP("Lessons", "Через %1 проходят только четыре линии. Семь линий — у "
                                                         "восьми углов куба и восьми клеток в его середине."),
                            {Name(Cell)}));
      break;
    }
    case TLessonTask::Block: {
      // Asks where the opponent could complete a line once the learner's mark stands. With its
      // marks on 1a4 2b3 4d1, a move to 3c2 leaves no such cell, and any other move leaves 3c2.
      // The lesson's position must therefore start with a three, or every move would pass.
      const uint64_t theirs = CompletingCells(Other(), Own() | CellBit(Cell));
      if (!theirs) {
        // The cell is tried as if the opponent had taken it, which finds the line that the block
        // has just stopped.
        const uint64_t stopped = FilledLine(Other(), Cell, nullptr);
        answer = Answer(TLessonVerdict::Done,
                        Say(ZV_TRANSLATE_NOOP("Lessons",
                                              "Верно: тройка закрыта, линия %1 соперника больше не соберётся."),
                            {Names(stopped)}),
                        stopped);
      } else {
        answer = Answer(TLessonVerdict::Wrong,
                        Say(ZV_TRANSLATE_NOOP("Lessons",
                                              "Клетка %1 тройку не закрывает: соперник соберёт линию ходом в %2."),
                            {Name(Cell), Names(theirs)}));
      }
      break;
    }
    case TLessonTask::DoubleThreat:
    case TLessonTask::Chain: answer = CheckAttack(Cell); break;
    default: answer = CheckLine(Cell); break;
  }
  // The learner's mark goes down before the reply, which was chosen for the position with that
  // mark in it. Wrong and Illegal put nothing.
  if (answer.Verdict == TLessonVerdict::Step || answer.Verdict == TLessonVerdict::Done) Put(Cell, true);
  if (answer.Verdict == TLessonVerdict::Step) {
    Put(answer.Reply, false);
    // Stays after a wrong or final move, until the next reply or a Restart.
    FLastReply = answer.Reply;
  }
  FDone = answer.Verdict == TLessonVerdict::Done;
  return answer;
}

// The wanted kind is looked for first, and only then any filled line, so that a line of another
// kind gets its own explanation rather than being called no line at all.
TLessonAnswer TLessonRun::CheckLine(uint8_t Cell) const {
  const TLineKind wanted = WantedKind(FLesson->Kind);
  if (const uint64_t line = FilledLine(Own(), Cell, &wanted))
    return Answer(TLessonVerdict::Done,
                  Say(ZV_TRANSLATE_NOOP("Lessons", "Верно: %1 %2 собрана."), {KindWord(wanted), Names(line)}), line);
  if (const uint64_t line = FilledLine(Own(), Cell, nullptr))
    return Answer(TLessonVerdict::Wrong,
                  Say(ZV_TRANSLATE_NOOP("Lessons", "Линия %1 собрана, но это %2, а нужна %3."),
                      {Names(line), KindWord(KindOfLine(line)), KindWord(wanted)}),
                  line);
  return Answer(TLessonVerdict::Wrong,
                Say(ZV_TRANSLATE_NOOP("Lessons", "Клетка %1 не заканчивает линию: ни на одной из %2 линий через неё нет "
                                                 "трёх ваших знаков без знаков соперника."),
                    {Name(Cell), {std::to_string(LinesThrough(Cell).Count)}}));
}

// The order of the checks matters: each one relies on what those before it have ruled out. A
// completed line comes first because it ends the game whatever the opponent threatens.
TLessonAnswer TLessonRun::CheckAttack(uint8_t Cell) const {
  const uint64_t own = Own(), other = Other(), played = own | CellBit(Cell);
  if (const uint64_t line = CompletedLines(own, Cell))
    return Answer(TLessonVerdict::Done, Say(ZV_TRANSLATE_NOOP("Lessons", "Линия %1 собрана — победа!"), {Names(line)}),
                  line);
  // Past this point the learner had no line waiting before the move, so every cell in threats
  // below comes from a three that this move made.
  if (const uint64_t mine = CompletingCells(own, other))
    return Answer(TLessonVerdict::Wrong,
                  Say(ZV_TRANSLATE_NOOP("Lessons", "Ход в %1 линию не собирает, а собрать её можно ходом в %2."),
                      {Name(Cell), Names(mine)}));
  // Tested with the new mark in place, so a move that blocks the opponent's three passes. It also
  // ensures that the reply chosen below cannot complete a line.
  if (const uint64_t theirs = CompletingCells(other, played))
    return Answer(TLessonVerdict::Wrong,
                  Say(ZV_TRANSLATE_NOOP("Lessons",
                                        "После хода в %1 соперник соберёт линию ходом в %2: сначала закройте его тройку."),
                      {Name(Cell), Names(theirs)}));
  const uint64_t threats = CompletingCells(played, other);
  if (!threats)
    return Answer(TLessonVerdict::Wrong,
                  Say(ZV_TRANSLATE_NOOP("Lessons",
                                        "Ход в %1 не делает тройки: соперник не обязан отвечать и сам перейдёт в атаку."),
                      {Name(Cell)}));
  // The reply takes the lowest cell and leaves another. In double-threat, 1c1 threatens 1d1 (cell
  // 3) and 1c4 (cell 14): the opponent closes 1d1, and the learner's 1c4 then completes the line
  // in the next Play.
  if (SeveralCells(threats)) {
    const uint8_t block = LowestCell(threats);
    return Answer(TLessonVerdict::Step,
                  Say(ZV_TRANSLATE_NOOP("Lessons", "Двойная угроза: линию можно собрать в %1. Соперник закрыл %2, а "
                                                   "вторую клетку ему уже не закрыть: соберите линию."),
                      {Names(threats), Name(block)}),
                  threats, block);
  }
  const uint8_t block = LowestCell(threats);
  // Exactly one cell is threatened from here on. A single three is refused in this lesson even
  // where it would lead to a win.
  if (FLesson->Kind == TLessonTask::DoubleThreat)
    return Answer(TLessonVerdict::Wrong,
                  Say(ZV_TRANSLATE_NOOP("Lessons", "Ход в %1 делает одну тройку, и соперник закроет её ходом в %2. "
                                                   "Нужны две тройки одним ходом."),
                      {Name(Cell), Name(block)}),
                  threats);
  // threats is a single bit, so other | threats is the position after the forced block, with the
  // learner to move. Any three that keeps a win is accepted, not one set solution. A search that
  // runs out of LessonNodes finds nothing either, and the move is then refused as well.
  if (!FindWin(played, other | threats, LessonNodes).Found)
    return Answer(TLessonVerdict::Wrong,
                  Say(ZV_TRANSLATE_NOOP("Lessons", "Тройка есть, но соперник закроет её ходом в %1, и выигрыша "
                                                   "дальше нет: ищите другую тройку."),
                      {Name(block)}),
                  threats);
  // The block may give the opponent a three of its own. The learner is told to close it, and the
  // next call insists on that, since the check of the opponent's lines above refuses other cells.
  if (const uint64_t theirs = CompletingCells(other | threats, played))
    return Answer(TLessonVerdict::Step,
                  Say(ZV_TRANSLATE_NOOP("Lessons", "Тройка! Соперник обязан закрыть её ходом в %1. Его ход делает "
                                                   "тройку: закройте %2."),
                      {Name(block), Names(theirs)}),
                  threats, block);
  return Answer(TLessonVerdict::Step,
                Say(ZV_TRANSLATE_NOOP("Lessons", "Тройка! Соперник обязан закрыть её ходом в %1. Ваш ход."),
                    {Name(block)}),
                threats, block);
}

}  // namespace engine
