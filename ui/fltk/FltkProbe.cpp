// The module's probe for the conformance tests (ui/BindingProbe.h). User
// actions enter where FLTK's own X event handling hands them on: clicks
// and keys as FLTK events through Fl::handle (so they pass the binding's
// event dispatch, hit-testing and the focus), a pick through the list's
// own pick handling, typing through the text field's editing call, a move
// of the window through the X server.
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/TextFile.h"
#include "ui/BindingProbe.h"
#include "FltkBinding.h"
#include "FltkDisplay.h"
#include "util/Utf.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Text_Display.H>

#ifdef None
#undef None
#endif

namespace ui::fltk {
namespace {

std::u16string U16(const char* s) { return s ? util::Utf8ToUtf16(s) : std::u16string(); }

TColor FromFl(Fl_Color c) {
  uchar r = 0, g = 0, b = 0;
  Fl::get_color(c, r, g, b);
  return RGBColor(r, g, b);
}

// A menu item's text as the list shows it: "&&" stands for "&", a single
// "&" only marks the letter after it (underlined).
std::u16string ItemText(const char* label) {
  std::string out;
  for (const char* p = label; p && *p; ++p) {
    if (p[0] == '&' && p[1] != '\0') ++p;
    out += *p;
  }
  return util::Utf8ToUtf16(out);
}

std::vector<std::u16string> ItemsOf(const Fl_Menu_* menu) {
  std::vector<std::u16string> out;
  for (const Fl_Menu_Item* m = menu->menu(); m && m->text; ++m) out.push_back(ItemText(m->text));
  return out;
}

class FltkProbe final : public BindingProbe {
 public:
  explicit FltkProbe(TForm& form) : binding_(form) {
    binding_.Build();
    binding_.Show();
    Settle();
  }
  ~FltkProbe() override {
    binding_.Hide();
    Settle();
  }

  bool Act(const UserAction& a) override;
  WidgetState Read(const TControl& c) override;

 private:
  // Lets FLTK handle what is pending (redraws, X events).
  static void Settle() {
    Fl::flush();
    for (int i = 0; i < 3; ++i) Fl::check();
  }
  bool Click(Fl_Widget* w, int x, int y);
  bool ClickCentre(Fl_Widget* w) { return Click(w, w->x() + w->w() / 2, w->y() + w->h() / 2); }
  void SendKey(int key, int state, std::string text);

  Binding binding_;
};

bool FltkProbe::Click(Fl_Widget* w, int x, int y) {
  Fl_Window* win = binding_.Window();
  if (!w->visible_r()) return false;
  // Where X would put a click at x, y of the window.
  Fl::e_x = x;
  Fl::e_y = y;
  Fl::e_x_root = win->x() + x;
  Fl::e_y_root = win->y() + y;
  Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
  Fl::e_clicks = 0;
  Fl::e_is_click = 1;
  Fl::e_state = FL_BUTTON1;
  Fl::handle(FL_PUSH, win);
  Fl::e_state = 0;
  Fl::handle(FL_RELEASE, win);
  Settle();
  return true;
}

void FltkProbe::SendKey(int key, int state, std::string text) {
  Fl::e_keysym = key;
  Fl::e_state = state;
  Fl::e_text = text.data();
  Fl::e_length = static_cast<int>(text.size());
  Fl::handle(FL_KEYDOWN, binding_.Window());
  static char empty[] = "";
  Fl::e_text = empty;
  Fl::e_length = 0;
  Fl::e_state = 0;
  Settle();
}

bool FltkProbe::Act(const UserAction& a) {
  using K = UserAction::Kind;
  const Binding::Shown* s = a.target ? binding_.Find(*a.target) : nullptr;
  switch (a.kind) {
    case K::Key: {
      switch (a.key) {
        case UserKey::Enter: SendKey(FL_Enter, 0, "\r"); break;
        case UserKey::Escape: SendKey(FL_Escape, 0, "\033"); break;
        case UserKey::Tab: SendKey(FL_Tab, 0, "\t"); break;
        case UserKey::ShiftTab: SendKey(FL_Tab, FL_SHIFT, "\t"); break;
        case UserKey::CtrlTab: SendKey(FL_Tab, FL_CTRL, "\t"); break;
        case UserKey::CtrlShiftTab: SendKey(FL_Tab, FL_CTRL | FL_SHIFT, "\t"); break;
        case UserKey::CtrlPageDown: SendKey(FL_Page_Down, FL_CTRL, ""); break;
        case UserKey::CtrlPageUp: SendKey(FL_Page_Up, FL_CTRL, ""); break;
        case UserKey::Alt: {
          if (a.letter == 0 || a.letter >= 0x80) return true;  // nothing takes it
          char letter = static_cast<char>(a.letter);
          if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
          SendKey(letter, FL_ALT, std::string(1, letter));
          break;
        }
      }
      return true;
    }
    case K::CloseBox:
      Fl::handle(FL_CLOSE, binding_.Window());
      Settle();
      return true;
    case K::MoveWindow:
      return MoveWindowOnScreen(binding_.Window(), a.x, a.y);
    default:
      break;
  }
  if (!s || !s->widget->visible_r()) return false;
  const ControlKind kind = s->control->Kind();
  switch (a.kind) {
    case K::Focus: {
      Fl_Widget* part = Binding::FocusPart(*s);
      if (!part || !part->take_focus()) return false;
      Settle();
      return Fl::focus() == part;
    }
    case K::Type: {
      Fl_Input* in = nullptr;
      if (kind == ControlKind::Edit) in = static_cast<Fl_Input*>(s->widget);
      if (s->editable_list) in = s->editable_list->input();
      if (!in) return false;
      in->take_focus();
      const std::string text = util::Utf16ToUtf8(a.text);
      in->replace(0, in->size(), text.data(), static_cast<int>(text.size()));
      Settle();
      return true;
    }
    case K::Toggle:
      if (kind != ControlKind::CheckBox) return false;
      return ClickCentre(s->widget);
    case K::Press:
      if (kind != ControlKind::Button) return false;
      return ClickCentre(s->widget);
    case K::PickItem: {
      if (kind != ControlKind::ComboBox) return false;
      Fl_Menu_* list = s->editable_list ? static_cast<Fl_Menu_*>(s->editable_list->menubutton())
                                        : static_cast<Fl_Menu_*>(s->widget);
      const int count = list->menu() ? list->size() - 1 : 0;  // size() counts the terminator
      if (a.index < 0 || a.index >= count) return false;
      list->picked(list->menu() + a.index);
      Settle();
      return true;
    }
    case K::PickTab: {
      TabStrip* strip = s->strip;
      if (!strip) return false;
      const int count = static_cast<int>(strip->Labels().size());
      if (a.index < 0 || a.index >= count) return false;
      const int width = strip->TabWidth();
      return Click(strip, strip->x() + TabStrip::kMargin + a.index * width + width / 2,
                   strip->y() + TabStrip::kHeight / 2);
    }
    default:
      return false;
  }
}

WidgetState FltkProbe::Read(const TControl& c) {
  const Binding::Shown* s = binding_.Find(c);
  if (!s) return {};
  Fl_Widget* w = s->widget;
  WidgetState out;
  out.exists = true;
  out.visible = w->visible() != 0;
  Fl_Widget* part = Binding::FocusPart(*s);
  out.focused = part && Fl::focus() == part;
  out.left = w->x() - s->origin_x;
  out.top = w->y() - s->origin_y;
  out.width = w->w();
  out.height = w->h();

  switch (c.Kind()) {
    case ControlKind::Form:
      out.left = w->x();  // the window: its place on the screen
      out.top = w->y();
      out.text = U16(w->label());
      out.color = FromFl(w->color());
      break;
    case ControlKind::Panel:
    case ControlKind::Frame: {
      auto* g = static_cast<BoxGroup*>(w);
      out.width = g->BoxWidth();
      out.height = g->BoxHeight();
      out.color = FromFl(g->color());
      break;
    }
    case ControlKind::TabControl: {
      auto* page = static_cast<TabPage*>(w);
      out.width = page->BoxWidth();
      out.color = FromFl(page->PageColor());
      out.index = s->strip->Selected();
      for (const auto& label : s->strip->Labels()) out.items.push_back(U16(label.c_str()));
      break;
    }
    case ControlKind::Label:
      out.text = U16(static_cast<PlainLabel*>(w)->Text().c_str());
      break;
    case ControlKind::Button:
      out.text = U16(w->label());
      out.color = FromFl(w->color());
      break;
    case ControlKind::CheckBox:
      out.text = U16(w->label());
      out.checked = static_cast<Fl_Check_Button*>(w)->value() != 0;
      break;
    case ControlKind::Edit:
      out.text = U16(static_cast<Fl_Input*>(w)->value());
      out.color = FromFl(w->color());
      break;
    case ControlKind::ComboBox:
      if (s->editable_list) {
        Fl_Menu_Button* button = s->editable_list->menubutton();
        out.text = U16(s->editable_list->input()->value());
        out.index = button->value();
        out.items = ItemsOf(button);
        out.color = FromFl(s->editable_list->input()->color());
      } else {
        auto* list = static_cast<Fl_Menu_*>(w);
        out.index = list->value();
        out.text = out.index >= 0 ? ItemText(list->text()) : std::u16string();
        out.items = ItemsOf(list);
      }
      break;
    case ControlKind::PaintBox: {
      auto* box = static_cast<PictureBox*>(w);
      out.text = U16(box->CaptionText().c_str());
      out.shapes = box->Picture().Shapes;
      out.color = FromFl(box->color());
      break;
    }
    case ControlKind::Memo: {
      auto* display = static_cast<Fl_Text_Display*>(w);
      char* text = display->buffer()->text();  // a copy the caller frees
      out.text = U16(text);
      std::free(text);
      out.color = FromFl(w->color());
      break;
    }
  }
  return out;
}

}  // namespace
}  // namespace ui::fltk

extern "C" __attribute__((visibility("default"))) ui::BindingProbe* vemora_gui_probe(
    ui::TForm* form) {
  if (!form) return nullptr;
  if (!ui::fltk::OpenDisplay()) return nullptr;
  ui::fltk::InitFontsAndLabels();
  return new ui::fltk::FltkProbe(*form);
}
