// zorvel.ini beside setup.dat, group [options]: the switches setup.dat has no
// room for (its format stays as it is). "coordinates" (the notation around
// the board, off by default), "sound" (on by default) and "puzzle" (the key
// of the puzzle the player was last on). A missing or damaged file gives the
// defaults; a file that cannot be written leaves the options as they are in
// the running program.
#pragma once

#include <QString>
#include <QVariant>

// The file's name, in the working folder where setup.dat is.
QString OptionsFileName();
// The option Key of [options], or Default when it is missing or no valid value.
bool ReadBoolOption(const char* Key, bool Default);
QString ReadTextOption(const char* Key);
// Writes one option of [options], leaving the other options and groups of
// the file as they are.
void WriteOption(const char* Key, const QVariant& Value);

// The same for a group of its own ("network": the name, port and announcing
// of network games).
QVariant ReadGroupOption(const char* Group, const char* Key);
void WriteGroupOption(const char* Group, const char* Key, const QVariant& Value);
