#include "app/TableOptionsFrame.h"

#include <vector>

#include "app/LineRowFrame.h"
#include "util/Convert.h"

using namespace ui;

namespace {

const char16_t* const kTahoma = u"Tahoma";

// "なし" (or the given first item), then rows 1..10.
std::vector<std::u16string> RowItems(const char16_t* first) {
  std::vector<std::u16string> items{first};
  for (int32_t i = 1; i <= kRowCount; ++i) items.push_back(IntToText(i));
  return items;
}

int32_t Chosen(const TComboBox* list) { return list->ItemIndex() < 0 ? 0 : list->ItemIndex(); }

}  // namespace

TableOptionsFrame::TableOptionsFrame(std::u16string name) : TFrame(std::move(name)) {
  SetBounds(0, 0, 590, kOptionsFrameHeight);
  SetColor(clMoneyGreen);
  SetFont(kTahoma, 13);
  SetTabStop(false);

  auto label = [this](const char16_t* name, const char16_t* caption, int32_t x, int32_t w) {
    TLabel* l = &Add<TLabel>(name);
    l->SetBounds(x, 4, w, 16);
    l->SetCaption(caption);
    l->SetTabStop(false);
    return l;
  };
  int32_t order = 0;
  auto list = [this, &order](const char16_t* name, int32_t x, int32_t w) {
    TComboBox* c = &Add<TComboBox>(name);
    c->SetBounds(x, 0, w, 24);
    c->SetTabOrder(order++);
    c->SetStyle(TComboStyle::DropDownList);
    c->SetImeOff(true);
    return c;
  };

  CapLabel = label(u"CapLabel", u"端部", 0, 28);
  CapStyleList = list(u"CapStyleList", 30, 56);
  CapEndsList = list(u"CapEndsList", 88, 76);
  CapRowLabel = label(u"CapRowLabel", u"属性", 170, 28);
  CapRowList = list(u"CapRowList", 200, 86);
  FillLabel = label(u"FillLabel", u"塗りつぶし", 294, 62);
  FillRowAList = list(u"FillRowAList", 358, 54);
  FillToLabel = label(u"FillToLabel", u"\uFF5E", 414, 14);
  FillRowBList = list(u"FillRowBList", 428, 54);
  FillColourLabel = label(u"FillColourLabel", u"色", 488, 16);
  FillColourList = list(u"FillColourList", 506, 84);

  // The second line: clean rows, every row drawn without the loops its
  // plain offset makes at acute corners and short segments.
  CleanRowsBox = &Add<TCheckBox>(u"CleanRowsBox");
  CleanRowsBox->SetBounds(0, 28, 120, 17);
  CleanRowsBox->SetCaption(u"ループ除去 (&L)");
  CleanRowsBox->SetTabOrder(order++);
}

void TableOptionsFrame::Initialise() {
  CapStyleList->SetItems({u"なし", u"直線", u"円弧"});
  CapEndsList->SetItems({u"両端", u"始点のみ", u"終点のみ"});
  CapRowList->SetItems(RowItems(u"先頭の線"));
  FillRowAList->SetItems(RowItems(u"なし"));
  FillRowBList->SetItems(RowItems(u"なし"));
  FillColourList->SetItems(ColourListItems());
  ShowOptions(TTableOptions{});
}

void TableOptionsFrame::ShowOptions(const TTableOptions& o) {
  CapStyleList->SetItemIndex(static_cast<int32_t>(o.Cap));
  CapEndsList->SetItemIndex(static_cast<int32_t>(o.Ends));
  CapRowList->SetItemIndex(o.CapRow);
  FillRowAList->SetItemIndex(o.FillRowA);
  FillRowBList->SetItemIndex(o.FillRowB);
  FillColourList->SetItemIndex(o.FillColIdx);
  CleanRowsBox->SetChecked(o.CleanRows);
}

TTableOptions TableOptionsFrame::EnteredOptions() const {
  TTableOptions o;
  o.Cap = static_cast<CapStyle>(Chosen(CapStyleList));
  o.Ends = static_cast<CapEnds>(Chosen(CapEndsList));
  o.CapRow = Chosen(CapRowList);
  o.FillRowA = Chosen(FillRowAList);
  o.FillRowB = Chosen(FillRowBList);
  o.FillColIdx = Chosen(FillColourList);
  o.CleanRows = CleanRowsBox->Checked();
  return o;
}
