// The stored drawing: one array per entity kind with its count, and the
// entity index that lists every stored entity in the order it was stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "exchange/JgRecords.h"

struct TJgDrawing {
  TJgDrawing() { Clear(); }

  // No entity stored; the pending dimension line back to its default.
  void Clear();
  // Empties the index and every array (their memory may be kept); the
  // counts stay as they are. A later store grows an array that is shorter
  // than its count again.
  void ReleaseArrays();

  // Appends one entry to the entity index.
  void SetEntNo(int32_t a_yn, int32_t a_no);
  void CopyEntAttr(TJgEntAttr& a1, const TJgEntAttr& a2) const { a1 = a2; }

  // Stores a new entity of kind yn in arr (count n): index entry, count,
  // growth in steps of 1000, its attributes att. Returns the new element.
  template <class T>
  T& NewEnt(int32_t yn, int32_t& n, std::vector<T>& arr, const TJgEntAttr& att) {
    SetEntNo(yn, n);
    ++n;
    if (n % 1000 == 1 || static_cast<size_t>(n) > arr.size()) {
      arr.resize(static_cast<size_t>(n) + 999);
    }
    T& e = arr[static_cast<size_t>(n) - 1];
    e = T{};
    e.att = att;
    return e;
  }

  // Every array has a length that is the next multiple of 1000 above its
  // count (0 while empty); elements past the count hold no entity.
  int32_t EntN = 0;
  std::vector<TJgEntNo> EntNo;
  int32_t EntLineN = 0;
  std::vector<TJgEntLine> EntLine;
  TJgEntLine EntSunLine;  // dimension line waiting for its text
  int32_t EntCircN = 0;
  std::vector<TJgEntCircle> EntCirc;
  int32_t EntArcN = 0;
  std::vector<TJgEntArc> EntArc;
  int32_t EntTextN = 0;
  std::vector<TJgEntText> EntText;
  int32_t EntPntN = 0;
  std::vector<TJgEntPnt> EntPnt;
  int32_t EntMarkN = 0;
  std::vector<TJgEntMark> EntMark;
  int32_t EntDimN = 0;
  std::vector<TJgEntDim> EntDim;
  int32_t EntBlkN = 0;
  std::vector<TJgEntBlk> EntBlk;
  int32_t EntSld2N = 0;
  std::vector<TJgEntSld2> EntSld2;
  int32_t EntSld3N = 0;
  std::vector<TJgEntSld3> EntSld3;
  int32_t EntSld4N = 0;
  std::vector<TJgEntSld4> EntSld4;
  int32_t EntSldCN = 0;
  std::vector<TJgEntSldC> EntSldC;
  int32_t EntSldEN = 0;
  std::vector<TJgEntSldC> EntSldE;
  int32_t EntSldON = 0;
  std::vector<TJgEntSldD> EntSldO;
  int32_t EntSldGN = 0;
  std::vector<TJgEntSldD> EntSldG;
};
