// The program cut off part-way: by a file-size limit ("ulimit -f") or by
// death in the middle of writing. The host must then find the complete
// answer or no file at all, never its own input read back as commands; the
// settings file stays whole; nothing is left behind after the next run.
// POSIX only: the limits and deaths come from fork, setrlimit and SIGXFSZ.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "app/DialogMode.h"
#include "app/DrawingMode.h"
#include "app/Settings.h"
#include "app/SettingsForm.h"
#include "app_test_util.h"
#include "tests/common/ChildProcess.h"

namespace {

using namespace app_test;
using test_process::RunChild;
using test_process::SizeSignal;

// A host file with 99 indicated points in a zigzag and a table of ten rows
// with rounded corners: an answer of far more than 8 KiB.
std::string LargeHostFile() {
  std::vector<std::string> lines{"lg1", "ly2"};
  for (int i = 1; i <= 99; ++i) {
    lines.push_back("hp" + std::to_string(i) + " " + std::to_string(i * 40) + " " +
                    std::to_string((i % 2) * 30));
  }
  return CrLf(lines);
}

Settings TenRows() {
  Settings s;
  for (int i = 1; i <= 10; ++i) s.Tables[1].Rows[i] = {true, 0.7 * i - 4, 0.3 * i, false, i, i, -1};
  return s;
}

struct Exchange : ProgramFolder {
  Exchange() {
    WriteBytes(Temp(), LargeHostFile());
    EXPECT_TRUE(SaveSettings(files.settings, TenRows()));
  }
};

// The answer a run without interruption gives.
std::string CompleteAnswer() {
  Exchange clean;
  EXPECT_TRUE(RunDrawingMode(clean.files, RunMode::Polyline));
  return ReadBytes(clean.Temp());
}

TEST(DrawingModeInterrupted, DeathAtTheAnswersFirstWriteLeavesNoHostFileAndTheNextRunNoStrayFile) {
  const std::string answer = CompleteAnswer();
  ASSERT_GT(answer.size(), 8u * 1024);

  Exchange f;
  // SIGXFSZ at its default kills the run at its first write beyond 8 KiB,
  // after the host's file was read and before the answer is in place.
  const auto end = RunChild(8 * 1024, SizeSignal::Default, [&] {
    RunDrawingMode(f.files, RunMode::Polyline);
    return 0;
  });
  EXPECT_EQ(end.signal, SIGXFSZ);
  // The host finds nothing to draw, not its own input.
  EXPECT_FALSE(fs::exists(fs::symlink_status(f.Temp())));
  EXPECT_EQ(f.dir.Entries(), (std::set<std::string>{".JWC_TEMP.TXT.tmp", "vemora.dat"}));

  // The next exchange replaces the half-written new file and leaves nothing
  // behind.
  WriteBytes(f.Temp(), LargeHostFile());
  EXPECT_TRUE(RunDrawingMode(f.files, RunMode::Polyline));
  EXPECT_EQ(ReadBytes(f.Temp()), answer);
  EXPECT_EQ(f.dir.Entries(), (std::set<std::string>{"JWC_TEMP.TXT", "vemora.dat"}));
}

#ifdef VEMORA_EXE_PATH
// "ulimit -f 8" in the shell that starts the program: the program does not
// die of SIGXFSZ but finds the write failing, removes its new file and ends
// normally, and the host's input, already taken, is not there to be read
// back as commands.
TEST(DrawingModeInterrupted, ExecutableUnderAFileSizeLimitEndsNormallyAndLeavesNoFile) {
  Exchange f;
  fs::copy_file(VEMORA_EXE_PATH, f.dir / "vemora");
  const auto end = test_process::RunProgramWithFileSizeLimit({(f.dir / "vemora").string(), "2"},
                                                             fs::temp_directory_path().string(), 8 * 1024);
  EXPECT_EQ(end.signal, 0);
  EXPECT_EQ(end.exit_code, 0);
  EXPECT_EQ(f.dir.Entries(), (std::set<std::string>{"vemora", "vemora.dat"}));
}
#endif

// OK in the dialog while the settings file cannot be written whole: the old
// file stays as it was, and when the save fails (rather than kills) the
// user is told and no new file stays behind.
TEST(DialogModeInterrupted, SaveUnderAFileSizeLimitKeepsTheOldSettings) {
  const struct {
    const char* what;
    SizeSignal size_signal;
  } cases[] = {
      {"the write fails", SizeSignal::Ignored},
      {"the write kills the program", SizeSignal::Default},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFolder f;
    std::filesystem::copy_file(DataFile("short.dat"), f.Dat());
    const std::string old = ReadBytes(f.Dat());
    const auto end = RunChild(1024, c.size_signal, [&] {
      std::u16string told;
      const bool saved = RunDialogMode(
          f.files,
          [](ui::TForm& form) {
            static_cast<SettingsForm&>(form).OkButton->Click();
            return true;
          },
          [&](std::u16string_view m) { told += m; });
      // 0: not saved, and the user heard why.
      return !saved && told.find(u"could not be saved to " + f.files.settings) != std::u16string::npos ? 0 : 1;
    });
    EXPECT_EQ(ReadBytes(f.Dat()), old);
    if (c.size_signal == SizeSignal::Ignored) {
      EXPECT_EQ(end.exit_code, 0);
      EXPECT_EQ(f.dir.Entries(), std::set<std::string>{"vemora.dat"});
    } else {
      EXPECT_EQ(end.signal, SIGXFSZ);
      // The next save replaces what the dead one left.
      EXPECT_TRUE(SaveSettings(f.files.settings, LoadSettings(f.files.settings)));
      EXPECT_EQ(LoadSettings(f.files.settings).TableInUse, 7);  // short.dat: 120, 80, 7
      EXPECT_EQ(f.dir.Entries(), std::set<std::string>{"vemora.dat"});
    }
  }
}

}  // namespace

#endif  // _WIN32
