#include "game/masterplayer.h"

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "learning/fileerror.h"
#include "learning/safefile.h"

engine::TLoadResult CheckDictionaryFile(const std::string& fileName) {
  // The dictionary reader takes whatever the name opens: a pipe would hold
  // the caller for ever and a huge file would fill the memory, so only a
  // plain file of a dictionary's size reaches it.
  constexpr off_t MaxDictionarySize = 1 << 20;
  try {
    struct stat info;
    ::close(OpenPlainFile(fileName, info));
    if (info.st_size > MaxDictionarySize)
      return engine::TLoadResult::Fault({"Dictionary",
                                         ZV_TRANSLATE_NOOP("Dictionary", "Словарь стратегии %1: файл изменён (%2 байт)"),
                                         {{engine::Quoted(fileName)}, {std::to_string(info.st_size)}}});
  } catch (const TFileError& error) {
    return engine::TLoadResult::Fault(
        {"Dictionary", ZV_TRANSLATE_NOOP("Dictionary", "Словарь стратегии %1: %2"), {{engine::Quoted(fileName)}, {error.what()}}}, 0,
        true);
  }
  return {true, "", 0};
}

engine::TLoadResult LoadMasterDictionary(engine::TMaster& master, const std::string& fileName) {
  const engine::TLoadResult checked = CheckDictionaryFile(fileName);
  return checked.Ok ? master.LoadDictionary(fileName) : checked;
}

engine::TMasterMove MasterChoice(const engine::TMaster& master, const TPosition& position,
                                 std::chrono::milliseconds budget, uint64_t nodes, engine::TVariation variation,
                                 engine::TLossMemory* memory) {
  return nodes ? master.BestMoveByNodes(position, nodes, variation, memory)
               : master.BestMove(position, budget, variation, memory);
}

void TEnginePlayer::NewGame(uint8_t mark) {
  FMark = mark;
  FVariation = engine::DrawVariation(FRandom);
  FMemory.Begin();
}

// "Мастер" neither reads nor flags anything for the knowledge base: its
// entries keep Learn 0.
TPlayerMove TMasterPlayer::Move(const TPosition& position, uint8_t mark) {
  (void)mark;
  if (!FMaster.Ready()) return {};
  return {MasterChoice(FMaster, position, FBudget.Time, FBudget.Nodes, FVariation, &FMemory).Cell, TStage::Master, 0};
}

void TEnginePlayer::GameEnded(const TGameRecord& record, const TPosition& board, uint8_t winner) {
  (void)board;
  // A game it answered: it remembers how the lines of its choices ended;
  // one it opened and won shows the player a line to replay.
  std::vector<uint8_t> moves;
  for (int i = 1; i <= record.MoveNo; ++i) moves.push_back(record.History[i].Move);
  FMemory.Played(moves, FMark == 2, winner == 1);
}

uint8_t TMasterPlayer::Hint(const TPosition& position) const {
  if (!FMaster.Ready()) return NoCell;
  return MasterChoice(FMaster, position, FBudget.Time, FBudget.Nodes, FVariation).Cell;
}
