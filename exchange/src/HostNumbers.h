// Which numbers a command may carry to the host. Internal to the exchange
// library.
#pragma once

#include <cmath>

namespace jg_rules {

// True when every value is finite. The host reads numbers as plain decimal
// text and has no reading for INF or NAN, which an overflowing computation
// (a distance of 1e308 offset once more, say) or a caller can hand over; a
// command holding such a number is not written at all, like degenerate
// geometry.
template <class... Values>
inline bool AllFinite(Values... v) {
  return (std::isfinite(static_cast<double>(v)) && ...);
}

}  // namespace jg_rules
