// One line of the multi-line along a base path of lines and arcs: the
// sibling of OffsetPath (multiline/MultiLine.h) for paths taken from the host's
// entities. The clicked-point modes keep OffsetPath and its arithmetic.
//
// Units: coordinates, distance and radius in the host's drawing units, x to
// the right and y up; the arcs it gives in degrees, counter-clockwise from
// +x. A positive distance lies to the left of the path's direction, a
// negative one to the right.
// Tolerances: an arc whose shifted radius is 1e-10 or less is left out;
// pieces whose directions at a joint point the same way within a sine of
// 1e-9 meet tangentially; curves that miss each other by a relative 1e-9
// still touch; corners are rounded only by a radius above 1e-10.
// Left out: attributes, paper millimetres, caps and fills
// (multiline/CurvePlan.h), and the chaining of loose pieces
// (multiline/CurvePath.h).
// A pure function of its arguments: no files, no exchange object, no text.
#pragma once

#include <vector>

#include "multiline/CurvePath.h"
#include "multiline/MultiLine.h"

// The pieces of one parallel line along path, in drawing order.
//
// distance: positive to the left of the path's direction, negative to the
// right. Lines are shifted sideways; arcs become concentric arcs whose
// radius shrinks when the shift goes towards their centre and grows when it
// goes away from it. An arc whose shifted radius would be 1e-10 or less is
// left out, and a straight line joins the pieces on either side of it.
//
// Where two pieces meet at an angle, their shifted curves are cut or
// extended to the intersection nearest the joint (where the curves do not
// meet, a straight line joins their ends); pieces that meet tangentially
// need no join. radius: each such corner is then rounded by an arc of this
// radius tangent to both shifted curves, on the side the path turns to,
// where both pieces still have room for it once the corners before it took
// theirs (corners are served in order, the closing corner last); other
// corners stay sharp.
//
// Every piece comes out with finite numbers; arcs are stored counter-
// clockwise (an arc that went clockwise along the path runs from its end to
// its start), a whole circle from its start angle through a full turn.
std::vector<OffsetPiece> OffsetCurvePath(const CurvePath& path, double distance, double radius);
