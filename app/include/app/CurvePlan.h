// The plan (app/MultiLinePlan.h) of a table along base paths taken from the
// host's entities: what run mode "3" draws. Pure: no files, no exchange
// object, no text.
#pragma once

#include <span>

#include "app/CurvePath.h"
#include "app/LineTable.h"
#include "app/MultiLinePlan.h"

// The paths one after another: for each path, every switched-on row in row
// order with the pieces of OffsetCurvePath. Without any path, every
// switched-on row once without pieces (it still sets its attributes), as
// for clicked points that make no segment.
MultiLinePlan PlanCurvePaths(const TLineTable& table, std::span<const CurvePath> paths,
                             double paperScale);
