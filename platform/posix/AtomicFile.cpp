// Atomic replacement of a file on POSIX systems: a new file made
// exclusively beside the target, renamed over it when complete.
#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "FileDescriptor.h"
#include "NativePath.h"

namespace platform {

struct AtomicFile::State {
  detail::FileDescriptor fd;
  std::string temp;    // the new file
  std::string target;  // what it replaces on Commit
};

namespace {

// A name for the new file beside the target: ".<name>.XXXXXX.tmp".
std::string TempName(std::string_view base) {
  // Keep the whole name within the usual 255-byte limit; never cut inside a
  // UTF-8 sequence.
  constexpr std::size_t kMaxBase = 200;
  if (base.size() > kMaxBase) {
    std::size_t cut = kMaxBase;
    while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
    base = base.substr(0, cut);
  }
  // Fresh randomness for every name: a counter or a seeded generator would
  // repeat itself in forked children.
  std::random_device rd;
  std::uint64_t bits = (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = ".";
  name.append(base);
  name.push_back('.');
  for (int i = 0; i < 6; ++i) {
    name.push_back(kAlphabet[bits % (sizeof kAlphabet - 1)]);
    bits /= sizeof kAlphabet - 1;
  }
  name.append(".tmp");
  return name;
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

  // The new file is made exclusively under a fresh name, so that it can be
  // neither an existing file nor a link planted in its place.
  for (int attempt = 0; attempt < 100 && state->fd.get() < 0; ++attempt) {
    state->temp = folder + TempName(base);
    state->fd.Reset(::open(state->temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (state->fd.get() < 0 && errno != EEXIST) return false;
  }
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

bool AtomicFile::Commit() {
  if (!state_) return false;
  const std::unique_ptr<State> state = std::move(state_);
  bool ok = state->fd.Close();
  if (ok && ::rename(state->temp.c_str(), state->target.c_str()) != 0) ok = false;
  if (!ok) ::unlink(state->temp.c_str());
  return ok;
}

void AtomicFile::Abandon() {
  if (!state_) return;
  const std::unique_ptr<State> state = std::move(state_);
  state->fd.Close();
  ::unlink(state->temp.c_str());
}

}  // namespace platform
