// What stands under the name of the host's file or the settings file may be
// something odd: a link (to a file, to nothing, to itself, to a folder), a
// folder, a pipe, a file nobody may read. Whatever it is, the program never
// writes through a link to another file, never waits on a pipe and never
// crashes. Drawing mode answers the host through its file alone and says
// nothing; the dialog tells the user what they need to know.
// POSIX only: the pipes, links and permissions are made with the system's
// own calls.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "app/DialogMode.h"
#include "app/DrawingMode.h"
#include "app/Settings.h"
#include "app/SettingsForm.h"
#include "app_test_util.h"
#include "platform/Process.h"

namespace {

using namespace app_test;

enum class Odd {
  LinkToFile,    // a link to "elsewhere.txt" in the same folder, which holds the usual content
  DanglingLink,  // a link to "nowhere.txt", which does not exist
  LinkToItself,
  Folder,        // holding "keep.txt"
  LinkToFolder,  // a link to the folder "elsewhere", which holds "keep.txt"
  Pipe,
};

struct OddCase {
  const char* what;
  Odd odd;
};

const OddCase kOddCases[] = {
    {"link to a file", Odd::LinkToFile},   {"dangling link", Odd::DanglingLink},
    {"link to itself", Odd::LinkToItself}, {"folder", Odd::Folder},
    {"link to a folder", Odd::LinkToFolder}, {"pipe", Odd::Pipe},
};

// Puts the odd thing at dir / name; content is what a plain file there
// would have held (the linked file holds it).
void MakeOdd(const fs::path& dir, const std::string& name, Odd odd, const std::string& content) {
  const fs::path at = dir / name;
  switch (odd) {
    case Odd::LinkToFile:
      WriteBytes(dir / "elsewhere.txt", content);
      fs::create_symlink("elsewhere.txt", at);
      break;
    case Odd::DanglingLink: fs::create_symlink("nowhere.txt", at); break;
    case Odd::LinkToItself: fs::create_symlink(name, at); break;
    case Odd::Folder:
      fs::create_directory(at);
      WriteBytes(at / "keep.txt", "kept");
      break;
    case Odd::LinkToFolder:
      fs::create_directory(dir / "elsewhere");
      WriteBytes(dir / "elsewhere" / "keep.txt", "kept");
      fs::create_directory_symlink("elsewhere", at);
      break;
    case Odd::Pipe: ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); break;
  }
}

// Whatever the odd thing pointed at is as it was: the linked file still
// holds content, nothing was made where a dangling link pointed, the
// folders still hold their file.
void ExpectNothingWrittenThrough(const fs::path& dir, Odd odd, const std::string& content) {
  EXPECT_FALSE(fs::exists(dir / "nowhere.txt"));
  if (odd == Odd::LinkToFile) {
    EXPECT_EQ(ReadBytes(dir / "elsewhere.txt"), content);
  }
  if (odd == Odd::LinkToFolder) {
    EXPECT_EQ(ReadBytes(dir / "elsewhere" / "keep.txt"), "kept");
  }
}

bool IsPlainFile(const fs::path& p) { return fs::symlink_status(p).type() == fs::file_type::regular; }

// The host's file and the settings of tests/app/app_exe_test.cpp.
std::string HostFile() { return ReadBytes(DataFile("host_cp932.txt")); }

std::string SettingsFile() {
  test_files::ScratchDir d;
  Settings s;
  s.TableInUse = 2;
  s.Tables[2].Rows[1] = {true, 10, 5, false, 2, 1, -1};
  EXPECT_TRUE(SaveSettings((d / "s.dat").u16string(), s));
  return ReadBytes(d / "s.dat");
}

#ifdef VEMORA_EXE_PATH

// The program in a folder of its own. It runs under timeout(1), so that a
// run that waits on a pipe fails the test instead of hanging it.
struct ExeFolder {
  ScratchDir dir;
  fs::path exe = dir / "vemora";
  ExeFolder() { fs::copy_file(VEMORA_EXE_PATH, exe); }
  platform::ProgramResult Run(const std::string& arg) {
    std::vector<std::string> argv{"timeout", "20", exe.string()};
    if (!arg.empty()) argv.push_back(arg);
    return platform::RunProgram(argv, dir.path().string());
  }
};

// The answer of a run with host and settings given as bytes, or missing.
std::string Answer(const std::string* host, const std::string* settings) {
  ExeFolder f;
  if (host) WriteBytes(f.dir / "JWC_TEMP.TXT", *host);
  if (settings) WriteBytes(f.dir / "vemora.dat", *settings);
  EXPECT_EQ(f.Run("2").exit_code, 0);
  return ReadBytes(f.dir / "JWC_TEMP.TXT");
}

TEST(OddHostFile, DrawingModeAnswersInAPlainFileOfItsOwnAndSaysNothing) {
  const std::string host = HostFile(), settings = SettingsFile();
  const std::string read_answer = Answer(&host, &settings);
  const std::string unread_answer = Answer(nullptr, &settings);
  ASSERT_NE(read_answer, unread_answer);
  for (const OddCase& c : kOddCases) {
    SCOPED_TRACE(c.what);
    ExeFolder f;
    WriteBytes(f.dir / "vemora.dat", settings);
    MakeOdd(f.dir.path(), "JWC_TEMP.TXT", c.odd, host);
    const auto r = f.Run("2");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");  // the host reads the file alone
    ExpectNothingWrittenThrough(f.dir.path(), c.odd, host);
    if (c.odd == Odd::Folder) {
      // No answer can stand there; the folder is not the program's to remove.
      EXPECT_EQ(ReadBytes(f.dir / "JWC_TEMP.TXT" / "keep.txt"), "kept");
      EXPECT_FALSE(fs::exists(f.dir / ".JWC_TEMP.TXT.tmp"));
      continue;
    }
    // A linked file is read through the link; the answer replaces the name.
    ASSERT_TRUE(IsPlainFile(f.dir / "JWC_TEMP.TXT"));
    EXPECT_EQ(ReadBytes(f.dir / "JWC_TEMP.TXT"), c.odd == Odd::LinkToFile ? read_answer : unread_answer);
    EXPECT_FALSE(fs::exists(f.dir / ".JWC_TEMP.TXT.tmp"));
  }
}

TEST(OddSettingsFile, DrawingModeDrawsWithWhatItCanReadAndLeavesItAlone) {
  const std::string host = HostFile(), settings = SettingsFile();
  const std::string with_settings = Answer(&host, &settings);
  const std::string with_defaults = Answer(&host, nullptr);
  ASSERT_NE(with_settings, with_defaults);
  for (const OddCase& c : kOddCases) {
    SCOPED_TRACE(c.what);
    ExeFolder f;
    WriteBytes(f.dir / "JWC_TEMP.TXT", host);
    MakeOdd(f.dir.path(), "vemora.dat", c.odd, settings);
    const auto type = fs::symlink_status(f.dir / "vemora.dat").type();
    const auto r = f.Run("2");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadBytes(f.dir / "JWC_TEMP.TXT"), c.odd == Odd::LinkToFile ? with_settings : with_defaults);
    EXPECT_EQ(fs::symlink_status(f.dir / "vemora.dat").type(), type);  // only read
    ExpectNothingWrittenThrough(f.dir.path(), c.odd, settings);
  }
}

// The executable itself tells the user (on standard error here) that the
// settings cannot be read, before it finds it cannot show the dialog.
TEST(OddSettingsFile, DialogModeOfTheExecutableTellsTheUser) {
  ExeFolder f;
  MakeOdd(f.dir.path(), "vemora.dat", Odd::Pipe, "");
  const auto r = f.Run("");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.err.find("vemora: the settings file " + (f.dir / "vemora.dat").string() + " cannot be read"),
            std::string::npos)
      << r.err;
}

#endif  // VEMORA_EXE_PATH

// The dialog, closed with OK, over each odd settings file.
struct DialogRun {
  bool saved = false;
  std::u16string told;
};

DialogRun OkInTheDialog(const ProgramFiles& files) {
  DialogRun run;
  run.saved = RunDialogMode(
      files,
      [](ui::TForm& form) {
        static_cast<SettingsForm&>(form).OkButton->Click();
        return true;
      },
      [&run](std::u16string_view m) { run.told += std::u16string(m) + u"\n"; });
  return run;
}

bool Told(const DialogRun& run, std::u16string_view what) { return run.told.find(what) != std::u16string::npos; }

TEST(OddSettingsFile, DialogSaysWhatItCannotReadOrSaveAndReplacesOnlyTheName) {
  // A pipe that were waited on would stop the test here: SIGALRM ends it
  // instead.
  struct AlarmGuard {
    AlarmGuard() { ::alarm(60); }
    ~AlarmGuard() { ::alarm(0); }
  } guard;
  const std::string settings = SettingsFile();
  for (const OddCase& c : kOddCases) {
    SCOPED_TRACE(c.what);
    ProgramFolder f;
    MakeOdd(f.dir.path(), "vemora.dat", c.odd, settings);
    const DialogRun run = OkInTheDialog(f.files);
    const bool readable = c.odd == Odd::LinkToFile || c.odd == Odd::DanglingLink;
    EXPECT_EQ(Told(run, u"the settings file " + f.files.settings + u" cannot be read"), !readable) << U8(run.told);
    ExpectNothingWrittenThrough(f.dir.path(), c.odd, settings);
    if (c.odd == Odd::Folder) {
      EXPECT_FALSE(run.saved);
      EXPECT_TRUE(Told(run, u"the settings could not be saved to " + f.files.settings)) << U8(run.told);
      EXPECT_EQ(ReadBytes(f.Dat() / "keep.txt"), "kept");
      EXPECT_FALSE(fs::exists(f.dir / ".vemora.dat.tmp"));
      continue;
    }
    // OK puts a plain file of its own in place of the name.
    EXPECT_TRUE(run.saved);
    EXPECT_FALSE(Told(run, u"could not be saved")) << U8(run.told);
    ASSERT_TRUE(IsPlainFile(f.Dat()));
    // Read through the link, shown and saved; the defaults otherwise.
    EXPECT_EQ(LoadSettings(f.files.settings).TableInUse, c.odd == Odd::LinkToFile ? 2 : 1);
  }
}

// A file without read permission under either name. Whoever reads every
// file anyway (root) cannot show the case, and the test is skipped then.
TEST(OddFiles, WithoutReadPermissionTheDialogTellsAndDrawingAnswersAnyway) {
  ProgramFolder f;
  WriteBytes(f.Dat(), SettingsFile());
  WriteBytes(f.Temp(), HostFile());
  fs::permissions(f.Dat(), fs::perms::none);
  fs::permissions(f.Temp(), fs::perms::none);
  if (::access(f.Dat().c_str(), R_OK) == 0) {
    GTEST_SKIP() << "this user reads files without read permission (root): the case cannot be made";
  }
  // Drawing mode cannot take the host's file, draws without it, and its
  // answer replaces it.
  EXPECT_TRUE(RunDrawingMode(f.files, RunMode::Polyline));
  ASSERT_TRUE(IsPlainFile(f.Temp()));
  EXPECT_EQ(ReadBytes(f.Temp()).substr(0, 10), "lg0\r\nly0\r\n");

  const DialogRun run = OkInTheDialog(f.files);
  EXPECT_TRUE(Told(run, u"cannot be read")) << U8(run.told);
  EXPECT_TRUE(run.saved);
  ASSERT_TRUE(IsPlainFile(f.Dat()));
  EXPECT_EQ(LoadSettings(f.files.settings).TableInUse, 1);
}

}  // namespace

#endif  // _WIN32
