// The count and the array length of every entity kind of a TJGdata, indexed
// by the kind code 1..15 (entry 0 unused), for checks that the index, the
// counts and the arrays agree.
#pragma once

#include <cstddef>
#include <cstdint>

#include "exchange/JGaibu.h"

namespace test_files {

struct KindSizes {
  int32_t count[16];
  size_t length[16];
};

inline KindSizes KindSizesOf(const TJGdata& d) {
  return KindSizes{
      {0, d.EntLineN, d.EntCircN, d.EntArcN, d.EntTextN, d.EntPntN, d.EntMarkN, d.EntDimN,
       d.EntBlkN, d.EntSld2N, d.EntSld3N, d.EntSld4N, d.EntSldCN, d.EntSldEN, d.EntSldON,
       d.EntSldGN},
      {0, d.EntLine.size(), d.EntCirc.size(), d.EntArc.size(), d.EntText.size(),
       d.EntPnt.size(), d.EntMark.size(), d.EntDim.size(), d.EntBlk.size(), d.EntSld2.size(),
       d.EntSld3.size(), d.EntSld4.size(), d.EntSldC.size(), d.EntSldE.size(), d.EntSldO.size(),
       d.EntSldG.size()}};
}

}  // namespace test_files
