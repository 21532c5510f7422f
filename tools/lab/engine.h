// The game's own controller and computer player (TGame) driven without a
// window, by cells, so every answer of the tool comes from the code the
// window runs: the same cascade, tie rules, recall and learning. Nothing is
// drawn.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"

// How long one computer turn took, for the figures of bench and match.
using TTurnTimes = std::vector<double>;  // seconds

class TLabEngine {
public:
  TLabEngine() : FGame(FEvents) {}
  TLabEngine(const TLabEngine&) = delete;
  TLabEngine& operator=(const TLabEngine&) = delete;

  TGame& Game() { return FGame; }
  const TPosition& Board() const { return FGame.Position(); }
  bool Over() const { return FGame.Board().Over(); }

  // A new game through the controller; the computer opens it (and moves at
  // once) when computerOpens, else the other side is to move.
  void NewGame(bool computerOpens);
  // The other side plays cell through the controller, as the person at the
  // window does: the controller records and classifies it and the computer
  // replies. False when the controller refused the move (cell taken, game over).
  bool Play(uint8_t cell);

  // The other side's move entered the controller's way, without the
  // computer's reply (TGame::Enter). False (nothing changed) when the move
  // cannot be played.
  bool EnterMove(uint8_t cell, bool learnAtWin) { return FGame.Enter(cell, learnAtWin); }
  // Takes the last move back: the board returns to that entry's Before.
  // False when no move is left. ComputerLost and anything learnt stay, as at a
  // take-back in the game.
  bool TakeBack() { return FGame.Undo(); }

  // The game record rebuilt so that the given moves are the game so far
  // (nothing flagged for learning, no computer side yet).
  void SetUpMoves(const std::vector<uint8_t>& moves) { FGame.SetUpMoves(moves); }
  // The record of a position whose move order is unknown: X and O cells in
  // index order, alternately. Every position without a completed line can be
  // reached this way, and no earlier position of that order has one.
  void SetUpPosition(const TPosition& position);

  // The computer's turn for the side to move, made the game's way
  // (ComputerTurn with that side as the computer's). The cell or NoCell.
  uint8_t ComputerMove();

  // What the cascade would play for the side to move, on a copy of the
  // board: the game stays as it was, only the random generator moves on.
  // hopeless is that side's own ComputerLost flag, carried from turn to turn
  // by the caller.
  uint8_t TrialMove(uint8_t& hopeless, TStage* stage = nullptr);

  TTurnTimes& Times() { return FTimes; }

private:
  TNoEvents FEvents;
  TGame FGame;
  TTurnTimes FTimes;
};

// Times a piece of work into a list.
class TTurnTimer {
public:
  explicit TTurnTimer(TTurnTimes& times) : FTimes(times), FStart(std::chrono::steady_clock::now()) {}
  ~TTurnTimer() { FTimes.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count()); }

private:
  TTurnTimes& FTimes;
  std::chrono::steady_clock::time_point FStart;
};
