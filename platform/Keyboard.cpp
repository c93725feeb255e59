// The Escape key's state, from a replaceable source.
#include "platform/Keyboard.h"

#include <mutex>
#include <utility>

namespace platform {
namespace {

// A windowless process on Linux has no system-wide asynchronous key state
// to ask, so the platform's own source reports the key as not pressed.
bool PlatformEscapeKeyDown() { return false; }

std::mutex& SourceMutex() {
  static std::mutex m;
  return m;
}

std::function<bool()>& Source() {
  static std::function<bool()> source;
  return source;
}

}  // namespace

bool EscapeKeyDown() {
  std::function<bool()> source;
  {
    std::lock_guard<std::mutex> lock(SourceMutex());
    source = Source();
  }
  return source ? source() : PlatformEscapeKeyDown();
}

void SetEscapeKeySource(std::function<bool()> source) {
  std::lock_guard<std::mutex> lock(SourceMutex());
  Source() = std::move(source);
}

}  // namespace platform
