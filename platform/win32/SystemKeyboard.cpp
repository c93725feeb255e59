// The system's Escape key state on Windows.
#include "SystemKeyboard.h"

#include "WinApi.h"

namespace platform::detail {

// The asynchronous key state sees the key even while no messages are
// processed and the program has no window; its most significant bit is set
// while the key is down.
bool SystemEscapeKeyDown() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

}  // namespace platform::detail
