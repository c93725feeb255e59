// Command line, executable path and child processes on Windows.
#include "platform/Process.h"

#include <functional>
#include <thread>

#include "WinApi.h"
#include "util/Utf.h"

namespace platform {
namespace {

std::vector<std::u16string>& Args() {
  static std::vector<std::u16string> args;
  return args;
}

class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  HANDLE* out() { return &h_; }
  bool valid() const { return h_ != nullptr && h_ != INVALID_HANDLE_VALUE; }
  void Close() {
    if (valid()) CloseHandle(h_);
    h_ = nullptr;
  }

 private:
  HANDLE h_ = nullptr;
};

// One argument as the C runtime's parser (and CommandLineToArgvW) reads it
// back: quoted when it is empty or holds a blank or a quote; a quote is
// escaped with a backslash, and backslashes before a quote are doubled.
void AppendQuoted(std::wstring_view arg, std::wstring& line) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring_view::npos) {
    line.append(arg);
    return;
  }
  line.push_back(L'"');
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') backslashes = backslashes * 2 + 1;
    line.append(backslashes, L'\\');
    backslashes = 0;
    line.push_back(c);
  }
  line.append(backslashes * 2, L'\\');  // before the closing quote
  line.push_back(L'"');
}

// Reads a pipe to its end.
void Drain(HANDLE pipe, std::string& sink) {
  char buf[65536];
  for (;;) {
    DWORD n = 0;
    // The pipe ends (ERROR_BROKEN_PIPE) when the child and every copy of
    // the write end are gone.
    if (!ReadFile(pipe, buf, sizeof buf, &n, nullptr) || n == 0) break;
    sink.append(buf, n);
  }
}

}  // namespace

void PrepareProcess() {
  // The system shows no dialog of its own in front of the host: no "there
  // is no disk in the drive" for a path on an empty drive, no "program has
  // stopped working" box; such failures come back to the program as errors
  // (or end it quietly) instead.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
}

void ShowUserMessage(std::u16string_view text) {
  // Whoever started the program with its standard error going to a file or
  // a pipe reads it there (a script, a test). Otherwise nobody would see
  // it: a GUI-subsystem program has no console, so the message gets a box.
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  const DWORD type = err && err != INVALID_HANDLE_VALUE ? GetFileType(err) : FILE_TYPE_UNKNOWN;
  if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE) {
    const std::string line = util::Utf16ToUtf8(text) + "\n";
    DWORD written = 0;
    if (WriteFile(err, line.data(), static_cast<DWORD>(line.size()), &written, nullptr)) return;
  }
  // user32 is loaded for the box alone (see WinApi.h); without it the
  // message has nowhere left to go.
  const auto box = win32::User32Function<decltype(&MessageBoxW)>("MessageBoxW");
  if (!box) return;
  const std::wstring message = win32::ToWide(text);
  box(nullptr, message.c_str(), L"Vemora", MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

void SetCommandLine(int argc, char** argv) {
  // The entry point (win32/Entry.cpp) hands over the wide command line as
  // UTF-8, as POSIX systems do.
  auto& args = Args();
  args.clear();
  for (int i = 1; i < argc && argv && argv[i]; ++i) args.push_back(util::Utf8ToUtf16(argv[i]));
}

const std::vector<std::u16string>& CommandLineArgs() { return Args(); }

std::u16string ExecutablePath() {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (!VEMORA_WIN32_CHECK(n != 0)) return {};
    // A path that fills the buffer may have been cut short.
    if (n < buf.size()) {
      buf.resize(n);
      return win32::FromWide(buf);
    }
    // Cut short: try a larger buffer (paths reach 32767 units).
    if (buf.size() >= 32768) return {};
    buf.resize(buf.size() * 2);
  }
}

ProgramResult RunProgram(const std::vector<std::string>& argv, const std::string& cwd) {
  ProgramResult result;
  if (argv.empty() || argv[0].empty()) return result;

  std::wstring line;
  for (const std::string& a : argv) {
    if (!line.empty()) line.push_back(L' ');
    AppendQuoted(win32::ToWide(util::Utf8ToUtf16(a)), line);
  }
  const std::wstring folder = win32::ToWide(util::Utf8ToUtf16(cwd));

  // The child gets the write ends of two pipes and the NUL device for its
  // standard input, and no other handle of ours.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  Handle out_read, out_write, err_read, err_write;
  if (!VEMORA_WIN32_CHECK(CreatePipe(out_read.out(), out_write.out(), &inherit, 0)) ||
      !VEMORA_WIN32_CHECK(CreatePipe(err_read.out(), err_write.out(), &inherit, 0)))
    return result;
  SetHandleInformation(out_read.get(), HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(err_read.get(), HANDLE_FLAG_INHERIT, 0);
  Handle null_in(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr));
  if (!VEMORA_WIN32_CHECK(null_in.valid())) return result;

  HANDLE inherited[3] = {null_in.get(), out_write.get(), err_write.get()};
  SIZE_T list_size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &list_size);
  std::string list_memory(list_size, '\0');
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list_memory.data());
  if (!VEMORA_WIN32_CHECK(InitializeProcThreadAttributeList(list, 1, 0, &list_size))) return result;
  const bool listed = VEMORA_WIN32_CHECK(UpdateProcThreadAttribute(
      list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited, sizeof inherited, nullptr, nullptr));

  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = null_in.get();
  startup.StartupInfo.hStdOutput = out_write.get();
  startup.StartupInfo.hStdError = err_write.get();
  startup.lpAttributeList = list;

  // No console window for a console program started from the program.
  PROCESS_INFORMATION info{};
  const bool started =
      listed && VEMORA_WIN32_CHECK(CreateProcessW(
                    nullptr, line.data(), nullptr, nullptr, TRUE,
                    CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT | EXTENDED_STARTUPINFO_PRESENT,
                    nullptr, folder.empty() ? nullptr : folder.c_str(), &startup.StartupInfo,
                    &info));
  DeleteProcThreadAttributeList(list);
  // Only the child holds the write ends now, so the pipes end with it.
  out_write.Close();
  err_write.Close();
  null_in.Close();
  if (!started) return result;
  result.started = true;
  Handle process(info.hProcess);
  CloseHandle(info.hThread);

  // Both pipes are drained together, so a child that fills one while we
  // wait on the other cannot stall.
  std::thread err_reader(Drain, err_read.get(), std::ref(result.err));
  Drain(out_read.get(), result.out);
  err_reader.join();

  WaitForSingleObject(process.get(), INFINITE);
  DWORD code = 0;
  if (!VEMORA_WIN32_CHECK(GetExitCodeProcess(process.get(), &code))) return result;
  // An exception that ended the process leaves its status code (0xC...),
  // the counterpart of a POSIX child killed by a signal.
  result.exit_code = (code & 0xC0000000u) == 0xC0000000u ? -1 : static_cast<int>(code);
  return result;
}

}  // namespace platform
