// Splitting text fed in pieces into lines at CR LF, CR and LF.
#include "util/LineSplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <typename CharT>
using Lines = std::vector<std::basic_string<CharT>>;

// Feeds text in pieces that end at the given positions.
template <typename CharT>
Lines<CharT> Split(std::basic_string_view<CharT> text, const std::vector<std::size_t>& cuts) {
  Lines<CharT> lines;
  auto emit = [&](std::basic_string_view<CharT> line) { lines.emplace_back(line); };
  util::LineSplitter<CharT> splitter;
  std::size_t from = 0;
  for (std::size_t cut : cuts) {
    splitter.Feed(text.substr(from, cut - from), emit);
    from = cut;
  }
  splitter.Feed(text.substr(from), emit);
  splitter.Finish(emit);
  return lines;
}

// Every case is fed whole, cut in two at every position, and one character
// at a time, so that a CR LF split between pieces is covered wherever it
// falls.
TEST(LineSplitter, SameLinesHoweverTheTextIsCut) {
  struct Case {
    std::string text;
    Lines<char> lines;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"abc", {"abc"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"\r\n", {""}},
      {"\r\r", {"", ""}},
      {"\n\r", {"", ""}},
      {"\r\n\n", {"", ""}},
      {"ab\r\r\ncd", {"ab", "", "cd"}},
      {std::string("a\0b\r", 4), {std::string("a\0b", 3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(Split<char>(c.text, {}), c.lines);
    std::vector<std::size_t> every;
    for (std::size_t cut = 0; cut <= c.text.size(); ++cut) {
      EXPECT_EQ(Split<char>(c.text, {cut}), c.lines) << "cut at " << cut;
      every.push_back(cut);
    }
    EXPECT_EQ(Split<char>(c.text, every), c.lines);
  }
  // The same rules on UTF-16 code units.
  EXPECT_EQ(Split<char16_t>(u"レ\r\n\rx", {2}), (Lines<char16_t>{u"レ", u"", u"x"}));
}

}  // namespace
