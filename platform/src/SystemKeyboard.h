// Internal to platform/: the system's own Escape key state, implemented by
// each OS folder (posix/ and win32/SystemKeyboard.cpp); platform/Keyboard.h
// puts a replaceable source in front of it.
#pragma once

namespace platform::detail {

bool SystemEscapeKeyDown();

}  // namespace platform::detail
