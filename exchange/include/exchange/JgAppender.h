// Appending to the stored drawing: the A_ attribute setters, which set the
// running attributes of the entities appended next without writing a line
// or touching a repeat flag, and the entity appenders, which store an entity
// in memory as the reader does (nothing for degenerate input). Each appender
// has a twin that takes the attributes explicitly.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/JgRecords.h"

class TJGdata;

// The append operations of TJGdata, in a piece of their own.
class TJgAppender {
 public:
  // Display colours of the colour code last set by A_Col, A_Mjs or A_PCol
  // and of the solid colour last set by A_SCol or A_SColRGB.
  int32_t aCol = 0, aSCol = 0;

  // ---- Attribute setters -----------------------------------------------------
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

  // ---- Entity appenders, with the running attributes -------------------------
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

  // ---- The same appenders with explicit attributes ---------------------------
  // All seven fields of at go onto the new entity, the colour included.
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

 private:
  // Only TJGdata is built on this piece; its operations reach the stored
  // drawing and the running attributes through the whole object.
  friend class TJGdata;
  TJgAppender() = default;
  TJgAppender(const TJgAppender&) = delete;
  TJgAppender& operator=(const TJgAppender&) = delete;
};
