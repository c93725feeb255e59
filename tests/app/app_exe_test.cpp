// The program end to end: the built executable, copied into a folder of
// its own with the host's temp file and a settings file beside it.
#include <gtest/gtest.h>

#include "app/Settings.h"
#include "app_test_util.h"
#include "platform/Process.h"
#include "platform/SharedModule.h"

#ifdef VEMORA_EXE_PATH

namespace {

using namespace app_test;

// The program's file name on this system ("vemora", "vemora.exe").
const std::string kExeName = std::string("vemora") + VEMORA_EXE_SUFFIX;

struct ExeFolder {
  ScratchDir dir;
  fs::path exe = dir / kExeName;

  explicit ExeFolder(int32_t tableInUse = 2) {
    fs::copy_file(VEMORA_EXE_PATH, exe);
    fs::copy_file(DataFile("host_cp932.txt"), dir / "JWC_TEMP.TXT");
    // Table 2 in use: a row in drawing units and one in paper millimetres.
    // Table 5 draws one row of its own.
    Settings s;
    s.TableInUse = tableInUse;
    s.Tables[2].Rows[1] = {true, 10, 5, false, 2, 1, -1};
    s.Tables[2].Rows[4] = {true, 1, 0.5, true, 0, 0, 50};
    s.Tables[5].Rows[3] = {true, -4, 2, false, 6, 3, 10};
    EXPECT_TRUE(SaveSettings((dir / "vemora.dat").u16string(), s));
  }
  // Runs the copy from another working folder: it must find its files
  // beside itself.
  platform::ProgramResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), U8(exe.u16string()));
    return platform::RunProgram(args, fs::temp_directory_path().string());
  }
  std::vector<std::string> Answer() {
    std::vector<std::u16string> lines;
    platform::TextEncoding enc{};
    EXPECT_EQ(platform::ReadTextFile((dir / "JWC_TEMP.TXT").u16string(), lines, &enc), platform::ReadOutcome::Read);
    EXPECT_EQ(enc, platform::TextEncoding::Ansi);  // as the host wrote it
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(U8(l));
    return out;
  }
};

TEST(Executable, PolylineModeAnswersTheHost) {
  ExeFolder f;
  const auto r = f.Run({"2"});
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.err, "");
  // Points 1..5 with a corner at 2, 3 and 4; the second row is 1 and 0.5
  // paper millimetres at layer group 1's scale 20.
  ExpectCommands(f.Answer(),
                 {"lg1", "ly2",
                  "lc2", "lt1", "lw3",
                  "0 10 85 10", "ci 85 15 5 270 0 1 0",
                  "90 15 90 85", "ci 85 85 5 0 90 1 0",
                  "85 90 15 90", "ci 15 85 5 90 180 1 0",
                  "10 85 10 50",
                  "lc5", "lw50",
                  "0 20 70 20", "ci 70 30 10 270 0 1 0",
                  "80 30 80 70", "ci 70 70 10 0 90 1 0",
                  "70 80 30 80", "ci 30 70 10 90 180 1 0",
                  "20 70 20 50"});
}

TEST(Executable, BaseLineModeUsesTheFirstTwoPointsOnly) {
  ExeFolder f;
  const auto r = f.Run({"1", "2"});
  EXPECT_EQ(r.exit_code, 0);
  ExpectCommands(f.Answer(), {"lg1", "ly2", "lc2", "lt1", "lw3", "0 10 100 10", "lc5", "lw50",
                              "0 20 100 20"});
}

// "t<N>" after the mode draws with table N for that run: the answer is the
// one written with N as the table in use, and the settings file stays as it
// was. Any other second argument, or "t5" as a third one, changes nothing.
TEST(Executable, SecondArgumentChoosesTheTableForOneRun) {
  const auto answerOf = [](int32_t tableInUse, std::vector<std::string> args) {
    ExeFolder f(tableInUse);
    const std::string settings = ReadBytes(f.dir / "vemora.dat");
    const auto r = f.Run(args);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(ReadBytes(f.dir / "vemora.dat"), settings);
    return ReadBytes(f.dir / "JWC_TEMP.TXT");
  };
  for (const char* mode : {"1", "2"}) {
    const std::string inUse = answerOf(2, {mode});
    const std::string table5 = answerOf(5, {mode});
    ASSERT_NE(inUse, table5);
    for (const char* t : {"t5", "T5"}) EXPECT_EQ(answerOf(2, {mode, t}), table5) << mode << " " << t;
    EXPECT_EQ(answerOf(2, {mode, "t5", "x"}), table5) << mode;
    for (std::vector<std::string> further :
         {std::vector<std::string>{"t0"}, {"t21"}, {"tx"}, {"T"}, {"x", "t5"}}) {
      further.insert(further.begin(), mode);
      EXPECT_EQ(answerOf(2, further), inUse) << mode << " " << further[1];
    }
  }
}

// The program finds its files beside itself in a folder with a Japanese
// name, also one with a character that the ANSI code page lacks (U+20BB7).
TEST(Executable, WorksInAFolderWithAJapaneseName) {
  ExeFolder f;  // the host's file and the settings
  const fs::path folder = f.dir.path() / u"図面 データ 𠮷";
  fs::create_directory(folder);
  for (const char* name : {"JWC_TEMP.TXT", "vemora.dat"}) fs::copy_file(f.dir / name, folder / name);
  fs::copy_file(VEMORA_EXE_PATH, folder / kExeName);
  const auto r = platform::RunProgram({U8((folder / kExeName).u16string()), "1"});
  EXPECT_EQ(r.exit_code, 0);
  std::vector<std::u16string> lines;
  ASSERT_EQ(platform::ReadTextFile((folder / "JWC_TEMP.TXT").u16string(), lines), platform::ReadOutcome::Read);
  std::vector<std::string> answer;
  for (const auto& l : lines) answer.push_back(U8(l));
  ExpectCommands(answer, {"lg1", "ly2", "lc2", "lt1", "lw3", "0 10 100 10", "lc5", "lw50", "0 20 100 20"});
}

TEST(Executable, DialogModeWithoutItsModuleTouchesNoFile) {
  for (std::vector<std::string> args : {std::vector<std::string>{}, {"4"}, {"01"}}) {
    ExeFolder f;
    const std::string host = ReadBytes(f.dir / "JWC_TEMP.TXT");
    const std::string settings = ReadBytes(f.dir / "vemora.dat");
    const auto r = f.Run(args);
    EXPECT_EQ(r.exit_code, 0);
    const std::string module = U8(platform::SharedModuleFileName(u"vemora-gui"));
    EXPECT_NE(r.err.find("the settings dialog needs " + module + " beside the program"), std::string::npos)
        << r.err;
    EXPECT_EQ(ReadBytes(f.dir / "JWC_TEMP.TXT"), host);
    EXPECT_EQ(ReadBytes(f.dir / "vemora.dat"), settings);
    EXPECT_EQ(f.dir.Entries(), (std::set<std::string>{"JWC_TEMP.TXT", kExeName, "vemora.dat"}));
  }
}

}  // namespace

#endif  // VEMORA_EXE_PATH

#ifdef VEMORA_EXE_PATH
namespace {

// The bundled example keeps working: four rows of five segments each.
TEST(Executable, BundledExampleDrawsItsFourRows) {
  app_test::ScratchDir dir;
  fs::copy(fs::path(VEMORA_SOURCE_DIR) / "examples" / "basic", dir.path());
  fs::copy_file(VEMORA_EXE_PATH, dir / kExeName);
  const auto r = platform::RunProgram({app_test::U8((dir / kExeName).u16string()), "2"});
  EXPECT_EQ(r.exit_code, 0);
  std::vector<std::u16string> lines;
  platform::TextEncoding enc{};
  ASSERT_EQ(platform::ReadTextFile((dir / "JWC_TEMP.TXT").u16string(), lines, &enc), platform::ReadOutcome::Read);
  EXPECT_EQ(enc, platform::TextEncoding::Utf8);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], u"lg1");
  EXPECT_EQ(lines[1], u"ly4");
  int segments = 0, arcs = 0;
  for (const auto& l : lines) {
    const auto t = app_test::Tokens(app_test::U8(l));
    if (t.size() == 4) ++segments;
    if (!t.empty() && t[0] == "ci") ++arcs;
  }
  EXPECT_EQ(segments, 4 * 5);
  EXPECT_GE(arcs, 4 * 3);
}

}  // namespace
#endif
