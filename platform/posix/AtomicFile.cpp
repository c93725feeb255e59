// Atomic replacement of a file on POSIX systems: a new file made
// exclusively beside the target, renamed over it when complete.
#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileDescriptor.h"
#include "NativePath.h"

namespace platform {

struct AtomicFile::State {
  detail::FileDescriptor fd;
  std::string folder;  // the target's folder with its separator, or empty
  std::string temp;    // the new file
  std::string target;  // what it replaces on Commit
};

namespace {

// The fixed name of the new file beside the target: ".<name>.tmp".
std::string TempName(std::string_view base) {
  // Keep the whole name within the usual 255-byte limit; never cut inside a
  // UTF-8 sequence.
  constexpr std::size_t kMaxBase = 200;
  if (base.size() > kMaxBase) {
    std::size_t cut = kMaxBase;
    while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
    base = base.substr(0, cut);
  }
  std::string name = ".";
  name.append(base);
  name.append(".tmp");
  return name;
}

// Forces the folder's entries to the disk, so that a rename in it survives a
// power cut.
bool SyncFolder(const std::string& folder) {
  detail::FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}

}  // namespace

AtomicFile::AtomicFile() = default;

AtomicFile::~AtomicFile() { Abandon(); }

bool AtomicFile::Open(std::u16string_view target) {
  Abandon();
  auto state = std::make_unique<State>();
  if (!detail::ToNativePath(target, state->target) || state->target.empty()) return false;
  const std::string& native = state->target;
  const std::size_t slash = native.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? native : native.substr(slash + 1);
  if (base.empty() || base == "." || base == "..") return false;

  state->folder = folder;
  state->temp = folder + TempName(base);
  // A new file left by a run that died goes first; a link is removed
  // itself. A folder under the name is not ours to remove.
  struct stat st;
  if (::lstat(state->temp.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode) || ::unlink(state->temp.c_str()) != 0) return false;
  }
  // Exclusively, so that the new file can be neither an existing file nor a
  // link planted under the name since.
  state->fd.Reset(::open(state->temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (state->fd.get() < 0) return false;
  state_ = std::move(state);
  return true;
}

bool AtomicFile::Write(std::string_view bytes) {
  if (!state_) return false;
  if (detail::WriteAll(state_->fd.get(), bytes)) return true;
  Abandon();
  return false;
}

bool AtomicFile::Commit(Durability durability) {
  if (!state_) return false;
  const std::unique_ptr<State> state = std::move(state_);
  bool ok = true;
  if (durability == Durability::Durable && ::fsync(state->fd.get()) != 0) ok = false;
  // The fixed name may have been taken over by another run since Open: only
  // the file written here may replace the target.
  struct stat mine, named;
  if (ok && (::fstat(state->fd.get(), &mine) != 0 || ::lstat(state->temp.c_str(), &named) != 0 ||
             mine.st_dev != named.st_dev || mine.st_ino != named.st_ino)) {
    state->fd.Close();
    return false;  // not ours any more: leave it to whoever made it
  }
  if (!state->fd.Close()) ok = false;
  if (ok && ::rename(state->temp.c_str(), state->target.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(state->temp.c_str());
    return false;
  }
  // The rename is in the folder's entries; a durable commit forces those
  // too. The new file is in place either way (some file systems cannot
  // flush a folder), so the result stands.
  if (durability == Durability::Durable) SyncFolder(state->folder);
  return true;
}

void AtomicFile::Abandon() {
  if (!state_) return;
  const std::unique_ptr<State> state = std::move(state_);
  // Only the file written here is removed, not one another run has made
  // under the fixed name since.
  struct stat mine, named;
  const bool ours = ::fstat(state->fd.get(), &mine) == 0 && ::lstat(state->temp.c_str(), &named) == 0 &&
                    mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
  state->fd.Close();
  if (ours) ::unlink(state->temp.c_str());
}

}  // namespace platform
