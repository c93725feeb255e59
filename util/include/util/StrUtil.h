// String, file, key and colour helpers. All text is UTF-16; lengths and
// positions count code units and are 0-based.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

int32_t StrLen(std::u16string_view s);
// The code unit at index as a one-unit text. The index is not checked:
// callers iterate over 0 .. StrLen - 1.
std::u16string CharAt(std::u16string_view s, int32_t index);
// 0-based position of the first occurrence of sub in s; -1 when there is
// none or either text is empty.
int32_t StrPos0(std::u16string_view sub, std::u16string_view s);
// Bounds are clamped: a negative start counts as 0 (without shortening the
// count), a start past the end gives "", a count past the end stops there.
std::u16string StrFrom(std::u16string_view s, int32_t start);
std::u16string StrMid(std::u16string_view s, int32_t start, int32_t count);
// s without U+3000, U+0020 and code units below U+0020.
std::u16string StripSpaces(std::u16string_view s);
// True when the text lies in U+0020..U+007E or U+FF61..U+FF9F (compared as a
// whole, ordinally); false for the empty text.
bool IsHalfWidthChar(std::u16string_view s);
// 1 for a high surrogate, 2 for a low surrogate, 0 otherwise (by the first
// code unit; the text must not be empty).
int32_t SurrogateKind(std::u16string_view s);

// True when the name denotes an existing file (not a folder); a link counts
// when it leads to a file.
bool FileFound(std::u16string_view name);
// Deletes a file. False when the name is refused (empty, blank, 248 code
// units or longer, a NUL character, a folder that does not exist) or the
// deletion fails.
bool FileRemove(std::u16string_view name);
// True while the Escape key is held down.
bool EscPressed();

// r + g * 256 + b * 65536, no clamping.
int32_t MakeRGB(int32_t r, int32_t g, int32_t b);
