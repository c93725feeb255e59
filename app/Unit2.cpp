#include "app/Unit2.h"

#include <vector>

#include "util/Convert.h"

using namespace ui;

namespace {

const char16_t* const kTahoma = u"Tahoma";

}  // namespace

TFrame2::TFrame2(std::u16string name) : TFrame(std::move(name)) {
  SetBounds(0, 0, 395, 26);
  SetColor(clWhite);
  SetFont(kTahoma, 13);
  SetTabStop(false);

  CH1 = &Add<TCheckBox>(u"CH1");
  CH1->SetBounds(0, 4, 17, 17);
  CH1->SetTabOrder(0);

  Edit1 = &Add<TEdit>(u"Edit1");
  Edit1->SetBounds(16, 0, 49, 24);
  Edit1->SetTabOrder(1);
  Edit1->SetImeOff(true);

  Edit2 = &Add<TEdit>(u"Edit2");
  Edit2->SetBounds(68, 0, 49, 24);
  Edit2->SetTabOrder(2);
  Edit2->SetImeOff(true);

  CH2 = &Add<TCheckBox>(u"CH2");
  CH2->SetBounds(120, 4, 17, 17);
  CH2->SetTabOrder(3);

  CB1 = &Add<TComboBox>(u"CB1");
  CB1->SetBounds(136, 0, 90, 24);
  CB1->SetTabOrder(4);
  CB1->SetStyle(TComboStyle::DropDownList);
  CB1->SetImeOff(true);

  CB2 = &Add<TComboBox>(u"CB2");
  CB2->SetBounds(228, 0, 97, 24);
  CB2->SetTabOrder(5);
  CB2->SetStyle(TComboStyle::DropDownList);
  CB2->SetImeOff(true);

  CB3 = &Add<TComboBox>(u"CB3");
  CB3->SetBounds(328, 0, 66, 24);
  CB3->SetTabOrder(6);
  CB3->SetStyle(TComboStyle::DropDown);
  CB3->SetImeOff(true);
}

void TFrame2::DataInit() {
  CH1->SetChecked(false);
  Edit1->SetText(u"0.0");
  Edit2->SetText(u"0.0");
  CH2->SetChecked(false);

  // Colours: the host's current one, pens 1..8, the auxiliary colour, the
  // sixteen named SXF colours, then SXF colours 17..256 by number.
  std::vector<std::u16string> col;
  col.reserve(266);
  col.push_back(u"現在線色");
  for (int32_t i = 1; i <= 8; ++i) col.push_back(u"線色" + IntToText(i));
  col.push_back(u"補助線色");
  for (const char16_t* s : {u"SXF/黒色", u"SXF/赤色", u"SXF/緑色", u"SXF/青色", u"SXF/黄色",
                            u"SXF/紫色", u"SXF/水色", u"SXF/白色", u"S/濃紫色", u"SXF/茶色",
                            u"SXF/橙色", u"S/明緑色", u"S/明青色", u"S/薄紫色", u"S/明灰色",
                            u"S/暗灰色"}) {
    col.push_back(s);
  }
  for (int32_t i = 17; i <= 256; ++i) col.push_back(u"SXF-" + IntToText(i));
  CB1->SetItems(std::move(col));

  // Line types: the host's current one, its own nine, random lines 1..5,
  // double-length types 1..4, the sixteen named SXF types, SXF 17..32.
  std::vector<std::u16string> ltp;
  ltp.reserve(51);
  for (const char16_t* s : {u"現在線種", u"実線", u"点線1", u"点線2", u"点線3", u"一点鎖線1",
                            u"一点鎖線2", u"二点鎖線1", u"二点鎖線2", u"補助線種"}) {
    ltp.push_back(s);
  }
  for (int32_t i = 1; i <= 5; ++i) ltp.push_back(u"ランダム線" + IntToText(i));
  for (int32_t i = 1; i <= 4; ++i) ltp.push_back(u"倍長線種" + IntToText(i));
  for (const char16_t* s : {u"SXF/実線", u"SXF/破線", u"跳び破線", u"一点長鎖線", u"二点長鎖線",
                            u"三点長鎖線", u"点線", u"一点鎖線", u"二点鎖線", u"一点短鎖線",
                            u"一点二短鎖線", u"二点短鎖線", u"二点二短鎖線", u"三点短鎖線",
                            u"三点二短鎖線", u"(予約)"}) {
    ltp.push_back(s);
  }
  for (int32_t i = 17; i <= 32; ++i) ltp.push_back(u"SXF-" + IntToText(i));
  CB2->SetItems(std::move(ltp));

  // Widths: the host's current one (-1), then common widths; 50, 70, 100
  // and 200 appear twice.
  CB3->SetItems({u"-1", u"0", u"10", u"20", u"30", u"40", u"50", u"60", u"70", u"80",
                 u"90", u"100", u"120", u"150", u"200", u"250", u"300", u"13", u"18",
                 u"25", u"35", u"50", u"70", u"100", u"140", u"200"});

  CB1->SetItemIndex(0);
  CB2->SetItemIndex(0);
  CB3->SetText(u"-1");
}
