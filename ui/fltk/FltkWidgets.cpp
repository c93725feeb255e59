#include "FltkWidgets.h"

#include <algorithm>
#include <utility>

#include "ui/DialogLayout.h"
#include "util/Utf.h"

// After the project's headers: fl_draw.H pulls in the X headers, whose
// macros would clash with the control classes' names.
#include <FL/fl_draw.H>

namespace ui::fltk {

namespace {

// A face that holds the Japanese glyphs, the circled digits and Latin
// text; the leading blank asks for the regular style.
const char* const kUiFaceName = " Noto Sans CJK JP";

Fl_Color EdgeColor() { return fl_rgb_color(160, 160, 160); }

void DrawPlainLabel(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align) {
  fl_font(label->font, label->size);
  fl_color(static_cast<Fl_Color>(label->color));
  fl_draw(label->value, x, y, w, h, align, label->image, 0);
}

void MeasurePlainLabel(const Fl_Label* label, int& w, int& h) {
  fl_font(label->font, label->size);
  fl_measure(label->value, w, h, 0);
}

}  // namespace

void InitFontsAndLabels() {
  Fl::set_font(kUiFont, kUiFaceName);
  // Whatever FLTK draws in its default face (tooltips, messages) gets the
  // Japanese glyphs as well.
  Fl::set_font(FL_HELVETICA, kUiFaceName);
  Fl::set_labeltype(kPlainLabel, DrawPlainLabel, MeasurePlainLabel);
}

// --------------------------------------------------------------- TabStrip --

TabStrip::TabStrip(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {
  box(FL_NO_BOX);
  labelfont(kUiFont);
}

void TabStrip::SetTabs(std::vector<std::string> labels, int designWidth) {
  labels_ = std::move(labels);
  design_width_ = designWidth;
  if (selected_ >= static_cast<int>(labels_.size())) selected_ = -1;
  redraw();
}

void TabStrip::SetSelected(int index) {
  if (index < 0 || index >= static_cast<int>(labels_.size())) index = -1;
  if (index == selected_) return;
  selected_ = index;
  redraw();
}

void TabStrip::SetColors(Fl_Color back, Fl_Color page) {
  back_ = back;
  page_ = page;
  redraw();
}

int TabStrip::TabWidth() const {
  const int n = static_cast<int>(labels_.size());
  const int design = design_width_ > 0 ? design_width_ : 26;
  // Two pixels on the right stay free for the selected tab's wider outline.
  return FittedTabWidth(design, n, w() - 2, kMargin);
}

void TabStrip::Pick(int index) {
  if (OnPick) OnPick(index);
}

bool TabStrip::Move(int key, bool ctrl, bool shift, bool focused) {
  const int n = static_cast<int>(labels_.size());
  if (n == 0) return false;
  const int cur = selected_;
  const bool tab = key == FL_Tab || key == 0xfe20;  // 0xfe20: Shift+Tab on X
  if (ctrl) {
    int delta = 0;
    if (tab) delta = shift ? -1 : 1;
    if (key == FL_Page_Down) delta = 1;
    if (key == FL_Page_Up) delta = -1;
    if (delta == 0) return false;
    Pick(cur < 0 ? 0 : (cur + delta + n) % n);
    return true;
  }
  if (!focused || shift) return false;
  switch (key) {
    case FL_Left: if (cur > 0) Pick(cur - 1); return true;
    case FL_Right: if (cur < n - 1) Pick(cur + 1); return true;
    case FL_Home: if (cur != 0) Pick(0); return true;
    case FL_End: if (cur != n - 1) Pick(n - 1); return true;
    default: return false;
  }
}

bool TabStrip::TakeSwitchKey() {
  const int state = Fl::event_state();
  if (!(state & FL_CTRL) || (state & (FL_ALT | FL_META))) return false;
  if (!visible_r() || !active_r()) return false;
  return Move(Fl::event_key(), true, (state & FL_SHIFT) != 0, false);
}

int TabStrip::handle(int event) {
  switch (event) {
    case FL_PUSH: {
      const int i = TabAtX(Fl::event_x() - x(), TabWidth(), static_cast<int>(labels_.size()), kMargin);
      if (i < 0) return 0;
      if (Fl::focus() != this) take_focus();
      if (i != selected_) Pick(i);
      return 1;
    }
    case FL_RELEASE:
      return 1;
    case FL_FOCUS:
    case FL_UNFOCUS:
      redraw();
      return 1;
    case FL_KEYBOARD:
    case FL_SHORTCUT: {
      const int state = Fl::event_state();
      if (state & (FL_ALT | FL_META)) return 0;
      return Move(Fl::event_key(), (state & FL_CTRL) != 0, (state & FL_SHIFT) != 0,
                  event == FL_KEYBOARD && Fl::focus() == this)
                 ? 1
                 : 0;
    }
    default:
      return Fl_Widget::handle(event);
  }
}

void TabStrip::draw() {
  const int n = static_cast<int>(labels_.size());
  const int tw = TabWidth();
  const int base = y() + h() - 1;  // the page's top edge
  const Fl_Color face = fl_color_average(page_, FL_BLACK, 0.9f);

  fl_color(back_);
  fl_rectf(x(), y(), w(), h());
  fl_color(EdgeColor());
  fl_xyline(x(), base, x() + w() - 1);
  fl_font(kUiFont, labelsize());

  auto tab = [&](int i, int tx, int ty, int tw2, bool selected) {
    const int th = base - ty + (selected ? 1 : 0);
    fl_color(selected ? page_ : face);
    fl_rectf(tx, ty, tw2, th);
    fl_color(EdgeColor());
    fl_yxline(tx, base - (selected ? 1 : 0), ty);
    fl_xyline(tx, ty, tx + tw2 - 1);
    fl_yxline(tx + tw2 - 1, ty, base - (selected ? 1 : 0));
    fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
    fl_draw(labels_[i].c_str(), tx, ty, tw2, base - ty, FL_ALIGN_CENTER, nullptr, 0);
    if (selected && Fl::focus() == this) {
      fl_color(FL_BLACK);
      fl_line_style(FL_DOT);
      fl_rect(tx + 2, ty + 2, tw2 - 4, base - ty - 3);
      fl_line_style(0);
    }
  };
  for (int i = 0; i < n; ++i) {
    if (i != selected_) tab(i, x() + kMargin + i * tw, y() + 2, tw, false);
  }
  if (selected_ >= 0) {
    const int tx = std::max(x(), x() + kMargin + selected_ * tw - 2);
    const int right = std::min(x() + w(), x() + kMargin + (selected_ + 1) * tw + 2);
    tab(selected_, tx, y(), right - tx, true);
  }
}

// --------------------------------------------------------------- BoxGroup --

BoxGroup::BoxGroup(int x, int y, int w, int h, int boxW, int boxH)
    : Fl_Group(x, y, w, h), box_w_(boxW), box_h_(boxH) {}

void BoxGroup::draw() {
  if (damage() & ~FL_DAMAGE_CHILD) {
    if (w() > box_w_ || h() > box_h_) {
      fl_color(behind_);
      fl_rectf(x(), y(), w(), h());
    }
    draw_box(box(), x(), y(), box_w_, box_h_, color());
  }
  draw_children();
}

// ---------------------------------------------------------------- TabPage --

TabPage::TabPage(int x, int y, int w, int h, int boxW) : Fl_Group(x, y, w, h), box_w_(boxW) {
  box(FL_NO_BOX);
}

void TabPage::SetColors(Fl_Color back, Fl_Color page) {
  back_ = back;
  page_ = page;
  redraw();
}

void TabPage::draw() {
  if (damage() & ~FL_DAMAGE_CHILD) {
    const int top = y() + TabStrip::kHeight - 1;
    fl_color(back_);
    fl_rectf(x(), y(), w(), top - y());
    if (w() > box_w_) fl_rectf(x() + box_w_, y(), w() - box_w_, h());
    fl_color(page_);
    fl_rectf(x(), top, box_w_, y() + h() - top);
    fl_color(EdgeColor());
    fl_rect(x(), top, box_w_, y() + h() - top);
  }
  draw_children();
}

// ------------------------------------------------------------- PlainLabel --

PlainLabel::PlainLabel(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {
  box(FL_NO_BOX);
  clear_visible_focus();
  labelfont(kUiFont);
}

void PlainLabel::SetText(std::string text, Fl_Align align) {
  if (text == text_ && align == align_) return;
  text_ = std::move(text);
  align_ = align;
  // The label has no background of its own: the parent repaints the area
  // (with some room for glyphs taller than the box).
  if (window()) window()->damage(FL_DAMAGE_ALL, x() - 2, y() - 4, w() + 4, h() + 8);
}

void PlainLabel::draw() {
  if (text_.empty()) return;
  fl_font(labelfont(), labelsize());
  fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
  fl_draw(text_.c_str(), x(), y(), w(), h(), align_ | FL_ALIGN_TOP, nullptr, 0);
}

// ------------------------------------------------------------- PictureBox --

PictureBox::PictureBox(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {
  box(FL_FLAT_BOX);
  clear_visible_focus();
}

void PictureBox::SetPicture(const TPicture& picture) {
  if (picture == picture_) return;
  picture_ = picture;
  caption_ = util::Utf16ToUtf8(picture_.Caption);
  redraw();
}

namespace {

Fl_Color FlColour(TColor c) {
  return fl_rgb_color(static_cast<uchar>(c & 0xFF), static_cast<uchar>((c >> 8) & 0xFF),
                      static_cast<uchar>((c >> 16) & 0xFF));
}

}  // namespace

void PictureBox::draw() {
  fl_push_clip(x(), y(), w(), h());
  fl_color(color());
  fl_rectf(x(), y(), w(), h());
  fl_push_matrix();
  fl_translate(x(), y());
  for (const TPaintShape& shape : picture_.Shapes) {
    if (shape.Points.empty()) continue;
    fl_color(FlColour(shape.Color));
    if (shape.Filled) {
      fl_begin_complex_polygon();
      for (const TPaintPoint& p : shape.Points) fl_vertex(p.x, p.y);
      fl_end_complex_polygon();
      continue;
    }
    // FLTK takes dash lengths as bytes (1..255), ended by a zero.
    std::string dashes;
    for (double d : shape.Dashes) dashes += static_cast<char>(std::clamp(static_cast<int>(d + 0.5), 1, 255));
    const int width = std::max(1, static_cast<int>(shape.Width + 0.5));
    fl_line_style(FL_SOLID | FL_CAP_FLAT | FL_JOIN_ROUND, width,
                  dashes.empty() ? nullptr : const_cast<char*>(dashes.c_str()));
    fl_begin_line();
    for (const TPaintPoint& p : shape.Points) fl_vertex(p.x, p.y);
    fl_end_line();
  }
  fl_line_style(0);
  fl_pop_matrix();
  if (!caption_.empty()) {
    fl_font(labelfont(), labelsize());
    fl_color(FlColour(picture_.CaptionColor));
    fl_draw(caption_.c_str(), x() + 4, y() + 2, w() - 8, fl_height(),
            FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP, nullptr, 0);
  }
  fl_pop_clip();
}

// ------------------------------------------------------------- SelectList --

bool IsOpenListKey() {
  const int state = Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META);
  const int key = Fl::event_key();
  return (key == FL_Down && state == FL_ALT) || (key == FL_F + 4 && state == 0);
}

void OpenListBelow(Fl_Menu_* menu, int x, int y, int w, int h) {
  if (!menu->menu() || !menu->menu()->text) return;
  const Fl_Menu_Item* item = menu->menu()->pulldown(x, y, w, h, menu->mvalue(), menu);
  if (item) menu->picked(item);
}

int SelectList::handle(int event) {
  if (event == FL_KEYBOARD && Fl::focus() == this && IsOpenListKey()) {
    OpenListBelow(this, x(), y(), w(), h());
    return 1;
  }
  if (event != FL_KEYBOARD || (Fl::event_state() & (FL_ALT | FL_CTRL | FL_META))) {
    return Fl_Choice::handle(event);
  }
  const int count = menu() ? size() - 1 : 0;  // size() counts the terminator
  const int cur = value();
  int next = cur;
  switch (Fl::event_key()) {
    case FL_Up: next = cur <= 0 ? 0 : cur - 1; break;
    case FL_Down: next = cur < 0 ? 0 : std::min(cur + 1, count - 1); break;
    case FL_Page_Up: next = std::max(0, cur - 10); break;
    case FL_Page_Down: next = std::min(count - 1, std::max(0, cur + 10)); break;
    case FL_Home: next = 0; break;
    case FL_End: next = count - 1; break;
    default: return Fl_Choice::handle(event);
  }
  if (count > 0 && next != cur) {
    value(next);
    set_changed();
    do_callback();
  }
  return 1;
}

// ----------------------------------------------------------- DialogWindow --

int DialogWindow::handle(int event) {
  // Enter and Esc reach the window as FL_KEYBOARD once the focused widget
  // and its groups have declined them. They are taken here: FLTK's groups
  // would otherwise move the focus on an Enter that comes as a shortcut.
  if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && OnKey) {
    const int key = Fl::event_key();
    if ((key == FL_Enter || key == FL_KP_Enter || key == FL_Escape) && OnKey(key)) return 1;
  }
  return Fl_Double_Window::handle(event);
}

}  // namespace ui::fltk
