// "Мастер", the strong computer player.
//
// As the first player it follows a proved winning strategy: win at once; else
// block the opponent's one three; else the strategic move of the strategy
// dictionary, looked up under the 192 automorphisms of the board; else a
// forced win by a chain of threats. As the second player (or in any position
// the strategy does not cover) it searches: its own forced wins, defence
// against the opponent's forced wins it can see, then an alpha-beta search
// with iterative deepening under the time budget.
//
// Each game it plays looks at the board through one of the 192 automorphisms
// and breaks the ties of its search by a seed of its own (TVariation, drawn
// when the game starts), so that a line that beat it once does not beat it
// again. Maps send lines onto lines, so a move is as good through any map:
// the strategy of the first player stays proved under every one of them.
//
// A TMaster is built once, loads the dictionary once, and is then read-only:
// BestMove never changes the position it is given and keeps no state between
// calls (what a move cost comes back with the move), so one TMaster may serve
// several callers at once.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/phrase.h"
#include "model/symmetry.h"
#include "model/position.h"
#include "model/random.h"

namespace engine {

class TDictionary;

// A file's name as the messages show it: «name».
inline std::string Quoted(const std::string& name) { return "«" + name + "»"; }

// The outcome of loading the dictionary: Ok, or the reason in Russian, naming
// the file and, for a damaged line, its number ("…: строка 17: …").
struct TLoadResult {
  bool Ok = false;
  std::string Error;  // Message.Text()
  int Line = 0;       // the first faulty line, 0 when the fault is not one line's
  // The reason with its words apart, for the window to translate; the file's
  // name, quoted, is the first word.
  TPhrase Message{};
  bool FileLayer = false;  // the last word is the file layer's (TFileError) text

  static TLoadResult Fault(TPhrase message, int line = 0, bool fileLayer = false) {
    std::string text = message.Text();
    return {false, std::move(text), line, std::move(message), fileLayer};
  }
};

// How one game of "Мастер" sees the board: the map it plays through and the
// seed of its choices among equally rated moves. The default is the plain
// player (the identity, seed 0).
struct TVariation {
  int Map = 0;  // 0..191
  uint64_t Seed = 0;
  friend bool operator==(const TVariation&, const TVariation&) = default;
};

// A variation drawn from random (three draws), so that a seeded run draws the
// same games.
TVariation DrawVariation(TRandom& random);

// What "Мастер" remembers, within one session, of the games it played as
// the second player: for each position its own choices led to (taken up to
// the 192 automorphisms), the games through it and the games lost. Among the
// moves its search does not see losing, it then plays those whose positions
// lost the smallest share (an untried one counts as a quarter of a loss), and
// the search chooses among them; so a first player who replays a line that
// won once meets another reply, while a reply that keeps winning is kept.
// It also keeps the positions after the second player's moves in every game
// the first player won, "Мастер"'s own wins as the first player too: an
// opponent that stores won games and replays them, as the learning level
// does up to a turn of the cube, knows how to go on from there. Against a
// first player that has gone on from them as the winners had, "Мастер"
// leaves those positions from its second reply on, when a move it does not
// see losing leads elsewhere.
// The first player's moves never look at it: that strategy is proved.
class TLossMemory {
public:
  struct TRecord {
    int Games = 0, Losses = 0;
  };
  // A new game begins: the choices traced so far are dropped.
  void Begin() { Trace.clear(); }
  // The game just played, all its moves from the start, has ended; lost: the
  // second player, "Мастер", lost it. Its traced choices along these moves
  // are counted.
  void Ended(const std::vector<uint8_t>& moves, bool lost);
  // Any game "Мастер" played has ended: Ended when it answered (the second
  // player), FirstPlayerWon when it opened and won.
  void Played(const std::vector<uint8_t>& moves, bool answered, bool firstWon);
  // A game the first player won, all its moves; Ended calls it for a lost game.
  void FirstPlayerWon(const std::vector<uint8_t>& moves);
  // Whether the position, after a move of the second player, came in a game
  // the first player won (any of its turns: a reflection is another position).
  bool SeenWon(const TPlanes& position) const;
  // Whether the first player of the games "Мастер" answered went on from
  // such positions as the winner had, more often than not: an opponent
  // that replays won games. Only against one does "Мастер" leave them.
  bool OpponentReplays() const { return Replayed > Varied; }
  // What is recorded after the position (any of its images).
  TRecord Record(const TPlanes& position) const;
  std::size_t Size() const { return Positions.size(); }
  // a lost a larger share than b.
  static bool Worse(TRecord a, TRecord b);

private:
  friend class TMaster;
  // One choice of the second player: the position before it and the move
  // played, in the board's own cells.
  struct TChoice {
    TPlanes Before;
    uint8_t Chosen = NoCell;
  };
  std::vector<TChoice> Trace;
  std::unordered_map<TPlanes, TRecord, TPlanesHash> Positions;
  // The positions first players won from, in their turn canonical form,
  // with the winners' next moves in that form.
  std::unordered_map<TPlanes, uint64_t, TPlanesHash> Won;
  int Replayed = 0, Varied = 0;
};

// What one BestMove did.
struct TMoveStats {
  uint64_t Nodes = 0;         // positions visited by the searches
  int Depth = 0;              // deepest completed alpha-beta iteration (0: none run)
  bool AlphaBeta = false;     // the alpha-beta search ran
  const char* Rule = "";      // the rule that chose the move: "win", "block",
                              // "dictionary", "forced", "defence", "search"
  std::chrono::microseconds Time{0};
};

// A move of "Мастер" and what finding it cost.
struct TMasterMove {
  uint8_t Cell = NoCell;
  TMoveStats Stats;
};

class TMaster {
public:
  TMaster();
  ~TMaster();
  TMaster(const TMaster&) = delete;
  TMaster& operator=(const TMaster&) = delete;

  // Reads the strategy dictionary. A missing, unreadable or altered file is
  // refused as a whole: the result names the file and line, and the player
  // keeps no part of it (Ready() is then false).
  TLoadResult LoadDictionary(const std::string& path);
  bool Ready() const;

  // The cell for the side to move, or NoCell when the game is over or the
  // board full. Returns within about budget (the forced-win steps of the first
  // player's strategy are bounded separately and are fast), and usually long
  // before it: the budget also sets a fixed work per millisecond, so a move
  // is the same as BestMoveByNodes of that work unless the deadline comes
  // first. Without a loaded dictionary the first player plays by search alone.
  // With a memory, the second player's choices consult it and are traced in
  // it (see TLossMemory).
  TMasterMove BestMove(const TPosition& position, std::chrono::milliseconds budget, TVariation variation = {},
                       TLossMemory* memory = nullptr) const;
  // The same with the searches bounded by work instead of the clock (about
  // budgetNodes positions), so that the move is the same on every machine:
  // for benches, tests and proofs.
  TMasterMove BestMoveByNodes(const TPosition& position, uint64_t budgetNodes, TVariation variation = {},
                              TLossMemory* memory = nullptr) const;

private:
  uint8_t Move(const TPosition& position, std::chrono::milliseconds budget, uint64_t budgetNodes,
               TVariation variation, TLossMemory* memory, TMoveStats& stats) const;
  std::unique_ptr<TDictionary> Dictionary;
};

}  // namespace engine
