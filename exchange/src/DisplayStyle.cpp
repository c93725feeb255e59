// Stroke widths and dash patterns of the host's widths and line types.
#include "exchange/JgDisplayStyle.h"

#include <algorithm>

namespace jg_display {

double StrokeWidthPx(int32_t wid) {
  if (wid <= 0) return 1.0;
  return std::clamp(wid / 20.0, 1.0, 12.0);
}

std::vector<double> DashPattern(int32_t ltp) {
  switch (ltp) {
    case 2: return {6, 3};                       // dotted 1
    case 3: return {10, 4};                      // dotted 2
    case 4: return {2, 3};                       // dotted 3
    case 5: return {14, 3, 2, 3};                // chain 1
    case 6: return {22, 4, 3, 4};                // chain 2
    case 7: return {14, 3, 2, 3, 2, 3};          // double chain 1
    case 8: return {22, 4, 3, 4, 3, 4};          // double chain 2
    case 9: return {1, 3};                       // auxiliary
    case 16: return {12, 6};                     // double length of 2
    case 17: return {20, 8};                     // double length of 3
    case 18: return {28, 6, 4, 6};               // double length of 5
    case 19: return {28, 6, 4, 6, 4, 6};         // double length of 7
    case 32: return {6, 3};                      // dashed
    case 33: return {6, 8};                      // spaced dashes
    case 34: return {24, 3, 2, 3};               // long chain
    case 35: return {24, 3, 2, 3, 2, 3};         // long double chain
    case 36: return {24, 3, 2, 3, 2, 3, 2, 3};   // long triple chain
    case 37: return {2, 3};                      // dotted
    case 38: return {14, 3, 2, 3};               // chain
    case 39: return {14, 3, 2, 3, 2, 3};         // double chain
    case 40: return {8, 3, 2, 3};                // short chain
    case 41: return {8, 3, 8, 3, 2, 3};          // short chain, two dashes
    case 42: return {8, 3, 2, 3, 2, 3};          // short double chain
    case 43: return {8, 3, 8, 3, 2, 3, 2, 3};    // short double chain, two dashes
    case 44: return {8, 3, 2, 3, 2, 3, 2, 3};    // short triple chain
    case 45: return {8, 3, 8, 3, 2, 3, 2, 3, 2, 3};  // short triple chain, two dashes
    default:
      break;
  }
  if (ltp >= 47 && ltp <= 62) return {5, 2, 1, 2};  // user-defined types: shape unknown
  return {};  // 1, random lines 11-15, 31, 46 and anything unknown: solid
}

std::vector<double> DashForWidth(const std::vector<double>& pattern, double widthPx) {
  const double k = std::max(1.0, widthPx);
  std::vector<double> out;
  out.reserve(pattern.size());
  for (double d : pattern) out.push_back(d * k);
  return out;
}

}  // namespace jg_display
