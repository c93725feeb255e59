// Text handed to the host-file reader line by line, split at every CR and
// every LF (a CR LF pair gives an empty line between the two).
#pragma once

#include <cstddef>
#include <string_view>

#include "exchange/JGaibu.h"

namespace fuzz_support {

inline void ReadHostLines(TJGdata& drawing, std::u16string_view text) {
  std::size_t start = 0;
  for (std::size_t k = 0; k <= text.size(); ++k) {
    if (k == text.size() || text[k] == u'\r' || text[k] == u'\n') {
      drawing.ReadTempLine(text.substr(start, k - start));
      start = k + 1;
    }
  }
}

}  // namespace fuzz_support
