// The reader's rows of the drawing settings: axis angle, layer-group
// scales, sheet size, text types, area, colour table and the "bz" flag.
#include "ReadLineApplier.h"

namespace jg_reader {

// Rows of the drawing settings; true when a row took the line.
bool LineApplier::Header() {
  if (t0_.empty()) return false;
  switch (t0_[0]) {
    case u'h':
      if (t0_ == u"hk" && a_ >= 2) {
        d_.Jikukaku = F(1);
        return true;
      }
      if (t0_ == u"hs" && a_ >= 17) {
        for (int g = 0; g < 16; ++g) d_.LGrpScale[g] = F(g + 1);
        return true;
      }
      if (t0_ == u"hzs" && a_ >= 3) {
        d_.ZumenXsize = F(1);
        d_.ZumenYsize = F(2);
        return true;
      }
      if (t0_ == u"hcw" && a_ >= 11) {
        for (int n = 1; n <= 10; ++n) d_.Mojisyu[n].mw = F(n);
        return true;
      }
      if (t0_ == u"hch" && a_ >= 11) {
        for (int n = 1; n <= 10; ++n) d_.Mojisyu[n].mh = F(n);
        return true;
      }
      if (t0_ == u"hcd" && a_ >= 11) {
        for (int n = 1; n <= 10; ++n) d_.Mojisyu[n].md = F(n);
        return true;
      }
      if (t0_ == u"hcc" && a_ >= 11) {
        for (int n = 1; n <= 10; ++n) d_.Mojisyu[n].mc = I(n);
        return true;
      }
      if (t0_ == u"hn" && a_ >= 5) {
        d_.AreaX1 = F(1);
        d_.AreaY1 = F(2);
        d_.AreaX2 = F(3);
        d_.AreaY2 = F(4);
        return true;
      }
      if (t0_ == u"hrgb" && a_ >= 9) {
        // RGB has room for 356 values; further ones are ignored.
        const int last = a_ - 1 < static_cast<int>(d_.RGB.size()) ? a_ - 1
                                                                   : static_cast<int>(d_.RGB.size());
        for (int k = 1; k <= last; ++k) d_.RGB[k - 1] = I(k);
        return true;
      }
      return false;
    case u'b':
      if (t0_ == u"bz") {
        d_.Zusun = true;
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace jg_reader
