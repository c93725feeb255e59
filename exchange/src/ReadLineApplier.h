// The reader's line applier: takes the tokens of one line and applies the
// first record row that takes it. The rows live by record family in
// ReadHeaderRecords.cpp, ReadAttributeRecords.cpp, ReadIndicatedPoints.cpp
// and ReadEntityRecords.cpp. Internal to the exchange library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/JGaibu.h"

#include "ReadGrowthPlan.h"
#include "ReadTokeniser.h"
#include "util/Convert.h"

namespace jg_reader {

using View = std::u16string_view;

// s from its (0-based) position p on; empty when s is shorter.
inline View From(View s, size_t p) { return p < s.size() ? s.substr(p) : View(); }

// The one character at p of s, as a view; empty when s is shorter.
inline View OneAt(View s, size_t p) { return p < s.size() ? s.substr(p, 1) : View(); }

class LineApplier {
 public:
  // plan may be null: a line read on its own plans nothing ahead.
  LineApplier(TJGdata& d, const Tokens& tk, const GrowthPlan* plan)
      : d_(d), tk_(tk), plan_(plan), a_(tk.a), t0_(tk.t[0]) {}

  void Apply();

 private:
  View T(int k) const { return k < a_ ? tk_.t[k] : View(); }
  double F(int k) const { return TextToFloat(T(k)); }
  int32_t I(int k) const { return TextToInt(T(k)); }

  // Stores a new entity of kind yn (count n, array arr), with room
  // reserved ahead by the plan when there is one.
  template <class Ent>
  Ent& Store(int32_t yn, int32_t& n, std::vector<Ent>& arr) {
    if (plan_ != nullptr) {
      plan_->BeforeStore(arr, n);
      plan_->BeforeStore(d_.EntNo, d_.EntN);
    }
    return d_.NewEnt(yn, n, arr);
  }

  // Each is true when one of its rows took the line.
  inline bool Record();      // every row but the four-number line, in order
  bool Header();             // drawing settings
  bool Attribute();          // layer, pen and text attributes, curves, dimensions
  bool IndicatedPoints();    // indicated points and the point of the next entity
  bool Entity();             // entity records but the four-number line

  // Layer, pen and text attribute records.
  void Name(std::u16string& dst) const;
  void LayerGroup();
  void Layer();
  void Colour();
  void LineType();
  void Width();
  void Font();
  void TextType();
  void BasePoint();

  // Indicated points.
  void IndicatedPoint();
  void NextIPNo();

  // Entity records.
  void Text(int32_t kind);
  void FillText(TJgEntText& e) const;
  void Dimension();
  void Solid2(double x1, double y1, double x2, double y2);
  void Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void Solid3Record();
  template <class Solid>
  void FillCircularSolid(Solid& e) const;
  void Solid4Record();
  // After every entity record but a line: the one-shot attributes are
  // spent and a curve or dimension in progress ends.
  void EndEntity() {
    d_.w_Attr = 0;
    d_.w_IPNo = 0;
    d_.w_CrvFl = false;
    d_.w_DimFl = false;
  }

  TJGdata& d_;
  const Tokens& tk_;
  const GrowthPlan* plan_;
  const int a_;
  const View t0_;
};

}  // namespace jg_reader
