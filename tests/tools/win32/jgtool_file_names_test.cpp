// File names with a surrogate without its partner, which Windows allows and
// UTF-8 cannot hold: jgtool must refuse such a name as a wrong argument, as
// it refuses names that are not UTF-8 on POSIX systems, instead of reading
// U+FFFD in its place and so naming another file. The program is started
// with the wide API here, since a UTF-8 command line cannot carry the name.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/common/TestFiles.h"
#include "util/Utf.h"

namespace {

using test_files::ReadBytes;
using test_files::ScratchDir;

std::wstring Wide(const std::string& utf8) {
  const std::u16string u = util::Utf8ToUtf16(utf8);
  return std::wstring(u.begin(), u.end());
}

std::wstring Quoted(const std::wstring& arg) { return L"\"" + arg + L"\""; }

// Names in the folder, as the system has them (a name with a lone surrogate
// has no narrow form).
std::set<std::wstring> Entries(const ScratchDir& dir) {
  std::set<std::wstring> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    names.insert(e.path().filename().wstring());
  }
  return names;
}

// Runs the command line and returns the exit code (~0 when it did not start).
DWORD RunWide(std::wstring command_line) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return ~DWORD{0};
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = ~DWORD{0};
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

TEST(JgtoolFileNames, ASurrogateWithoutItsPartnerIsRefused) {
  ScratchDir dir;
  const std::wstring folder = dir.path().wstring();
  // A host file is there under the name that U+FFFD in place of the
  // surrogate gives; it must not be read. (The name with the surrogate itself
  // cannot be made under wine, which keeps names as UTF-8 on Linux.)
  const std::wstring lone = folder + L"\\in" + wchar_t{0xD800} + L".txt";
  const std::wstring replaced = folder + L"\\in" + wchar_t{0xFFFD} + L".txt";
  const std::string host = ReadBytes(std::string(VEMORA_TEST_DATA_DIR) + "/tools/resend_utf8.txt");
  HANDLE f = CreateFileW(replaced.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  DWORD wrote = 0;
  ASSERT_TRUE(WriteFile(f, host.data(), static_cast<DWORD>(host.size()), &wrote, nullptr));
  CloseHandle(f);
  const std::set<std::wstring> before = Entries(dir);
  const std::wstring exe = Quoted(Wide(JGTOOL_EXE_PATH));
  const std::wstring keep = L" -1 -1 -1 -1 -1 -1 -1 -1";
  const std::wstring cmds = Quoted(Wide(std::string(VEMORA_TEST_DATA_DIR) + "/preview/frame.txt"));
  const std::wstring out = Quoted(folder + L"\\out.svg");
  const std::wstring lone_out = Quoted(folder + L"\\out" + wchar_t{0xDC00} + L".svg");
  const std::wstring cases[] = {
      exe + L" resend " + Quoted(lone) + keep,
      exe + L" resend " + Quoted(replaced) + keep + L" -o " + lone_out,
      exe + L" preview " + Quoted(lone) + L" -o " + out,
      exe + L" preview " + cmds + L" -o " + lone_out,
      exe + L" preview " + cmds + L" --base " + Quoted(lone) + L" -o " + out,
      exe + L" table import " + Quoted(lone) + L" 1 " + cmds,
      exe + L" table export " + cmds + L" 1 " + lone_out,
  };
  for (const std::wstring& line : cases) {
    EXPECT_EQ(RunWide(line), 2u) << util::Utf16ToUtf8(std::u16string(line.begin(), line.end()));
    EXPECT_EQ(Entries(dir), before);
  }
}

}  // namespace
