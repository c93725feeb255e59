// The settings dialog as native Win32 controls: builds one control per
// control of a form (ui/Controls.h), keeps them and the model in step both
// ways, and runs the message loop until the form is closed.
//
// Choices of this binding:
//   * The keys go through the dialog manager (IsDialogMessageW on the
//     top-level window): Tab and Shift+Tab follow the window order, which
//     is the focus order because every container creates its children in
//     ChildrenInTabOrder; Alt+letter presses the button whose caption has
//     "&" before the letter, or clicks such a check box (which toggles it
//     and gives it the focus); Enter asks the window for its default button
//     (DM_GETDEFID: the focused button, else the form's Default one) and
//     Esc sends IDCANCEL, which presses the Cancel button or acts as the
//     close box. Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp
//     are taken before the dialog manager sees them, wherever the focus
//     is: the native tab control does not switch on them by itself. While
//     a list is open, Enter, Esc and those keys are the list's.
//   * Containers (panels, frames, a tab control's page) are windows of our
//     own class that paint their Color. A container's window is as large as
//     its children reach, cut by a region to its own box plus those
//     children, so that a width list sticking out of its row stays whole
//     and clickable without covering the help memo beside the tab control.
//   * A tab control is the system's tab row (every tab the width that fits,
//     DialogLayout's FittedTabWidth, so that twenty tabs show at once with
//     no scroll arrows) over a page this binding paints in the control's
//     Color; the page's controls are the page's children.
//   * Buttons are drawn by the binding (owner-draw) in their Color; the
//     system's buttons cannot be coloured. Everything else is the system's
//     own control.
//   * A left-aligned label is as wide as its caption (the design's widths
//     were made for a narrower face: "コメント" needs more than its 42
//     pixels in any Japanese one); it is reported at its design size.
//   * One face for every control, the system's message font (it holds the
//     Japanese glyphs on a Japanese system), at the control's character
//     height; when the face's lines are taller than the dialog's labels
//     (as with the tall Japanese faces), it is made just small enough for
//     a line to fit a label, so that no label loses the bottoms of its
//     letters.
//   * The window is aware of the monitor's DPI (the program's manifest):
//     the design's pixels are scaled by DPI / 96 and the dialog is laid out
//     anew when it moves to a monitor of another DPI. The form's Left/Top
//     are the window's outer top-left corner in screen pixels.
//
// Longer than our usual files on purpose: the binding is one class whose
// parts (making a control per kind, the two directions of keeping them in
// step, painting, the keys) share its maps of windows and controls.
#include "Win32Binding.h"
#include "Win32FileDialog.h"

#include <windows.h>
#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ui::win32 {
namespace {

constexpr int kPanelBorder = 1;     // a panel's raised edge, inside its box
constexpr int kTabRowHeight = 21;   // the row of tabs; the page starts below it
constexpr int kTabMargin = 2;       // room left of the first tab (the selected one is wider)
constexpr int kDefaultTabWidth = 26;
constexpr int kDefaultFontHeight = 13;
constexpr int kListRows = 12;       // rows an open list shows before it scrolls
constexpr int kFirstId = 100;       // control ids; IDOK and IDCANCEL stay the dialog manager's

const wchar_t kWindowClass[] = L"VemoraDialogWindow";
const wchar_t kBoxClass[] = L"VemoraDialogBox";

// The program's text and the API's wide text are the same 16-bit units.
const wchar_t* W(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

std::u16string WindowText(HWND h) {
  const int n = GetWindowTextLengthW(h);
  if (n <= 0) return {};
  std::wstring buf(static_cast<size_t>(n) + 1, L'\0');
  const int got = GetWindowTextW(h, buf.data(), n + 1);
  buf.resize(static_cast<size_t>(std::max(0, got)));
  return std::u16string(reinterpret_cast<const char16_t*>(buf.data()), buf.size());
}

void SetText(HWND h, const std::u16string& text) {
  if (WindowText(h) != text) SetWindowTextW(h, W(text));
}

COLORREF ToColorRef(TColor c) { return static_cast<COLORREF>(c) & 0x00FFFFFFu; }

// The system's text for an error code, for messages.
std::string SystemText(DWORD code) {
  wchar_t* buf = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buf), 0, nullptr);
  std::string out;
  for (DWORD i = 0; i < n && buf; ++i) {
    const wchar_t c = buf[i];
    if (c == L'\r' || c == L'\n') continue;
    out += c < 0x80 ? static_cast<char>(c) : '?';
  }
  if (buf) LocalFree(buf);
  return out.empty() ? "error " + std::to_string(code) : out + " (" + std::to_string(code) + ")";
}

// The module this code is in (the dialog's DLL, or a test program).
HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&ThisModule), &module)) {
    return GetModuleHandleW(nullptr);
  }
  return module;
}

// GetDpiForWindow exists from Windows 10 (1607) on; earlier systems have
// one DPI for every monitor, which the screen's device context tells.
UINT WindowDpi(HWND h) {
  using Fn = UINT(WINAPI*)(HWND);
  static const Fn get = [] {
    HMODULE user = GetModuleHandleW(L"user32.dll");
    return user ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")))
                : nullptr;
  }();
  if (get && h) {
    const UINT dpi = get(h);
    if (dpi > 0) return dpi;
  }
  HDC screen = GetDC(nullptr);
  if (!screen) return 96;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

int FontHeightOf(const TControl& c) {
  for (const TControl* p = &c; p; p = p->Parent()) {
    if (p->FontHeight() > 0) return p->FontHeight();
  }
  return kDefaultFontHeight;
}

// The lowest label of the form: a line of text has to fit it.
int SmallestLabelHeight(const TControl& c, int sofar) {
  if (c.Kind() == ControlKind::Label && c.Height() > 0) sofar = sofar ? std::min(sofar, c.Height()) : c.Height();
  if (const auto* box = dynamic_cast<const TContainer*>(&c)) {
    for (const auto& child : box->Children()) sofar = SmallestLabelHeight(*child, sofar);
  }
  return sofar;
}

bool IsContainer(ControlKind k) {
  return k == ControlKind::Form || k == ControlKind::Panel || k == ControlKind::Frame ||
         k == ControlKind::TabControl;
}

LRESULT CALLBACK BoxProc(HWND h, UINT m, WPARAM w, LPARAM l);
LRESULT CALLBACK NoFocusProc(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR id, DWORD_PTR data);

}  // namespace

// One control of the model and what shows it.
struct Shown {
  TControl* control = nullptr;
  WidgetInfo info;
  HWND window = nullptr;
  HWND focus = nullptr;  // the part that takes the focus
  HWND strip = nullptr;  // a tab control's row of tabs
  int id = 0;
  TRect rect;            // where it is placed within its parent's window, design pixels
  HBRUSH brush = nullptr;
  COLORREF brush_colour = 0;
  bool ime_off = false;
  TPicture picture;             // a paint box: what it paints
  std::function<void()> apply;  // model -> control
};

struct Binding::Impl {
  explicit Impl(TForm& f) : form(f) {}

  TForm& form;
  HWND top = nullptr;
  HWND last_focus = nullptr;
  UINT dpi = 96;
  int label_limit = 0;
  std::wstring face;
  std::map<int, HFONT> fonts;  // by the design's character height
  std::vector<std::unique_ptr<Shown>> shown;  // in build order
  std::unordered_map<const TControl*, Shown*> by_control;
  std::unordered_map<HWND, Shown*> by_window;  // windows and focus parts
  std::unordered_map<int, Shown*> by_id;
  std::vector<Shown*> buttons;                  // in build order
  int next_id = kFirstId;
  int applying = 0;   // > 0 while the model is copied into the controls
  bool syncing_position = false;
  std::string error;

  int S(int v) const { return MulDiv(v, static_cast<int>(dpi), 96); }
  // Screen pixels -> design pixels, rounded up.
  int FromS(int v) const { return (v * 96 + static_cast<int>(dpi) - 1) / static_cast<int>(dpi); }

  // The width of text in the window's font, in screen pixels.
  static int TextWidth(HWND h, const std::u16string& text) {
    HDC dc = GetDC(h);
    if (!dc) return 0;
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(h, WM_GETFONT, 0, 0)));
    SIZE size{};
    const BOOL ok = GetTextExtentPoint32W(dc, W(text), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(h, dc);
    return ok ? size.cx : 0;
  }

  bool Fail(const char* call) {
    if (error.empty()) error = std::string(call) + " failed: " + SystemText(GetLastError());
    return false;
  }

  // ---- building --------------------------------------------------------

  bool RegisterClasses() {
    HINSTANCE inst = ThisModule();
    for (const wchar_t* name : {kWindowClass, kBoxClass}) {
      WNDCLASSEXW wc{};
      if (GetClassInfoExW(inst, name, &wc)) continue;
      wc = WNDCLASSEXW{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = BoxProc;
      wc.hInstance = inst;
      wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
      wc.lpszClassName = name;
      if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        return Fail("RegisterClassExW");
      }
    }
    return true;
  }

  HFONT FontFor(const TControl& c) {
    const int height = FontHeightOf(c);
    auto it = fonts.find(height);
    if (it != fonts.end()) return it->second;
    LOGFONTW lf{};
    lf.lfHeight = -S(height);
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&lf);
    // A face whose lines are taller than the lowest label is made smaller,
    // by the height of its whole line (a positive lfHeight).
    if (font && label_limit > 0) {
      int line = 0;
      if (HDC dc = GetDC(nullptr)) {
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICW tm{};
        if (GetTextMetricsW(dc, &tm)) line = tm.tmHeight;
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
      }
      if (line > S(label_limit)) {
        lf.lfHeight = S(label_limit);
        if (HFONT fitted = CreateFontIndirectW(&lf)) {
          DeleteObject(font);
          font = fitted;
        }
      }
    }
    // Without a font of our own the controls keep the system's.
    if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    fonts[height] = font;
    return font;
  }

  void FreeFonts() {
    for (auto& [height, font] : fonts) {
      if (font != GetStockObject(DEFAULT_GUI_FONT)) DeleteObject(font);
    }
    fonts.clear();
  }

  HWND Make(const wchar_t* cls, DWORD style, DWORD ex, HWND parent, int id, Shown* s) {
    HWND h = CreateWindowExW(ex, cls, L"", style | WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), this);
    if (!h) {
      Fail("CreateWindowExW");
      return nullptr;
    }
    by_window[h] = s;
    return h;
  }

  Shown& NewShown(TControl& c) {
    shown.push_back(std::make_unique<Shown>());
    Shown* s = shown.back().get();
    s->control = &c;
    s->id = next_id++;
    by_control[&c] = s;
    by_id[s->id] = s;
    return *s;
  }

  bool BuildChildren(TContainer& box, HWND parent, int width, int height, int border) {
    const std::vector<TRect> rects = AlignChildren(box, width, height, border);
    const auto& children = box.Children();
    for (TControl* child : ChildrenInTabOrder(box)) {
      size_t i = 0;
      while (children[i].get() != child) ++i;
      if (!BuildControl(*child, parent, rects[i])) return false;
    }
    return true;
  }

  bool BuildControl(TControl& c, HWND parent, const TRect& r) {
    Shown& s = NewShown(c);
    s.rect = r;
    const DWORD visible = c.Visible() ? WS_VISIBLE : 0;
    switch (c.Kind()) {
      case ControlKind::Panel:
      case ControlKind::Frame:
      case ControlKind::Form: {
        auto& box = static_cast<TContainer&>(c);
        s.window = Make(kBoxClass, visible | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, parent, s.id, &s);
        if (!s.window) return false;
        s.info.painted = true;
        s.apply = [this, &s] { SetColour(s, s.control->Color()); };
        const int border = c.Kind() == ControlKind::Panel ? kPanelBorder : 0;
        if (!BuildChildren(box, s.window, r.width, r.height, border)) return false;
        break;
      }
      case ControlKind::TabControl: {
        auto& tabs = static_cast<TTabControl&>(c);
        s.window = Make(kBoxClass, visible | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, parent, s.id, &s);
        if (!s.window) return false;
        // A click on a tab gives the row the focus (the arrow keys then step).
        s.strip = Make(WC_TABCONTROLW, WS_VISIBLE | TCS_FIXEDWIDTH | TCS_SINGLELINE | TCS_FOCUSONBUTTONDOWN,
                       0, s.window, next_id++, &s);
        if (!s.strip) return false;
        by_id[GetDlgCtrlID(s.strip)] = &s;
        s.focus = s.strip;
        s.info.painted = true;
        s.apply = [this, &s, &tabs] {
          const int count = static_cast<int>(SendMessageW(s.strip, TCM_GETITEMCOUNT, 0, 0));
          bool same = count == static_cast<int>(tabs.Tabs().size());
          for (int i = 0; same && i < count; ++i) same = TabText(s.strip, i) == tabs.Tabs()[static_cast<size_t>(i)];
          if (!same) {
            SendMessageW(s.strip, TCM_DELETEALLITEMS, 0, 0);
            for (size_t i = 0; i < tabs.Tabs().size(); ++i) {
              std::u16string text = tabs.Tabs()[i];
              TCITEMW item{};
              item.mask = TCIF_TEXT;
              item.pszText = const_cast<wchar_t*>(W(text));
              SendMessageW(s.strip, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
            }
            SizeTabs(s);
          }
          if (SendMessageW(s.strip, TCM_GETCURSEL, 0, 0) != tabs.TabIndex()) {
            SendMessageW(s.strip, TCM_SETCURSEL, static_cast<WPARAM>(tabs.TabIndex()), 0);
          }
          SetColour(s, tabs.Color());
        };
        // The page's controls are placed relative to the whole control.
        if (!BuildChildren(tabs, s.window, r.width, r.height, 0)) return false;
        break;
      }
      case ControlKind::Label: {
        auto& label = static_cast<TLabel&>(c);
        const DWORD align = label.Alignment() == TAlignment::Center  ? SS_CENTER
                            : label.Alignment() == TAlignment::Right ? SS_RIGHT
                                                                      : SS_LEFTNOWORDWRAP;
        // SS_NOPREFIX: a caption is shown as it is, "&" included.
        s.window = Make(L"STATIC", visible | align | SS_NOPREFIX, 0, parent, s.id, &s);
        if (!s.window) return false;
        s.apply = [this, &s, &label] {
          if (WindowText(s.window) == label.Caption()) return;
          SetWindowTextW(s.window, W(label.Caption()));
          Place(s);  // as wide as the new caption
        };
        break;
      }
      case ControlKind::Button: {
        auto& button = static_cast<TButton&>(c);
        s.window = Make(L"BUTTON", visible | BS_OWNERDRAW, 0, parent, s.id, &s);
        if (!s.window) return false;
        s.focus = s.window;
        s.info.painted = true;
        buttons.push_back(&s);
        s.apply = [this, &s, &button] {
          SetText(s.window, button.Caption());
          SetColour(s, button.Color());
          InvalidateRect(s.window, nullptr, TRUE);
        };
        break;
      }
      case ControlKind::Edit: {
        auto& edit = static_cast<TEdit&>(c);
        s.window = Make(L"EDIT", visible | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, parent, s.id, &s);
        if (!s.window) return false;
        s.focus = s.window;
        s.info.painted = true;
        s.apply = [this, &s, &edit] {
          SetText(s.window, edit.Text());
          SetColour(s, edit.Color());
          SetImeOff(s, edit.ImeOff());
        };
        break;
      }
      case ControlKind::CheckBox: {
        auto& check = static_cast<TCheckBox&>(c);
        s.window = Make(L"BUTTON", visible | BS_AUTOCHECKBOX, 0, parent, s.id, &s);
        if (!s.window) return false;
        s.focus = s.window;
        s.apply = [&s, &check] {
          SetText(s.window, check.Caption());
          const bool ticked = SendMessageW(s.window, BM_GETCHECK, 0, 0) == BST_CHECKED;
          if (ticked != check.Checked()) {
            SendMessageW(s.window, BM_SETCHECK, check.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
          }
        };
        break;
      }
      case ControlKind::ComboBox: {
        auto& combo = static_cast<TComboBox&>(c);
        const bool editable = combo.Style() == TComboStyle::DropDown;
        const DWORD style = editable ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST;
        s.window = Make(L"COMBOBOX", visible | style | WS_VSCROLL, 0, parent, s.id, &s);
        if (!s.window) return false;
        s.focus = s.window;
        if (editable) {
          COMBOBOXINFO info{};
          info.cbSize = sizeof info;
          if (GetComboBoxInfo(s.window, &info) && info.hwndItem) s.focus = info.hwndItem;
          by_window[s.focus] = &s;
          s.info.painted = true;
        }
        s.apply = [this, &s, &combo] {
          const int count = static_cast<int>(SendMessageW(s.window, CB_GETCOUNT, 0, 0));
          bool same = count == static_cast<int>(combo.Items().size());
          for (int i = 0; same && i < count; ++i) same = ItemText(s.window, i) == combo.Items()[static_cast<size_t>(i)];
          if (!same) {
            SendMessageW(s.window, CB_RESETCONTENT, 0, 0);
            for (const std::u16string& item : combo.Items()) {
              SendMessageW(s.window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(item)));
            }
          }
          // While the user types into an editable list, the field already
          // holds the text: where the caret and the selection are is kept
          // across the selection change below, which empties the field.
          const bool editable = combo.Style() == TComboStyle::DropDown;
          const bool typed = editable && WindowText(s.focus) == combo.Text();
          DWORD sel_start = 0, sel_end = 0;
          if (typed) SendMessageW(s.focus, EM_GETSEL, reinterpret_cast<WPARAM>(&sel_start), reinterpret_cast<LPARAM>(&sel_end));
          // The selection first: selecting none empties the text field.
          if (SendMessageW(s.window, CB_GETCURSEL, 0, 0) != combo.ItemIndex() || !same) {
            SendMessageW(s.window, CB_SETCURSEL, static_cast<WPARAM>(combo.ItemIndex()), 0);
          }
          if (editable) {
            SetText(s.focus, combo.Text());
            if (typed) SendMessageW(s.focus, EM_SETSEL, sel_start, sel_end);
          }
          SetColour(s, combo.Color());
          SetImeOff(s, combo.ImeOff());
        };
        break;
      }
      case ControlKind::PaintBox: {
        auto& paint = static_cast<TPaintBox&>(c);
        // Painted whole from a memory bitmap (PaintPicture); no erasing.
        s.window = Make(kBoxClass, visible, 0, parent, s.id, &s);
        if (!s.window) return false;
        s.info.painted = true;
        s.info.picture = &s.picture;
        s.apply = [this, &s, &paint] {
          SetColour(s, paint.Color());
          if (s.picture == paint.Picture()) return;
          s.picture = paint.Picture();
          InvalidateRect(s.window, nullptr, FALSE);
        };
        break;
      }
      case ControlKind::Memo: {
        auto& memo = static_cast<TMemo&>(c);
        DWORD style = visible | ES_MULTILINE | ES_AUTOVSCROLL;
        if (memo.ReadOnly()) style |= ES_READONLY;
        if (memo.VerticalScrollBar()) style |= WS_VSCROLL;
        if (!memo.WordWrap()) style |= ES_AUTOHSCROLL;  // long lines run on; no wrapping
        if (memo.WantReturns()) style |= ES_WANTRETURN;
        s.window = Make(L"EDIT", style, WS_EX_CLIENTEDGE, parent, s.id, &s);
        if (!s.window) return false;
        s.focus = s.window;
        s.info.painted = true;
        // A memo that is no tab stop takes no focus from a click either.
        // Should the subclass fail, a click merely gives it the focus.
        SetWindowSubclass(s.window, NoFocusProc, 1, 0);
        s.apply = [this, &s, &memo] {
          std::u16string text;
          for (size_t i = 0; i < memo.Lines().size(); ++i) {
            if (i) text += u"\r\n";
            text += memo.Lines()[i];
          }
          SetText(s.window, text);
          SendMessageW(s.window, EM_SETREADONLY, memo.ReadOnly() ? TRUE : FALSE, 0);
          SetColour(s, memo.Color());
        };
        break;
      }
    }
    s.info.window = s.window;
    s.info.focus = s.focus;
    s.info.strip = s.strip;
    // The dialog manager looks for WS_TABSTOP on the tab row, and on a
    // list's own window (not its text field, which is the list's child).
    if (s.focus) s.info.stop = s.strip ? s.strip : s.window;
    Watch(s);
    return true;
  }

  static std::u16string TabText(HWND strip, int i) {
    wchar_t buf[256] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = buf;
    item.cchTextMax = 255;
    if (!SendMessageW(strip, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item))) return {};
    return std::u16string(reinterpret_cast<const char16_t*>(buf));
  }

  static std::u16string ItemText(HWND combo, int i) {
    const LRESULT n = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (n == CB_ERR || n < 0) return {};
    std::wstring buf(static_cast<size_t>(n) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf.data()));
    buf.resize(static_cast<size_t>(n));
    return std::u16string(reinterpret_cast<const char16_t*>(buf.data()), buf.size());
  }

  void SetColour(Shown& s, TColor colour) {
    if (s.info.colour == colour && (s.brush || !s.info.painted)) return;
    s.info.colour = colour;
    if (IsContainer(s.control->Kind()) || s.info.painted) {
      if (s.brush) DeleteObject(s.brush);
      s.brush_colour = ToColorRef(colour);
      s.brush = CreateSolidBrush(s.brush_colour);  // nullptr: painted by the system's default
      InvalidateRect(s.window, nullptr, TRUE);
    }
  }

  void SetImeOff(Shown& s, bool off) {
    if (s.ime_off == off) return;
    s.ime_off = off;
    // Without an input context the input method stays off while the field
    // has the focus; IACE_DEFAULT gives the field the thread's one back.
    // A system without an input method has nothing to switch: the call's
    // failure then changes nothing.
    ImmAssociateContextEx(s.focus, nullptr, off ? 0 : IACE_DEFAULT);
  }

  void SizeTabs(Shown& s) {
    auto& tabs = static_cast<TTabControl&>(*s.control);
    const int count = static_cast<int>(tabs.Tabs().size());
    const int design = tabs.TabWidth() > 0 ? tabs.TabWidth() : kDefaultTabWidth;
    // Two pixels on the right stay free for the selected tab's wider outline.
    const int width = FittedTabWidth(design, count, s.rect.width - 2, kTabMargin);
    SendMessageW(s.strip, TCM_SETITEMSIZE, 0, MAKELPARAM(S(width), S(kTabRowHeight - 2)));
  }

  // ---- model -> controls -------------------------------------------------

  void Watch(Shown& s) {
    SendMessageW(s.window, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(*s.control)), FALSE);
    if (s.strip) SendMessageW(s.strip, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(*s.control)), FALSE);
    Place(s);
    Apply(s);
    s.control->OnStateChanged = [this, p = &s] { Apply(*p); };
  }

  void Apply(Shown& s) {
    ++applying;
    if (s.apply) s.apply();
    TControl& c = *s.control;
    if (c.Align() == TAlign::None && c.Kind() != ControlKind::Form) {
      const TRect want{c.Left(), c.Top(), c.Width(), c.Height()};
      if (!(want == s.rect)) {
        s.rect = want;
        Place(s);
        if (Shown* parent = c.Parent() ? Find(*c.Parent()) : nullptr) Place(*parent);
      }
    }
    if (s.window != top && c.Visible() != ((GetWindowLongW(s.window, GWL_STYLE) & WS_VISIBLE) != 0)) {
      ShowWindow(s.window, c.Visible() ? SW_SHOWNA : SW_HIDE);
      if (Shown* parent = c.Parent() ? Find(*c.Parent()) : nullptr) Place(*parent);
    }
    if (HWND stop_window = static_cast<HWND>(s.info.stop)) {
      const LONG style = GetWindowLongW(stop_window, GWL_STYLE);
      const bool stop = c.TabStop();
      if (stop != ((style & WS_TABSTOP) != 0)) {
        SetWindowLongW(stop_window, GWL_STYLE, stop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
      }
    }
    --applying;
  }

  Shown* Find(const TControl& c) const {
    auto it = by_control.find(&c);
    return it == by_control.end() ? nullptr : it->second;
  }

  // Puts the control's window where its rect says, at the current DPI: a
  // container as large as its children reach, cut to its box and them.
  void Place(Shown& s) {
    const TControl& c = *s.control;
    if (c.Kind() == ControlKind::Form) return;
    int width = s.rect.width, height = s.rect.height;
    if (c.Kind() == ControlKind::Label && static_cast<const TLabel&>(c).Alignment() == TAlignment::Left) {
      // A label is as wide as its caption, whatever its design width: the
      // design's widths are those of a narrower face than the Japanese ones.
      width = std::max(width, FromS(TextWidth(s.window, static_cast<const TLabel&>(c).Caption())));
    }
    if (IsContainer(c.Kind())) {
      const TRect reach = Reach(c);
      width += std::max(0, reach.width - c.Width());
      height += std::max(0, reach.height - c.Height());
    }
    int screen_height = S(height);
    if (c.Kind() == ControlKind::ComboBox) screen_height += S(16) * kListRows;  // the open list
    SetWindowPos(s.window, nullptr, S(s.rect.left), S(s.rect.top), S(width), screen_height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    s.info.box_width = s.rect.width;
    s.info.box_height = s.rect.height;
    if (c.Kind() == ControlKind::ComboBox) FitComboHeight(s);
    if (s.strip) {
      SetWindowPos(s.strip, nullptr, 0, 0, S(s.rect.width), S(kTabRowHeight + 2),
                   SWP_NOZORDER | SWP_NOACTIVATE);
      SizeTabs(s);
    }
    if (IsContainer(c.Kind()) && (width > s.rect.width || height > s.rect.height)) {
      // The box and the children that stick out of it.
      HRGN region = CreateRectRgn(0, 0, S(s.rect.width), S(s.rect.height));
      const auto& box = static_cast<const TContainer&>(c);
      for (const auto& child : box.Children()) {
        if (!region || !child->Visible() || child->Align() != TAlign::None) continue;
        const TRect r = Reach(*child);
        HRGN part = CreateRectRgn(S(child->Left()), S(child->Top()), S(child->Left() + r.width),
                                  S(child->Top() + r.height));
        if (part) {
          CombineRgn(region, region, part, RGN_OR);
          DeleteObject(part);
        }
      }
      // The system owns the region from here; without one the window is
      // merely not cut.
      if (region && !SetWindowRgn(s.window, region, TRUE)) DeleteObject(region);
    } else if (IsContainer(c.Kind())) {
      SetWindowRgn(s.window, nullptr, TRUE);
    }
  }

  // A closed list is as tall as its design height: the height of its
  // selection field is what sets it, and the frame around that field
  // differs between systems, so it is measured.
  void FitComboHeight(Shown& s) {
    const int want = S(s.rect.height);
    for (int i = 0; i < 3; ++i) {
      RECT r{};
      if (!GetWindowRect(s.window, &r)) return;
      const int now = r.bottom - r.top;
      if (now == want) return;
      const LRESULT item = SendMessageW(s.window, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
      if (item == CB_ERR || item + want - now < 1) return;
      SendMessageW(s.window, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), item + want - now);
    }
  }

  // ---- controls -> model -------------------------------------------------

  void SyncPosition() {
    if (!top || !IsWindowVisible(top)) return;
    RECT r{};
    if (IsIconic(top)) {
      WINDOWPLACEMENT wp{};
      wp.length = sizeof wp;
      if (!GetWindowPlacement(top, &wp)) return;
      r = wp.rcNormalPosition;
    } else if (!GetWindowRect(top, &r)) {
      return;
    }
    syncing_position = true;
    form.SetLeft(r.left);
    form.SetTop(r.top);
    syncing_position = false;
  }

  void Press(TButton& button) {
    SyncPosition();
    button.Click();
  }

  // The first visible button in build order that is the default (Enter) or
  // the cancel (Esc) one; looked up when the key comes, as the logic may
  // change which button it is.
  Shown* DialogButton(bool cancel) const {
    for (Shown* s : buttons) {
      const auto& b = static_cast<const TButton&>(*s->control);
      if ((cancel ? b.Cancel() : b.Default()) && IsWindowVisible(s->window)) return s;
    }
    return nullptr;
  }

  void CloseBox() {
    SyncPosition();
    form.Close();
  }

  void Command(int id, int code) {
    if (applying) return;
    if (id == IDOK) {
      if (Shown* b = DialogButton(false)) Press(static_cast<TButton&>(*b->control));
      return;
    }
    if (id == IDCANCEL) {
      if (Shown* b = DialogButton(true)) {
        Press(static_cast<TButton&>(*b->control));
      } else {
        CloseBox();
      }
      return;
    }
    auto it = by_id.find(id);
    if (it == by_id.end()) return;
    Shown& s = *it->second;
    TControl& c = *s.control;
    switch (c.Kind()) {
      case ControlKind::Button:
        if (code == BN_CLICKED) Press(static_cast<TButton&>(c));
        return;  // the button may be gone (the form closed)
      case ControlKind::CheckBox:
        if (code != BN_CLICKED) return;
        static_cast<TCheckBox&>(c).SetChecked(SendMessageW(s.window, BM_GETCHECK, 0, 0) == BST_CHECKED);
        break;
      case ControlKind::Edit:
        if (code != EN_CHANGE) return;
        static_cast<TEdit&>(c).SetText(WindowText(s.window));
        break;
      case ControlKind::Memo: {
        if (code != EN_CHANGE) return;
        std::vector<std::u16string> lines(1);
        for (char16_t ch : WindowText(s.window)) {
          if (ch == u'\r') continue;
          if (ch == u'\n') {
            lines.emplace_back();
          } else {
            lines.back() += ch;
          }
        }
        static_cast<TMemo&>(c).SetLines(std::move(lines));
        break;
      }
      case ControlKind::ComboBox: {
        auto& combo = static_cast<TComboBox&>(c);
        if (code == CBN_EDITCHANGE) {
          combo.SetText(WindowText(s.focus));
        } else if (code == CBN_SELCHANGE) {
          const LRESULT index = SendMessageW(s.window, CB_GETCURSEL, 0, 0);
          if (index != CB_ERR) combo.SetItemIndex(static_cast<int32_t>(index));
        } else {
          return;
        }
        break;
      }
      default:
        return;
    }
    // The control then shows what the model holds (also when it refused).
    Apply(s);
  }

  void Notify(const NMHDR& n) {
    if (applying || n.code != TCN_SELCHANGE) return;
    auto it = by_window.find(n.hwndFrom);
    if (it == by_window.end() || it->second->strip != n.hwndFrom) return;
    Shown& s = *it->second;
    const LRESULT index = SendMessageW(s.strip, TCM_GETCURSEL, 0, 0);
    static_cast<TTabControl&>(*s.control).SelectTab(static_cast<int32_t>(index));
    Apply(s);
  }

  // ---- keys ----------------------------------------------------------------

  bool ListOpen() const {
    auto it = by_window.find(GetFocus());
    if (it == by_window.end() || it->second->control->Kind() != ControlKind::ComboBox) return false;
    return SendMessageW(it->second->window, CB_GETDROPPEDSTATE, 0, 0) != 0;
  }

  // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown, Ctrl+PageUp: the next or the
  // previous tab of the first visible tab control, wrapping around.
  bool SwitchTab(const MSG& msg) {
    if (msg.message != WM_KEYDOWN) return false;
    if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0) return false;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    int delta = 0;
    if (msg.wParam == VK_TAB) delta = shift ? -1 : 1;
    if (msg.wParam == VK_NEXT && !shift) delta = 1;
    if (msg.wParam == VK_PRIOR && !shift) delta = -1;
    if (delta == 0 || ListOpen()) return false;
    for (const auto& s : shown) {
      if (!s->strip || !IsWindowVisible(s->strip) || !IsWindowEnabled(s->strip)) continue;
      auto& tabs = static_cast<TTabControl&>(*s->control);
      const int n = static_cast<int>(tabs.Tabs().size());
      if (n == 0) return false;
      const int cur = tabs.TabIndex();
      tabs.SelectTab(cur < 0 ? 0 : (cur + delta + n) % n);
      Apply(*s);
      return true;
    }
    return false;
  }

  void Process(MSG& msg) {
    const bool ours = top && (msg.hwnd == top || IsChild(top, msg.hwnd));
    if (ours && SwitchTab(msg)) return;
    // An open list takes Enter and Esc itself (they pick or close it).
    const bool list_key = msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE);
    if (ours && !(list_key && ListOpen()) && IsDialogMessageW(top, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }

  // ---- painting ------------------------------------------------------------

  // The colour behind a control: its parent's.
  HBRUSH ParentBrush(const Shown& s) const {
    if (Shown* parent = s.control->Parent() ? Find(*s.control->Parent()) : nullptr) return parent->brush;
    return nullptr;
  }

  void PaintBox(Shown& s, HDC dc) {
    RECT all{};
    GetClientRect(s.window, &all);
    RECT box{0, 0, S(s.rect.width), S(s.rect.height)};
    if (s.control->Kind() == ControlKind::Form) box = all;
    HBRUSH behind = ParentBrush(s);
    const HBRUSH own = s.brush ? s.brush : GetSysColorBrush(COLOR_BTNFACE);
    if (s.strip) {
      // Behind the tabs the parent's colour, below them the page.
      FillRect(dc, &all, behind ? behind : GetSysColorBrush(COLOR_BTNFACE));
      RECT page{0, S(kTabRowHeight) - 1, box.right, box.bottom};
      FillRect(dc, &page, own);
      DrawEdge(dc, &page, EDGE_RAISED, BF_RECT);
      return;
    }
    if (all.right > box.right || all.bottom > box.bottom) {
      FillRect(dc, &all, behind ? behind : GetSysColorBrush(COLOR_BTNFACE));
    }
    FillRect(dc, &box, own);
    if (s.control->Kind() == ControlKind::Panel) DrawEdge(dc, &box, BDR_RAISEDINNER, BF_RECT);
  }

  // A paint box: its colour, the shapes and the caption drawn into a
  // bitmap in memory, which then replaces the window's pixels in one copy,
  // so no half-painted picture is ever on the screen.
  void PaintPicture(Shown& s) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(s.window, &ps);
    if (!dc) return;
    RECT all{};
    GetClientRect(s.window, &all);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = mem ? CreateCompatibleBitmap(dc, all.right, all.bottom) : nullptr;
    HDC target = bitmap ? mem : dc;  // without memory, straight onto the window
    HGDIOBJ old_bitmap = bitmap ? SelectObject(mem, bitmap) : nullptr;
    FillRect(target, &all, s.brush ? s.brush : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const double k = static_cast<double>(dpi) / 96.0;
    auto pt = [k](const TPaintPoint& p) {
      return POINT{static_cast<LONG>(std::lround(p.x * k)), static_cast<LONG>(std::lround(p.y * k))};
    };
    std::vector<POINT> points;
    for (const TPaintShape& shape : s.picture.Shapes) {
      if (shape.Points.empty()) continue;
      points.clear();
      for (const TPaintPoint& p : shape.Points) points.push_back(pt(p));
      const COLORREF colour = ToColorRef(shape.Color);
      if (shape.Filled) {
        HBRUSH brush = CreateSolidBrush(colour);
        if (!brush) continue;
        HGDIOBJ old_brush = SelectObject(target, brush);
        HGDIOBJ old_pen = SelectObject(target, GetStockObject(NULL_PEN));
        SetPolyFillMode(target, WINDING);
        Polygon(target, points.data(), static_cast<int>(points.size()));
        SelectObject(target, old_pen);
        SelectObject(target, old_brush);
        DeleteObject(brush);
        continue;
      }
      LOGBRUSH lb{BS_SOLID, colour, 0};
      std::vector<DWORD> dashes;
      for (double d : shape.Dashes) dashes.push_back(static_cast<DWORD>(std::max(1L, std::lround(d * k))));
      const DWORD width = static_cast<DWORD>(std::max(1L, std::lround(shape.Width * k)));
      const DWORD style = PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_ROUND | (dashes.empty() ? PS_SOLID : PS_USERSTYLE);
      HPEN pen = ExtCreatePen(style, width, &lb, static_cast<DWORD>(dashes.size()),
                              dashes.empty() ? nullptr : dashes.data());
      if (!pen) pen = CreatePen(PS_SOLID, static_cast<int>(width), colour);
      if (!pen) continue;
      HGDIOBJ old_pen = SelectObject(target, pen);
      Polyline(target, points.data(), static_cast<int>(points.size()));
      SelectObject(target, old_pen);
      DeleteObject(pen);
    }
    if (!s.picture.Caption.empty()) {
      HGDIOBJ old_font = SelectObject(target, FontFor(*s.control));
      SetBkMode(target, TRANSPARENT);
      SetTextColor(target, ToColorRef(s.picture.CaptionColor));
      RECT text{S(4), S(2), all.right - S(4), all.bottom};
      DrawTextW(target, W(s.picture.Caption), static_cast<int>(s.picture.Caption.size()), &text,
                DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
      SelectObject(target, old_font);
    }
    if (bitmap) {
      BitBlt(dc, 0, 0, all.right, all.bottom, mem, 0, 0, SRCCOPY);
      SelectObject(mem, old_bitmap);
      DeleteObject(bitmap);
    }
    if (mem) DeleteDC(mem);
    EndPaint(s.window, &ps);
  }

  void DrawButton(const DRAWITEMSTRUCT& d) {
    auto it = by_window.find(d.hwndItem);
    if (it == by_window.end()) return;
    Shown& s = *it->second;
    const auto& button = static_cast<const TButton&>(*s.control);
    RECT r = d.rcItem;
    HDC dc = d.hDC;
    const bool pressed = (d.itemState & ODS_SELECTED) != 0;
    const bool focused = (d.itemState & ODS_FOCUS) != 0;
    // The default button (and a focused one, which Enter presses) gets a
    // dark outline, as the system draws it.
    if (button.Default() || focused) {
      FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
      InflateRect(&r, -1, -1);
    }
    FillRect(dc, &r, s.brush ? s.brush : GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    RECT text = r;
    if (pressed) OffsetRect(&text, 1, 1);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor((d.itemState & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    HGDIOBJ old = SelectObject(dc, FontFor(button));
    UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (d.itemState & ODS_NOACCEL) format |= DT_HIDEPREFIX;
    DrawTextW(dc, W(button.Caption()), -1, &text, format);
    SelectObject(dc, old);
    if (focused && !(d.itemState & ODS_NOFOCUSRECT)) {
      RECT f = r;
      InflateRect(&f, -3, -3);
      DrawFocusRect(dc, &f);
    }
  }

  LRESULT ControlColour(HWND receiver, HDC dc, HWND child) {
    auto it = by_window.find(child);
    if (it != by_window.end() && it->second->info.painted && it->second->brush &&
        it->second->control->Kind() != ControlKind::Button) {
      // Text fields, editable lists and memos in their own colour.
      SetBkColor(dc, it->second->brush_colour);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(it->second->brush);
    }
    // Labels and check boxes on the colour of the window they sit on.
    auto parent = by_window.find(receiver);
    if (parent == by_window.end() || !parent->second->brush) return 0;
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, parent->second->brush_colour);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(parent->second->brush);
  }

  // ---- the window's own messages --------------------------------------------

  bool Handle(HWND h, UINT m, WPARAM w, LPARAM l, LRESULT& result) {
    result = 0;
    switch (m) {
      case WM_COMMAND:
        Command(LOWORD(w), HIWORD(w));
        return true;
      case WM_NOTIFY:
        if (l) Notify(*reinterpret_cast<const NMHDR*>(l));
        return false;  // TCN_SELCHANGING and the rest: the default answer
      case WM_DRAWITEM:
        if (l) DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(l));
        result = TRUE;
        return true;
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORBTN:
        result = ControlColour(h, reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l));
        return result != 0;
      case WM_PAINT: {
        auto it = by_window.find(h);
        if (it == by_window.end() || it->second->control->Kind() != ControlKind::PaintBox) return false;
        PaintPicture(*it->second);
        return true;
      }
      case WM_ERASEBKGND: {
        auto it = by_window.find(h);
        if (it == by_window.end()) return false;
        // A paint box paints its whole area in WM_PAINT: erasing first
        // would flash its colour between two pictures.
        if (it->second->control->Kind() != ControlKind::PaintBox) PaintBox(*it->second, reinterpret_cast<HDC>(w));
        result = 1;
        return true;
      }
      case DM_GETDEFID: {
        if (h != top) return false;
        // Enter presses the focused button, else the default one.
        auto it = by_window.find(GetFocus());
        if (it != by_window.end() && it->second->control->Kind() == ControlKind::Button) {
          result = MAKELRESULT(it->second->id, DC_HASDEFID);
        } else if (Shown* b = DialogButton(false)) {
          result = MAKELRESULT(b->id, DC_HASDEFID);
        }
        return true;
      }
      case WM_ACTIVATE:
        if (h != top) return false;
        // The focus comes back to where it was when the window is activated again.
        if (LOWORD(w) == WA_INACTIVE) {
          HWND focus = GetFocus();
          if (focus && IsChild(top, focus)) last_focus = focus;
          return false;
        }
        if (last_focus && IsWindow(last_focus) && IsChild(top, last_focus)) {
          SetFocus(last_focus);
          return true;
        }
        return false;
      case WM_CLOSE:
        if (h != top) return false;
        CloseBox();
        return true;
      case WM_DPICHANGED:
        if (h != top) return false;
        ChangeDpi(LOWORD(w), reinterpret_cast<const RECT*>(l));
        return true;
      default:
        return false;
    }
  }

  // ---- DPI -------------------------------------------------------------------

  void OuterSize(int& width, int& height) const {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(top, GWL_STYLE));
    const DWORD ex = static_cast<DWORD>(GetWindowLongW(top, GWL_EXSTYLE));
    RECT r{0, 0, S(form.ClientWidth()), S(form.ClientHeight())};
    using Fn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const Fn adjust = [] {
      HMODULE user = GetModuleHandleW(L"user32.dll");
      return user ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(user, "AdjustWindowRectExForDpi")))
                  : nullptr;
    }();
    if (!(adjust && adjust(&r, style, FALSE, ex, dpi))) AdjustWindowRectEx(&r, style, FALSE, ex);
    width = r.right - r.left;
    height = r.bottom - r.top;
  }

  void ChangeDpi(UINT new_dpi, const RECT* suggested) {
    if (new_dpi == 0 || new_dpi == dpi) return;
    std::map<int, HFONT> old;
    old.swap(fonts);
    dpi = new_dpi;
    for (const auto& s : shown) {
      SendMessageW(s->window, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(*s->control)), FALSE);
      if (s->strip) SendMessageW(s->strip, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(*s->control)), FALSE);
      Place(*s);
    }
    for (auto& [height, font] : old) {
      if (font != GetStockObject(DEFAULT_GUI_FONT)) DeleteObject(font);
    }
    int width = 0, height = 0;
    OuterSize(width, height);
    const int x = suggested ? suggested->left : form.Left();
    const int y = suggested ? suggested->top : form.Top();
    SetWindowPos(top, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }

  // ---- the window ------------------------------------------------------------

  bool Build() {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    if (!InitCommonControlsEx(&icc)) return Fail("InitCommonControlsEx");
    if (!RegisterClasses()) return false;

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    face = SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)
               ? metrics.lfMessageFont.lfFaceName
               : L"MS Shell Dlg 2";
    label_limit = SmallestLabelHeight(form, 0);

    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    if (form.MinimizeBox()) style |= WS_MINIMIZEBOX;
    if (form.MaximizeBox() && form.Resizable()) style |= WS_MAXIMIZEBOX;
    if (form.Resizable()) style |= WS_THICKFRAME;
    // Made at its place off screen first: its DPI is known once it exists.
    top = CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, W(form.Caption()), style, form.Left(),
                          form.Top(), 100, 100, nullptr, nullptr, ThisModule(), this);
    if (!top) return Fail("CreateWindowExW");
    dpi = WindowDpi(top);

    Shown& s = NewShown(form);
    s.window = top;
    s.info.window = top;
    s.info.painted = true;
    s.rect = TRect{0, 0, form.ClientWidth(), form.ClientHeight()};
    by_window[top] = &s;
    s.apply = [this, &s] {
      SetText(top, form.Caption());
      SetColour(s, form.Color());
      s.info.box_width = form.ClientWidth();
      s.info.box_height = form.ClientHeight();
      if (!syncing_position && IsWindowVisible(top)) {
        RECT r{};
        if (GetWindowRect(top, &r) && (r.left != form.Left() || r.top != form.Top())) {
          SetWindowPos(top, nullptr, form.Left(), form.Top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
      }
      if (form.WindowState() == TWindowState::Minimized && IsWindowVisible(top) && !IsIconic(top)) {
        ShowWindow(top, SW_MINIMIZE);
      }
    };
    if (!BuildChildren(form, top, form.ClientWidth(), form.ClientHeight(), 0)) return false;
    Watch(s);
    PlaceOnScreen();

    // The program's icon, from the executable's resources (none in a test
    // program: the window then has the system's).
    HINSTANCE exe = GetModuleHandleW(nullptr);
    for (auto [which, cx, cy] : {std::tuple{ICON_BIG, SM_CXICON, SM_CYICON},
                                 std::tuple{ICON_SMALL, SM_CXSMICON, SM_CYSMICON}}) {
      HANDLE icon = LoadImageW(exe, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(cx),
                               GetSystemMetrics(cy), LR_SHARED);
      if (icon) SendMessageW(top, WM_SETICON, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(icon));
    }
    form.FileDialogHandler = [this](const TFileDialogRequest& request) {
      return AskForFile(request, top);
    };
    // The system's message box, owned by the dialog's window: the window
    // takes no input while it is up, and it stays in front of the window.
    form.MessageHandler = [this](std::u16string_view text) {
      if (!top || !IsWindowVisible(top)) return false;
      const std::u16string message(text);
      return MessageBoxW(top, W(message), W(kMessageTitle), MB_OK | MB_ICONWARNING) != 0;
    };
    return true;
  }

  // The window at the form's Left/Top with the client area the form asks
  // for; a window that would lie off the screens is moved onto the nearest
  // one's work area.
  void PlaceOnScreen() {
    int width = 0, height = 0;
    OuterSize(width, height);
    RECT r{form.Left(), form.Top(), form.Left() + width, form.Top() + height};
    HMONITOR monitor = MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    int x = r.left, y = r.top;
    if (monitor && GetMonitorInfoW(monitor, &info)) {
      const RECT& m = info.rcMonitor;
      if (r.left < m.left || r.top < m.top || r.right > m.right || r.bottom > m.bottom) {
        const RECT& work = info.rcWork;
        x = std::max<int>(work.left, std::min<int>(x, work.right - width));
        y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
      }
    }
    SetWindowPos(top, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    const UINT now = WindowDpi(top);
    if (now != dpi) ChangeDpi(now, nullptr);
  }

  void Show() {
    ShowWindow(top, form.WindowState() == TWindowState::Minimized ? SW_SHOWMINIMIZED : SW_SHOW);
    SetForegroundWindow(top);
    if (HWND first = GetNextDlgTabItem(top, nullptr, FALSE)) SetFocus(first);
    UpdateWindow(top);
  }

  void Destroy() {
    // The controls outlive the windows: no hook may reach a window that is gone.
    for (const auto& s : shown) s->control->OnStateChanged = nullptr;
    form.FileDialogHandler = nullptr;
    form.MessageHandler = nullptr;
    if (top) {
      HWND h = top;
      top = nullptr;
      DestroyWindow(h);
    }
    for (const auto& s : shown) {
      if (s->brush) DeleteObject(s->brush);
      s->brush = nullptr;
    }
    FreeFonts();
    by_window.clear();
  }
};

namespace {

LRESULT CALLBACK BoxProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NCCREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(l);
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* impl = reinterpret_cast<Binding::Impl*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  LRESULT result = 0;
  if (impl && impl->Handle(h, m, w, l, result)) return result;
  return DefWindowProcW(h, m, w, l);
}

// A control that is no tab stop ignores the clicks that would give it the focus.
LRESULT CALLBACK NoFocusProc(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR) {
  if ((m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN) &&
      !(GetWindowLongW(h, GWL_STYLE) & WS_TABSTOP)) {
    return 0;
  }
  return DefSubclassProc(h, m, w, l);
}

}  // namespace

Binding::Binding(TForm& form) : impl_(std::make_unique<Impl>(form)) {}
Binding::~Binding() { impl_->Destroy(); }

bool Binding::Build() { return impl_->Build(); }
void Binding::Show() { impl_->Show(); }
void Binding::Destroy() { impl_->Destroy(); }
void* Binding::Window() const { return impl_->top; }
const std::string& Binding::Error() const { return impl_->error; }
int32_t Binding::ToScreen(int32_t v) const { return impl_->S(v); }
int32_t Binding::FromScreen(int32_t v) const { return MulDiv(v, 96, static_cast<int>(impl_->dpi)); }

const WidgetInfo* Binding::Find(const TControl& control) const {
  Shown* s = impl_->Find(control);
  return s ? &s->info : nullptr;
}

void Binding::Process(void* message) { impl_->Process(*static_cast<MSG*>(message)); }

void Binding::Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Not ours to take: whoever runs the outer loop sees it again.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    impl_->Process(msg);
  }
}

void Binding::Run() {
  Show();
  MSG msg;
  while (!impl_->form.Closed() && impl_->top && IsWindow(impl_->top)) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (got == -1) break;  // the queue is unusable: the form closes without saving
    impl_->Process(msg);
  }
  Destroy();
}

}  // namespace ui::win32
