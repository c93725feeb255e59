// The dialog's controls as plain objects that hold their own state.
//
// The form logic (which values go where, when tables are stored and shown)
// works on these objects only, so it runs and is tested without a window.
// A binding shows them with a toolkit: ui/fltk (the desktop module, see
// ui/DialogModule.h), ui/headless (no display, for tests), others beside.
//
// The binding contract. A binding that shows a form:
//   1. Build: walks the tree from the form through Children() and makes one
//      widget per control, the children of a container in focus order
//      (ChildrenInTabOrder, ui/DialogLayout.h), at Left/Top/Width/Height
//      within the parent, docked children where AlignChildren puts them. A
//      control that reaches beyond its parent (Reach) is shown and takes
//      clicks in full (the dialog's width lists stick out of their rows).
//   2. Logic -> widget: installs OnStateChanged on every control it shows
//      and copies the control's state into its widget: texts and captions,
//      checked, list items and selection, tabs and the selected tab, memo
//      lines, visibility, colour, Left/Top/Width/Height of a control that
//      is not docked, the form's caption and position. It compares before
//      it writes, so its own changes (3.) do not loop, and removes its
//      hooks before its widgets go away.
//   3. Widget -> logic: on user input it calls the setters the logic uses:
//      TEdit::SetText and TComboBox::SetText with the text typed,
//      TCheckBox::SetChecked, TComboBox::SetItemIndex for a picked item;
//      and the user actions that fire events: TButton::Click,
//      TTabControl::SelectTab, TForm::Close. The widget then shows what the
//      control holds (a refused tab change leaves the old tab selected).
//   4. Keys: Enter clicks the focused button, else the form's Default
//      button (not while a writable memo with WantReturns has the focus);
//      Esc clicks the Cancel button (with none, it acts as the close box);
//      Alt+letter clicks the button whose Caption has "&" before that
//      letter, or toggles (TCheckBox::SetChecked) and focuses the check box
//      whose Caption has it. Tab and Shift+Tab move the focus through the controls in
//      focus order, wrapping around; a container or a control with TabStop
//      false is no stop. Ctrl+Tab and Ctrl+PageDown select the next tab,
//      Ctrl+Shift+Tab and Ctrl+PageUp the previous one (wrapping around,
//      the first one when none is selected) wherever the focus is, also in
//      a text field, through TTabControl::SelectTab.
//   5. Window: the form's ClientWidth x ClientHeight (fixed when not
//      Resizable) at its Left/Top on the screen, titled with its Caption; a
//      position off every screen is moved onto one. SetLeft/SetTop by the
//      logic move the window. Where the user moved the window is copied
//      into Left/Top before any button's Click and before the close box
//      calls TForm::Close.
//   6. Colours are 0x00BBGGRR values (red in the low byte). Forms, panels,
//      frames, tab pages, buttons, text fields, editable lists and memos
//      are painted in their Color, and so are paint boxes; labels and check boxes show their
//      parent's background; a selection-only list may keep the toolkit's
//      look.
//   7. Texts are UTF-16 and shown as they are: nothing is lost in the
//      toolkit's encoding, and a list item or a field's text is never
//      taken as markup ("&", "@" are plain characters there).
//   8. Every binding passes the conformance table of tests/ui, which drives
//      it through a probe (ui/BindingProbe.h).
//   9. A paint box (TPaintBox) shows its Picture (ui/Picture.h): its
//      Color over the whole box, then every shape in order (filled
//      polygons without an outline, polylines in their colour, width and
//      dash pattern), then the caption at the top left; coordinates are
//      design pixels, scaled as the binding scales the controls. A new
//      picture is painted at once, double-buffered: the box never shows a
//      half-painted picture or its background alone (no flicker while the
//      user types). It takes no focus and no input.
//  10. File dialogs: while it shows a form, a binding installs
//      TForm::FileDialogHandler (and removes it with its other hooks). It
//      asks with the system's own dialog for saving or opening a file
//      (TFileDialogRequest), modal over the window, which takes no input
//      meanwhile: titled Title, opening in Folder, proposing FileName when
//      saving, offering the filters in order (a pattern "*.ext", or "*" for
//      all files), the first one chosen. Saving asks before a file is
//      replaced and gives a name typed without an extension
//      DefaultExtension; opening takes an existing file only. It hands back
//      the full path chosen, or that the user cancelled, or, when no dialog
//      could be shown, why. Paths are UTF-16 and reach the system through
//      its wide-character (or UTF-8) interface, so that any folder name
//      works.
//  11. Messages: while it shows a form, a binding installs
//      TForm::MessageHandler (and removes it with its other hooks). It
//      shows the text in a message window of the system's or the toolkit's
//      kind, titled kMessageTitle, with a warning sign and one button (OK),
//      owned by the form's window and modal over it: the form takes no
//      input until the user closes the message with Enter, Esc, the button
//      or its close box. The handler returns once the message is closed,
//      true; false when it could not show one (the window is not up), so
//      that the form tells the user another way. The text is UTF-16, shown
//      as it is (item 7: "&", "@" are plain characters; line breaks
//      break lines) and wrapped to a readable width.
//
// Ownership: a control owns its children. Names are looked up the way the
// designer's components are: TContainer::FindComponent searches the
// container's own controls at any depth, but not inside a nested frame,
// whose controls belong to the frame (look the frame up first, then ask it).
//
// Geometry: Left/Top are relative to the parent's top-left corner (for the
// children of a TTabControl, the corner of the whole control, tab row
// included); a TForm's Left/Top are its screen position and its
// Width/Height its client area. Align tells how a child docks; the bounds
// the logic sets already match it. Children() is the z-order and, with
// TabOrder, the focus order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Picture.h"

namespace ui {

constexpr TColor RGBColor(int32_t r, int32_t g, int32_t b) { return r | (g << 8) | (b << 16); }

constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clBtnFace = RGBColor(240, 240, 240);
constexpr TColor clMoneyGreen = RGBColor(192, 220, 192);
constexpr TColor clWindow = clWhite;

enum class ControlKind {
  Form, Panel, Frame, TabControl, Label, Button, Edit, CheckBox, ComboBox, Memo, PaintBox
};

// How a control is placed within its parent: at Left/Top (None), or docked
// to a side of the parent's client area in the order the children come.
enum class TAlign { None, Top, Bottom, Client };
enum class TAlignment { Left, Center, Right };

class TContainer;
class TForm;

class TControl {
 public:
  explicit TControl(std::u16string name) : name_(std::move(name)) {}
  virtual ~TControl() = default;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  virtual ControlKind Kind() const = 0;

  const std::u16string& Name() const { return name_; }
  TContainer* Parent() const { return parent_; }

  int32_t Left() const { return left_; }
  int32_t Top() const { return top_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t TabOrder() const { return tab_order_; }
  bool Visible() const { return visible_; }
  bool TabStop() const { return tab_stop_; }
  TAlign Align() const { return align_; }
  TColor Color() const { return color_; }
  // Font face and character height in pixels; empty / 0 inherit the parent's.
  const std::u16string& FontName() const { return font_name_; }
  int32_t FontHeight() const { return font_height_; }

  void SetLeft(int32_t v) { Set(left_, v); }
  void SetTop(int32_t v) { Set(top_, v); }
  void SetWidth(int32_t v) { Set(width_, v); }
  void SetHeight(int32_t v) { Set(height_, v); }
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  void SetTabOrder(int32_t v) { Set(tab_order_, v); }
  void SetVisible(bool v) { Set(visible_, v); }
  void SetTabStop(bool v) { Set(tab_stop_, v); }
  void SetAlign(TAlign v) { Set(align_, v); }
  void SetColor(TColor v) { Set(color_, v); }
  void SetFont(std::u16string name, int32_t height);

  // Counts the changes made through the setters.
  uint64_t Revision() const { return revision_; }
  // Called after every change of this control's state (not its children's);
  // not when a setter leaves the value as it was.
  std::function<void()> OnStateChanged;

  // The top-level form this control belongs to, or nullptr.
  TForm* Form();

 protected:
  // For kinds whose default colour is another one (not reported as a change).
  TControl(std::u16string name, TColor color) : name_(std::move(name)), color_(color) {}

  template <class T, class U>
  void Set(T& field, U&& value) {
    if (field == value) return;
    field = std::forward<U>(value);
    Changed();
  }
  void Changed();

 private:
  friend class TContainer;
  std::u16string name_;
  TContainer* parent_ = nullptr;
  int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  int32_t tab_order_ = 0;
  bool visible_ = true;
  bool tab_stop_ = true;
  TAlign align_ = TAlign::None;
  TColor color_ = clBtnFace;
  std::u16string font_name_;
  int32_t font_height_ = 0;
  uint64_t revision_ = 0;
};

// A control that holds other controls.
class TContainer : public TControl {
 public:
  using TControl::TControl;

  // Adds a new child control and returns it; the container owns it.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Adopt(std::move(owned));
    return ref;
  }

  // The direct children, in the order they were added.
  const std::vector<std::unique_ptr<TControl>>& Children() const { return children_; }

  // A control of this container by name (exact match), at any depth but not
  // inside a nested frame; nullptr when there is none.
  TControl* FindComponent(std::u16string_view name) const;

  // The same, as the given control type; nullptr when the control is
  // missing or of another type.
  template <class T>
  T* Find(std::u16string_view name) const {
    return dynamic_cast<T*>(FindComponent(name));
  }

 private:
  void Adopt(std::unique_ptr<TControl> child);
  std::vector<std::unique_ptr<TControl>> children_;
};

class TPanel : public TContainer {
 public:
  using TContainer::TContainer;
  ControlKind Kind() const override { return ControlKind::Panel; }
};

// A named group of controls designed once and placed several times.
class TFrame : public TContainer {
 public:
  using TContainer::TContainer;
  ControlKind Kind() const override { return ControlKind::Frame; }
};

class TLabel : public TControl {
 public:
  using TControl::TControl;
  ControlKind Kind() const override { return ControlKind::Label; }

  const std::u16string& Caption() const { return caption_; }
  void SetCaption(std::u16string v) { Set(caption_, std::move(v)); }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v) { Set(alignment_, v); }

 private:
  std::u16string caption_;
  TAlignment alignment_ = TAlignment::Left;
};

class TButton : public TControl {
 public:
  using TControl::TControl;
  ControlKind Kind() const override { return ControlKind::Button; }

  // "&" marks the access key (Alt + the letter after it).
  const std::u16string& Caption() const { return caption_; }
  void SetCaption(std::u16string v) { Set(caption_, std::move(v)); }
  // Default: Enter anywhere in the window presses it. Cancel: Esc does.
  bool Default() const { return default_; }
  void SetDefault(bool v) { Set(default_, v); }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { Set(cancel_, v); }

  std::function<void()> OnClick;
  // The user pressed the button (click, Enter/Esc as default/cancel, access key).
  void Click() {
    if (OnClick) OnClick();
  }

 private:
  std::u16string caption_;
  bool default_ = false;
  bool cancel_ = false;
};

class TCheckBox : public TControl {
 public:
  using TControl::TControl;
  ControlKind Kind() const override { return ControlKind::CheckBox; }

  bool Checked() const { return checked_; }
  void SetChecked(bool v);

  // After Checked changed, by the user or the logic.
  std::function<void()> OnChange;
  const std::u16string& Caption() const { return caption_; }
  void SetCaption(std::u16string v) { Set(caption_, std::move(v)); }

 private:
  bool checked_ = false;
  std::u16string caption_;
};

class TEdit : public TControl {
 public:
  // Text fields are window-coloured unless told otherwise.
  explicit TEdit(std::u16string name) : TControl(std::move(name), clWindow) {}
  ControlKind Kind() const override { return ControlKind::Edit; }

  const std::u16string& Text() const { return text_; }
  void SetText(std::u16string v);
  // The input method (for Japanese text) is switched off while the control
  // has the focus, so that digits are typed directly.
  bool ImeOff() const { return ime_off_; }
  void SetImeOff(bool v) { Set(ime_off_, v); }

  // After Text changed, by the user or the logic.
  std::function<void()> OnChange;

 private:
  std::u16string text_;
  bool ime_off_ = false;
};

enum class TComboStyle {
  DropDownList,  // selection only: Text is always the selected item ("" when none)
  DropDown,      // the text may also be typed
};

class TComboBox : public TControl {
 public:
  explicit TComboBox(std::u16string name) : TControl(std::move(name), clWindow) {}
  ControlKind Kind() const override { return ControlKind::ComboBox; }

  TComboStyle Style() const { return style_; }
  void SetStyle(TComboStyle v) { Set(style_, v); }
  bool ImeOff() const { return ime_off_; }
  void SetImeOff(bool v) { Set(ime_off_, v); }

  const std::vector<std::u16string>& Items() const { return items_; }
  // Replaces the items; leaves no selection and an empty text.
  void SetItems(std::vector<std::u16string> items);
  void ClearItems() { SetItems({}); }
  void AddItem(std::u16string item);

  // -1 for no selection. An index outside the items leaves no selection.
  // Selecting an item sets Text to it; leaving no selection empties Text.
  int32_t ItemIndex() const { return item_index_; }
  void SetItemIndex(int32_t index);

  // Setting the text of an editable list selects the first item equal to it
  // (or none); a selection-only list selects that item and ignores a text
  // that is no item.
  const std::u16string& Text() const { return text_; }
  void SetText(std::u16string text);

  // After the selection or the text changed, by the user or the logic
  // (also when new items leave no selection).
  std::function<void()> OnChange;

 private:
  void ValueChanged();  // a change of the state, then OnChange

  TComboStyle style_ = TComboStyle::DropDown;
  bool ime_off_ = false;
  std::vector<std::u16string> items_;
  int32_t item_index_ = -1;
  std::u16string text_;
};

class TMemo : public TControl {
 public:
  explicit TMemo(std::u16string name) : TControl(std::move(name), clWindow) {}
  ControlKind Kind() const override { return ControlKind::Memo; }

  const std::vector<std::u16string>& Lines() const { return lines_; }
  void SetLines(std::vector<std::u16string> lines) { Set(lines_, std::move(lines)); }
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool v) { Set(read_only_, v); }
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool v) { Set(word_wrap_, v); }
  bool VerticalScrollBar() const { return vscroll_; }
  void SetVerticalScrollBar(bool v) { Set(vscroll_, v); }
  // Enter inserts a line break (else it goes to the default button).
  bool WantReturns() const { return want_returns_; }
  void SetWantReturns(bool v) { Set(want_returns_, v); }

 private:
  std::vector<std::u16string> lines_;
  bool read_only_ = false;
  bool word_wrap_ = true;
  bool vscroll_ = false;
  bool want_returns_ = true;
};

// A row of tabs over one set of controls (its children), which show
// whatever the selected tab stands for.
class TTabControl : public TContainer {
 public:
  using TContainer::TContainer;
  ControlKind Kind() const override { return ControlKind::TabControl; }

  const std::vector<std::u16string>& Tabs() const { return tabs_; }
  void SetTabs(std::vector<std::u16string> tabs);
  // Width of every tab in pixels; 0 sizes each to its caption.
  int32_t TabWidth() const { return tab_width_; }
  void SetTabWidth(int32_t v) { Set(tab_width_, v); }

  // -1 for none. Setting it directly fires no event (as when the logic
  // selects the first tab); an index outside the tabs selects none.
  int32_t TabIndex() const { return tab_index_; }
  void SetTabIndex(int32_t index);

  // Before the selection changes; clearing allow keeps the current tab.
  std::function<void(bool& allow)> OnChanging;
  // After the selection has changed.
  std::function<void()> OnChange;

  // The user picked tab index: OnChanging, then (if allowed) the change and
  // OnChange. Picking the selected tab or one outside the tabs does nothing.
  // True when the selection changed.
  bool SelectTab(int32_t index);

 private:
  std::vector<std::u16string> tabs_;
  int32_t tab_width_ = 0;
  int32_t tab_index_ = -1;
};

// A box that shows a picture the logic computes (a display list,
// ui/Picture.h). White unless told otherwise; no tab stop.
class TPaintBox : public TControl {
 public:
  explicit TPaintBox(std::u16string name) : TControl(std::move(name), clWhite) { SetTabStop(false); }
  ControlKind Kind() const override { return ControlKind::PaintBox; }

  const TPicture& Picture() const { return picture_; }
  // A picture equal to the one shown changes nothing (no repaint).
  void SetPicture(TPicture v) { Set(picture_, std::move(v)); }

 private:
  TPicture picture_;
};

// What a form asks the user for with the system's file dialog (contract
// item 10).
struct TFileFilter {
  std::u16string Name;     // what the files are called (the binding shows the pattern beside it)
  std::u16string Pattern;  // "*.ext"
};

struct TFileDialogRequest {
  enum class Purpose { Open, Save };
  Purpose Kind = Purpose::Open;
  std::u16string Title;
  std::u16string Folder;    // where the dialog opens; empty: where the system likes
  std::u16string FileName;  // the name proposed for saving
  std::vector<TFileFilter> Filters;
  std::u16string DefaultExtension;  // without the dot; given to a name saved without one
};

struct TFileDialogResult {
  enum class Outcome { Chosen, Cancelled, Failed };
  Outcome Result = Outcome::Cancelled;
  std::u16string Path;   // Chosen: the full path of the file
  std::u16string Error;  // Failed: why no dialog could be shown
};

// The title of the messages a binding shows for a form (contract item 11):
// the program's name, as its other messages carry it.
inline constexpr const char16_t* kMessageTitle = u"Vemora";

enum class TWindowState { Normal, Minimized, Maximized };

class TForm : public TContainer {
 public:
  using TContainer::TContainer;
  ControlKind Kind() const override { return ControlKind::Form; }

  // Left/Top are the window's screen position (SetLeft/SetTop).
  int32_t ClientWidth() const { return Width(); }
  int32_t ClientHeight() const { return Height(); }
  void SetClientWidth(int32_t v) { SetWidth(v); }
  void SetClientHeight(int32_t v) { SetHeight(v); }

  const std::u16string& Caption() const { return caption_; }
  void SetCaption(std::u16string v) { Set(caption_, std::move(v)); }
  TWindowState WindowState() const { return window_state_; }
  void SetWindowState(TWindowState v) { Set(window_state_, v); }
  // A fixed-size window with a system menu and a minimise box only.
  bool Resizable() const { return resizable_; }
  void SetResizable(bool v) { Set(resizable_, v); }
  bool MaximizeBox() const { return maximize_box_; }
  void SetMaximizeBox(bool v) { Set(maximize_box_, v); }
  bool MinimizeBox() const { return minimize_box_; }
  void SetMinimizeBox(bool v) { Set(minimize_box_, v); }

  std::function<void()> OnShow;
  std::function<void()> OnClose;

  // Installed by the binding that shows the form (contract item 10).
  std::function<TFileDialogResult(const TFileDialogRequest&)> FileDialogHandler;
  // Asks the user for a file through FileDialogHandler; Failed when no
  // binding shows the form.
  TFileDialogResult ChooseFile(const TFileDialogRequest& request);

  // Installed by the binding that shows the form (contract item 11).
  std::function<bool(std::u16string_view text)> MessageHandler;
  // Shows text to the user in a message over the form's window through
  // MessageHandler and returns once the user has closed it. False, having
  // shown nothing, when no binding shows the form: the caller tells the
  // user another way (before the window is up and after it has gone).
  bool ShowMessage(std::u16string_view text);

  // Runs OnShow once, the first time.
  void Show();
  bool Shown() const { return shown_; }
  // Closes the form: runs OnClose once; later calls do nothing. The close
  // box of the window calls it as well.
  void Close();
  bool Closed() const { return closed_; }

 private:
  std::u16string caption_;
  TWindowState window_state_ = TWindowState::Normal;
  bool resizable_ = true;
  bool maximize_box_ = true;
  bool minimize_box_ = true;
  bool shown_ = false;
  bool closed_ = false;
};

}  // namespace ui
