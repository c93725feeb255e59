// File and key helpers, kept apart from the string helpers so that code using
// only the latter does not pull in the platform layer.
#include "platform/FileSystem.h"
#include "platform/Keyboard.h"
#include "util/StrUtil.h"

bool FileFound(std::u16string_view name) {
  if (name.empty()) return false;
  return platform::IsExistingFile(name);
}

bool FileRemove(std::u16string_view name) {
  if (name.empty()) return false;
  return platform::RemoveFile(name);
}

bool EscPressed() { return platform::EscapeKeyDown(); }
