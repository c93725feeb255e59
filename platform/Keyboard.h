// The asynchronous state of the Escape key.
#pragma once

#include <functional>

namespace platform {

// True while the Escape key is held down at the moment of the call.
bool EscapeKeyDown();

// Replaces the source of the key state (tests, tools); an empty function
// restores the platform's own.
void SetEscapeKeySource(std::function<bool()> source);

}  // namespace platform
