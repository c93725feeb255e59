// The stored drawing: emptying it and the entity index.
#include "exchange/JgDrawing.h"

void TJgDrawing::Clear() {
  EntSunLine = TJgEntLine{};
  EntSunLine.att = TJgEntAttr{0, 0, 0, 1, 1, 0, 0};
  EntSunLine.x2 = 1.0;

  EntN = 0;
  EntLineN = EntCircN = EntArcN = EntTextN = EntPntN = EntMarkN = EntDimN = EntBlkN = 0;
  EntSld2N = EntSld3N = EntSld4N = EntSldCN = EntSldEN = EntSldON = EntSldGN = 0;
  ReleaseArrays();
}

void TJgDrawing::ReleaseArrays() {
  EntNo.clear();
  EntLine.clear();
  EntCirc.clear();
  EntArc.clear();
  EntText.clear();
  EntPnt.clear();
  EntMark.clear();
  EntDim.clear();
  EntBlk.clear();
  EntSld2.clear();
  EntSld3.clear();
  EntSld4.clear();
  EntSldC.clear();
  EntSldE.clear();
  EntSldO.clear();
  EntSldG.clear();
}

void TJgDrawing::SetEntNo(int32_t a_yn, int32_t a_no) {
  ++EntN;
  // The length is the next multiple of 1000; std::vector keeps the cost of
  // growing amortised constant per entry. An index shorter than its count
  // (emptied by DataFree) grows again instead of being written past its end.
  if (EntN % 1000 == 1 || static_cast<size_t>(EntN) > EntNo.size()) {
    EntNo.resize(static_cast<size_t>(EntN) + 999);
  }
  EntNo[static_cast<size_t>(EntN) - 1] = TJgEntNo{a_yn, a_no};
}
