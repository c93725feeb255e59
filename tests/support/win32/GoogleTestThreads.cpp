// Compiled into every Windows test program that runs on GoogleTest's main
// (cmake/windows.cmake): the watcher thread GoogleTest gives the main
// thread is started, and has started, before the first test.
//
// On Windows GoogleTest keeps its per-thread values (the SCOPED_TRACE
// stack, the reporter that a failure or a skip goes to, gmock's
// InSequence) in a registry that starts a watcher thread for a thread the
// first time that thread touches one of them; the watcher waits for the
// thread to end and frees its values. GoogleTest 1.12 returns without
// waiting for the watcher to start. When that first touch is a test's last
// check, the process exits while the watcher is still starting, and 32-bit
// wine answers that with a segmentation fault of the whole process after
// the test has passed (its signal handler runs on the half-started thread
// without the thread's segment registers). So the main thread touches one
// before the tests, and the program waits until the watcher has started:
// a starting thread calls the program's TLS callbacks (DLL_THREAD_ATTACH)
// before it runs its own code. (On Windows another thread that starts
// meanwhile may end the wait first; what it avoids is wine's fault.)
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdio>

namespace {

// Signalled by each thread that starts in the process, in that thread.
std::atomic<HANDLE> thread_started{nullptr};

void NTAPI OnThreadEvent(PVOID, DWORD reason, PVOID) {
  if (reason != DLL_THREAD_ATTACH) return;
  if (HANDLE event = thread_started.load()) SetEvent(event);
}

// The loader calls the callbacks that the C runtime's TLS directory lists,
// which are the pointers in the sections .CRT$XLA to .CRT$XLZ.
__attribute__((section(".CRT$XLV"), used)) PIMAGE_TLS_CALLBACK thread_event = OnThreadEvent;

class MainThreadWatcher : public testing::Environment {
 public:
  // Before the first test nothing has touched the main thread's values, so
  // the trace starts its watcher. Once: with --gtest_repeat the watcher of
  // the first round is there for the others.
  void SetUp() override {
    if (started_) return;
    started_ = true;
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!event) return;
    thread_started = event;
    { SCOPED_TRACE("the main thread's first per-thread value"); }
    if (WaitForSingleObject(event, kWaitMs) != WAIT_OBJECT_0) {
      std::fprintf(stderr, "GoogleTest's watcher thread did not start within %lu ms\n", kWaitMs);
    }
    thread_started = nullptr;
    CloseHandle(event);
  }

 private:
  static constexpr DWORD kWaitMs = 10000;
  bool started_ = false;
};

// Set up by RUN_ALL_TESTS before the first test, which takes it over.
testing::Environment* const main_thread_watcher =
    testing::AddGlobalTestEnvironment(new MainThreadWatcher);

}  // namespace
