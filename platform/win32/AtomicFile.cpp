// Atomic replacement of a file on Windows: a new file made exclusively
// beside the target and held without sharing while it is written, moved
// over the target with MoveFileExW when complete.
#include "platform/AtomicFile.h"

#include <string>

#include "WinApi.h"
#include "util/Utf.h"

namespace platform {
namespace {

// Which file a handle is: its volume and its index there.
struct FileId {
  DWORD volume = 0;
  DWORD index_high = 0;
  DWORD index_low = 0;
  bool operator==(const FileId&) const = default;
};

bool IdOf(HANDLE h, FileId& id) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!VEMORA_WIN32_CHECK(GetFileInformationByHandle(h, &info))) return false;
  id = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  return true;
}

// True when name (itself: a link there is not followed) is the file id.
bool NameIsFile(const std::wstring& name, const FileId& id) {
  // No access is asked for, and every kind of sharing allowed: a file's
  // identity is readable whoever holds it.
  const HANDLE h = CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING,
                               FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  FileId named;
  const bool known = IdOf(h, named);
  CloseHandle(h);
  return known && named == id;
}

// Another program (a virus scanner, a search indexer) may hold the new file
// or the target open for a moment after it was written, and the move fails
// while it does. A few short waits get past that without making a real
// failure slow.
constexpr int kMoveAttempts = 10;
constexpr DWORD kMoveRetryMs = 50;

bool IsPassingConflict(DWORD code) {
  return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION ||
         code == ERROR_ACCESS_DENIED;
}

// The fixed name of the new file beside the target: ".<name>.tmp".
std::wstring TempName(std::wstring_view base) {
  // Keep the whole name within the 255-unit limit of a name; never cut a
  // surrogate pair.
  constexpr std::size_t kMaxBase = 200;
  if (base.size() > kMaxBase) {
    std::size_t cut = kMaxBase;
    if (util::IsLowSurrogate(static_cast<char16_t>(base[cut]))) --cut;
    base = base.substr(0, cut);
  }
  std::wstring name = L".";
  name.append(base);
  name.append(L".tmp");
  return name;
}

// Removes what a run that died left under the fixed name: a file, or a link
// itself (never what it leads to). A folder there is not ours to remove.
bool RemoveLeftover(const std::wstring& temp) {
  const DWORD attributes = GetFileAttributesW(temp.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD code = GetLastError();
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
  }
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? VEMORA_WIN32_CHECK(RemoveDirectoryW(temp.c_str()))
                                                   : VEMORA_WIN32_CHECK(DeleteFileW(temp.c_str()));
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  // A file another live run is writing is held without sharing: the
  // deletion fails, and so does this Open, which leaves that run's file
  // alone.
  return VEMORA_WIN32_CHECK(DeleteFileW(temp.c_str()));
}

}  // namespace

struct AtomicFile::State {
  HANDLE handle = INVALID_HANDLE_VALUE;
  // The file the handle is: after the handle is closed, only this file may
  // be moved or removed under the fixed name.
  FileId id;
  std::wstring temp;    // the new file
  std::wstring target;  // what it replaces on Commit
};

AtomicFile::AtomicFile() = default;

AtomicFile::~AtomicFile() { Abandon(); }

bool AtomicFile::Open(std::u16string_view target) {
  Abandon();
  auto state = std::make_unique<State>();
  if (!win32::ToWinPath(target, state->target)) return false;
  const win32::PathParts parts = win32::SplitPath(state->target);
  if (parts.name.empty() || parts.name == L"." || parts.name == L"..") return false;
  state->temp = std::wstring(parts.folder) + TempName(parts.name);

  if (!RemoveLeftover(state->temp)) return false;
  // Exclusively (CREATE_NEW), so that the new file can be neither an
  // existing file nor a link planted under the name since; without sharing,
  // so that nobody else can open, change, rename or remove it while it is
  // written.
  state->handle = CreateFileW(state->temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (!VEMORA_WIN32_CHECK(state->handle != INVALID_HANDLE_VALUE)) return false;
  if (!IdOf(state->handle, state->id)) {
    CloseHandle(state->handle);
    DeleteFileW(state->temp.c_str());  // made a moment ago, and nobody else could open it
    return false;
  }
  state_ = std::move(state);
  return true;
}

bool AtomicFile::Write(std::string_view bytes) {
  if (!state_) return false;
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!VEMORA_WIN32_CHECK(WriteFile(state_->handle, bytes.data(), chunk, &written, nullptr)) ||
        written == 0) {
      // Nothing half-written is kept: the Commit that follows fails.
      Abandon();
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

bool AtomicFile::Commit(Durability durability) {
  if (!state_) return false;
  const std::unique_ptr<State> state = std::move(state_);
  bool ok = true;
  if (durability == Durability::Durable && !VEMORA_WIN32_CHECK(FlushFileBuffers(state->handle))) ok = false;
  if (!VEMORA_WIN32_CHECK(CloseHandle(state->handle))) ok = false;
  state->handle = INVALID_HANDLE_VALUE;
  // The name was ours alone while the handle was open; since it was closed,
  // another run may have taken it over. Only the file written here may
  // replace the target.
  if (!NameIsFile(state->temp, state->id)) return false;  // not ours any more: leave it to whoever made it
  if (ok) {
    ok = false;
    for (int attempt = 0; attempt < kMoveAttempts; ++attempt) {
      // Write-through: a move that the system carries out as a copy is on
      // the disk when the call returns; a rename within the folder, as here,
      // is one step either way.
      if (VEMORA_WIN32_CHECK(MoveFileExW(state->temp.c_str(), state->target.c_str(),
                                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))) {
        ok = true;
        break;
      }
      const DWORD code = GetLastError();
      // A folder or a read-only file in the target's place stays so: only a
      // conflict with another program's handle is worth waiting for.
      const DWORD attributes = GetFileAttributesW(state->target.c_str());
      const bool fixed = attributes != INVALID_FILE_ATTRIBUTES &&
                         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0;
      if (!IsPassingConflict(code) || fixed || attempt + 1 == kMoveAttempts) break;
      Sleep(kMoveRetryMs);
    }
  }
  if (!ok) {
    DeleteFileW(state->temp.c_str());
    return false;
  }
  return true;
}

void AtomicFile::Abandon() {
  if (!state_) return;
  const std::unique_ptr<State> state = std::move(state_);
  CloseHandle(state->handle);
  // Only the file written here is removed, not one another run has made
  // under the fixed name since the handle was closed.
  if (NameIsFile(state->temp, state->id)) DeleteFileW(state->temp.c_str());
}

}  // namespace platform
