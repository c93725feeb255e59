// The host-exchange object TJGdata: reads the temp file the host writes
// (settings, attributes, indicated points, entities), writes drawing
// commands back, and can re-send or extend a stored drawing.
//
// The implementation is split by concern:
//   JGdata.cpp     construction, defaults, the entity index, colour codes
//   JGreader.cpp   OpenTempFile, the tokeniser and the record dispatch
//   JGwriter.cpp   command buffer, SaveTempFile, attribute commands
//   JGentity.cpp   entity commands and the polyline buffer
//   JGresend.cpp   S_EntAll, S_EntAllp and the per-kind senders
//   JGappend.cpp   the A_ attribute setters and entity appenders
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

class TJGdata {
 public:
  TJGdata();
  virtual ~TJGdata();
  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

  // ---- Output state and the reader's running state --------------------
  // Internal to the library; public so that tests can inspect it.
  bool w_FlgLGrp = true, w_FlgLay = true, w_FlgCol = true, w_FlgLtp = true, w_FlgWid = true;
  bool w_FlgMjs = true, w_FlgMbs = true, w_FlgFont = true, w_FlgPCol = true, w_FlgSCol = true;
  int32_t w_IPNo = 0, w_LGrp = 0, w_Lay = 0, w_Col = 1, w_Ltp = 1, w_Wid = 0, w_Mjs = 1;
  double w_MjsW = 2.0, w_MjsH = 2.0, w_MjsD = 0.0;
  int32_t w_MjsC = 1, w_Mbs = 0;
  std::u16string w_Font;
  int32_t w_Attr = 0, w_CrvNo = 0;
  bool w_CrvFl = false, w_DimFl = false;
  int32_t w_PtCol = 1, w_SlCol = 0;

  // ---- What the host handed over ---------------------------------------
  bool MojiCode = false;  // the temp file was UTF-8
  double Jikukaku = 0.0;
  std::u16string ZumenFile;
  std::array<double, 16> LGrpScale{};
  double ZumenXsize = 0.0, ZumenYsize = 0.0;
  std::array<TJgMojisyu, 11> Mojisyu{};  // index 1..10; 0 unused
  std::array<int32_t, 356> RGB{};
  bool Zusun = false;
  double AreaX1 = 0.0, AreaY1 = 0.0, AreaX2 = 0.0, AreaY2 = 0.0;
  int32_t CurLGrp = 0, CurLay = 0, CurCol = 1, CurLtp = 1, CurWid = 0;
  int32_t CurMjs = 1;
  double CurMjsW = 2.0, CurMjsH = 2.0, CurMjsD = 0.0;
  int32_t CurMjsC = 1;
  std::u16string CurFont;
  std::vector<TJgIndPoint> IPoints;  // 100 entries, 1..99 used
  int32_t IPointN = 0;
  bool WidF = false;
  std::vector<int32_t> LGrpStat;        // 16
  std::vector<std::u16string> LGrpName;  // 16
  std::vector<int32_t> LayStat;          // 256, group * 16 + layer
  std::vector<std::u16string> LayName;   // 256

  // ---- Stored drawing ----------------------------------------------------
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

  // ---- Output buffers ----------------------------------------------------
  int32_t t_MemN = 0;
  std::vector<std::u16string> t_Mem;  // length is a capacity, multiple of 1000
  int32_t t_PLineN = 0;
  std::vector<TJgPLine> t_PLine;
  int32_t aCol = 0, aSCol = 0;

  // ---- Data model (JGdata.cpp) -------------------------------------------
  void DataInit();
  void DataFree();
  void SetEntNo(int32_t a_yn, int32_t a_no);
  void SetEntAttr(TJgEntAttr& at) const;
  void CopyEntAttr(TJgEntAttr& a1, const TJgEntAttr& a2) const;

  // Stores a new entity of kind yn in arr (count n): index entry, count,
  // growth in steps of 1000, att from the running attributes. Returns the
  // new element.
  template <class T>
  T& NewEnt(int32_t yn, int32_t& n, std::vector<T>& arr) {
    SetEntNo(yn, n);
    ++n;
    if (n % 1000 == 1) arr.resize(static_cast<size_t>(n) + 999);
    T& e = arr[static_cast<size_t>(n) - 1];
    e = T{};
    SetEntAttr(e.att);
    return e;
  }

  // ---- Colour and line-type codes (JGdata.cpp) ---------------------------
  int32_t GetColNo(int32_t a) const;
  int32_t GetLtpNo(int32_t a) const;
  int32_t GetColorDisp(int32_t col) const;

  // ---- Reader (JGreader.cpp) ---------------------------------------------
  bool OpenTempFile(const std::u16string& fn);
  void ReadTempLine(std::u16string_view line);

  // ---- Command buffer and writer (JGwriter.cpp) ---------------------------
  // True when the file was written completely.
  bool SaveTempFile(const std::u16string& fn);
  void S_Init();
  void SendMem(std::u16string s);
  void S_Comment(const std::u16string& s);
  void S_Area();

  // ---- Attribute commands (JGwriter.cpp) ---------------------------------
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

  // ---- Entity commands (JGentity.cpp) ------------------------------------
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

  // ---- Re-sending the stored drawing (JGresend.cpp) ----------------------
  void StopJGaibu();
  void S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                int32_t a7, int32_t a8);
  void S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                 int32_t a7, int32_t a8);
  // Per-kind senders (index into the kind's array).
  void S_EntLine(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  void S_EntCirc(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  void S_EntArc(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  void S_EntPnt(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a5);
  void S_EntMark(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a5);
  void S_EntText(int32_t index, int32_t a1, int32_t a2, int32_t a6, int32_t a7);
  void S_EntDim(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                int32_t a6, int32_t a7);
  void S_EntSld2(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a8, int32_t a5);
  void S_EntSld3(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a8);
  void S_EntSld4(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a8);
  void S_EntSldC(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a8);
  void S_EntSldE(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a8, int32_t a5);
  void S_EntSldO(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a8);
  void S_EntSldG(int32_t index, int32_t a1, int32_t a2, int32_t a3, int32_t a8);
  // One segment of a curve in the second pass of S_EntAllp; returns whether
  // the curve continues at position pos + 1 of the entity index.
  bool S_EntLinep(int32_t index, int32_t pos, int32_t& cur, int32_t a1, int32_t a2, int32_t a3,
                  int32_t a4, int32_t a5);

  // ---- Appending to the stored drawing (JGappend.cpp) --------------------
  void A_LGrp(int32_t lgrp);
  void A_Lay(int32_t lay);
  void A_Col(int32_t col, int32_t mode);
  void A_Ltp(int32_t ltp, int32_t mode);
  void A_Wid(int32_t wid);
  void A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void A_Mbs(int32_t mbs);
  void A_Font(const std::u16string& fnt);
  void A_PCol(int32_t col, int32_t mode);
  void A_SCol(int32_t col);
  void A_SColRGB(int32_t r, int32_t g, int32_t b);
  void A_Attr(int32_t att);

  void A_Line(double ax1, double ay1, double ax2, double ay2);
  void A_Ten(double ax, double ay);
  void A_Mark(double ax, double ay, double abai, double aang, int32_t acod);
  void A_Circle(double ax, double ay, double ar);
  void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  void A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2, const std::u16string& am);
  void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  void A_Solid2(double ax1, double ay1, double ax2, double ay2);
  void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                double ax4, double ay4);
  void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);

  // The same appenders with explicit attributes.
  void A_Line(const TJgEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  void A_Ten(const TJgEntAttr& at, double ax, double ay);
  void A_Mark(const TJgEntAttr& at, double ax, double ay, double abai, double aang, int32_t acod);
  void A_Circle(const TJgEntAttr& at, double ax, double ay, double ar);
  void A_Arc(const TJgEntAttr& at, double ax, double ay, double ar, double asa, double aea,
             double ah, double aka);
  void A_Text(const TJgEntAttr& at, int32_t ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string& am);
  void A_Dim(const TJgEntAttr& at, double lx1, double ly1, double lx2, double ly2, double tx1,
             double ty1, double tx2, double ty2, const std::u16string& m);
  void A_Solid2(const TJgEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  void A_Solid3(const TJgEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3);
  void A_Solid4(const TJgEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3, double ax4, double ay4);
  void A_SolidC(const TJgEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, int32_t acod);
  void A_SolidD(const TJgEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, int32_t acod);
  void A_SolidO(const TJgEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, double ari);
  void A_SolidG(const TJgEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, double ari);
};
