#include "engine.h"

#include <optional>
#include <stdexcept>

#include "model/tactics.h"

TLabEngine::TLabEngine() : FGame(FWindow) {
  // A point inside each cell: the probe pixel the view fills from, checked
  // against the view's own hit test; a scan of the image if that ever fails.
  for (uint8_t c = 0; c < 64; ++c) {
    const TCellOrigin o = CellOrigin(c, FGame.Board.Scale);
    FPoint[c] = {o.X0 + 3, o.Y0 - 1};
    if (FGame.Board.CellAtPoint(FPoint[c][0], FPoint[c][1]) == c) continue;
    bool found = false;
    for (int y = 0; y < BoardImageHeight && !found; ++y)
      for (int x = 0; x < BoardImageWidth && !found; ++x)
        if (FGame.Board.CellAtPoint(x, y) == c) {
          FPoint[c] = {x, y};
          found = true;
        }
    if (!found) throw std::logic_error("the board view shows no point of cell " + std::to_string(c));
  }
}

void TLabEngine::NewGame(bool computerOpens) {
  FGame.StartMode = computerOpens ? 1 : 0;
  if (computerOpens) {
    TTurnTimer timer(FTimes);
    FGame.NewGame();
  } else {
    FGame.NewGame();
  }
}

bool TLabEngine::Click(uint8_t cell) {
  if (cell >= 64 || Board().CellAt(cell) != 0 || Board().GameOver) return false;
  const uint8_t before = FGame.MoveNo;
  const bool reply = !Board().MoveCompletesLine(cell, Board().SideToMove()) && before + 1 < 64;
  std::optional<TTurnTimer> timer;  // the click's own work is small beside the turn
  if (reply) timer.emplace(FTimes);
  FGame.ClickAgainstComputer(FPoint[cell][0], FPoint[cell][1]);
  return FGame.MoveNo > before;
}

bool TLabEngine::EnterMove(uint8_t cell, bool learnAtWin) {
  TGame& g = FGame;
  if (Over() || cell >= 64 || Board().CellAt(cell) != 0) return false;
  if (!g.OpenEntry(g.PositionAfterLast())) return false;
  g.History[g.MoveNo].Move = cell;
  g.Board.PlayCell(cell, FWindow.Canvas());
  if (Board().OnCompletedLine(cell)) {
    g.Board.Position.GameOver = 1;
    if (learnAtWin) g.LearnFromGame();
  } else {
    g.ClassifyMove(g.MoveNo);
  }
  return true;
}

bool TLabEngine::TakeBack() {
  TGame& g = FGame;
  if (g.MoveNo == 0) return false;
  g.Board.Position.GameOver = 0;
  g.Board.Position.Assign(g.History[g.MoveNo].Before);
  --g.MoveNo;
  g.Board.DrawBoard(FWindow.Canvas());
  return true;
}

void TLabEngine::SetUpMoves(const std::vector<uint8_t>& moves) {
  TGame& g = FGame;
  g.MoveNo = 0;
  g.ComputerLost = 0;
  TPosition p;
  for (uint8_t m : moves) {
    if (!g.OpenEntry(p)) throw std::logic_error("more than 64 moves");
    g.History[g.MoveNo].Move = m;
    if (!p.Play(m)) throw std::logic_error("move " + std::to_string(m) + " cannot be played");
  }
  g.Board.Position = p;
  g.Board.Position.GameOver = 0;
  if (!moves.empty() && p.OnCompletedLine(moves.back())) g.Board.Position.GameOver = 1;
  g.Board.DrawBoard(FWindow.Canvas());
}

void TLabEngine::SetUpPosition(const TPosition& position) {
  std::vector<uint8_t> xs, os, moves;
  for (uint8_t c = 0; c < 64; ++c) {
    if (position.CellAt(c) == 1) xs.push_back(c);
    if (position.CellAt(c) == 2) os.push_back(c);
  }
  for (std::size_t i = 0; i < xs.size() || i < os.size(); ++i) {
    if (i < xs.size()) moves.push_back(xs[i]);
    if (i < os.size()) moves.push_back(os[i]);
  }
  SetUpMoves(moves);
}

uint8_t TLabEngine::ComputerMove() {
  TGame& g = FGame;
  if (Over()) return NoCell;
  const uint8_t before = g.MoveNo;
  g.ComputerFirst = Board().SideToMove() == 1 ? 1 : 0;
  {
    TTurnTimer timer(FTimes);
    g.ComputerTurn();
  }
  if (g.MoveNo == before) return NoCell;
  const uint8_t cell = g.History[g.MoveNo].Move;
  if (cell >= 64 || Board().CellAt(cell) == 0) {  // the turn placed no mark
    g.MoveNo = before;
    return NoCell;
  }
  return cell;
}

uint8_t TLabEngine::TrialMove(uint8_t& hopeless, TStage* stage) {
  TGame& g = FGame;
  if (Over()) return NoCell;
  const TGameRecord record = g;
  const TPosition board = g.Board.Position;
  const uint8_t gameLost = g.ComputerLost;
  const std::string label1 = g.DiagnosticNote, detail = g.DiagnosticDetail;
  const auto losingCells = LosingCells;
  const uint8_t losingCount = LosingCount;

  g.ComputerFirst = board.SideToMove() == 1 ? 1 : 0;
  g.ComputerLost = hopeless;
  {
    TTurnTimer timer(FTimes);
    g.ComputerTurn();
  }
  uint8_t cell = g.MoveNo > record.MoveNo ? g.History[g.MoveNo].Move : NoCell;
  if (cell < 64 && g.Board.Position.CellAt(cell) == 0) cell = NoCell;
  if (stage) *stage = g.LastStage();
  hopeless = g.ComputerLost;

  static_cast<TGameRecord&>(g) = record;
  g.Board.Position = board;
  g.ComputerLost = gameLost;
  g.DiagnosticNote = label1;
  g.DiagnosticDetail = detail;
  LosingCells = losingCells;
  LosingCount = losingCount;
  // The trial's mark may stay drawn on the headless canvas: the game reads
  // no pixel back to decide anything.
  return cell;
}
