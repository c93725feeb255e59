// The host's picked entities as the pieces of a base path: the adapter
// between the exchange library's stored drawing and the multi-line
// library's paths of lines and arcs (run mode "3").
#pragma once

#include <vector>

#include "multiline/CurvePath.h"

struct TJgDrawing;

// The lines, whole circles and circular arcs of the drawing, in the order
// they were stored, each in its stored direction (arcs counter-clockwise
// from their start angle to their end angle). Elliptic arcs (flatness not
// 1), tilted arcs, pieces without length or radius, anything holding a
// number that is not finite, and every other kind of entity are left out.
std::vector<BasePiece> PiecesFromDrawing(const TJgDrawing& drawing);
