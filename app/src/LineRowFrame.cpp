#include "app/LineRowFrame.h"

#include <vector>

#include "TableFields.h"
#include "util/Convert.h"

using namespace ui;

namespace {

const char16_t* const kTahoma = u"Tahoma";

}  // namespace

std::vector<std::u16string> ColourListItems() {
  std::vector<std::u16string> col;
  col.reserve(kColourCount);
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
  return col;
}

LineRowFrame::LineRowFrame(std::u16string name) : TFrame(std::move(name)) {
  SetBounds(0, 0, 395, 26);
  SetColor(clWhite);
  SetFont(kTahoma, 13);
  SetTabStop(false);

  UseBox = &Add<TCheckBox>(u"UseBox");
  UseBox->SetBounds(0, 4, 17, 17);
  UseBox->SetTabOrder(0);

  DistanceEdit = &Add<TEdit>(u"DistanceEdit");
  DistanceEdit->SetBounds(16, 0, 49, 24);
  DistanceEdit->SetTabOrder(1);
  DistanceEdit->SetImeOff(true);

  RadiusEdit = &Add<TEdit>(u"RadiusEdit");
  RadiusEdit->SetBounds(68, 0, 49, 24);
  RadiusEdit->SetTabOrder(2);
  RadiusEdit->SetImeOff(true);

  PaperUnitsBox = &Add<TCheckBox>(u"PaperUnitsBox");
  PaperUnitsBox->SetBounds(120, 4, 17, 17);
  PaperUnitsBox->SetTabOrder(3);

  ColourList = &Add<TComboBox>(u"ColourList");
  ColourList->SetBounds(136, 0, 90, 24);
  ColourList->SetTabOrder(4);
  ColourList->SetStyle(TComboStyle::DropDownList);
  ColourList->SetImeOff(true);

  LineTypeList = &Add<TComboBox>(u"LineTypeList");
  LineTypeList->SetBounds(228, 0, 97, 24);
  LineTypeList->SetTabOrder(5);
  LineTypeList->SetStyle(TComboStyle::DropDownList);
  LineTypeList->SetImeOff(true);

  WidthList = &Add<TComboBox>(u"WidthList");
  WidthList->SetBounds(328, 0, 66, 24);
  WidthList->SetTabOrder(6);
  WidthList->SetStyle(TComboStyle::DropDown);
  WidthList->SetImeOff(true);
}

void LineRowFrame::Initialise() {
  UseBox->SetChecked(false);
  DistanceEdit->SetText(u"0.0");
  RadiusEdit->SetText(u"0.0");
  PaperUnitsBox->SetChecked(false);

  ColourList->SetItems(ColourListItems());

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
  LineTypeList->SetItems(std::move(ltp));

  // Widths: the host's current one (-1), then common widths; 50, 70, 100
  // and 200 appear twice.
  WidthList->SetItems({u"-1", u"0", u"10", u"20", u"30", u"40", u"50", u"60", u"70", u"80",
                       u"90", u"100", u"120", u"150", u"200", u"250", u"300", u"13", u"18",
                       u"25", u"35", u"50", u"70", u"100", u"140", u"200"});

  ColourList->SetItemIndex(0);
  LineTypeList->SetItemIndex(0);
  WidthList->SetText(u"-1");
}

void LineRowFrame::ShowRow(const TLineRow& row) {
  UseBox->SetChecked(row.Use);
  DistanceEdit->SetText(FloatToText(row.Dist));
  RadiusEdit->SetText(FloatToText(row.Rad));
  PaperUnitsBox->SetChecked(row.PaperF);
  ColourList->SetItemIndex(row.ColIdx);
  LineTypeList->SetItemIndex(row.LtpIdx);
  WidthList->SetText(IntToText(row.LineWid));
}

TLineRow LineRowFrame::EnteredRow() const {
  TLineRow r;
  r.Use = UseBox->Checked();
  r.Dist = TextToFloat(DistanceEdit->Text());
  r.Rad = TextToFloat(RadiusEdit->Text());
  r.PaperF = PaperUnitsBox->Checked();
  r.ColIdx = ColourList->ItemIndex();
  r.LtpIdx = LineTypeList->ItemIndex();
  r.LineWid = TextToInt(WidthList->Text());
  return CorrectedRow(r);
}
