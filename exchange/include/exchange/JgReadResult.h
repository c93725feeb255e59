// What reading the host's temp file found.
#pragma once

struct TJgReadResult {
  enum class Outcome {
    Read,        // the file was read to its end
    Missing,     // there is nothing under that name (a name through a file
                 // or an empty name included)
    Unreadable,  // something is there but cannot be read: a folder, a file
                 // without read permission, or a read error part-way (the
                 // lines before it were applied)
  };
  enum class Encoding {
    None,  // nothing was read
    Ansi,  // no byte-order mark: the system's ANSI code page
    Utf8,
    Utf16LE,
    Utf16BE,
  };

  Outcome outcome = Outcome::Missing;
  Encoding encoding = Encoding::None;
};
