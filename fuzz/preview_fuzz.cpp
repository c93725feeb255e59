// A fuzzed drawing through the preview renderer. The bytes are read as the
// lines of a UTF-8 host temp file (split at CR and LF, as the reader splits
// them), and the drawing is rendered with its own indicated points as the
// base line. The document must be well-formed enough for any SVG reader:
//  - it begins with the XML declaration and the svg element and ends with
//    the closing tags;
//  - it is valid UTF-8 without control characters other than line feeds;
//  - every "<" opens a tag and every "&" an entity, inside and outside
//    attribute values, so that no text escapes its escaping;
//  - no attribute value holds "nan" or "inf": every number is finite;
// and every entity of the index is counted as drawn or left out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "HostLines.h"
#include "exchange/JGaibu.h"
#include "preview/Render.h"
#include "util/Utf.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool IsEntity(std::string_view rest) {
  for (std::string_view e : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
    if (rest.substr(0, e.size()) == e) return true;
  }
  return false;
}

bool IsTagStart(char c) { return c == '/' || c == '?' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

void CheckDocument(std::string_view doc) {
  constexpr std::string_view kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ";
  constexpr std::string_view kTail = "</g>\n</svg>\n";
  Check(doc.substr(0, kHead.size()) == kHead);
  Check(doc.size() >= kTail.size() && doc.substr(doc.size() - kTail.size()) == kTail);
  Check(util::Utf16ToUtf8(util::Utf8ToUtf16(doc)) == doc);

  enum { Text, Tag, Value } state = Text;
  std::size_t value_start = 0;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const char c = doc[i];
    Check(static_cast<unsigned char>(c) >= 0x20 || c == '\n');
    if (c == '&') Check(state != Tag && IsEntity(doc.substr(i)));
    switch (state) {
      case Text:
        if (c == '<') {
          Check(i + 1 < doc.size() && IsTagStart(doc[i + 1]));
          state = Tag;
        }
        break;
      case Tag:
        Check(c != '<');
        if (c == '"') {
          state = Value;
          value_start = i + 1;
        } else if (c == '>') {
          state = Text;
        }
        break;
      case Value:
        Check(c != '<');
        if (c == '"') {
          const std::string_view value = doc.substr(value_start, i - value_start);
          Check(value.find("nan") == std::string_view::npos && value.find("inf") == std::string_view::npos);
          state = Tag;
        }
        break;
    }
  }
  Check(state == Text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = util::Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
  TJGdata drawing;
  fuzz_support::ReadHostLines(drawing, text);

  preview::RenderStats stats;
  const std::string doc = preview::RenderSvg(drawing, &drawing, &stats);
  CheckDocument(doc);
  Check(static_cast<int64_t>(stats.drawn) + stats.skipped == drawing.EntN);
  return 0;
}
