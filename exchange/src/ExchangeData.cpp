// Construction, defaults and release of the whole exchange object.
#include "exchange/JGaibu.h"

TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

void TJGdata::DataInit() {
  TJgHostSettings::Reset();
  // The output state starts as S_Init leaves it; the reader's own running
  // state (indicated-point number, attribute bits, curves, dimensions) starts
  // empty.
  S_Init();
  ResetRunning();
  TJgDrawing::Clear();
  t_MemN = 0;
  t_Mem.clear();
  t_PLineN = 0;
  t_PLine.clear();
  aCol = 0;
  aSCol = 0;
}

void TJGdata::DataFree() {
  LGrpStat.clear();
  LGrpName.clear();
  LayStat.clear();
  LayName.clear();
  IPoints.clear();
  ReleaseArrays();
  t_Mem.clear();
  t_PLine.clear();
}
