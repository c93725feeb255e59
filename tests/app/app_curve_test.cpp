// Run mode "3" in the program: the host's picked entities taken as the
// pieces of base paths, and the whole exchange along them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "app/DrawingMode.h"
#include "app/EntityPieces.h"
#include "app/Settings.h"
#include "exchange/JGaibu.h"
#include "tests/app/app_test_util.h"

namespace {

constexpr double kPi = std::numbers::pi;

// ---- the host's entities -----------------------------------------------------

TEST(PiecesFromDrawing, TakesLinesCirclesAndCircularArcsOnly) {
  TJGdata jg;
  for (const char16_t* line : {
           u"0 0 100 0",                  // line
           u"ci 100 50 50 270 360 1 0",  // arc, counter-clockwise
           u"ci 0 0 10",                 // whole circle
           u"ci 0 0 10 0 90 0.5 0",      // elliptic: left out
           u"ci 0 0 10 0 90 1 30",       // tilted: left out
           u"ci 0 0 10 45 45 1 0",       // equal angles: whole circle
           u"5 5 5 5",                   // a line without length: left out
           u"ci 1e308 0 1e308 0 90 1 0",  // an end beyond the doubles: left out
           u"pt 1 2",                    // a point: left out
           u"ch 0 0 1 0 text"}) {        // a text: left out
    jg.ReadTempLine(line);
  }
  const std::vector<BasePiece> pieces = PiecesFromDrawing(jg);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_FALSE(pieces[0].isArc);
  EXPECT_TRUE(pieces[1].isArc);
  EXPECT_NEAR(pieces[1].sweepRad, kPi / 2, 1e-12);
  EXPECT_NEAR(pieces[1].start.x, 100, 1e-9);
  EXPECT_NEAR(pieces[1].start.y, 0, 1e-9);
  EXPECT_TRUE(IsWholeCircle(pieces[2]));
  EXPECT_TRUE(IsWholeCircle(pieces[3]));
}

// Angles of any size are brought within a turn before the arc's sweep is
// taken from them: the arc runs counter-clockwise from its start angle to
// its end angle as the host would draw it.
TEST(PiecesFromDrawing, ArcAnglesAreReducedBeforeTheSweep) {
  const struct {
    const char16_t* record;
    double startDeg;
    double sweepDeg;
  } cases[] = {
      {u"ci 0 0 1000 1e308 90 1 0", std::fmod(1e308, 360.0), 90 - std::fmod(1e308, 360.0) + 360},
      {u"ci 0 0 1000 90 1e308 1 0", 90, std::fmod(1e308, 360.0) - 90},
      {u"ci 0 0 1000 -1e300 -1e300 1 0", 0, 360},
      {u"ci 0 0 1000 3690 -3330 1 0", 90, 180},
  };
  for (const auto& c : cases) {
    TJGdata jg;
    jg.ReadTempLine(c.record);
    const std::vector<BasePiece> pieces = PiecesFromDrawing(jg);
    ASSERT_EQ(pieces.size(), 1u) << app_test::U8(c.record);
    const double start = std::fmod(pieces[0].startRad / kPi * 180 + 720, 360);
    if (c.sweepDeg < 360) {
      EXPECT_NEAR(start, c.startDeg, 1e-9) << app_test::U8(c.record);
    }
    EXPECT_NEAR(pieces[0].sweepRad / kPi * 180, c.sweepDeg, 1e-9) << app_test::U8(c.record);
  }
}

struct EntityExchange {
  app_test::ProgramFolder f;
  EntityExchange() {
    Settings s;
    s.TableInUse = 2;
    TLineRow& row = s.Tables[2].Rows[1];
    row.Use = true;
    row.Dist = 10;
    row.Rad = 5;
    row.ColIdx = 2;
    EXPECT_TRUE(SaveSettings(f.files.settings, s));
  }
  std::vector<std::string> Run(const std::vector<std::string>& host) {
    app_test::WriteBytes(f.Temp(), app_test::CrLf(host));
    EXPECT_TRUE(RunDrawingMode(f.files, RunMode::Entities));
    std::vector<std::string> out;
    std::istringstream in(app_test::ReadBytes(f.Temp()));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out.push_back(line);
    }
    return out;
  }
};

TEST(RunDrawingMode, EntitiesAreDrawnAlongInTheirOwnOrPickedDirection) {
  const std::vector<std::string> host = {"lg1", "ly2", "0 0 100 0", "ci 100 50 50 270 360 1 0",
                                         "ci 0 0 5 0 90 0.5 0"};
  // The line's stored direction leads: the row lies above it and inside the
  // bend; the ellipse is left out.
  app_test::ExpectCommands(EntityExchange().Run(host),
                           {"lg1", "ly2", "lc2", "lt1", "0 10 100 10", "ci 100 50 40 270 0 1 0"});
  // Point 1 at the arc's far end: the path starts there, and the row lies
  // outside the bend and below the line.
  std::vector<std::string> picked = host;
  picked.push_back("hp1 151 52");
  app_test::ExpectCommands(EntityExchange().Run(picked), {"lg1", "ly2", "lc2", "lt1",
                                                          "ci 100 50 60 270 0 1 0",
                                                          "100 -10 0 -10"});
  // Nothing to draw along: the row still sets its attributes.
  app_test::ExpectCommands(EntityExchange().Run({"lg1", "ly2", "hp1 0 0", "hp2 10 0"}),
                           {"lg1", "ly2", "lc2", "lt1"});
}

}  // namespace
