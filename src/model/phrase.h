// A text of the core with its words still apart: the format is a marked
// literal (ZV_TRANSLATE_NOOP) in which %1..%9 stand for the words, so the
// window translates the format whole and puts the words in where the
// language wants them; the core and the lab read it in Russian with Text().
#pragma once

#include <string>
#include <vector>

#include "model/translatable.h"

struct TPhraseWord {
  std::string Text;
  bool Marked = false;  // a marked literal of the same context, translated too (else a cell name, a number)
};

struct TPhrase {
  const char* Context = "";
  std::string Format;
  std::vector<TPhraseWord> Words;

  // The format with %1..%9 replaced by the words; any other % stays as it is.
  std::string Text() const;
};
