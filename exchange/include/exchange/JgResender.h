// Re-sending the stored drawing: every stored entity goes back to the host as
// its attribute commands, its "z" lines and its entity command, with
// overrides that may replace the stored attributes on the way out. The
// stored drawing is not changed. The Escape key breaks off a long re-send
// and empties the command buffer.
#pragma once

#include <cstdint>

class TJGdata;

// What replaces the stored attributes of every entity re-sent; -1 keeps the
// stored value.
struct TJgOverrides {
  int32_t LGrp = -1;      // layer group; only 0..15 replaces
  int32_t Lay = -1;       // layer; only 0..15 replaces
  int32_t Col = -1;       // colour code; for solids 10 sends SolidCol as a colour value
  int32_t Ltp = -1;       // line-type code
  int32_t Wid = -1;       // line width
  int32_t TextCol = -1;   // texts and dimensions go out in the free size with this colour
  int32_t Mbs = -1;       // base-point code of texts and dimensions
  int32_t SolidCol = -1;  // solid colour value, used when Col is 10
};

// The re-send operations of TJGdata, in a piece of their own.
class TJgResender {
 public:
  // Every stored entity in stored order, curve lines as plain segments;
  // then the host's current layer group and layer.
  void S_EntAll(const TJgOverrides& ov);
  // The same, but the lines of curves go out after the other entities, curve
  // by curve in ascending number, each between "pl" and "#".
  void S_EntAllp(const TJgOverrides& ov);
  // The overrides in their order: layer group, layer, colour, line type,
  // width, text colour, base-point code, solid colour value.
  void S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                int32_t a7, int32_t a8);
  void S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                 int32_t a7, int32_t a8);

  // Per-kind senders (index into the kind's array), with the overrides that
  // apply to the kind under their positional names.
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

 private:
  // Only TJGdata is built on this piece; its operations reach the stored
  // drawing and the command writer through the whole object.
  friend class TJGdata;
  TJgResender() = default;
  TJgResender(const TJgResender&) = delete;
  TJgResender& operator=(const TJgResender&) = delete;
};
