// Whole games through the game's controller, for self-play, matches and the
// bench. Each returns the result: 'X', 'O' or 'D' for a draw; the game's
// record stays in the engine until the next game.
#pragma once

#include <vector>

#include "engine.h"
#include "opponents.h"

// The computer against itself. The controller's computer plays one side (X
// when controllerOpens); the other side's moves are what the same cascade
// chooses for it (with its own ComputerLost flag, on a copy of the board),
// entered as cells the way the window enters a person's moves, so the
// controller records, classifies and learns exactly as in a game against
// a person. stages, when given, receives the stage that decided every move.
char SelfplayGame(TLabEngine& engine, bool controllerOpens, std::vector<TStage>* stages = nullptr);

// The computer against an opponent whose moves are entered as a person's are;
// the opponent is told every move of the computer. Throws TChildError when
// the opponent's move cannot be played.
char MatchGame(TLabEngine& engine, TPlayer& opponent, bool computerOpens);

// 'X', 'O' or 'D' for a finished board.
char WinnerOrDraw(const TPosition& board);
