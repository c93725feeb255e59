// The shell: which run mode and which table the arguments ask for, and
// where the program's files are.
#include <gtest/gtest.h>

#include "app_test_util.h"

namespace {

struct ModeCase {
  std::vector<std::u16string> args;
  RunMode mode;
};
// Test names show the arguments, not a dump of the case's bytes.
void PrintArgs(const std::vector<std::u16string>& args, std::ostream* os) {
  *os << "args";
  for (const auto& a : args) *os << " [" << app_test::U8(a) << "]";
}
void PrintTo(const ModeCase& c, std::ostream* os) { PrintArgs(c.args, os); }

class RunModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(RunModes, FirstArgumentAloneDecidesAsAWholeString) {
  EXPECT_EQ(RunModeFromArguments(GetParam().args), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, RunModes,
    ::testing::Values(ModeCase{{}, RunMode::Dialog}, ModeCase{{u"1"}, RunMode::BaseLine},
                      ModeCase{{u"2"}, RunMode::Polyline}, ModeCase{{u"3"}, RunMode::Entities},
                      ModeCase{{u" 3"}, RunMode::Dialog}, ModeCase{{u"4"}, RunMode::Dialog},
                      ModeCase{{u" 1"}, RunMode::Dialog}, ModeCase{{u"01"}, RunMode::Dialog},
                      ModeCase{{u"2 "}, RunMode::Dialog}, ModeCase{{u""}, RunMode::Dialog},
                      ModeCase{{u"\uFF11"}, RunMode::Dialog},  // full-width 1
                      ModeCase{{u"2", u"1"}, RunMode::Polyline},
                      ModeCase{{u"1", u"2"}, RunMode::BaseLine},
                      ModeCase{{u"x", u"2"}, RunMode::Dialog}));

struct TableCase {
  std::vector<std::u16string> args;
  std::optional<int32_t> table;
};
void PrintTo(const TableCase& c, std::ostream* os) { PrintArgs(c.args, os); }

class TableForRun : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableForRun, SecondArgumentAloneNamesATableFrom1To20) {
  EXPECT_EQ(TableFromArguments(GetParam().args), GetParam().table);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, TableForRun,
    ::testing::Values(TableCase{{u"2", u"t5"}, 5}, TableCase{{u"2", u"T5"}, 5},
                      TableCase{{u"1", u"t1"}, 1}, TableCase{{u"3", u"t20"}, 20},
                      TableCase{{u"2", u"t05"}, 5}, TableCase{{u"2", u"t5", u"x"}, 5},
                      TableCase{{u"2"}, std::nullopt}, TableCase{{}, std::nullopt},
                      TableCase{{u"2", u"t0"}, std::nullopt}, TableCase{{u"2", u"t21"}, std::nullopt},
                      TableCase{{u"2", u"t100"}, std::nullopt},
                      TableCase{{u"2", u"t99999999999999999999"}, std::nullopt},
                      TableCase{{u"2", u"tx"}, std::nullopt}, TableCase{{u"2", u"t"}, std::nullopt},
                      TableCase{{u"2", u"T"}, std::nullopt}, TableCase{{u"2", u"5"}, std::nullopt},
                      TableCase{{u"2", u" t5"}, std::nullopt}, TableCase{{u"2", u"t5 "}, std::nullopt},
                      TableCase{{u"2", u"t-5"}, std::nullopt}, TableCase{{u"2", u"t+5"}, std::nullopt},
                      TableCase{{u"2", u"t5x"}, std::nullopt},
                      TableCase{{u"2", u"t\uFF15"}, std::nullopt},  // full-width 5
                      TableCase{{u"2", u"x", u"t5"}, std::nullopt}));

TEST(ProgramFiles, SettingsAreTheExecutablesNameWithDatAndTheHostFileIsBesideIt) {
  const struct {
    const char16_t* exe;
    const char16_t* settings;
    const char16_t* host;
  } cases[] = {
      {u"/opt/tools/vemora", u"/opt/tools/vemora.dat", u"/opt/tools/JWC_TEMP.TXT"},
      {u"/opt/v1.2/vemora", u"/opt/v1.2/vemora.dat", u"/opt/v1.2/JWC_TEMP.TXT"},
      {u"/opt/tools/vemora.exe", u"/opt/tools/vemora.dat", u"/opt/tools/JWC_TEMP.TXT"},
      {u"/opt/tools/vemora.a.b", u"/opt/tools/vemora.a.dat", u"/opt/tools/JWC_TEMP.TXT"},
      {u"vemora", u"vemora.dat", u"JWC_TEMP.TXT"},
  };
  for (const auto& c : cases) {
    const ProgramFiles f = ProgramFilesBeside(c.exe);
    EXPECT_EQ(f.settings, c.settings) << app_test::U8(c.exe);
    EXPECT_EQ(f.hostFile, c.host) << app_test::U8(c.exe);
  }
}

}  // namespace
