// The game controller, the computer's move and the
// learning policy, without a window.
//
// TGame owns everything a game needs (board view, knowledge base, game
// record, flags and the diagnostic texts); its window only lends the board
// canvas, runs pending events once in the middle of a human move and drives
// the blink timer.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/master.h"
#include "game/record.h"
#include "learning/knowbase.h"
#include "model/tactics.h"
#include "view/canvas.h"
#include "view/boardview.h"

class IGameWindow {
public:
  virtual TCanvas& Canvas() = 0;
  virtual void ProcessPendingEvents() = 0;
  virtual void StartBlinkTimer() = 0;
  virtual void StopBlinkTimer() = 0;
  // The game has just ended: Winner is the mark (1 or 2) that completed a
  // line, or 0 for a full board without one. A game continued after a
  // take-back may end again.
  virtual void GameEnded(uint8_t Winner) { (void)Winner; }
  virtual ~IGameWindow() = default;
};

// A window without a screen, for tools and tests: its own canvas, no events.
class TNullWindow : public IGameWindow {
public:
  TNullWindow();
  TCanvas& Canvas() override { return FCanvas; }
  void ProcessPendingEvents() override {}
  void StartBlinkTimer() override { BlinkTimerOn = true; }
  void StopBlinkTimer() override { BlinkTimerOn = false; }
  bool BlinkTimerOn = false;

private:
  TCanvas FCanvas;
};

// The stage of the computer's cascade that chose its last move (stage 6,
// the losing cells, never chooses one). For tools and benchmarks only.
enum class TStage : uint8_t {
  None,  // no computer move yet, or the turn placed nothing
  Win = 1,
  Block = 2,
  DoubleThreat = 3,
  ForcedWin = 4,
  BlockDoubleThreat = 5,
  Recall = 7,
  PlaneDefence = 8,
  Random = 9,
  Master = 10,  // not the cascade: "Мастер" chose the move
};
const char* StageName(TStage stage);

// The computer's level: the cascade that learns ("Обучаемый") or "Мастер".
enum class TLevel : uint8_t { Learning = 0, Master = 1 };

// The dictionary of "Мастер", for the game and the lab alike: only a plain
// file of a dictionary's size is handed to the reader; file faults carry the
// file layer's texts ("File not found", ...).
engine::TLoadResult CheckDictionaryFile(const std::string& fileName);
engine::TLoadResult LoadMasterDictionary(engine::TMaster& master, const std::string& fileName);

// How "Мастер" is asked for a move, by the game and by the lab alike: by work
// when nodes is set (the same move on every machine), else by time; through
// the variation of the game in progress; consulting and tracing the memory of
// the session when one is given.
engine::TMasterMove MasterChoice(const engine::TMaster& master, const TPosition& position, std::chrono::milliseconds budget,
                                 uint64_t nodes, engine::TVariation variation = {},
                                 engine::TLossMemory* memory = nullptr);

// The click handler attached to the board by the last new game.
enum class THandler : uint8_t { AgainstComputer, TwoPlayers };

class TGame : public TGameRecord {
public:
  explicit TGame(IGameWindow& window);

  TBoardView Board;  // its Position is the game position
  TKnowBase KnowBase;
  // 1 once every empty cell was found losing for the computer: the moves it
  // makes from then on are not learnt.
  uint8_t ComputerLost = 0;
  uint8_t BlinkPhase = 0;
  uint16_t TakeBacks = 0;  // take-backs that removed moves in the current game
  TWinCells WinCells{};
  // What the last computer move rested on ("c-t" for a forced win, "rN" for
  // a random draw, "Error ..."; "truba" when the start-up check of the base
  // failed), and its detail (the count of losing cells, or where the check
  // stopped). Never shown in play; kept for tests and diagnosis.
  std::string DiagnosticNote, DiagnosticDetail;

  // "Мастер": usable (as the computer and for hints) only once its
  // dictionary has loaded in full.
  engine::TMaster Master;
  // What "Мастер" may spend on a move. The window waits for it, so the time
  // stays short; a node budget instead makes its play the same everywhere.
  std::chrono::milliseconds MasterBudget{200};
  uint64_t MasterNodes = 0;
  // The level the next game is played at; a game keeps the level it began
  // with, as it keeps who opened it.
  TLevel Level = TLevel::Learning;

  // Start-up: loads the knowledge base (file errors reach the caller as
  // TFileError) and checks it ("truba" in DiagnosticNote when the check fails).
  void LoadKnowBase(const std::string& fileName = "knowbase.dat");

  // Loads the strategy dictionary of "Мастер". A file that is missing, no
  // plain file or damaged anywhere leaves "Мастер" unusable; the result names
  // the file and the faulty line.
  engine::TLoadResult LoadDictionary(const std::string& fileName);
  bool MasterReady() const { return Master.Ready(); }
  // The level of the game in progress: "Мастер" only when it was asked for
  // and is usable when the game began.
  TLevel GameLevel() const { return FGameLevel; }
  // The cell "Мастер" chooses for the side to move, or NoCell (game over,
  // board full, "Мастер" unusable).
  uint8_t MasterMove() const;
  // The board map and seed "Мастер" plays the game in progress by.
  engine::TVariation MasterVariation() const { return FMasterVariation; }
  const engine::TLossMemory& MasterMemory() const { return FMasterMemory; }
  // Outlines MasterMove() on the board until the next move, take-back or new game.
  void ShowHint();

  void NewGame();
  // A mouse press on the board image: goes to the handler attached by the last NewGame.
  void MouseDown(int X, int Y);
  void ClickAgainstComputer(int X, int Y);
  void ClickTwoPlayers(int X, int Y);  // both sides on one board
  void TakeBack();
  void BlinkStep();

  // The cascade's move for the side the computer plays (or "Мастер"'s).
  void ComputerTurn();
  // Decides whether move n is learnt if its side wins (History[n].Learn, Node).
  void ClassifyMove(uint8_t n);
  // Stores the flagged moves of the winner in the knowledge base.
  void LearnFromGame();
  // The knowledge base's move for the position before the last entry, or NoCell.
  uint8_t RecallMove();

  THandler Handler() const { return FHandler; }
  // True while a human move is being made: game commands are then ignored.
  bool MoveInProgress() const { return FMoveInProgress; }
  TStage LastStage() const { return FLastStage; }
  // The cells the cascade's last turn found losing (stage 6), as it left them.
  const TLosingCells& LastLosingCells() const { return FLosingCells; }
  // True once a human has a move in the current game (take-backs included):
  // leaving such a game is worth recording.
  bool HumanHasMoved() const { return TakeBacks > 0 || MoveNo > (FHandler == THandler::AgainstComputer ? ComputerFirst : 0); }
  // The cell of the last move on the board (either side's), or NoCell.
  uint8_t LastMove() const { return MoveNo > 0 ? History[MoveNo].Move : NoCell; }
  // The cells played, in order, as the board shows them now.
  std::vector<uint8_t> MovesPlayed() const;

private:
  IGameWindow& FWindow;
  THandler FHandler = THandler::AgainstComputer;
  bool FMoveInProgress = false;
  TStage FLastStage = TStage::None;
  TLosingCells FLosingCells;
  TLevel FGameLevel = TLevel::Learning;
  // Drawn when a game at the level "Мастер" begins (and only then, so that
  // the learning level's draws stay as they were).
  engine::TVariation FMasterVariation;
  // The games "Мастер" lost as the second player in this session, and the
  // ones it won as the first (the window keeps one TGame for the whole
  // session).
  engine::TLossMemory FMasterMemory;

  bool OpenHumanEntry(int X, int Y);
  void EndWonGame(bool learn);
  void EndIfBoardFull();
  bool Learns() const { return FGameLevel == TLevel::Learning; }
  void MasterTurn();
};
