// The command writer: the buffer of command lines that becomes the host's
// new temp file, the attribute commands (written only when the value
// differs from the one written last or a repeat flag forces it) and the
// entity commands (nothing written for degenerate geometry).
//
// The host reads numbers only as finite decimals: a command that would
// carry INF or NAN (an entity, a free-size text type, the area) is not
// written at all, and an entity of several lines (a dimension) loses all of
// them.
//
// It reads the host's settings where an argument stands for the host's
// current value, and MojiCode for the encoding of the file it writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/JgHostSettings.h"
#include "exchange/JgOutputState.h"
#include "exchange/JgRecords.h"

class TJgCommandWriter : public TJgHostSettings, public TJgOutputState {
 public:
  // ---- Command buffer ------------------------------------------------------
  int32_t t_MemN = 0;
  std::vector<std::u16string> t_Mem;  // length is a capacity, multiple of 1000
  int32_t t_PLineN = 0;
  std::vector<TJgPLine> t_PLine;

  // Resets the output state: every repeat flag set, the last values written
  // back to their defaults. The buffers keep their lines.
  void S_Init();
  // Appends one complete line, without its line end.
  void SendMem(std::u16string s);
  void S_Comment(const std::u16string& s);
  void S_Area();
  // Empties the command buffer.
  void StopJGaibu();
  // Replaces fn with the buffer ("hq" alone when it is empty), in UTF-8 with
  // a byte-order mark when MojiCode is set, else in the ANSI code page. True
  // when the file was written completely; on failure an existing fn is
  // deleted, so that the host does not take an old file for commands.
  bool SaveTempFile(const std::u16string& fn);

  // ---- Attribute commands ----------------------------------------------------
  void S_LGrp(int32_t lgrp);
  void S_Lay(int32_t lay);
  void S_Col(int32_t col, int32_t mode);
  void S_Ltp(int32_t ltp, int32_t mode);
  void S_Wid(int32_t wid);
  void S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void S_Mbs(int32_t mbs);
  void S_Font(const std::u16string& fnt);
  void S_PCol(int32_t col, int32_t mode);
  void S_SCol(int32_t col);
  void S_SColRGB(int32_t r, int32_t g, int32_t b);
  void S_Attr(int32_t att);
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  void S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5);

  // ---- Entity commands and the polyline buffer -------------------------------
  void S_Line(double x1, double y1, double x2, double y2);
  void S_PLineStart();
  void S_PLineEnd();
  void S_PLine();
  void S_PLineReset();
  void S_PLineSet(double px1, double py1, double px2, double py2);
  void S_Ten(double x, double y);
  void S_Mark(double x, double y, double bai, double ang, int32_t cod);
  void S_Circle(double x, double y, double r);
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  void S_Text(int32_t no, double x1, double y1, double x2, double y2, const std::u16string& m);
  void S_Dim(double lx1, double ly1, double lx2, double ly2,
             double tx1, double ty1, double tx2, double ty2, const std::u16string& m);
  void S_Solid2(double x1, double y1, double x2, double y2);
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3,
                double x4, double y4);
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod);
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod);
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);
};
