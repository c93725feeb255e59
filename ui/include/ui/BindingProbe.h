// A probe into a binding, for the conformance table every binding passes
// (tests/ui): it performs user actions on the widgets the way the
// toolkit's own input would, and reads back what a widget shows.
//
// A binding module exports, besides its entry function (ui/DialogModule.h):
//
//   extern "C" ui::BindingProbe* vemora_gui_probe(ui::TForm* form);
//
// which builds and shows the window for form (as the entry function does,
// but without running an event loop) and returns a probe that owns it, or
// nullptr when nothing can be shown (no display). Deleting the probe takes
// the window down and removes the binding's hooks from the form's
// controls; the form must outlive it. Every call comes from the thread
// that made the probe.
//
// What a probe must do:
//   1. Act performs one action through the toolkit's input path as far as
//      it can be driven from inside the process (a click goes to the widget
//      under the point, a key to the focused widget and the window, a pick
//      to the list's own pick handling), then lets the events it caused be
//      handled before it returns.
//   2. Act returns false, doing nothing, when the action does not apply:
//      the target has no widget, is hidden, or is of a kind the action
//      does not fit (typing into a check box).
//   3. Read reports what the widget shows, read from the widget, never
//      from the control (see WidgetState for the terms).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/Controls.h"

namespace ui {

enum class UserKey : int32_t {
  Enter, Escape, Tab, ShiftTab, CtrlTab, CtrlShiftTab, CtrlPageDown, CtrlPageUp,
  Alt,  // with UserAction::letter
};

struct UserAction {
  enum class Kind : int32_t {
    Focus,       // target: the user gives the control the focus (clicks into it)
    Type,        // target (a text field or an editable list) now holds text, as if typed over
    Toggle,      // target (a check box): clicked
    PickItem,    // target (a list): item index picked from its drop-down
    PickTab,     // target (a tab control): tab index clicked
    Press,       // target (a button): clicked
    Key,         // key (and letter) pressed wherever the focus is
    CloseBox,    // the window's close box
    MoveWindow,  // the user moved the window to x, y
  };
  Kind kind = Kind::Key;
  TControl* target = nullptr;
  std::u16string text;
  int32_t index = -1;
  UserKey key = UserKey::Enter;
  char16_t letter = 0;
  int32_t x = 0, y = 0;

  static UserAction Focus(TControl& c) { return On(Kind::Focus, &c); }
  static UserAction Type(TControl& c, std::u16string text) {
    UserAction a = On(Kind::Type, &c);
    a.text = std::move(text);
    return a;
  }
  static UserAction Toggle(TControl& c) { return On(Kind::Toggle, &c); }
  static UserAction PickItem(TControl& c, int32_t index) {
    UserAction a = On(Kind::PickItem, &c);
    a.index = index;
    return a;
  }
  static UserAction PickTab(TControl& c, int32_t index) {
    UserAction a = On(Kind::PickTab, &c);
    a.index = index;
    return a;
  }
  static UserAction Press(TControl& c) { return On(Kind::Press, &c); }
  static UserAction Key(UserKey key, char16_t letter = 0) {
    UserAction a = On(Kind::Key, nullptr);
    a.key = key;
    a.letter = letter;
    return a;
  }
  static UserAction CloseBox() { return On(Kind::CloseBox, nullptr); }
  static UserAction MoveWindow(int32_t x, int32_t y) {
    UserAction a = On(Kind::MoveWindow, nullptr);
    a.x = x;
    a.y = y;
    return a;
  }

 private:
  static UserAction On(Kind kind, TControl* target) {
    UserAction a;
    a.kind = kind;
    a.target = target;
    return a;
  }
};

// What a widget shows, in the control model's terms.
struct WidgetState {
  bool exists = false;   // the binding made a widget for the control
  bool visible = false;  // the widget's own visibility (not its parents')
  bool focused = false;  // it has the keyboard focus
  // The form's title, a caption (also a paint box's), a field's text, a list's text (the
  // selected item of a selection-only list), memo lines joined by "\n".
  std::u16string text;
  bool checked = false;                // check box
  int32_t index = -1;                  // selected list item or tab; -1 none
  std::vector<std::u16string> items;   // list items or tab captions
  // Within the parent as Left/Top/Width/Height are (the form: its screen
  // position and client area); a group is reported at its own size, not
  // the size it may be given to take clicks for children that stick out.
  int32_t left = 0, top = 0, width = 0, height = 0;
  TColor color = 0;  // where the binding paints the control's Color
  // A paint box: the caption it shows is in text, and here the shapes of
  // the picture it holds to paint.
  std::vector<TPaintShape> shapes;
};

class BindingProbe {
 public:
  virtual ~BindingProbe() = default;
  virtual bool Act(const UserAction& action) = 0;
  virtual WidgetState Read(const TControl& control) = 0;
};

// Name of the probe function a binding module exports.
inline constexpr const char* kGuiProbeSymbol = "vemora_gui_probe";
extern "C" {
typedef BindingProbe* (*GuiProbeFunction)(TForm* form);
}

}  // namespace ui

extern "C" ui::BindingProbe* vemora_gui_probe(ui::TForm* form);
