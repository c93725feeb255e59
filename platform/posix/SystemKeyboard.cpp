// The system's Escape key state on Linux.
#include "SystemKeyboard.h"

namespace platform::detail {

// A windowless process on Linux has no system-wide asynchronous key state
// to ask, so the key counts as not pressed.
bool SystemEscapeKeyDown() { return false; }

}  // namespace platform::detail
