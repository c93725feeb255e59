// Messages over the dialog on FLTK (contract item 11 of ui/Controls.h): a
// window of the binding's own, modal over the dialog's window, so that the
// text is drawn as it is ("&" and "@" plain, unlike FLTK's fl_alert).
#pragma once

#include <string_view>

class Fl_RGB_Image;
class Fl_Window;

namespace ui::fltk {

// Shows text in a message window titled ui::kMessageTitle over owner, with
// a warning sign and an OK button, centred over it and kept above it, and
// waits until the user closes it (Enter, Esc, the button or the close box);
// no other window of the process takes input meanwhile. icon (may be
// nullptr) is the window's icon; fontSize the height of the text. False,
// showing nothing, when owner is not shown.
bool ShowMessage(Fl_Window& owner, std::u16string_view text, const Fl_RGB_Image* icon, int fontSize);

}  // namespace ui::fltk
