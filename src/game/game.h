// The game controller: a game of cells between two players, without a window.
//
// A move enters as a cell (TGame::Play) and the answer says what happened:
// played (with the computer's reply), or refused and why, and how the game
// stands. The board model (TGameBoard) decides a win, a draw and the end.
// Whoever shows the game listens to its events (IGameEvents) and draws from
// the const position; the game itself draws nothing.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/master.h"
#include "game/ladderplayers.h"
#include "game/learner.h"
#include "game/masterplayer.h"
#include "game/levels.h"
#include "game/player.h"
#include "game/record.h"
#include "learning/knowbase.h"
#include "model/gameboard.h"
#include "model/random.h"

// What the game tells whoever shows it; board is the game's position after the event.
class IGameEvents {
public:
  virtual ~IGameEvents() = default;
  // The board was set anew: a new game began (fresh) or moves were taken back.
  virtual void BoardReset(const TPosition& board, bool fresh) { (void)board, (void)fresh; }
  // A mark went down at cell. entered: a move given to Play, which the window
  // shows (running its pending events once) before the computer thinks.
  virtual void MarkPlayed(const TPosition& board, uint8_t cell, bool entered) { (void)board, (void)cell, (void)entered; }
  // The game has just ended: winner is the mark (1 or 2) that completed a
  // line, or 0 for a full board without one; cells holds the occupied cells
  // of the completed lines. A game continued after a take-back may end again.
  virtual void GameEnded(const TPosition& board, uint8_t winner, uint64_t cells) {
    (void)board, (void)winner, (void)cells;
  }
};


// Who opens the next game; the numbers are the settings file's.
enum class TStartMode : uint8_t { Person = 0, Computer = 1, Random = 2, Alternately = 3, TwoPlayers = 4 };

// Both sides of the last new game: against the computer, two people on one
// board, or the person here against a player whose moves come from elsewhere
// (a peer across a network).
enum class THandler : uint8_t { AgainstComputer, TwoPlayers, Remote };

// Why Play refused a move.
enum class TRefusal : uint8_t {
  None,         // the move was played
  Busy,         // a move is in progress
  GameOver,     // the game has ended
  NoCell,       // no cell (a press outside every cell)
  Occupied,     // the cell is taken
  NotYourTurn,  // the computer's side is to move
};

// What a move given to Play did.
struct TMoveOutcome {
  TRefusal Refused = TRefusal::None;
  uint8_t Reply = NoCell;        // the computer's answer, if it made one
  TGameEnd End = TGameEnd::None; // how the game stands afterwards
  uint8_t Winner = 0;            // the mark of the completed line
  uint64_t Line = 0;             // the occupied cells of the completed lines
  bool Played() const { return Refused == TRefusal::None; }
};

// A listener that shows nothing, for tools and tests.
class TNoEvents : public IGameEvents {};

class TGame {
public:
  explicit TGame(IGameEvents& events);
  TGame(const TGame&) = delete;
  TGame& operator=(const TGame&) = delete;

  // Settings for the next game: who opens it and the computer's level. A
  // game keeps the level it began with, as it keeps who opened it.
  TStartMode StartMode() const { return FStartMode; }
  void SetStartMode(TStartMode mode) { FStartMode = mode; }
  TLevel Level() const { return FLevel; }
  void SetLevel(TLevel level) { FLevel = level; }
  // What "Мастер" may spend on a move.
  void SetMasterBudget(const TMasterBudget& budget) { FMasterBudget = budget; }

  // The game's one generator: who opens at random, the learning player's
  // draws and the variation "Мастер" plays a game by.
  TRandom& Random() { return FRandom; }

  TKnowBase& KnowBase() { return FKnowBase; }
  const TKnowBase& KnowBase() const { return FKnowBase; }
  // Start-up: loads the knowledge base (file errors reach the caller as
  // TFileError) and checks it.
  void LoadKnowBase(const std::string& fileName = "knowbase.dat");
  // Checks the knowledge base as it stands ("truba" in the note when the check fails).
  void CheckKnowBase();
  // What the last computer move rested on ("c-t" for a forced win, "rN" for
  // a random draw, "Error ..."; "truba" when the start-up check of the base
  // failed), and its detail (the count of losing cells, or where the check
  // stopped). Never shown in play; kept for tests and diagnosis.
  const std::string& DiagnosticNote() const { return FNote; }
  const std::string& DiagnosticDetail() const { return FDetail; }
  void ClearDiagnostics() { FNote.clear(), FDetail.clear(); }

  // Loads the strategy dictionary of "Мастер". A file that is missing, no
  // plain file or damaged anywhere leaves "Мастер" unusable; the result names
  // the file and the faulty line.
  engine::TLoadResult LoadDictionary(const std::string& fileName);
  // "Мастер" is usable (as the computer and for hints) only once its
  // dictionary has loaded in full.
  bool MasterReady() const { return FMasterEngine.Ready(); }

  void NewGame();
  // A game against remote, which plays remoteMark (1 opens) and waits: its
  // moves, like the person's, enter through Play, and whoever holds both
  // decides whose turn a move given to Play is. Record().ComputerFirst then
  // says the remote side opened. The next NewGame returns to the settings.
  void NewRemoteGame(TPlayer& remote, uint8_t remoteMark);
  // The side to move's mark at cell, from the person (or whoever's moves
  // come from outside), then the computer's reply when it plays.
  TMoveOutcome Play(uint8_t cell);
  // Takes back the last move of the person (and the computer's reply). The
  // moves taken back stay for Redo until a move is played or a game begins.
  // Take-back and redo are ignored while a move is in progress.
  void TakeBack();
  bool CanTakeBack() const { return FRecord.MoveNo >= 2; }
  // Plays again what the last take-back took back, exactly as it went: the
  // same cells, the computer's replies included, with the learning flags the
  // moves had. No player is asked or told anything: they heard of these moves
  // (and of the game's end, if they reach it) when they were first played.
  void Redo();
  bool CanRedo() const { return !FRedoSteps.empty(); }
  // The cell "Мастер" chooses for the side to move, or NoCell (game over,
  // board full, "Мастер" unusable, a move in progress).
  uint8_t HintCell() const;

  // The computer's move for the side it plays, by the player of the game's
  // level. Only for a running game with an empty cell.
  void ComputerTurn();
  // Who opened the game in progress (1: the computer, with mark 1): the side
  // ComputerTurn plays, and what "Alternately" turns round at the next game.
  void SetComputerFirst(uint8_t first) { FRecord.ComputerFirst = first; }

  // The moves of the game so far (History[1..MoveNo]) and who opened it.
  const TGameRecord& Record() const { return FRecord; }
  // The record as the learning policy works on it: the Learn flags and nodes
  // of its entries. For tests of that policy.
  TGameRecord& LearningRecord() { return FRecord; }
  // The learning player's policy on the game in progress: whether move n is
  // learnt if its side wins (History[n].Learn, Node), and the learning from
  // the winner's flagged moves.
  void ClassifyMove(uint8_t n) { FLearner.ClassifyMove(n, FBoard.Position()); }
  void LearnFromGame() { FLearner.LearnFromGame(); }

  // For the lab's line protocol: the side to move's move at cell, recorded
  // and classified for learning, without asking anyone for a reply; a win
  // ends the game and is learnt from when learnAtWin. False (nothing
  // changed) when the move cannot be played.
  bool Enter(uint8_t cell, bool learnAtWin);
  // Takes the last move back, whoever made it; false when none is left.
  bool Undo();
  // Appends moves to the record and the board as played, asking no player
  // anything: for tools and tests that set up a game.
  void ReplayMoves(const std::vector<uint8_t>& moves);
  // The game so far replaced: the record holds exactly moves, the computer's
  // side has lost nothing yet. For tools.
  void SetUpMoves(const std::vector<uint8_t>& moves);
  // The board set to position with an empty record, the game over when
  // lastMove completed a line: for tools and tests that look at one turn.
  void SetUpBoard(const TPosition& position, uint8_t lastMove = NoCell);

  const TPosition& Position() const { return FBoard.Position(); }
  const TGameBoard& Board() const { return FBoard; }
  THandler Handler() const { return FHandler; }
  // The level of the game in progress: the level asked for, but "Мастер"
  // only when it was usable when the game began (else the learning level).
  TLevel GameLevel() const { return FGameLevel; }
  // True while a move is being made: game commands are then ignored.
  bool MoveInProgress() const { return FMoveInProgress; }
  TStage LastStage() const { return FLastStage; }
  uint16_t TakeBacks() const { return FTakeBacks; }
  // True once a human has a move in the current game (take-backs included):
  // leaving such a game is worth recording.
  bool HumanHasMoved() const;
  // The cell of the last move on the board (either side's), or NoCell.
  uint8_t LastMove() const { return FRecord.MoveNo > 0 ? FRecord.History[FRecord.MoveNo].Move : NoCell; }
  // The cells played, in order, as the board shows them now.
  std::vector<uint8_t> MovesPlayed() const;

  TLearner& Learner() { return FLearner; }
  const TLearner& Learner() const { return FLearner; }
  // The board map and seed "Мастер" plays the game in progress by.
  engine::TVariation MasterVariation() const { return FMaster.Variation(); }
  const engine::TLossMemory& MasterMemory() const { return FMaster.Memory(); }

private:
  IGameEvents& FEvents;
  TRandom FRandom;
  TGameRecord FRecord;
  TKnowBase FKnowBase;
  std::string FNote, FDetail;
  engine::TMaster FMasterEngine;
  TMasterBudget FMasterBudget;
  TStartMode FStartMode = TStartMode::Computer;
  TLevel FLevel = TLevel::Learning;
  TGameBoard FBoard;
  TLearner FLearner;
  TMasterPlayer FMaster;
  // The other levels draw from the game's generator, and only in games at their level.
  TSightedPlayer FNovice{NoviceStyle(), FRandom};
  TSightedPlayer FAmateur{AmateurStyle(), FRandom};
  TExpertPlayer FExpert{FRandom};
  TPerson FPerson;
  TPlayer* FRemote = nullptr;  // the other side of a THandler::Remote game
  THandler FHandler = THandler::AgainstComputer;
  TLevel FGameLevel = TLevel::Learning;
  bool FMoveInProgress = false;
  TStage FLastStage = TStage::None;
  uint16_t FTakeBacks = 0;
  // The number of moves each take-back since the last move took back, the
  // last one on top; their entries stay above MoveNo in the record.
  std::vector<uint8_t> FRedoSteps;

  // The player of the game's level, and the player of each mark: the
  // computer's mark in a game against it, the person everywhere else.
  TPlayer& Computer();
  TPlayer& Seat(uint8_t mark);
  // The turn of a player that does not wait for Play: its move goes down.
  void TurnOf(TPlayer& player, uint8_t mark);
  uint8_t ComputerMark() const { return FRecord.ComputerFirst == 1 ? 1 : 2; }
  TRefusal Check(uint8_t cell) const;
  void EndGame(uint64_t line);
};
