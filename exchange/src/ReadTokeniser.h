// The tokeniser of the temp-file reader: cuts one line into tokens.
// Internal to the exchange library.
#pragma once

#include <string>
#include <string_view>

namespace jg_reader {

// A line has room for this many tokens; tokens after the last slot are
// ignored and the count stays at the limit.
constexpr int kMaxTokens = 400;

struct Tokens {
  std::u16string_view t[kMaxTokens];
  int a = 0;              // token count
  std::u16string joined;  // backing store of a token split by a dropped quote
};

// Splits line into tk. Separator mode: a blank or tab closes a non-empty
// token, a double quote is dropped and an equals sign kept, and either of
// them hands the rest of the line, blanks included, to the current token. A
// blank at the end of the line opens an empty last token that is counted.
// The tokens are views into line (or into tk.joined): valid while both are.
void Tokenise(std::u16string_view line, Tokens& tk);

}  // namespace jg_reader
