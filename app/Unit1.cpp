#include "app/Unit1.h"

#include <utility>

#include "platform/TextFile.h"
#include "util/Convert.h"
#include "util/StrUtil.h"

using namespace platform;
using namespace ui;

const char16_t* const kVemoraTitle = u"Vemora\uFF0D丸め付マルチライン";

namespace {

const char16_t* const kTahoma = u"Tahoma";
const char16_t* const kTempFileName = u"JWC_TEMP.TXT";

// The help text beside the table. Lines that do not begin with a diamond
// begin with an ideographic space (U+3000).
const char16_t* const kHelpLines[] = {
    u"\u25C6項目の最初のチェックは",
    u"\u3000作図するか否かを指定",
    u"\u3000線10本まで同時作図可能",
    u"\u3000チェックが\uFF11つもない場合",
    u"\u3000作図されません",
    u"\u25C6間隔値は基準線からの",
    u"\u3000距離で\u3001通常実寸mm",
    u"\u3000図寸mmで入力する場合",
    u"\u3000にはその項目にチェック",
    u"\u3000重複線にならないよう",
    u"\u3000注意して下さい",
    u"\u25C6現在のレイヤグループ",
    u"\u3000\u30FBレイヤに作図します",
    u"\u25C6線幅に-1を指定すると",
    u"\u3000現在の線幅指示",
    u"\u30000\uFF5E30000まで指示可能",
    u"\u3000但し外部変形では",
    u"\u3000最大5000の様子です",
    u"\u3000",
    u"\u25C6ブロック図形内のもの",
    u"\u3000は処理出来ませんので",
    u"\u3000御注意下さい\u3002",
    u"\u3000ブロック編集内で行う",
    u"\u3000場合には\u3001本ソフトを",
    u"\u3000CAD本体のインストール\u30FB",
    u"\u3000フォルダに配置して",
    u"\u3000実行を行う必要がある",
    u"\u3000場合があります\u3002",
};

// The executable's name with its extension (if any) replaced by ext.
std::u16string ChangeFileExt(const std::u16string& name, std::u16string_view ext) {
  const size_t sep = name.find_last_of(u"/\\");
  const size_t dot = name.rfind(u'.');
  std::u16string out = name;
  if (dot != std::u16string::npos && (sep == std::u16string::npos || dot > sep)) out.resize(dot);
  out += ext;
  return out;
}

std::u16string FolderOf(const std::u16string& name) {
  const size_t sep = name.find_last_of(u"/\\");
  return sep == std::u16string::npos ? std::u16string() : name.substr(0, sep + 1);
}

std::u16string FrameName(int32_t row) { return u"Frame2" + IntToText(row); }

}  // namespace

TForm1::TForm1(std::u16string exeName, std::vector<std::u16string> args)
    : TForm(u"Form1"), exe_name_(std::move(exeName)), args_(std::move(args)) {
  SetBounds(50, 50, 606, 375);
  SetCaption(kVemoraTitle);
  SetColor(clMoneyGreen);
  SetFont(kTahoma, 13);
  SetResizable(false);
  SetMaximizeBox(false);
  SetMinimizeBox(true);

  Panel1 = &Add<TPanel>(u"Panel1");
  Panel1->SetAlign(TAlign::Client);
  Panel1->SetBounds(0, 0, 606, 334);
  Panel1->SetColor(clMoneyGreen);
  Panel1->SetTabOrder(0);

  LabelM = &Panel1->Add<TLabel>(u"LabelM");
  LabelM->SetAlign(TAlign::Bottom);
  LabelM->SetBounds(1, 317, 604, 16);
  LabelM->SetAlignment(TAlignment::Center);
  LabelM->SetCaption(u"LabelM");
  LabelM->SetTabStop(false);

  TabControl1 = &Panel1->Add<TTabControl>(u"TabControl1");
  TabControl1->SetBounds(8, 8, 393, 309);
  TabControl1->SetTabOrder(0);
  std::vector<std::u16string> tabs;
  for (int32_t t = 0; t < kTableCount; ++t) {
    tabs.push_back(std::u16string(1, static_cast<char16_t>(u'\u2460' + t)));  // circled 1..20
  }
  TabControl1->SetTabs(std::move(tabs));
  TabControl1->SetTabWidth(26);
  TabControl1->OnChanging = [this](bool& allow) { TabControl1Changing(allow); };
  TabControl1->OnChange = [this] { TabControl1Change(); };

  Label1 = &TabControl1->Add<TLabel>(u"Label1");
  Label1->SetBounds(4, 28, 42, 16);
  Label1->SetCaption(u"コメント");
  Label2 = &TabControl1->Add<TLabel>(u"Label2");
  Label2->SetBounds(24, 48, 173, 16);
  Label2->SetCaption(u"間隔\u3000\u3000丸め\uFF32 図寸時ON 色");
  Label3 = &TabControl1->Add<TLabel>(u"Label3");
  Label3->SetBounds(248, 48, 30, 16);
  Label3->SetCaption(u"線種");
  Label4 = &TabControl1->Add<TLabel>(u"Label4");
  Label4->SetBounds(337, 48, 30, 16);
  Label4->SetCaption(u"線幅");
  for (TLabel* l : {Label1, Label2, Label3, Label4}) l->SetTabStop(false);

  EditC = &TabControl1->Add<TEdit>(u"EditC");
  EditC->SetBounds(64, 24, 313, 24);
  EditC->SetTabOrder(0);

  for (int32_t i = 1; i <= kRowCount; ++i) {
    TFrame2& frame = TabControl1->Add<TFrame2>(FrameName(i));
    frame.SetBounds(6, 64 + 24 * (i - 1), 380, 24);
    frame.SetTabOrder(i);
  }

  Memo1 = &Panel1->Add<TMemo>(u"Memo1");
  Memo1->SetBounds(407, 8, 198, 309);
  Memo1->SetReadOnly(true);
  Memo1->SetTabStop(false);
  Memo1->SetColor(16051131);
  Memo1->SetVerticalScrollBar(true);
  Memo1->SetWordWrap(false);
  Memo1->SetWantReturns(false);
  Memo1->SetTabOrder(1);
  Memo1->SetLines(std::vector<std::u16string>(std::begin(kHelpLines), std::end(kHelpLines)));

  Panel2 = &Add<TPanel>(u"Panel2");
  Panel2->SetAlign(TAlign::Bottom);
  Panel2->SetBounds(0, 334, 606, 41);
  Panel2->SetColor(clMoneyGreen);
  Panel2->SetTabOrder(1);

  Button1 = &Panel2->Add<TButton>(u"Button1");
  Button1->SetBounds(4, 4, 85, 35);
  Button1->SetCaption(u"\uFF2F\uFF2B (&Y)");
  Button1->SetDefault(true);
  Button1->SetTabOrder(0);
  Button1->OnClick = [this] { Button1Click(); };

  Button2 = &Panel2->Add<TButton>(u"Button2");
  Button2->SetBounds(100, 4, 130, 35);
  Button2->SetCaption(u"キャンセル (&N)");
  Button2->SetCancel(true);
  Button2->SetTabOrder(1);
  Button2->OnClick = [this] { Button2Click(); };

  OnShow = [this] { FormShow(); };
  OnClose = [this] { FormClose(); };
}

TForm1::~TForm1() = default;

// ------------------------------------------------------------------ shell --

void TForm1::FormShow() {
  ProgramDir = FolderOf(exe_name_);
  DatFile = ChangeFileExt(exe_name_, u".dat");
  OpenDatFile();
  SetLeft(Fmx);
  SetTop(Fmy);
  LabelM->SetCaption(u"");
  OKflag = false;

  JG = std::make_unique<TJGdata>();
  JG->OpenTempFile(ProgramDir + kTempFileName);
  JG->S_Init();

  // Only the first argument counts, compared as a whole.
  RunMode = 0;
  if (!args_.empty()) {
    if (args_[0] == u"1") {
      RunMode = 1;
    } else if (args_[0] == u"2") {
      RunMode = 2;
    }
  }

  if (RunMode == 1 || RunMode == 2) {
    SetWindowState(TWindowState::Minimized);
    RunGaibuProc(RunMode);
    Close();
    return;
  }

  for (int32_t i = 1; i <= kRowCount; ++i) {
    if (auto* frame = TabControl1->Find<TFrame2>(FrameName(i))) frame->DataInit();
  }
  TabControl1->SetTabIndex(LinN - 1);
  ShowTab(LinN);
}

void TForm1::FormClose() {
  if (OKflag) {
    Fmx = Left();
    Fmy = Top();
    SaveDatFile();
  }
  JG.reset();
}

void TForm1::RunGaibuProc(int32_t pa) {
  JG->S_LGrp(JG->CurLGrp);
  JG->S_Lay(JG->CurLay);
  if (pa == 1) {
    DrawLines(1);
  } else if (pa == 2) {
    DrawLines(98);
  }
  JG->SaveTempFile(ProgramDir + kTempFileName);
}

void TForm1::Button1Click() {
  LinN = TabControl1->TabIndex() + 1;
  StoreTab(LinN);
  OKflag = true;
  Close();
}

void TForm1::Button2Click() {
  OKflag = false;
  Close();
}

void TForm1::TabControl1Changing(bool& /*allow*/) { StoreTab(TabControl1->TabIndex() + 1); }

void TForm1::TabControl1Change() { ShowTab(TabControl1->TabIndex() + 1); }

// --------------------------------------------------------- settings file --

void TForm1::OpenDatFile() {
  auto defaults = [this] {
    Fmx = 50;
    Fmy = 50;
    LinN = 1;
    for (TLineTable& t : LinTbl) t = TLineTable{};
  };
  defaults();

  if (!FileFound(DatFile)) return;
  // Line by line, each value to its field as it comes; a file that cannot
  // be read to its end leaves the defaults.
  int32_t line = 0;
  TextEncoding encoding{};
  const bool read = ReadTextLines(DatFile, encoding, [this, &line](std::u16string_view s) {
    if (++line > kDatLineCount) return;  // lines after the layout are ignored
    if (line == 1) {
      Fmx = TextToInt(s);
    } else if (line == 2) {
      Fmy = TextToInt(s);
    } else if (line == 3) {
      LinN = TextToInt(s);
      if (LinN < 1 || LinN > kTableCount) LinN = 1;
    } else {
      TLineTable& t = LinTbl[static_cast<size_t>((line - 4) / 71 + 1)];
      const int32_t p = (line - 4) % 71;
      if (p == 0) {
        t.Comment = s;
        return;
      }
      TLineRow& r = t.pa[static_cast<size_t>((p - 1) % 10 + 1)];
      switch ((p - 1) / 10) {
        case 0: r.Use = TextToBool(s); break;
        case 1: r.Dist = TextToFloat(s); break;
        case 2: r.Rad = TextToFloat(s); break;
        case 3: r.PaperF = TextToBool(s); break;
        case 4: r.ColIdx = TextToInt(s); break;
        case 5: r.LtpIdx = TextToInt(s); break;
        default: r.LineWid = TextToInt(s); break;
      }
    }
  });
  if (!read) defaults();
}

std::vector<std::u16string> TForm1::DatLines() const {
  std::vector<std::u16string> out;
  out.reserve(kDatLineCount);
  out.push_back(IntToText(Fmx));
  out.push_back(IntToText(Fmy));
  out.push_back(IntToText(LinN));
  for (int32_t t = 1; t <= kTableCount; ++t) {
    const TLineTable& tbl = LinTbl[static_cast<size_t>(t)];
    out.push_back(tbl.Comment);
    for (int32_t i = 1; i <= kRowCount; ++i) out.push_back(BoolToText(tbl.pa[i].Use));
    for (int32_t i = 1; i <= kRowCount; ++i) out.push_back(FloatToText(tbl.pa[i].Dist));
    for (int32_t i = 1; i <= kRowCount; ++i) out.push_back(FloatToText(tbl.pa[i].Rad));
    for (int32_t i = 1; i <= kRowCount; ++i) out.push_back(BoolToText(tbl.pa[i].PaperF));
    for (int32_t i = 1; i <= kRowCount; ++i) out.push_back(IntToText(tbl.pa[i].ColIdx));
    for (int32_t i = 1; i <= kRowCount; ++i) out.push_back(IntToText(tbl.pa[i].LtpIdx));
    for (int32_t i = 1; i <= kRowCount; ++i) out.push_back(IntToText(tbl.pa[i].LineWid));
  }
  return out;
}

bool TForm1::SaveDatFile() {
  // The new settings go to a new file beside the old one, which is replaced
  // only once they are complete; a failed write leaves the user's tables
  // as they were.
  const std::vector<std::u16string> lines = DatLines();
  return WriteTextFileAtomic(DatFile, lines, TextEncoding::Utf8);
}

// ------------------------------------------------------ tables <-> dialog --

void TForm1::StoreTab(int32_t tab) {
  if (tab < 1 || tab > kTableCount) return;
  TLineTable& t = LinTbl[static_cast<size_t>(tab)];
  t.Comment = EditC->Text();
  for (int32_t i = 1; i <= kRowCount; ++i) {
    auto* frame = TabControl1->Find<TFrame2>(FrameName(i));
    if (!frame) continue;
    TLineRow& r = t.pa[static_cast<size_t>(i)];
    r.Use = frame->Find<TCheckBox>(u"CH1")->Checked();
    r.Dist = TextToFloat(frame->Find<TEdit>(u"Edit1")->Text());
    r.Rad = TextToFloat(frame->Find<TEdit>(u"Edit2")->Text());
    r.PaperF = frame->Find<TCheckBox>(u"CH2")->Checked();
    r.ColIdx = frame->Find<TComboBox>(u"CB1")->ItemIndex();
    r.LtpIdx = frame->Find<TComboBox>(u"CB2")->ItemIndex();
    r.LineWid = TextToInt(frame->Find<TComboBox>(u"CB3")->Text());
    if (!(r.Rad > 0.0)) r.Rad = 0.0;
    if (r.LineWid < -1 || r.LineWid > 30000) r.LineWid = -1;
  }
}

void TForm1::ShowTab(int32_t tab) {
  if (tab < 1 || tab > kTableCount) return;
  const TLineTable& t = LinTbl[static_cast<size_t>(tab)];
  EditC->SetText(t.Comment);
  for (int32_t i = 1; i <= kRowCount; ++i) {
    auto* frame = TabControl1->Find<TFrame2>(FrameName(i));
    if (!frame) continue;
    const TLineRow& r = t.pa[static_cast<size_t>(i)];
    frame->Find<TCheckBox>(u"CH1")->SetChecked(r.Use);
    frame->Find<TEdit>(u"Edit1")->SetText(FloatToText(r.Dist));
    frame->Find<TEdit>(u"Edit2")->SetText(FloatToText(r.Rad));
    frame->Find<TCheckBox>(u"CH2")->SetChecked(r.PaperF);
    frame->Find<TComboBox>(u"CB1")->SetItemIndex(r.ColIdx);
    frame->Find<TComboBox>(u"CB2")->SetItemIndex(r.LtpIdx);
    frame->Find<TComboBox>(u"CB3")->SetText(IntToText(r.LineWid));
  }
}
