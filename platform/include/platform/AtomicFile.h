// A new file that replaces its target whole or not at all.
//
// Contract (every implementation):
// - Open(target) creates a new, empty file beside target (in the same
//   folder, named ".<target's name>.XXXXXX.tmp" with six random letters or
//   digits, the name shortened so that the whole stays within the usual
//   limit of 255), exclusively: it can be neither an existing file nor a link
//   planted under that name. It gets the permissions the system gives new
//   files. False, with nothing created, when target is empty, holds NUL,
//   ends in a separator or names "." or "..", or when its folder is missing,
//   is a file or cannot be written. Open on an object that holds an open
//   file abandons that file first.
// - Write(bytes) appends bytes, handed to the system at once: there is no
//   buffering here, so callers gather their output in large pieces. False
//   when no file is open or the write fails; a failed write abandons the file
//   (below), so that Commit fails too.
// - Commit() closes the file and puts it in place of target in one step: a
//   reader finds the old file or the whole new one, never part of it. A link
//   at target is replaced, not followed. False when no file is open, or
//   closing or replacing fails (target is a folder, say); the new file is
//   then removed and target is as it was. Afterwards no file is open.
// - Abandon() closes and removes the new file; target is untouched. Nothing
//   happens when no file is open. The destructor abandons a file that was
//   not committed.
// - Nothing is forced to disk: the host reads the file only after this
//   process has ended, through the same system, which already sees
//   everything written. Forcing it to disk would guard only against a power
//   loss, at the cost of a disk flush on every exchange.
//
// Notes: POSIX creates the file with O_CREAT | O_EXCL | O_NOFOLLOW and
// replaces the target with rename(2); names are UTF-8 bytes there, and the
// 255 limit counts bytes.
#pragma once

#include <memory>
#include <string_view>

namespace platform {

class AtomicFile {
 public:
  AtomicFile();
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool Open(std::u16string_view target);
  bool Write(std::string_view bytes);
  bool Commit();
  void Abandon();

 private:
  struct State;  // the system's handle and the two names, while a file is open
  std::unique_ptr<State> state_;
};

}  // namespace platform
