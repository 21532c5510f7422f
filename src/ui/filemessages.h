// The Russian messages around the file layer's texts ("File not found", ...):
// which file, in which folder, what happened and what the program does next.
#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <vector>

#include "ui/settings.h"

namespace engine {
struct TLoadResult;
}

// "knowbase.dat (/home/…/zorvel)": the name and the full path of its folder,
// the working folder named as it was even after it has been deleted.
QString FilePlace(const QString& Name);

// The file layer's text in Russian, the English after it in brackets for a
// bug report: "файл не найден (File not found)". Where the file as it is now
// tells more ("File access denied" for a pipe, "File not found" for a link to
// nothing), the Russian says that instead.
QString FaultInRussian(const QString& Name, const std::string& Error);

// Why the file cannot be read as a plain file of at most MaxSize bytes, in
// Russian ("это канал (FIFO), а не обычный файл", "файл не найден", ...), or
// empty when it can. Looks without opening, so nothing blocks.
QString PlainFileProblem(const QString& Name, long long MaxSize);

// The text of a plain file of at most MaxSize bytes, or empty with the
// reason in Error (PlainFileProblem's words, or the file layer's in Russian).
// The open never blocks and the read stops at the size the file had.
QByteArray ReadPlainFile(const QString& FileName, long long MaxSize, QString& Error);

QString KnowBaseLoadMessage(const QString& Name, const std::string& Error, std::size_t Loaded);
QString KnowBaseUnsavableMessage(const QString& Name, const std::string& Error);
QString KnowBaseSaveMessage(const QString& Name, const std::string& Error);
QString KnowBaseDamageMessage(const QString& Name, std::size_t Damaged, std::size_t Total);
// Line, when not 0, is the line of setup.dat the fault stands on.
QString SetupReadMessage(const QString& Name, const std::string& Error, int Line = 0);
// The lines after the tenth that were damaged, each named with what it
// holds; the other settings were read.
QString SetupFaultsMessage(const QString& Name, const std::vector<TSettingsFault>& Faults);
QString SetupColoursMessage(const QString& Name, const QString& Clash);
QString SetupWriteMessage(const QString& Name, const std::string& Error);

// The dictionary of "Мастер" could not be used. Result names the file as it
// was opened (Name, relative to the working folder) and the line; the message
// names it with its folder and says the file layer's fault in words.
QString DictionaryLoadMessage(const QString& Name, const engine::TLoadResult& Result);

// True for the load failures after which the file may still be replaced at
// exit: a missing file (it is created) and a piece of a record at its end.
bool LoadLeavesFileReplaceable(const std::string& Error);
