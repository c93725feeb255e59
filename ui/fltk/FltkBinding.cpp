// The settings dialog on FLTK: builds one widget per control of a form
// (ui/Controls.h), keeps widgets and controls in step both ways, and
// runs the event loop until the form is closed.
//
// Choices of this binding:
//   * Every widget uses one face that holds the Japanese glyphs (see
//     FltkWidgets.cpp) at the control's character height; the design's face
//     name is not looked up.
//   * The tab row shows all tabs at once: when the design width does not
//     fit, every tab gets an equal share of the control's width.
//   * A control that reaches beyond its parent is shown in full and takes
//     clicks in full: the line-row frames (380 wide) are narrower than their
//     width lists (to 394), which reach 7 pixels past the tab control too;
//     clipped, the lists would lose their drop-down buttons. The groups are
//     made as large as their children reach, their boxes drawn at the
//     design size (BoxGroup, TabPage).
//   * The window's position is what FLTK reports for it (the client area's
//     top-left corner); it is copied into the form's Left/Top before every
//     button press and before the close box closes the form.
//   * The form's messages are a window of the binding's own
//     (FltkMessage.cpp) rather than fl_alert, which would take an "@" or
//     "&" in a file name for markup.
//
// Longer than our usual files on purpose: the binding is one class whose
// parts (building a widget per control kind, the two directions of keeping
// them in step, the keys) share its maps of widgets and controls; split up,
// each part would need that state handed around.
#include "FltkBinding.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/TextFile.h"
#include "FltkFileDialog.h"
#include "FltkIcon.h"
#include "FltkMessage.h"
#include "util/Utf.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Text_Display.H>

// Some FLTK headers pull in the X headers, whose macro None would replace
// the enumerator TAlign::None below.
#ifdef None
#undef None
#endif

namespace ui::fltk {
namespace {

constexpr int kDefaultFontSize = 13;
constexpr int kPanelBorder = 1;  // FL_THIN_UP_BOX

Fl_Color ToFl(TColor c) {
  return fl_rgb_color(static_cast<uchar>(c & 0xFF), static_cast<uchar>((c >> 8) & 0xFF),
                      static_cast<uchar>((c >> 16) & 0xFF));
}

std::string U8(std::u16string_view s) { return util::Utf16ToUtf8(s); }

// A text as an item of an FLTK menu: "&" and "@" are taken literally.
std::string MenuText(std::u16string_view s) {
  std::string out;
  for (char ch : U8(s)) {
    if (ch == '&') out += '&';
    out += ch;
  }
  return out;
}

int FontSizeOf(const TControl& c) {
  for (const TControl* p = &c; p; p = p->Parent()) {
    if (p->FontHeight() > 0) return p->FontHeight();
  }
  return kDefaultFontSize;
}

Fl_Align AlignOf(TAlignment a) {
  switch (a) {
    case TAlignment::Center: return FL_ALIGN_CENTER;
    case TAlignment::Right: return FL_ALIGN_RIGHT;
    default: return FL_ALIGN_LEFT;
  }
}

}  // namespace

// The items of one list as FLTK menu items, which point into labels.
struct MenuItems {
  std::vector<std::u16string> source;
  std::vector<std::string> labels;
  std::vector<Fl_Menu_Item> items;

  void Set(const std::vector<std::u16string>& texts, int fontSize) {
    source = texts;
    labels.clear();
    items.clear();
    labels.reserve(texts.size());
    for (const auto& t : texts) labels.push_back(MenuText(t));
    for (const auto& l : labels) {
      Fl_Menu_Item m{};
      m.text = l.c_str();
      m.labeltype_ = kPlainLabel;
      m.labelfont_ = kUiFont;
      m.labelsize_ = static_cast<Fl_Fontsize>(fontSize);
      m.labelcolor_ = FL_FOREGROUND_COLOR;
      items.push_back(m);
    }
    items.push_back(Fl_Menu_Item{});  // terminator
  }
};

Binding::Binding(TForm& form) : form_(form) {}

Binding::~Binding() {
  // The controls outlive the widgets: no hook may reach a deleted widget.
  for (const auto& s : shown_) s->control->OnStateChanged = nullptr;
  form_.FileDialogHandler = nullptr;
  form_.MessageHandler = nullptr;
  Hide();
  window_.reset();
}

const Binding::Shown* Binding::Find(const TControl& control) const {
  const auto it = by_control_.find(&control);
  return it == by_control_.end() ? nullptr : it->second;
}

Fl_Widget* Binding::FocusPart(const Shown& s) {
  if (s.strip) return s.strip;
  if (s.editable_list) return s.editable_list->input();
  switch (s.control->Kind()) {
    case ControlKind::Button:
    case ControlKind::Edit:
    case ControlKind::CheckBox:
    case ControlKind::ComboBox:
    case ControlKind::Memo:
      return s.widget;
    default:
      return nullptr;  // containers and labels
  }
}

void Binding::OnUser(Fl_Widget* w, std::function<void()> action) {
  actions_.push_back(std::make_unique<std::function<void()>>(std::move(action)));
  w->callback([](Fl_Widget*, void* data) { (*static_cast<std::function<void()>*>(data))(); },
              actions_.back().get());
}

Binding::Shown& Binding::Watch(TControl& c, Fl_Widget* w, int originX, int originY,
                               std::function<void()> apply) {
  shown_.push_back(std::make_unique<Shown>());
  Shown* b = shown_.back().get();
  b->control = &c;
  b->widget = w;
  b->origin_x = originX;
  b->origin_y = originY;
  by_control_[&c] = b;
  apply();
  c.OnStateChanged = [this, b, apply = std::move(apply)] {
    apply();
    FollowGeometry(*b);
    if (b->control->Visible() != (b->widget->visible() != 0)) {
      if (b->control->Visible()) {
        b->widget->show();
      } else {
        b->widget->hide();
      }
    }
    FollowTabStop(*b);
  };
  if (!c.Visible()) w->hide();
  return *b;
}

void Binding::FollowTabStop(const Shown& b) {
  // TabStop false: the control takes no focus, so Tab passes it by.
  if (Fl_Widget* part = FocusPart(b)) {
    if (b.control->TabStop()) {
      part->set_visible_focus();
    } else {
      part->clear_visible_focus();
    }
  }
}

void Binding::FollowGeometry(const Shown& b) {
  const TControl& c = *b.control;
  if (c.Align() != TAlign::None) return;  // docked: placed once by its parent
  if (c.Kind() == ControlKind::Form) return;  // the window: see Build
  const int x = b.origin_x + c.Left(), y = b.origin_y + c.Top();
  if (x == b.widget->x() && y == b.widget->y() && c.Width() == b.widget->w() &&
      c.Height() == b.widget->h()) {
    return;
  }
  b.widget->resize(x, y, c.Width(), c.Height());
  if (window_) window_->redraw();
}

void Binding::BuildChildren(TContainer& container, int originX, int originY, int width,
                            int height, int border) {
  const std::vector<TRect> rects = AlignChildren(container, width, height, border);
  const auto& children = container.Children();
  for (TControl* child : ChildrenInTabOrder(container)) {
    size_t i = 0;
    while (children[i].get() != child) ++i;
    BuildControl(*child, originX, originY, rects[i]);
    if (const Shown* shown = Find(*child)) FollowTabStop(*shown);
  }
}

void Binding::BuildControl(TControl& c, int ox, int oy, const TRect& r) {
  const int x = ox + r.left, y = oy + r.top, w = r.width, h = r.height;
  const int size = FontSizeOf(c);
  const Fl_Color parent_color = c.Parent() ? ToFl(c.Parent()->Color()) : FL_BACKGROUND_COLOR;
  // A group is made as large as its children reach, so that clicks get to
  // the parts that stick out of it (see BoxGroup).
  const TRect reach = Reach(c);
  const int reach_w = w + std::max(0, reach.width - c.Width());
  const int reach_h = h + std::max(0, reach.height - c.Height());

  switch (c.Kind()) {
    case ControlKind::Panel:
    case ControlKind::Frame:
    case ControlKind::Form: {
      auto& box = static_cast<TContainer&>(c);
      auto* g = new BoxGroup(x, y, reach_w, reach_h, w, h);
      const bool panel = c.Kind() != ControlKind::Frame;
      g->box(panel ? FL_THIN_UP_BOX : FL_FLAT_BOX);
      g->resizable(nullptr);
      // Behind it: the parent's colour (a tab control's is its page's).
      g->SetBehind(parent_color);
      Watch(c, g, ox, oy, [g, &c] {
        if (g->color() != ToFl(c.Color())) {
          g->color(ToFl(c.Color()));
          g->redraw();
        }
      });
      BuildChildren(box, x, y, w, h, panel ? kPanelBorder : 0);
      g->end();
      break;
    }
    case ControlKind::TabControl: {
      auto& tabs = static_cast<TTabControl&>(c);
      auto* page = new TabPage(x, y, reach_w, reach_h, w);
      page->resizable(nullptr);
      auto* strip = new TabStrip(x, y, w, TabStrip::kHeight);
      strip->labelsize(static_cast<Fl_Fontsize>(size));
      strip->OnPick = [&tabs](int i) { tabs.SelectTab(i); };
      strips_.push_back(strip);
      Shown& shown = Watch(c, page, ox, oy, [page, strip, &tabs, parent_color] {
        std::vector<std::string> labels;
        for (const auto& t : tabs.Tabs()) labels.push_back(U8(t));
        strip->SetTabs(std::move(labels), tabs.TabWidth());
        strip->SetSelected(tabs.TabIndex());
        page->SetColors(parent_color, ToFl(tabs.Color()));
        strip->SetColors(parent_color, ToFl(tabs.Color()));
      });
      shown.strip = strip;
      // The page's controls are placed relative to the whole control.
      BuildChildren(tabs, x, y, w, h, 0);
      page->end();
      break;
    }
    case ControlKind::Label: {
      auto& label = static_cast<TLabel&>(c);
      auto* l = new PlainLabel(x, y, w, h);
      l->labelsize(static_cast<Fl_Fontsize>(size));
      Watch(c, l, ox, oy, [l, &label] { l->SetText(U8(label.Caption()), AlignOf(label.Alignment())); });
      break;
    }
    case ControlKind::Button: {
      auto& button = static_cast<TButton&>(c);
      auto* b = new Fl_Button(x, y, w, h);
      b->labeltype(kPlainLabel);
      b->labelfont(kUiFont);
      b->labelsize(static_cast<Fl_Fontsize>(size));
      Watch(c, b, ox, oy, [b, &button] {
        // "&" marks the access key: FLTK underlines the letter after it.
        const std::string caption = U8(button.Caption());
        if (!b->label() || caption != b->label()) b->copy_label(caption.c_str());
        const char16_t key = AccessKey(button.Caption());
        b->shortcut(key > 0 && key < 0x80 ? FL_ALT | static_cast<int>(key) : 0);
        b->color(ToFl(button.Color()));
        b->redraw();
      });
      OnUser(b, [this, &button] { Press(button); });
      buttons_[b] = &button;
      button_order_.emplace_back(&button, b);
      break;
    }
    case ControlKind::Edit: {
      auto& edit = static_cast<TEdit&>(c);
      auto* in = new Fl_Input(x, y, w, h);
      in->textfont(kUiFont);
      in->textsize(static_cast<Fl_Fontsize>(size));
      in->when(FL_WHEN_CHANGED);
      Watch(c, in, ox, oy, [in, &edit] {
        const std::string text = U8(edit.Text());
        if (text != in->value()) in->value(text.c_str());
        if (in->color() != ToFl(edit.Color())) {
          in->color(ToFl(edit.Color()));
          in->redraw();
        }
      });
      OnUser(in, [in, &edit] { edit.SetText(util::Utf8ToUtf16(in->value())); });
      break;
    }
    case ControlKind::CheckBox: {
      auto& check = static_cast<TCheckBox&>(c);
      auto* cb = new Fl_Check_Button(x, y, w, h);
      cb->labeltype(kPlainLabel);
      cb->labelfont(kUiFont);
      cb->labelsize(static_cast<Fl_Fontsize>(size));
      Watch(c, cb, ox, oy, [cb, &check] {
        // As a button's: "&" marks the access key, Alt + the letter toggles it.
        const std::string caption = U8(check.Caption());
        if (caption != (cb->label() ? cb->label() : "")) cb->copy_label(caption.c_str());
        const char16_t key = AccessKey(check.Caption());
        cb->shortcut(key > 0 && key < 0x80 ? FL_ALT | static_cast<int>(key) : 0);
        if ((cb->value() != 0) != check.Checked()) cb->value(check.Checked() ? 1 : 0);
      });
      OnUser(cb, [cb, &check] { check.SetChecked(cb->value() != 0); });
      break;
    }
    case ControlKind::ComboBox: {
      auto& combo = static_cast<TComboBox&>(c);
      menus_.push_back(std::make_unique<MenuItems>());
      MenuItems* menu = menus_.back().get();
      if (combo.Style() == TComboStyle::DropDownList) {
        auto* ch = new SelectList(x, y, w, h);
        ch->textfont(kUiFont);
        ch->textsize(static_cast<Fl_Fontsize>(size));
        ch->down_box(FL_BORDER_BOX);
        Watch(c, ch, ox, oy, [ch, menu, &combo, size] {
          if (menu->source != combo.Items()) {
            menu->Set(combo.Items(), size);
            ch->menu(menu->items.data());
          }
          if (ch->value() != combo.ItemIndex()) ch->value(combo.ItemIndex());
          ch->redraw();
        });
        OnUser(ch, [ch, &combo] { combo.SetItemIndex(ch->value()); });
      } else {
        auto* ic = new Fl_Input_Choice(x, y, w, h);
        ic->end();
        Fl_Input* in = ic->input();
        Fl_Menu_Button* mb = ic->menubutton();
        ic->textfont(kUiFont);
        ic->textsize(static_cast<Fl_Fontsize>(size));
        mb->textfont(kUiFont);
        mb->textsize(static_cast<Fl_Fontsize>(size));
        // One focus stop, as a combo box: the button is for the mouse.
        mb->clear_visible_focus();
        in->when(FL_WHEN_CHANGED);
        Shown& shown = Watch(c, ic, ox, oy, [ic, in, mb, menu, &combo, size] {
          if (menu->source != combo.Items()) {
            menu->Set(combo.Items(), size);
            mb->menu(menu->items.data());
          }
          const std::string text = U8(combo.Text());
          if (text != in->value()) in->value(text.c_str());
          // The list opens at the selected item.
          const int index = combo.ItemIndex();
          if (index >= 0 && index < mb->size() - 1) {
            mb->value(index);
          } else {
            mb->value(static_cast<const Fl_Menu_Item*>(nullptr));
          }
          if (ic->color() != ToFl(combo.Color())) {
            ic->color(ToFl(combo.Color()));
            in->color(ToFl(combo.Color()));
            ic->redraw();
          }
        });
        shown.editable_list = ic;
        OnUser(in, [in, &combo] { combo.SetText(util::Utf8ToUtf16(in->value())); });
        editable_lists_[in] = ic;
        OnUser(mb, [mb, &combo] {
          if (mb->value() >= 0) combo.SetItemIndex(mb->value());
        });
      }
      break;
    }
    case ControlKind::PaintBox: {
      auto& paint = static_cast<TPaintBox&>(c);
      auto* box = new PictureBox(x, y, w, h);
      box->labelfont(kUiFont);
      box->labelsize(static_cast<Fl_Fontsize>(size));
      Watch(c, box, ox, oy, [box, &paint] {
        if (box->color() != ToFl(paint.Color())) {
          box->color(ToFl(paint.Color()));
          box->redraw();
        }
        box->SetPicture(paint.Picture());
      });
      break;
    }
    case ControlKind::Memo: {
      // Shown read-only, as the dialog's one memo is; an editable memo would
      // need an Fl_Text_Editor that writes its lines back.
      auto& memo = static_cast<TMemo&>(c);
      buffers_.push_back(std::make_unique<Fl_Text_Buffer>());
      Fl_Text_Buffer* buffer = buffers_.back().get();
      auto* td = new Fl_Text_Display(x, y, w, h);
      td->end();
      td->buffer(buffer);
      td->box(FL_DOWN_BOX);
      td->textfont(kUiFont);
      td->textsize(static_cast<Fl_Fontsize>(size));
      // A vertical scroll bar only: long lines are cut at the right edge.
      td->scrollbar_align(FL_ALIGN_RIGHT);
      Watch(c, td, ox, oy, [td, buffer, &memo] {
        std::string text;
        for (size_t i = 0; i < memo.Lines().size(); ++i) {
          if (i) text += '\n';
          text += U8(memo.Lines()[i]);
        }
        const char* now = buffer->text();  // a copy the caller frees
        const bool same = now && text == now;
        std::free(const_cast<char*>(now));
        if (!same) buffer->text(text.c_str());
        td->wrap_mode(memo.WordWrap() ? Fl_Text_Display::WRAP_AT_BOUNDS
                                      : Fl_Text_Display::WRAP_NONE,
                      0);
        td->color(ToFl(memo.Color()));
        td->redraw();
      });
      break;
    }
  }
}

void Binding::Build() {
  const int w = form_.ClientWidth(), h = form_.ClientHeight();
  // FLTK moves a window that would lie partly off the screen (a position
  // saved on a screen that is gone) onto the screen nearest to it.
  window_ = std::make_unique<DialogWindow>(form_.Left(), form_.Top(), w, h);
  DialogWindow* win = window_.get();
  if (!form_.Resizable()) {
    win->size_range(w, h, w, h);
  } else {
    win->size_range(w, h);
  }
  win->xclass("Vemora");
  win->resizable(nullptr);
  win->box(FL_FLAT_BOX);
  BuildChildren(form_, 0, 0, w, h, 0);
  win->end();

  Watch(form_, win, 0, 0, [this, win] {
    const std::string caption = U8(form_.Caption());
    if (caption != caption_) {
      caption_ = caption;
      win->copy_label(caption.c_str());
    }
    win->color(ToFl(form_.Color()));
    // The logic moved the window (not SyncPosition copying it back).
    if (!syncing_position_ && win->shown() &&
        (win->x() != form_.Left() || win->y() != form_.Top())) {
      win->position(form_.Left(), form_.Top());
    }
    if (form_.WindowState() == TWindowState::Minimized && win->shown()) win->iconize();
  });

  icon_ = MakeProgramIcon(icon_pixels_);
  win->icon(icon_.get());
  win->callback([](Fl_Widget*, void* self) { static_cast<Binding*>(self)->CloseBox(); }, this);
  win->OnKey = [this](int key) { return Key(key); };
  form_.FileDialogHandler = [this](const TFileDialogRequest& request) {
    const TFileDialogResult answer = AskForFile(request);
    // Back to the dialog, which the chooser's window covered.
    if (window_ && window_->shown()) window_->show();
    return answer;
  };
  form_.MessageHandler = [this](std::u16string_view text) {
    if (!window_ || !window_->shown()) return false;
    ShowMessage(*window_, text, icon_.get(), FontSizeOf(form_));
    // The focus back to the dialog, as after a file dialog.
    if (window_->shown()) window_->show();
    return true;
  };
}

void Binding::SyncPosition() {
  if (!window_ || !window_->shown()) return;
  syncing_position_ = true;
  form_.SetLeft(window_->x());
  form_.SetTop(window_->y());
  syncing_position_ = false;
}

void Binding::Press(TButton& button) {
  SyncPosition();
  button.Click();
}

TButton* Binding::DialogButton(bool cancel) const {
  // Looked up when the key comes: the logic may change which button it is.
  for (const auto& [button, widget] : button_order_) {
    if ((cancel ? button->Cancel() : button->Default()) && widget->visible_r()) return button;
  }
  return nullptr;
}

bool Binding::Key(int key) {
  if (Fl::event_state() & (FL_ALT | FL_CTRL | FL_META)) return false;
  if (key == FL_Enter || key == FL_KP_Enter) {
    // A focused button takes Enter itself; elsewhere the default one does.
    auto focused = buttons_.find(Fl::focus());
    if (focused != buttons_.end()) {
      Press(*focused->second);
      return true;
    }
    if (TButton* button = DialogButton(false)) {
      Press(*button);
      return true;
    }
    return false;
  }
  if (key == FL_Escape) {
    if (TButton* button = DialogButton(true)) {
      Press(*button);
    } else {
      CloseBox();
    }
    return true;
  }
  return false;
}

void Binding::CloseBox() {
  // FLTK also ends up here for an Escape nobody took.
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) {
    if (TButton* button = DialogButton(true)) {
      Press(*button);
      return;
    }
  }
  SyncPosition();
  form_.Close();
}

Binding* Binding::active_ = nullptr;

int Binding::Dispatch(int event, Fl_Window* window) {
  // Ctrl+Tab, Ctrl+PageDown and the like switch tabs wherever the focus
  // is, also in a text field; not while a menu is open, nor while a modal
  // window (a message, FLTK's file chooser) keeps the dialog from input.
  if (event == FL_KEYBOARD && active_ && !Fl::grab() && !Fl::modal()) {
    for (TabStrip* strip : active_->strips_) {
      if (strip->window() == window && strip->TakeSwitchKey()) return 1;
    }
    // Alt+Down and F4 open an editable list from its text field.
    auto list = active_->editable_lists_.find(Fl::focus());
    if (list != active_->editable_lists_.end() && IsOpenListKey()) {
      Fl_Input_Choice* ic = list->second;
      OpenListBelow(ic->menubutton(), ic->x(), ic->y(), ic->w(), ic->h());
      return 1;
    }
  }
  return Fl::handle_(event, window);
}

void Binding::Show() {
  if (active_ == this) return;
  active_ = this;
  previous_dispatch_ = Fl::event_dispatch();
  Fl::event_dispatch(&Binding::Dispatch);
  window_->show();
}

void Binding::Hide() {
  if (active_ != this) return;
  window_->hide();
  Fl::flush();
  Fl::event_dispatch(previous_dispatch_);
  active_ = nullptr;
}

void Binding::Run() {
  Show();
  while (!form_.Closed() && window_->shown()) {
    Fl::wait();
  }
  Hide();
}

}  // namespace ui::fltk
