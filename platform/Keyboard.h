// The asynchronous state of the Escape key.
#pragma once

#include <functional>

namespace platform {

// True while the Escape key is held down at the moment of the call.
//
// Windows builds read the system's asynchronous key state, which sees the
// key even while no messages are processed. On Linux a process without a
// window has no system-wide key state to ask, so the platform's own source
// always reports "not pressed"; a desktop front end or a test can supply a
// real source through SetEscapeKeySource.
bool EscapeKeyDown();

// Replaces the source of the key state (tests, tools); an empty function
// restores the platform's own.
void SetEscapeKeySource(std::function<bool()> source);

}  // namespace platform
