// The Win32 binding of a form (the contract in ui/Controls.h): one native
// control per control of the model, kept in step both ways. The module's
// entry shows it and runs the message loop (Win32Module.cpp); the
// conformance probe shows it and drives it (Win32Probe.cpp).
//
// No Windows type appears here: window handles pass as void*, messages as
// a pointer to the system's MSG; only the .cpp files include windows.h.
#pragma once

#include <memory>
#include <string>

#include "ui/Controls.h"
#include "ui/DialogLayout.h"

namespace ui::win32 {

// What the binding made for one control, as the probe needs it.
struct WidgetInfo {
  void* window = nullptr;  // the control's own window (for a tab control: the page)
  void* focus = nullptr;   // the window that takes the keyboard focus, or nullptr
  void* strip = nullptr;   // a tab control's row of tabs
  void* stop = nullptr;    // the window that is (or is not) a tab stop
  // The size the control is shown at, in the design's pixels: a group's own
  // box, not the larger window that takes clicks for children sticking out.
  int32_t box_width = 0, box_height = 0;
  // The colour the binding paints the control in; painted is false for
  // kinds that show their parent's background or the system's look.
  TColor colour = 0;
  bool painted = false;
  // A paint box: the picture it holds and paints.
  const TPicture* picture = nullptr;
};

class Binding {
 public:
  explicit Binding(TForm& form);
  ~Binding();
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

  // Makes the window and its controls, hidden. False, with the reason in
  // Error(), when a window or a resource cannot be had.
  bool Build();
  // Shows the window and gives the first control the focus.
  void Show();
  // Handles messages until the form is closed (or the window is gone).
  void Run();
  // Handles what is queued now, as the message loop would, and returns.
  void Pump();
  // One message through the dialog's keys and the dialog manager, then to
  // its window. message points to the system's MSG.
  void Process(void* message);
  // Takes the window down (also done by the destructor).
  void Destroy();

  void* Window() const;
  // What was made for control; nullptr when nothing was.
  const WidgetInfo* Find(const TControl& control) const;
  // Design pixels -> screen pixels at the window's DPI, and back.
  int32_t ToScreen(int32_t v) const;
  int32_t FromScreen(int32_t v) const;

  const std::string& Error() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace ui::win32
