// Whole text files in the encodings the host and the settings file use.
//
// Contract (every implementation gives these results):
//
// Reading: a byte-order mark selects UTF-8 (EF BB BF), UTF-16 LE (FF FE) or
// UTF-16 BE (FE FF); a file without one is in the ANSI code page
// (platform/CodePage.h). The mark is not part of the first line. Lines end
// at CR LF, a lone CR or a lone LF (util/LineSplitter.h); a file ending in a
// break has no empty line after it. Bytes that are invalid in their encoding
// become U+FFFD (util/Utf.h, CodePage.h); in UTF-16 files a lone surrogate is
// kept as it is and an odd last byte becomes U+FFFD. NUL is an ordinary
// character.
//
// Writing: every line is followed by CR LF, the last one too; UTF-8 with a
// byte-order mark, UTF-16 with its mark, or the ANSI code page without one.
// The file is written as an AtomicFile (platform/AtomicFile.h): a reader
// finds the old file or the complete new one, never half of it.
//
// Path names are the program's UTF-16 text. Notes: POSIX turns them into
// UTF-8 bytes; a name holding NUL names no file there.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"

namespace platform {

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// What became of a read.
enum class ReadOutcome {
  Read,        // the whole file was read
  Missing,     // nothing exists under that name (an empty name included)
  Unreadable,  // it exists but could not be opened or read, or is not a
               // plain file (a folder, a pipe, a device: never waited on);
               // a read error part-way also counts, after the lines before
               // it were passed
};

// Calls on_line for every line of the file, first to last, without keeping
// the whole file in memory. The view passed is valid during the call only.
// encoding is set once the first bytes are read (left as it was when the
// file cannot be opened or its first read fails).
ReadOutcome ReadTextLines(std::u16string_view path, TextEncoding& encoding,
                          const std::function<void(std::u16string_view)>& on_line);

// Takes the file: as ReadTextLines, but as soon as the file is open, and
// before its first byte is read, its name is removed (a link is removed
// itself, never the file it leads to), and the lines come from the open
// file. From then on nothing is found under the name until someone puts a
// new file there, whatever becomes of the caller: input meant to be
// consumed once is never found a second time. Only a plain file is taken:
// anything else under the name, and a file that cannot be opened, is left
// as it is (Missing or Unreadable as for ReadTextLines).
// Should the name not be removable (a folder that may not be written), the
// file is read all the same.
ReadOutcome TakeTextLines(std::u16string_view path, TextEncoding& encoding,
                          const std::function<void(std::u16string_view)>& on_line);

// Reads the whole file into lines. On any outcome but Read, lines is empty
// and *encoding is left as it was.
ReadOutcome ReadTextFile(std::u16string_view path, std::vector<std::u16string>& lines,
                         TextEncoding* encoding = nullptr);

// Writes lines (each ended by CR LF) in encoding: Utf8 (with its mark) or
// Ansi; Utf16LE and Utf16BE write UTF-16 with its mark. In UTF-8 a surrogate
// without its partner becomes U+FFFD; in the ANSI code page a character it
// lacks becomes "?". On any failure (a folder that is missing or is a file,
// a path naming a folder, a full disk, a name holding NUL) nothing new is
// left behind, path is as it was, and the result is false. The new file has
// the permissions the system gives new files; a link at path is replaced,
// not followed.
bool WriteTextFileAtomic(std::u16string_view path, std::span<const std::u16string> lines,
                         TextEncoding encoding, Durability durability = Durability::None);

}  // namespace platform
