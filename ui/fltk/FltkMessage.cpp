#include "FltkMessage.h"

#include <algorithm>
#include <string>

#include "ui/Controls.h"
#include "util/Utf.h"
#include "FltkDisplay.h"
#include "FltkWidgets.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

namespace ui::fltk {
namespace {

constexpr int kMargin = 12;
constexpr int kSignSize = 40;
constexpr int kTextLeft = kMargin + kSignSize + kMargin;
// Lines are wrapped at this width; a word longer than that (a path) widens
// the window up to the screen.
constexpr int kWrapWidth = 420;
constexpr int kMinTextWidth = 200;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 26;

}  // namespace

bool ShowMessage(Fl_Window& owner, std::u16string_view text, const Fl_RGB_Image* icon, int fontSize) {
  if (!owner.shown()) return false;
  const std::string body = util::Utf16ToUtf8(text);
  const std::string title = util::Utf16ToUtf8(kMessageTitle);

  // The text's size as PlainLabel draws it: wrapped at kWrapWidth, no
  // symbols.
  fl_font(kUiFont, fontSize);
  int text_w = kWrapWidth, text_h = 0;
  fl_measure(body.c_str(), text_w, text_h, 0);
  const int screen_x = Fl::x(), screen_w = Fl::w(), screen_y = Fl::y(), screen_h = Fl::h();
  text_w = std::clamp(text_w, kMinTextWidth, std::max(kMinTextWidth, screen_w - kTextLeft - 2 * kMargin));
  const int w = kTextLeft + text_w + kMargin;
  const int body_h = std::max(kSignSize, text_h);
  const int h = kMargin + body_h + kMargin + kButtonHeight + kMargin;

  Fl_Window window(w, h);
  window.copy_label(title.c_str());
  window.xclass("Vemora");
  // The sign fl_alert shows: a white box with an exclamation mark.
  Fl_Box sign(kMargin, kMargin, kSignSize, kSignSize, "!");
  sign.box(FL_THIN_UP_BOX);
  sign.color(FL_WHITE);
  sign.labelfont(FL_TIMES_BOLD);
  sign.labelsize(30);
  sign.labelcolor(FL_BLUE);
  PlainLabel message(kTextLeft, kMargin, text_w, body_h);
  message.labelsize(static_cast<Fl_Fontsize>(fontSize));
  message.SetText(body, static_cast<Fl_Align>(FL_ALIGN_LEFT | FL_ALIGN_WRAP));
  // Enter presses it; Esc and the close box run the window's callback.
  Fl_Return_Button ok(w - kMargin - kButtonWidth, h - kMargin - kButtonHeight, kButtonWidth,
                      kButtonHeight, "OK");
  ok.labelfont(kUiFont);
  ok.labelsize(static_cast<Fl_Fontsize>(fontSize));
  ok.callback([](Fl_Widget* b, void*) { b->window()->hide(); });
  window.callback([](Fl_Widget* win, void*) { win->hide(); });
  window.end();
  window.size_range(w, h, w, h);
  if (icon) window.icon(icon);

  // Centred over the dialog, on the screen.
  const int x = owner.x() + (owner.w() - w) / 2, y = owner.y() + (owner.h() - h) / 2;
  window.position(std::clamp(x, screen_x, std::max(screen_x, screen_x + screen_w - w)),
                  std::clamp(y, screen_y, std::max(screen_y, screen_y + screen_h - h)));
  window.set_modal();
  window.show();
  KeepAbove(window, owner);
  ok.take_focus();
  while (window.shown()) Fl::wait();
  return true;
}

}  // namespace ui::fltk
