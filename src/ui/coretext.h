// The core's texts in the window's language. The core keeps them in Russian,
// each marked with ZV_TRANSLATE_NOOP under a context; the window translates
// them here, a phrase's format and its marked words apart.
#pragma once

#include <QString>
#include <string_view>

#include "game/levels.h"
#include "model/phrase.h"

// The translation of Source (UTF-8) in Context; Source itself when none is loaded.
QString CoreText(const char* Context, std::string_view Source);
// The translated format with %1..%9 replaced by the words, marked words translated.
QString CoreText(const TPhrase& Phrase);
QString LevelName(TLevel Level);
QString LevelDescription(TLevel Level);
