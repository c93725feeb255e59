// Capacity planning for the reader's entity arrays. Internal to the
// exchange library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/Memory.h"

namespace jg_reader {

// Capacity planning for the entity arrays and the index while a file is
// read. Their length still grows in steps of 1000; only the capacity behind
// it is reserved ahead, from the share of the file read so far, so that a
// file of a million lines does not copy its arrays over and over (holding
// two copies at once each time). The plan never reserves less than twice
// the present capacity, so growth stays amortised constant.
class GrowthPlan {
 public:
  explicit GrowthPlan(uintmax_t file_bytes) : file_(static_cast<double>(file_bytes)) {}

  void Seen(std::u16string_view line) { seen_ += static_cast<double>(line.size()) + 1.0; }

  // Called before a store that may append to v (count elements stored).
  // Only a store into a full array plans; every other store passes through.
  template <class T>
  void BeforeStore(std::vector<T>& v, int32_t count) const {
    if (static_cast<size_t>(count) < v.size() || v.size() < v.capacity()) return;
    ReserveAhead(v, count);
  }

 private:
  template <class T>
  void ReserveAhead(std::vector<T>& v, int32_t count) const {
    size_t want = 2 * v.capacity();
    if (seen_ > 0.0 && file_ > seen_) {
      double predicted = static_cast<double>(count) * (file_ / seen_) * 1.05 + 1000.0;
      // No record is shorter than seven bytes with its line end.
      const double most = file_ / 7.0 + 1000.0;
      if (predicted > most) predicted = most;
      if (predicted > static_cast<double>(want)) want = static_cast<size_t>(predicted);
    }
    if (want > v.capacity()) {
      try {
        v.reserve(want);
      } catch (const std::bad_alloc&) {
        return;  // the estimate was too much for this machine: grow as usual
      } catch (const std::length_error&) {
        return;
      }
      // The rest of the new block is filled front to back from here on.
      platform::AdviseSequentialFill(v.data() + v.size(), (v.capacity() - v.size()) * sizeof(T));
    }
  }

  double file_;
  double seen_ = 0.0;
};

}  // namespace jg_reader
