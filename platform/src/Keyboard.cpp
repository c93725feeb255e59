// The Escape key's state, from a replaceable source.
#include "platform/Keyboard.h"

#include <mutex>
#include <utility>

#include "SystemKeyboard.h"

namespace platform {
namespace {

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
    // Copied under the lock but called after its release, so a source may itself call
    // SetEscapeKeySource without deadlock, and replacing it meanwhile leaves the running copy
    // intact.
    source = Source();
  }
  return source ? source() : detail::SystemEscapeKeyDown();
}

void SetEscapeKeySource(std::function<bool()> source) {
  std::lock_guard<std::mutex> lock(SourceMutex());
  // An empty function brings back the system's key state.
  Source() = std::move(source);
}

}  // namespace platform
