#include "game/levels.h"

namespace {

const std::array<TLevelInfo, 5> Levels = {{
    {TLevel::Novice, "novice", "Новичок", "Видит линии только в своём слое и порой не замечает тройку"},
    {TLevel::Amateur, "amateur", "Любитель", "Видит линии в слое и по вертикали, но не диагонали через слои"},
    {TLevel::Learning, "learning", "Обучаемый", "Играет набором приёмов и учится на выигранных партиях"},
    {TLevel::Expert, "expert", "Знаток", "Ищет вынужденные выигрыши и считает на несколько ходов вперёд"},
    {TLevel::Master, "master", "Мастер", "Первым ходом выигрывает всегда, вторым играет в полную силу"},
}};

}  // namespace

const std::array<TLevelInfo, 5>& Ladder() { return Levels; }

const TLevelInfo& LevelInfo(TLevel level) { return Levels[size_t(LadderStep(level))]; }

int LadderStep(TLevel level) {
  for (size_t i = 0; i < Levels.size(); ++i)
    if (Levels[i].Level == level) return int(i);
  return 2;  // unreachable for a valid TLevel: the default level's step
}

std::optional<TLevel> LevelFromNumber(int number) {
  for (const TLevelInfo& info : Levels)
    if (int(info.Level) == number) return info.Level;
  return std::nullopt;
}

std::optional<TLevel> LevelFromLabName(std::string_view name) {
  for (const TLevelInfo& info : Levels)
    if (info.LabName == name) return info.Level;
  return std::nullopt;
}
