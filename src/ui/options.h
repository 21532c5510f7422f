// zorvel.ini beside setup.dat, group [options]: the switches setup.dat has no
// room for (its format stays as it is). "coordinates" (the notation around
// the board, off by default), "sound" (on by default), "puzzle" (the key
// of the puzzle the player was last on), "level" (the computer's level by
// its lab name, kept by "Сохранить" beside setup.dat's level line) and
// "suggested" (the levels whose next level the status line has suggested
// once they were beaten) and "language" ("ru", "en" or empty to follow the
// system's locale: "Опции → Язык"). A missing or damaged file gives the
// defaults; a file that cannot be written leaves the options as they are in
// the running program.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>

#include "game/levels.h"

// The key of the program's language in [options].
inline constexpr const char* LanguageOption = "language";

// The file's name, in the working folder where setup.dat is.
QString OptionsFileName();
// The option Key of [options], or Default when it is missing or no valid value.
bool ReadBoolOption(const char* Key, bool Default);
QString ReadTextOption(const char* Key);
// Writes one option of [options], leaving the other options and groups of
// the file as they are.
void WriteOption(const char* Key, const QVariant& Value);
QStringList ReadListOption(const char* Key);

// The same for a group of its own ("network": the name, port and announcing
// of network games).
QVariant ReadGroupOption(const char* Group, const char* Key);
void WriteGroupOption(const char* Group, const char* Key, const QVariant& Value);

// setup.dat's level line holds only 0 "Обучаемый" and 1 "Мастер": a level
// above "Обучаемый" on the ladder is written as 1, the others as 0, so a
// program that knows only those two plays the nearer of them.
uint8_t SetupLevelOf(TLevel Level);
// The level a start plays: zorvel.ini's level (IniLevel, a lab name) when it
// names a level of the ladder that setup.dat's level line (SetupLevel, 0 or
// 1) stands for; otherwise setup.dat was saved since by a program that knows
// only two levels, and its level holds.
TLevel KeptLevel(uint8_t SetupLevel, const QString& IniLevel);

