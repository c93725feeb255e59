// Whole text files in the encodings the host and the settings file use.
//
// Reading: a byte-order mark selects UTF-8 (EF BB BF), UTF-16 LE (FF FE) or
// UTF-16 BE (FE FF); a file without one is in the system's ANSI code page
// (CP932 on our Linux machines). Lines end at CR LF, a lone CR or a lone LF.
// Bytes that are invalid in their encoding become U+FFFD.
//
// Writing: every line is followed by CR LF, the last one too; UTF-8 with a
// byte-order mark, or the ANSI code page without one (characters the code
// page lacks become "?"). The file is written beside the target under a new
// name and renamed over it, so a reader finds the old file or the complete
// new one, never half of it.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TextEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// Calls on_line for every line of the file, first to last, without keeping
// the whole file in memory. The view passed is valid during the call only.
// Returns false (and sets no encoding) when the file cannot be opened; a read
// error part-way also returns false, after the lines before it were passed.
bool ReadTextLines(std::u16string_view path, TextEncoding& encoding,
                   const std::function<void(std::u16string_view)>& on_line);

// Reads the whole file into lines. False when it cannot be opened or read;
// lines is then empty.
bool ReadTextFile(std::u16string_view path, std::vector<std::u16string>& lines,
                  TextEncoding* encoding = nullptr);

// Writes lines (each ended by CR LF) in encoding Utf8 (with BOM) or Ansi;
// Utf16LE and Utf16BE write UTF-16 with its mark. In UTF-8 a surrogate
// without its partner becomes U+FFFD.
// The new file is created exclusively beside path (as ".<name>.XXXXXX.tmp",
// with the permissions the umask allows) and renamed over it; a link at path
// is replaced, not followed. On any failure (a folder that is missing or is
// a file, a path naming a folder, a full disk, a name holding NUL) the new
// file is removed, path is left as it was, and the result is false.
bool WriteTextFileAtomic(std::u16string_view path, std::span<const std::u16string> lines,
                         TextEncoding encoding);

// Conversions used where bytes enter or leave. Invalid input becomes U+FFFD
// (decoding) or "?" (encoding to the ANSI code page).
std::u16string Utf8ToUtf16(std::string_view bytes);
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string AnsiToUtf16(std::string_view bytes);
std::string Utf16ToAnsi(std::u16string_view text);

}  // namespace platform
