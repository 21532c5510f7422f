// The ladder of the computer's levels, easy to hard: what each is called in
// the window and in the lab, and the line that describes it. The numbers of
// TLevel are stored (the archive's level column, the options file) and never
// change; the ladder's order is ByStrength.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class TLevel : uint8_t { Learning = 0, Master = 1, Novice = 2, Amateur = 3, Expert = 4 };

struct TLevelInfo {
  TLevel Level;
  std::string_view LabName;      // zorvel-lab's name: --level, --opponent, match
  std::string_view Name;         // the menu's name (UTF-8, Russian; marked in context "Levels")
  std::string_view Description;  // one line for the tooltip and the status line (UTF-8, as Name)
};

// All levels, the weakest first.
const std::array<TLevelInfo, 5>& Ladder();
const TLevelInfo& LevelInfo(TLevel level);
// The level of a stored number or a lab name; none for anything else.
std::optional<TLevel> LevelFromNumber(int number);
std::optional<TLevel> LevelFromLabName(std::string_view name);
// The place on the ladder, 0 the weakest.
int LadderStep(TLevel level);
