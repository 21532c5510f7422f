// The Russian messages around the file layer's texts ("File not found", ...):
// which file, in which folder, what happened and what the program does next.
#pragma once

#include <QString>
#include <cstddef>
#include <string>

// "knowbase.dat (/home/…/zorvel)": the name and the full path of its folder.
QString FilePlace(const QString& Name);

QString KnowBaseLoadMessage(const QString& Name, const std::string& Error, std::size_t Loaded);
QString KnowBaseUnsavableMessage(const QString& Name, const std::string& Error);
QString KnowBaseSaveMessage(const QString& Name, const std::string& Error);
QString KnowBaseDamageMessage(const QString& Name, std::size_t Damaged, std::size_t Total);
QString SetupReadMessage(const QString& Name, const std::string& Error);
QString SetupColoursMessage(const QString& Name, const QString& Clash);
QString SetupWriteMessage(const QString& Name, const std::string& Error);

// The dictionary of "Мастер" could not be used (Error names the file and line).
QString DictionaryLoadMessage(const std::string& Error);

// True for the load failures after which the file may still be replaced at
// exit: a missing file (it is created) and a piece of a record at its end.
bool LoadLeavesFileReplaceable(const std::string& Error);
