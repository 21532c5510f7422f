// The strategy dictionary: positions of the first player's winning strategy
// with its strategic move, kept in canonical form so that one look-up finds a
// position under any of the 192 automorphisms.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/master.h"
#include "model/symmetry.h"

namespace engine {

class TDictionary {
public:
  // Reads and checks the whole file; on any fault the dictionary stays empty.
  TLoadResult Load(const std::string& path);
  // The same from text already in memory (name is used in messages).
  TLoadResult Parse(const std::string& text, const std::string& name);

  // The strategic move for a position (first player to move), mapped back
  // into the position's own frame, or NoCell when the position is not listed.
  uint8_t Lookup(TPlanes position) const;
  std::size_t Size() const { return Moves.size(); }

private:
  std::unordered_map<TPlanes, uint8_t, TPlanesHash> Moves;  // canonical position -> move there
};

}  // namespace engine
