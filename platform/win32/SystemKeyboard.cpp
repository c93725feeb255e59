// The system's Escape key state on Windows.
#include "SystemKeyboard.h"

#include "WinApi.h"

namespace platform::detail {

// The asynchronous key state sees the key even while no messages are
// processed and the program has no window; its most significant bit is set
// while the key is down. user32 is loaded the first time the key is asked
// for (see WinApi.h); without it the key counts as not pressed.
bool SystemEscapeKeyDown() {
  static const auto key_state = win32::User32Function<decltype(&GetAsyncKeyState)>("GetAsyncKeyState");
  return key_state && (key_state(VK_ESCAPE) & 0x8000) != 0;
}

}  // namespace platform::detail
