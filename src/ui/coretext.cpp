#include "ui/coretext.h"

#include <QCoreApplication>
#include <string>

QString CoreText(const char* Context, std::string_view Source) {
  return QCoreApplication::translate(Context, std::string(Source).c_str());
}

QString CoreText(const TPhrase& Phrase) {
  const QString format = CoreText(Phrase.Context, Phrase.Format);
  QString text;
  text.reserve(format.size());
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar next = i + 1 < format.size() ? format[i + 1] : QChar();
    const qsizetype word = next.unicode() - u'1';
    if (format[i] == u'%' && next >= u'1' && next <= u'9' && word < qsizetype(Phrase.Words.size())) {
      const TPhraseWord& w = Phrase.Words[size_t(word)];
      text += w.Marked ? CoreText(Phrase.Context, w.Text) : QString::fromStdString(w.Text);
      ++i;
    } else {
      text += format[i];
    }
  }
  return text;
}

QString LevelName(TLevel Level) { return CoreText("Levels", LevelInfo(Level).Name); }
QString LevelDescription(TLevel Level) { return CoreText("Levels", LevelInfo(Level).Description); }
