// Drawing mode: one exchange with the host. The host's file and the
// settings come in, the multi-line of the table in use goes back to the
// host as commands in the same file. No window is involved.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "app/Program.h"
#include "exchange/JGaibu.h"
#include "multiline/Geometry.h"
#include "multiline/LineTable.h"
#include "multiline/MultiLinePlan.h"

// The indicated points 1, 2, ... as far as they run without a gap, at most
// maxPoints of them; a point after a gap is ignored.
std::vector<TCrossPoint> IndicatedPoints(const TJGdata& jg, int32_t maxPoints);

// What a paper millimetre is in drawing units: the scale of the host's
// current layer group (1 when that group is not one of 0..15).
double PaperScale(const TJGdata& jg);

// Appends the plan's commands to jg's: per fill its colour, then its
// solids; per row its colour, line-type and width commands, then its lines
// and arcs; then the caps the same way as the rows.
void WriteMultiLinePlan(TJGdata& jg, const MultiLinePlan& plan);

// Appends the multi-line of table along points to jg's commands: the fill
// of the table's options, if any (its colour, then its solids); for each
// switched-on row, in row order, its colour, line-type and width commands
// (also when there are fewer than two points), then its lines and arcs;
// then the caps of the options, if any. Rows in paper millimetres have
// their distance and radius multiplied by paperScale. With every option
// off only the rows are written.
void WriteMultiLine(TJGdata& jg, const TLineTable& table, std::span<const TCrossPoint> points,
                    double paperScale);

// Appends the multi-line of table along the line and arc entities the host
// passed in jg (chained into paths; ChainPieces, multiline/CurvePath.h), indicated
// point 1, when given, choosing where the nearest path starts. Entities that
// are no line, whole circle or circular arc are left out without a word.
void WriteEntityMultiLine(TJGdata& jg, const TLineTable& table, double paperScale);

// The whole exchange for mode (BaseLine, Polyline or Entities): the host's file is
// taken (its name removed as soon as it is open, so that it is never found
// again as an answer) and read, the settings are read (a missing or
// unreadable file of either leaves the defaults, so without a host file
// only the layer and attribute commands are written), the layer-group and
// layer commands are written for the host's current ones, then the
// multi-line of the table in use, and the commands are put in place of the
// host's file in one step, in the encoding the host used. tableForRun,
// when given (1..20), is drawn with in place of the table in use, for this run
// only. The settings file is only read. Nothing is said to anyone: the host
// reads the file alone. Given Dialog, only the layer commands are written.
// True when the answer was written.
bool RunDrawingMode(const ProgramFiles& files, RunMode mode,
                    std::optional<int32_t> tableForRun = std::nullopt);
