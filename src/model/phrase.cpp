/*
 * Fills the format in a single pass, so a % inside an inserted word is not expanded again; %3 with
 * two words stays.
 */
#include "model/phrase.h"

std::string TPhrase::Text() const {
  std::string text;
  text.reserve(Format.size());
  for (size_t i = 0; i < Format.size(); ++i) {
    const char next = i + 1 < Format.size() ? Format[i + 1] : '\0';
    const size_t word = size_t(next - '1');
    if (Format[i] == '%' && next >= '1' && next <= '9' && word < Words.size()) {
      text += Words[word].Text;
      ++i;
    } else {
      text += Format[i];
    }
  }
  return text;
}
