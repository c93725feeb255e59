// The attribute state shared by the reader, the commands and the appenders.
//
// For the commands it is what was written last, with a repeat flag per kind
// that forces the next command of that kind. The reader uses the same fields
// as its running attributes while it reads (a flag still set marks the first
// record of its kind, which sets the host's current value), and the
// appenders as the attributes of what they add. S_Init brings it back to
// its meaning for the commands.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/JgRecords.h"

struct TJgOutputState {
  // The state S_Init leaves, with the reader's own running state empty.
  TJgOutputState();

  // The repeat flags set and the last values written back to their defaults
  // (what S_Init does); the reader's running state stays.
  void ResetWritten();
  // The reader's running state emptied: indicated-point number, attribute
  // bits, curves and dimensions.
  void ResetRunning();

  // Copies the running attributes into the attributes of an entity.
  void SetEntAttr(TJgEntAttr& at) const {
    at.IPNo = w_IPNo;
    at.LGrp = w_LGrp;
    at.Lay = w_Lay;
    at.Col = w_Col;
    at.Ltp = w_Ltp;
    at.Wid = w_Wid;
    at.Attr = w_Attr;
  }

  bool w_FlgLGrp = true, w_FlgLay = true, w_FlgCol = true, w_FlgLtp = true, w_FlgWid = true;
  bool w_FlgMjs = true, w_FlgMbs = true, w_FlgFont = true, w_FlgPCol = true, w_FlgSCol = true;
  int32_t w_IPNo = 0, w_LGrp = 0, w_Lay = 0, w_Col = 1, w_Ltp = 1, w_Wid = 0, w_Mjs = 1;
  double w_MjsW = 2.0, w_MjsH = 2.0, w_MjsD = 0.0;
  int32_t w_MjsC = 1, w_Mbs = 0;
  std::u16string w_Font;
  int32_t w_Attr = 0, w_CrvNo = 0;
  bool w_CrvFl = false, w_DimFl = false;
  int32_t w_PtCol = 1, w_SlCol = 0;
};
