// The test programs start GoogleTest's watcher thread of the main thread
// before their tests (tests/support/win32/GoogleTestThreads.cpp): a check
// that uses GoogleTest's per-thread values (a trace, a failure, a skip)
// starts no thread, so that no test leaves one starting as its program
// exits. Each test runs in a process of its own under ctest, where this
// trace is the test's first use of them.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <cstddef>

namespace {

// The threads this process has now, from the system's snapshot of all
// threads; 0 when there is no snapshot.
std::size_t ThreadsOfThisProcess() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  const DWORD self = GetCurrentProcessId();
  std::size_t count = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == self) ++count;
    entry.dwSize = sizeof entry;
  }
  CloseHandle(snapshot);
  return count;
}

TEST(GoogleTestThreads, ATraceInATestStartsNoThread) {
  const std::size_t before = ThreadsOfThisProcess();
  ASSERT_GT(before, 0u);
  { SCOPED_TRACE("a trace"); }
  EXPECT_EQ(ThreadsOfThisProcess(), before);
}

}  // namespace
