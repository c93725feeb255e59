// The records the host exchange passes around: indicated points, the entity
// index, the attributes every entity carries and one record per entity kind,
// with the kind codes of the index.
#pragma once

#include <cstdint>
#include <string>

struct TJgIndPoint {
  bool flg = false;
  double x = 0.0;
  double y = 0.0;
  int32_t sta = 0;  // 0 plain, 1 "-", 2 "ln", 3 "ci", 4 "ch"
};

struct TJgEntNo {
  int32_t yn = 0;  // entity kind 1..15
  int32_t no = 0;  // index in the array of its kind
};

struct TJgEntAttr {
  int32_t IPNo = 0;
  int32_t LGrp = 0;
  int32_t Lay = 0;
  int32_t Col = 0;
  int32_t Ltp = 0;
  int32_t Wid = 0;
  int32_t Attr = 0;
};

struct TJgEntLine {
  TJgEntAttr att;
  int32_t CrvNo = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TJgEntCircle {
  TJgEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0;
};

struct TJgEntArc {
  TJgEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0, sa = 0.0, ea = 0.0, he = 0.0, ka = 0.0;
};

struct TJgEntText {
  TJgEntAttr att;
  int32_t no = 0;  // text kind 0..9
  int32_t cc = 0;  // base-point code 0..8
  int32_t cn = 0;  // text type, 0 = free size
  double mw = 0.0, mh = 0.0, md = 0.0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  std::u16string fo;  // font name
  std::u16string st;  // the text
};

struct TJgEntPnt {
  TJgEntAttr att;
  double px = 0.0, py = 0.0;
};

struct TJgEntMark {
  TJgEntAttr att;
  double px = 0.0, py = 0.0, bai = 0.0, ang = 0.0;
  int32_t cod = 0;
};

struct TJgEntDim {
  TJgEntAttr att;
  TJgEntLine lin;
  TJgEntText txt;
};

struct TJgEntBlk {
  TJgEntAttr att;
  double px = 0.0, py = 0.0;
  std::u16string nam;
};

struct TJgEntSld2 {
  TJgEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TJgEntSld3 {
  TJgEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0;
};

struct TJgEntSld4 {
  TJgEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0, x4 = 0.0, y4 = 0.0;
};

struct TJgEntSldC {
  TJgEntAttr att;
  int32_t Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0;
  int32_t fl = 0;
};

struct TJgEntSldD {
  TJgEntAttr att;
  int32_t Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0;
  double ri = 0.0;
};

struct TJgPLine {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TJgMojisyu {
  double mw = 0.0, mh = 0.0, md = 0.0;
  int32_t mc = 0;
};

// Entity kind codes (TJgEntNo::yn).
enum : int32_t {
  kEntLine = 1, kEntCirc = 2, kEntArc = 3, kEntText = 4, kEntPnt = 5, kEntMark = 6,
  kEntDim = 7, kEntBlk = 8, kEntSld2 = 9, kEntSld3 = 10, kEntSld4 = 11,
  kEntSldC = 12, kEntSldE = 13, kEntSldO = 14, kEntSldG = 15,
};
