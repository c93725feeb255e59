// The module's probe for the conformance tests (ui/BindingProbe.h). User
// actions enter where the system's own input would: clicks and keys as the
// messages the system queues for them (mouse messages to the window under
// the point, keys to the window with the focus, with the modifier keys set
// in the thread's key state), handled by the binding's message loop, so
// that they pass the dialog manager and the controls' own handling; a pick
// through the list's own selection and its notification; typing through
// the text field's editing message; a move of the window as the system
// moves it.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "ui/BindingProbe.h"
#include "Win32Binding.h"

namespace ui::win32 {
namespace {

HWND H(void* p) { return static_cast<HWND>(p); }

// The length is asked first only to size the buffer, with one more unit for the terminating null.
// The text is then cut to the count really copied, so an empty caption and a failed read both give
// an empty string.
std::u16string Text(HWND h) {
  const int n = GetWindowTextLengthW(h);
  if (n <= 0) return {};
  std::wstring buf(static_cast<size_t>(n) + 1, L'\0');
  const int got = GetWindowTextW(h, buf.data(), n + 1);
  buf.resize(static_cast<size_t>(got > 0 ? got : 0));
  return std::u16string(reinterpret_cast<const char16_t*>(buf.data()), buf.size());
}

// CB_GETLBTEXT takes no buffer size, so the length asked for first is what keeps the copy in
// bounds. The extra unit holds the terminating null and is cut off again.
std::u16string ComboItem(HWND combo, int i) {
  const LRESULT n = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
  if (n == CB_ERR || n < 0) return {};
  std::wstring buf(static_cast<size_t>(n) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf.data()));
  buf.resize(static_cast<size_t>(n));
  return std::u16string(reinterpret_cast<const char16_t*>(buf.data()), buf.size());
}

// Captions are read up to a fixed length. The buffer starts zeroed and is one unit longer than the
// size passed, so the text ends in a null when it is turned into a string.
std::u16string TabItem(HWND strip, int i) {
  wchar_t buf[256] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = buf;
  item.cchTextMax = 255;
  if (!SendMessageW(strip, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item))) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(buf));
}

// The deepest visible window under a point of the screen, from top down.
HWND WindowAt(HWND top, POINT screen) {
  HWND h = top;
  for (;;) {
    POINT p = screen;
    ScreenToClient(h, &p);
    // This call looks at direct children only, hence the loop. It gives h itself when no child is
    // under the point and null when the point is outside h; both end the descent. Hidden and
    // disabled children are passed over, so their parent takes the click.
    HWND child = ChildWindowFromPointEx(h, p, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
    if (!child || child == h) return h;
    h = child;
  }
}

// Start must succeed before Act or Read is used. Act pumps the message loop after what it posts or
// sends, so a Read that follows sees the handled result.
class Win32Probe final : public BindingProbe {
 public:
  explicit Win32Probe(TForm& form) : binding_(form) {}
  // The pump handles what the destruction leaves in the queue while binding_ still exists, as
  // members go only after this body. This also runs after a failed Build, so Destroy has to cope
  // with that state.
  ~Win32Probe() override {
    binding_.Destroy();
    binding_.Pump();
  }

  bool Start() {
    if (!binding_.Build()) return false;
    binding_.Show();
    binding_.Pump();
    return true;
  }

  bool Act(const UserAction& a) override;
  WidgetState Read(const TControl& c) override;

 private:
  bool ClickAt(HWND target, POINT client);
  bool ClickCentre(HWND target);
  void Key(UINT vk, bool ctrl, bool shift, bool alt);

  Binding binding_;
};

// True means that the click was queued and pumped, not that target received it: the search starts
// at the top window, so whatever lies deepest under the point gets the messages.
bool Win32Probe::ClickAt(HWND target, POINT client) {
  if (!IsWindowVisible(target)) return false;
  POINT screen = client;
  ClientToScreen(target, &screen);
  HWND under = WindowAt(H(binding_.Window()), screen);
  POINT p = screen;
  ScreenToClient(under, &p);
  const LPARAM at = MAKELPARAM(p.x, p.y);
  // The real cursor moves too, so that code asking for its position while handling the click finds
  // the same point as in the messages.
  SetCursorPos(screen.x, screen.y);
  // Press and release are both queued before the pump, so a control that runs its own loop on the
  // press finds the release waiting.
  PostMessageW(under, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(under, WM_LBUTTONUP, 0, at);
  binding_.Pump();
  return true;
}

bool Win32Probe::ClickCentre(HWND target) {
  RECT r{};
  GetClientRect(target, &r);
  return ClickAt(target, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// Sends one key press and release to the focused window. The altered key state stays in force
// through both pumps, because handlers ask it for the modifiers, and the saved state is put back
// at the end.
void Win32Probe::Key(UINT vk, bool ctrl, bool shift, bool alt) {
  BYTE saved[256] = {};
  GetKeyboardState(saved);
  BYTE state[256];
  std::copy(std::begin(saved), std::end(saved), std::begin(state));
  // The high bit, 0x80, marks a key as down. The general modifier and its left-hand key are set
  // together so that either query agrees.
  auto press = [&state](UINT key, bool down) { state[key] = down ? 0x80 : 0; };
  press(VK_CONTROL, ctrl);
  press(VK_LCONTROL, ctrl);
  press(VK_SHIFT, shift);
  press(VK_LSHIFT, shift);
  press(VK_MENU, alt);
  press(VK_LMENU, alt);
  press(vk, true);
  SetKeyboardState(state);
  HWND to = GetFocus();
  if (!to) to = H(binding_.Window());
  const UINT scan = MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  // Bits 0 to 15 hold the repeat count, the scan code starts at bit 16 and bit 29 tells that Alt
  // is down. Scan code 0x1C gives 0x1C0001, or 0x201C0001 with Alt.
  const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16) | (alt ? (1L << 29) : 0);
  // Bit 30 says the key was down before, bit 31 that it is being released.
  const LPARAM up = down | (1L << 30) | (1L << 31);
  PostMessageW(to, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, down);
  binding_.Pump();
  press(vk, false);
  SetKeyboardState(state);
  // The focus is asked for again because the press may have moved it, as Tab does; the release
  // belongs to the window that has it now.
  to = GetFocus();
  if (!to) to = H(binding_.Window());
  PostMessageW(to, alt ? WM_SYSKEYUP : WM_KEYUP, vk, up);
  binding_.Pump();
  SetKeyboardState(saved);
}

// Keys, closing and moving act on the whole window and need no target, so they are settled first.
// The other actions need a target whose window is visible on screen. False means the action could
// not be carried out; a key gives true whatever it led to.
bool Win32Probe::Act(const UserAction& a) {
  using K = UserAction::Kind;
  switch (a.kind) {
    case K::Key:
      switch (a.key) {
        case UserKey::Enter: Key(VK_RETURN, false, false, false); break;
        case UserKey::Escape: Key(VK_ESCAPE, false, false, false); break;
        case UserKey::Tab: Key(VK_TAB, false, false, false); break;
        case UserKey::ShiftTab: Key(VK_TAB, false, true, false); break;
        case UserKey::CtrlTab: Key(VK_TAB, true, false, false); break;
        case UserKey::CtrlShiftTab: Key(VK_TAB, true, true, false); break;
        case UserKey::CtrlPageDown: Key(VK_NEXT, true, false, false); break;
        case UserKey::CtrlPageUp: Key(VK_PRIOR, true, false, false); break;
        case UserKey::Alt: {
          char16_t letter = a.letter;
          // Virtual key codes exist for capitals only: 'a' (0x61) would be a different key, so it
          // becomes 'A' (0x41).
          if (letter >= u'a' && letter <= u'z') letter = static_cast<char16_t>(letter - u'a' + u'A');
          // Letters and digits are their own virtual keys; nothing else takes Alt.
          if (!((letter >= u'A' && letter <= u'Z') || (letter >= u'0' && letter <= u'9'))) return true;
          Key(letter, false, false, true);
          break;
        }
      }
      return true;
    case K::CloseBox:
      PostMessageW(H(binding_.Window()), WM_SYSCOMMAND, SC_CLOSE, 0);
      binding_.Pump();
      return true;
    case K::MoveWindow: {
      HWND top = H(binding_.Window());
      if (!SetWindowPos(top, nullptr, a.x, a.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) return false;
      binding_.Pump();
      RECT r{};
      // The place is read back, so a move that was adjusted on the way counts as failed.
      return GetWindowRect(top, &r) && r.left == a.x && r.top == a.y;
    }
    default:
      break;
  }
  const WidgetInfo* w = a.target ? binding_.Find(*a.target) : nullptr;
  // A missing target leaves w null and returns here, which is why a.target can be used unchecked
  // below.
  if (!w || !IsWindowVisible(H(w->window))) return false;
  const ControlKind kind = a.target->Kind();
  switch (a.kind) {
    case K::Focus: {
      HWND part = H(w->focus);
      // A control that is no tab stop takes no focus (see the binding).
      if (!part || !(GetWindowLongW(H(w->stop), GWL_STYLE) & WS_TABSTOP)) return false;
      SetFocus(part);
      binding_.Pump();
      return GetFocus() == part;
    }
    case K::Type: {
      // Only the DropDown style counts as having a field to type in; other combo boxes refuse the
      // action.
      const bool editable_list =
          kind == ControlKind::ComboBox && static_cast<const TComboBox&>(*a.target).Style() == TComboStyle::DropDown;
      if (kind != ControlKind::Edit && !editable_list) return false;
      HWND field = H(w->focus);
      SetFocus(field);
      // Selecting everything first makes the new text replace the old instead of being inserted
      // into it.
      SendMessageW(field, EM_SETSEL, 0, -1);
      SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(a.text.c_str()));
      binding_.Pump();
      return true;
    }
    case K::Toggle:
      if (kind != ControlKind::CheckBox) return false;
      return ClickCentre(H(w->window));
    case K::Press:
      if (kind != ControlKind::Button) return false;
      return ClickCentre(H(w->window));
    case K::PickItem: {
      if (kind != ControlKind::ComboBox) return false;
      HWND combo = H(w->window);
      const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
      // The check matters for negative values: CB_SETCURSEL takes -1 as a request to clear the
      // selection.
      if (a.index < 0 || a.index >= count) return false;
      // What the list does when an item is picked from it: select it, then
      // tell its parent.
      SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(a.index), 0);
      // CB_SETCURSEL sends no notification by itself, so without this message the parent would not
      // learn of the pick.
      SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
      binding_.Pump();
      return true;
    }
    case K::PickTab: {
      HWND strip = H(w->strip);
      if (!strip) return false;
      const LRESULT count = SendMessageW(strip, TCM_GETITEMCOUNT, 0, 0);
      if (a.index < 0 || a.index >= count) return false;
      RECT r{};
      // The rectangle comes in the strip's client coordinates, which is what ClickAt expects.
      if (!SendMessageW(strip, TCM_GETITEMRECT, static_cast<WPARAM>(a.index), reinterpret_cast<LPARAM>(&r))) {
        return false;
      }
      return ClickAt(strip, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    default:
      return false;
  }
}

WidgetState Win32Probe::Read(const TControl& c) {
  const WidgetInfo* w = binding_.Find(c);
  if (!w) return {};
  HWND h = H(w->window);
  WidgetState out;
  out.exists = true;
  // The window's own style bit is read, not IsWindowVisible, so a control that is shown on a
  // hidden parent still reads as visible.
  out.visible = (GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) != 0;
  // Without the null test, a control with no focus part would read as focused whenever GetFocus
  // gives null.
  out.focused = w->focus && GetFocus() == H(w->focus);
  RECT r{};
  GetWindowRect(h, &r);
  if (c.Kind() == ControlKind::Form) {
    RECT client{};
    GetClientRect(h, &client);
    out.left = r.left;  // the window: its place on the screen
    out.top = r.top;
    // The form's size is its client area, without border and title bar, and is converted; its
    // position above stays in screen pixels.
    out.width = binding_.FromScreen(client.right);
    out.height = binding_.FromScreen(client.bottom);
    out.text = Text(h);
  } else {
    // Both corners are mapped from the screen to the parent's client area, so the place is
    // relative to the parent.
    MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
    out.left = binding_.FromScreen(r.left);
    out.top = binding_.FromScreen(r.top);
    out.width = binding_.FromScreen(r.right - r.left);
    out.height = binding_.FromScreen(r.bottom - r.top);
  }
  if (w->painted) out.color = w->colour;

  switch (c.Kind()) {
    case ControlKind::Form:
      break;
    case ControlKind::Panel:
    case ControlKind::Frame:
      // The recorded box replaces the size measured from the window above; left and top stay as
      // measured.
      out.width = w->box_width;
      out.height = w->box_height;
      break;
    case ControlKind::TabControl: {
      HWND strip = H(w->strip);
      out.width = w->box_width;
      out.height = w->box_height;
      out.index = static_cast<int32_t>(SendMessageW(strip, TCM_GETCURSEL, 0, 0));
      const LRESULT count = SendMessageW(strip, TCM_GETITEMCOUNT, 0, 0);
      for (int i = 0; i < count; ++i) out.items.push_back(TabItem(strip, i));
      break;
    }
    case ControlKind::Label:
      // Reported at its design size; its window is as wide as its caption.
      out.width = w->box_width;
      out.height = w->box_height;
      out.text = Text(h);
      break;
    case ControlKind::Button:
    case ControlKind::Edit:
      out.text = Text(h);
      break;
    case ControlKind::CheckBox:
      out.text = Text(h);
      // A third, indeterminate state would read as not checked.
      out.checked = SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED;
      break;
    case ControlKind::ComboBox: {
      const LRESULT count = SendMessageW(h, CB_GETCOUNT, 0, 0);
      for (int i = 0; i < count; ++i) out.items.push_back(ComboItem(h, i));
      const LRESULT index = SendMessageW(h, CB_GETCURSEL, 0, 0);
      out.index = index == CB_ERR ? -1 : static_cast<int32_t>(index);
      // The text comes from the focus part if there is one, otherwise from the combo box itself.
      out.text = Text(H(w->focus) ? H(w->focus) : h);
      break;
    }
    case ControlKind::PaintBox:
      if (w->picture) {
        out.text = w->picture->Caption;
        out.shapes = w->picture->Shapes;
      }
      break;
    case ControlKind::Memo: {
      // The field holds its lines with "\r\n" between them.
      for (char16_t ch : Text(h)) {
        // Dropping each carriage return leaves a single line feed per break: "a\r\nb" reads as
        // "a\nb".
        if (ch != u'\r') out.text += ch;
      }
      break;
    }
  }
  return out;
}

}  // namespace
}  // namespace ui::win32

// The caller owns the returned probe, and deleting it destroys the window. Null comes back for a
// null form or when the window cannot be built; the probe is released from its owner only after
// Start succeeds, so a failed one is cleaned up here.
extern "C" __declspec(dllexport) ui::BindingProbe* vemora_gui_probe(ui::TForm* form) {
  if (!form) return nullptr;
  auto probe = std::make_unique<ui::win32::Win32Probe>(*form);
  if (!probe->Start()) return nullptr;
  return probe.release();
}
