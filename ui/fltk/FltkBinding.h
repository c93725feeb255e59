// The FLTK binding of a form (the contract in ui/Controls.h): one widget
// per control, kept in step both ways. The module's entry shows it and
// runs the event loop (FltkModule.cpp); the conformance probe shows it
// and drives it (FltkProbe.cpp).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/Controls.h"
#include "ui/DialogLayout.h"
#include "FltkWidgets.h"

#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Text_Buffer.H>

// Some FLTK headers pull in the X headers, whose macro None would replace
// the enumerator TAlign::None.
#ifdef None
#undef None
#endif

namespace ui::fltk {

struct MenuItems;

class Binding {
 public:
  // A control's widget and where it sits.
  struct Shown {
    TControl* control = nullptr;
    Fl_Widget* widget = nullptr;
    int origin_x = 0, origin_y = 0;  // the parent's top-left within the window
    // The parts some kinds are made of: the tab row of a tab control, the
    // text field and button of an editable list.
    TabStrip* strip = nullptr;
    Fl_Input_Choice* editable_list = nullptr;
  };

  explicit Binding(TForm& form);
  ~Binding();
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

  void Build();
  // Shows the window and routes the events of the process through the
  // binding (Dispatch) until Hide.
  void Show();
  void Hide();
  // Shows the window and handles events until the form is closed.
  void Run();

  DialogWindow* Window() const { return window_.get(); }
  // The widget of control, or nullptr.
  const Shown* Find(const TControl& control) const;
  // The widget of a control that takes the keyboard focus (for a tab
  // control its tab row, for an editable list its text field); nullptr for
  // kinds that take none.
  static Fl_Widget* FocusPart(const Shown& shown);

 private:
  void BuildChildren(TContainer& container, int originX, int originY, int width, int height,
                     int border);
  void BuildControl(TControl& c, int originX, int originY, const TRect& r);
  Shown& Watch(TControl& c, Fl_Widget* w, int originX, int originY, std::function<void()> apply);
  void OnUser(Fl_Widget* w, std::function<void()> action);
  void FollowGeometry(const Shown& b);
  void FollowTabStop(const Shown& b);

  // Sees every event before FLTK dispatches it (Fl::event_dispatch).
  static int Dispatch(int event, Fl_Window* window);
  static Binding* active_;

  void SyncPosition();
  void Press(TButton& button);
  // The first visible button in build order that is the default (Enter) or
  // the cancel (Esc) one, or nullptr.
  TButton* DialogButton(bool cancel) const;
  bool Key(int key);
  void CloseBox();

  TForm& form_;
  std::unique_ptr<DialogWindow> window_;
  std::vector<unsigned char> icon_pixels_;
  std::unique_ptr<Fl_RGB_Image> icon_;
  std::vector<std::unique_ptr<Shown>> shown_;  // in build order
  std::unordered_map<const TControl*, Shown*> by_control_;
  std::vector<std::unique_ptr<std::function<void()>>> actions_;
  std::vector<std::unique_ptr<MenuItems>> menus_;
  std::vector<std::unique_ptr<Fl_Text_Buffer>> buffers_;
  std::unordered_map<Fl_Widget*, TButton*> buttons_;
  std::vector<std::pair<TButton*, Fl_Widget*>> button_order_;
  std::vector<TabStrip*> strips_;
  std::unordered_map<Fl_Widget*, Fl_Input_Choice*> editable_lists_;  // by their text field
  std::string caption_;
  bool syncing_position_ = false;
  Fl_Event_Dispatch previous_dispatch_ = nullptr;
};

}  // namespace ui::fltk
