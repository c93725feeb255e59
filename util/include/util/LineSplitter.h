// Splitting a stream of characters, fed in pieces, into lines.
//
// Lines end at CR LF, a lone CR or a lone LF. A CR at the end of one piece
// and an LF at the start of the next are one line break. Text after the last
// break is a line of its own; a stream ending in a break has no empty line
// after it. NUL and every other character are ordinary.
//
// A line that lies whole inside one piece is passed as a view into that
// piece, without copying; only a line that spans pieces is gathered in a
// buffer the splitter keeps (and reuses).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace util {

template <typename CharT>
class LineSplitter {
 public:
  using View = std::basic_string_view<CharT>;

  // Calls emit(View) for every line that ends in chunk; the view is valid
  // during the call only.
  template <typename Emit>
  void Feed(View chunk, Emit&& emit) {
    const std::size_t n = chunk.size();
    std::size_t p = 0;
    if (pending_cr_ && n > 0) {
      if (chunk[0] == CharT('\n')) p = 1;
      pending_cr_ = false;
    }
    while (p < n) {
      std::size_t q = p;
      while (q < n && chunk[q] != CharT('\r') && chunk[q] != CharT('\n')) ++q;
      if (q == n) {
        carry_.append(chunk.substr(p));
        return;
      }
      if (carry_.empty()) {
        emit(chunk.substr(p, q - p));
      } else {
        carry_.append(chunk.substr(p, q - p));
        emit(View(carry_));
        carry_.clear();
      }
      if (chunk[q] == CharT('\r')) {
        if (q + 1 < n) {
          if (chunk[q + 1] == CharT('\n')) ++q;
        } else {
          pending_cr_ = true;
        }
      }
      p = q + 1;
    }
  }

  // Passes the text after the last break, if any, as the last line.
  template <typename Emit>
  void Finish(Emit&& emit) {
    if (!carry_.empty()) emit(View(carry_));
    carry_.clear();
  }

 private:
  std::basic_string<CharT> carry_;
  bool pending_cr_ = false;
};

}  // namespace util
