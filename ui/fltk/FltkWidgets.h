// FLTK widgets the settings dialog needs beyond the stock ones: a tab row
// that fits many tabs into a narrow control, the page under it, a label
// drawn exactly at its place, a selection-only list that steps with the
// arrow keys, and the dialog window that turns Enter and Esc into the default and cancel buttons.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Widget.H>

#include <functional>
#include <string>
#include <vector>

#include "ui/Picture.h"

namespace ui::fltk {

// The font every widget uses (a face with the Japanese glyphs is bound to
// it at start-up), and a label type that draws text as it is: "@" starts
// no symbol, "&" still marks the access key where FLTK underlines it.
inline constexpr Fl_Font kUiFont = FL_FREE_FONT;
inline constexpr Fl_Labeltype kPlainLabel = FL_FREE_LABELTYPE;

// Binds the UI font and the plain label type. Call once, after the display
// is open.
void InitFontsAndLabels();

// A row of tabs, all visible: each gets the design width when they fit,
// else an equal share of the row. Click picks a tab; with the focus, Left,
// Right, Home and End move; Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and
// Ctrl+PageUp move (with wrap-around) wherever the focus is.
class TabStrip : public Fl_Widget {
 public:
  static constexpr int kHeight = 21;  // the last row is the page's top edge
  static constexpr int kMargin = 2;

  TabStrip(int x, int y, int w, int h);

  void SetTabs(std::vector<std::string> labels, int designWidth);
  void SetSelected(int index);
  int Selected() const { return selected_; }
  const std::vector<std::string>& Labels() const { return labels_; }
  int TabWidth() const;
  // Colours: behind the tabs (the parent's), and of the page.
  void SetColors(Fl_Color back, Fl_Color page);

  // The user asks for tab index (the owner decides and calls SetSelected).
  std::function<void(int)> OnPick;

  // Takes the current key event when it is one of the Ctrl keys that switch
  // tabs. The owner calls it before the focused widget sees the key, since
  // text fields use Ctrl+PageUp/PageDown themselves.
  bool TakeSwitchKey();

  int handle(int event) override;
  void draw() override;

 private:
  bool Move(int key, bool ctrl, bool shift, bool focused);
  void Pick(int index);

  std::vector<std::string> labels_;
  int design_width_ = 0;
  int selected_ = -1;
  Fl_Color back_ = FL_BACKGROUND_COLOR;
  Fl_Color page_ = FL_BACKGROUND_COLOR;
};

// A group whose box is drawn at its design size (boxW x boxH) while the
// group itself is as large as its children reach: FLTK hands a click only
// to children that lie inside their group. Beyond the box it shows the
// colour behind it.
class BoxGroup : public Fl_Group {
 public:
  BoxGroup(int x, int y, int w, int h, int boxW, int boxH);
  void SetBehind(Fl_Color behind) { behind_ = behind; }
  int BoxWidth() const { return box_w_; }
  int BoxHeight() const { return box_h_; }
  void draw() override;

 private:
  int box_w_, box_h_;
  Fl_Color behind_ = FL_BACKGROUND_COLOR;
};

// The tab control: the strip on top, a framed page below, at the design
// size boxW x h (the group may be wider, see BoxGroup); the controls of the
// page are children placed relative to the whole control.
class TabPage : public Fl_Group {
 public:
  TabPage(int x, int y, int w, int h, int boxW);
  void SetColors(Fl_Color back, Fl_Color page);
  int BoxWidth() const { return box_w_; }
  Fl_Color PageColor() const { return page_; }
  void draw() override;

 private:
  int box_w_;
  Fl_Color back_ = FL_BACKGROUND_COLOR;
  Fl_Color page_ = FL_BACKGROUND_COLOR;
};

// Text drawn from the top-left of its box (or centred / right-aligned in
// it), without the inner margin FLTK gives widget labels, on the parent's
// background. Takes no focus and no events.
class PlainLabel : public Fl_Widget {
 public:
  PlainLabel(int x, int y, int w, int h);
  void SetText(std::string text, Fl_Align align);
  const std::string& Text() const { return text_; }
  int handle(int) override { return 0; }
  void draw() override;

 private:
  std::string text_;
  Fl_Align align_ = FL_ALIGN_LEFT;
};

// A paint box: the picture of the logic (ui/Picture.h) on its colour.
// FLTK draws it into the dialog window's back buffer (a double window), so
// a new picture appears whole. Takes no focus and no events.
class PictureBox : public Fl_Widget {
 public:
  PictureBox(int x, int y, int w, int h);
  void SetPicture(const TPicture& picture);
  const TPicture& Picture() const { return picture_; }
  const std::string& CaptionText() const { return caption_; }
  int handle(int) override { return 0; }
  void draw() override;

 private:
  TPicture picture_;
  std::string caption_;  // UTF-8
};

// A selection-only list. Besides the click and Space of Fl_Choice, Up,
// Down, PageUp, PageDown, Home and End change the selection when it has
// the focus (the callback runs as for a pick); Alt+Down and F4 open it.
class SelectList : public Fl_Choice {
 public:
  using Fl_Choice::Fl_Choice;
  int handle(int event) override;
};

// True when the current key event asks to open a drop-down list (Alt+Down
// or F4).
bool IsOpenListKey();

// Opens the list of menu below the widget at (x, y, w, h) and, when the
// user picks an item, runs menu's callback as for a click.
void OpenListBelow(Fl_Menu_* menu, int x, int y, int w, int h);

// The dialog's window. Enter and Esc that no widget took come to OnKey,
// which returns true when it used the key.
class DialogWindow : public Fl_Double_Window {
 public:
  using Fl_Double_Window::Fl_Double_Window;
  std::function<bool(int key)> OnKey;
  int handle(int event) override;
};

}  // namespace ui::fltk
