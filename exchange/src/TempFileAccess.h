// How the reader reaches the temp file: reading it line by line with an
// outcome, and its size. The two platform calls the reader depends on sit
// here, each in one function. Internal to the exchange library.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "platform/TextFile.h"

namespace jg_reader {

// Read, Missing (nothing under that name, a name through a file included)
// or Unreadable (not a plain file, no read permission, or a read error
// part-way after the lines before it were passed).
using FileReadOutcome = platform::ReadOutcome;

// Calls on_line for every line of the file at path. Only a plain file is
// opened; anything else is told apart without a read. encoding is set once
// the file's first bytes were read.
FileReadOutcome ReadFileLines(const std::u16string& path, platform::TextEncoding& encoding,
                              const std::function<void(std::u16string_view)>& on_line);

// ReadFileLines, taking the file: its name is removed as soon as it is
// open, before the first line is read (platform::TakeTextLines).
FileReadOutcome TakeFileLines(const std::u16string& path, platform::TextEncoding& encoding,
                              const std::function<void(std::u16string_view)>& on_line);

// The size of the file in bytes; nothing when it cannot be told.
std::optional<uint64_t> FileSizeOf(const std::u16string& path);

}  // namespace jg_reader
