/*
 * Holds the one table of computer levels and answers lookups in it by level, stored number or lab
 * name. Each lookup is a linear scan that compares the entries' own fields, so neither an unknown
 * number nor an unknown name yields a level.
 */
#include "game/levels.h"

#include "model/translatable.h"

namespace {

// The row order is the ladder order, and LadderStep returns the row index. It differs from the
// enum's numbers: Novice is number 2 but step 0, while Learning is number 0 but step 2. Moving a
// row changes its step.
const std::array<TLevelInfo, 5> Levels = {{
    {TLevel::Novice, "novice", ZV_TRANSLATE_NOOP("Levels", "Новичок"),
     ZV_TRANSLATE_NOOP("Levels", "Видит линии только в своём слое и порой не замечает тройку")},
    {TLevel::Amateur, "amateur", ZV_TRANSLATE_NOOP("Levels", "Любитель"),
     ZV_TRANSLATE_NOOP("Levels", "Видит линии в слое и по вертикали, но не диагонали через слои")},
    {TLevel::Learning, "learning", ZV_TRANSLATE_NOOP("Levels", "Обучаемый"),
     ZV_TRANSLATE_NOOP("Levels", "Играет набором приёмов и учится на выигранных партиях")},
    {TLevel::Expert, "expert", ZV_TRANSLATE_NOOP("Levels", "Знаток"),
     ZV_TRANSLATE_NOOP("Levels", "Ищет вынужденные выигрыши и считает на несколько ходов вперёд")},
    {TLevel::Master, "master", ZV_TRANSLATE_NOOP("Levels", "Мастер"),
     ZV_TRANSLATE_NOOP("Levels", "Первым ходом выигрывает всегда, вторым играет в полную силу")},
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
  // Comparing as int avoids casting an unchecked number to TLevel, where 256 would wrap to 0.
  for (const TLevelInfo& info : Levels)
    if (int(info.Level) == number) return info.Level;
  return std::nullopt;
}

std::optional<TLevel> LevelFromLabName(std::string_view name) {
  for (const TLevelInfo& info : Levels)
    if (info.LabName == name) return info.Level;
  return std::nullopt;
}
