// The asynchronous state of the Escape key.
//
// Contract (every implementation): EscapeKeyDown asks the current source,
// which is the system's own until SetEscapeKeySource replaces it; both may
// be called from any thread.
//
// Notes: Windows reads the system's asynchronous key state, which sees the
// key even while no messages are processed. On Linux a process without a
// window has no system-wide key state to ask, so the system's own source
// there always reports "not pressed"; a desktop front end or a test can
// supply a real source.
#pragma once

#include <functional>

namespace platform {

// True while the Escape key is held down at the moment of the call.
bool EscapeKeyDown();

// Replaces the source of the key state (tests, tools); an empty function
// restores the system's own.
void SetEscapeKeySource(std::function<bool()> source);

}  // namespace platform
