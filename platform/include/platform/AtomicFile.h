// A new file that replaces its target whole or not at all.
//
// Contract (every implementation):
// - Open(target) creates a new, empty file beside target, in the same
//   folder, under one fixed name per target: ".<target's name>.tmp" (the
//   name shortened so that the whole stays within the usual limit of 255).
//   A file or link of that name left by a run that died is removed first
//   (a link itself, never what it leads to), so stale new files never pile
//   up; a folder of that name makes Open fail. The file is then created
//   exclusively: it can be neither an existing file nor a link planted
//   under that name. It gets the permissions the system gives new files.
//   False, with nothing created, when target is empty, holds NUL, ends in a
//   separator or names "." or "..", or when its folder is missing, is a file
//   or cannot be written. Open on an object that holds an open file abandons
//   that file first.
// - Write(bytes) appends bytes, handed to the system at once: there is no
//   buffering here, so callers gather their output in large pieces. False
//   when no file is open or the write fails; a failed write abandons the file
//   (below), so that Commit fails too.
// - Commit(durability) closes the file and puts it in place of target in one
//   step: a reader finds the old file or the whole new one, never part of
//   it. A link at target is replaced, not followed. Before replacing, the
//   new file is checked to be still the one this object created (another
//   run may have taken the fixed name); if not, Commit fails. False when no
//   file is open, or closing or replacing fails (target is a folder, say);
//   the new file is then removed and target is as it was. Afterwards no file
//   is open.
//   Durability::Durable forces the new file's contents to the disk before
//   the replace and the folder's entry after it, so that after a power cut
//   the target is the old or the new file, whole (where a file system
//   cannot flush a folder, the commit still succeeds). Durability::None forces
//   nothing: the host's temp file lives for one exchange and is read back
//   through the same system, which already sees everything written; the
//   settings file has to outlive a power cut.
// - Abandon() closes and removes the new file (unless another run has taken
//   over the name since); target is untouched. Nothing
//   happens when no file is open. The destructor abandons a file that was
//   not committed.
//
// Notes: POSIX creates the file with O_CREAT | O_EXCL | O_NOFOLLOW, replaces
// the target with rename(2) and makes it durable with fsync(2) on the file
// and on its folder; names are UTF-8 bytes there, and the 255 limit counts
// bytes. Windows creates the file with CREATE_NEW and holds it without
// sharing until Commit or Abandon, so another run cannot take the name over
// meanwhile (its Open fails instead); it replaces the target with
// MoveFileExW(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH), tried a
// few times over half a second while another program holds the new file or
// the target, and makes it durable with FlushFileBuffers; either separator
// splits the path, and the 255 limit counts UTF-16 units.
#pragma once

#include <memory>
#include <string_view>

namespace platform {

enum class Durability { None, Durable };

class AtomicFile {
 public:
  AtomicFile();
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool Open(std::u16string_view target);
  bool Write(std::string_view bytes);
  bool Commit(Durability durability = Durability::None);
  void Abandon();

 private:
  struct State;  // the system's handle and the two names, while a file is open
  std::unique_ptr<State> state_;
};

}  // namespace platform
