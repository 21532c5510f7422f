/*
 * Keeps options in an ini file under group/key names, opening a QSettings object for each call.
 * Its destructor writes pending changes, so a later read in the same run sees them. The level
 * functions map the program's levels to the setup line's two values and back.
 */
#include "ui/options.h"

#include <QSettings>

namespace {

const QString Group = QStringLiteral("options");

QVariant Read(const char* Key) {
  QSettings file(OptionsFileName(), QSettings::IniFormat);
  return file.value(Group + QLatin1Char('/') + QLatin1String(Key));
}

}  // namespace

QString OptionsFileName() { return QStringLiteral("zorvel.ini"); }

// The text is trimmed and lowercased first, so " TRUE " counts as true; a missing key reads as
// empty text and gives Default.
bool ReadBoolOption(const char* Key, bool Default) {
  const QString text = Read(Key).toString().trimmed().toLower();
  if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
  if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
  return Default;
}

QString ReadTextOption(const char* Key) { return Read(Key).toString(); }

void WriteOption(const char* Key, const QVariant& Value) {
  QSettings file(OptionsFileName(), QSettings::IniFormat);
  file.setValue(Group + QLatin1Char('/') + QLatin1String(Key), Value);
}

QStringList ReadListOption(const char* Key) { return Read(Key).toStringList(); }

uint8_t SetupLevelOf(TLevel Level) { return LadderStep(Level) > LadderStep(TLevel::Learning) ? 1 : 0; }

// With SetupLevel 1 and an ini name for Learning, 0 differs from 1, so Master is returned.
TLevel KeptLevel(uint8_t SetupLevel, const QString& IniLevel) {
  const TLevel setup = SetupLevel == 1 ? TLevel::Master : TLevel::Learning;
  const std::optional<TLevel> ini = LevelFromLabName(IniLevel.trimmed().toStdString());
  return ini && SetupLevelOf(*ini) == SetupLevelOf(setup) ? *ini : setup;
}

QVariant ReadGroupOption(const char* Group, const char* Key) {
  QSettings file(OptionsFileName(), QSettings::IniFormat);
  return file.value(QLatin1String(Group) + QLatin1Char('/') + QLatin1String(Key));
}

void WriteGroupOption(const char* Group, const char* Key, const QVariant& Value) {
  QSettings file(OptionsFileName(), QSettings::IniFormat);
  file.setValue(QLatin1String(Group) + QLatin1Char('/') + QLatin1String(Key), Value);
}
