/*
 * Looks up the core's texts at each call, translating a phrase's format and marked words before
 * they are joined.
 */
#include "ui/coretext.h"

#include <QCoreApplication>
#include <string>

QString CoreText(const char* Context, std::string_view Source) {
  // The copy adds the terminating null that translate needs and a string_view may lack.
  return QCoreApplication::translate(Context, std::string(Source).c_str());
}

QString CoreText(const TPhrase& Phrase) {
  TPhrase shown{Phrase.Context, CoreText(Phrase.Context, Phrase.Format).toStdString(), Phrase.Words};
  for (TPhraseWord& word : shown.Words)
    if (word.Marked) word.Text = CoreText(Phrase.Context, word.Text).toStdString();
  return QString::fromStdString(shown.Text());
}

QString LevelName(TLevel Level) { return CoreText("Levels", LevelInfo(Level).Name); }
QString LevelDescription(TLevel Level) { return CoreText("Levels", LevelInfo(Level).Description); }
