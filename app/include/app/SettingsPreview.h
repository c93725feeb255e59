// The settings dialog's preview: what the shown table draws along a fixed
// sample polyline, as a picture (ui/Picture.h) that a paint box shows.
//
// The picture is made from the same plan drawing mode writes
// (MultiLinePlan), left out where the host's commands would be left out
// (exchange/JgEntityRules.h), in the host's display colours and with the
// line types and widths of exchange/JgDisplayStyle.h, which jgtool preview
// uses too. Pure: no files, no window.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "exchange/JgHostSettings.h"
#include "multiline/Geometry.h"
#include "multiline/MultiLinePlan.h"
#include "ui/Picture.h"

// What the preview knows of the host: its settings as read from its file
// beside the program (the current colour, line type and width stand for
// list position 0 and width -1), and what a paper millimetre is.
struct PreviewHost {
  TJgHostSettings Host;
  double PaperScale = 1.0;
  bool FromHostFile = false;  // false: no readable host file, PaperScale is 1
};

// Reads the host's file without taking it: the file stays where it is,
// unchanged. A missing or unreadable file gives the defaults and scale 1.
PreviewHost ReadPreviewHost(const std::u16string& hostFile);

// The sample base line: a tooth, an obtuse corner, a right angle, an acute
// corner, a short segment and a notch, in drawing units, x to the right and
// y up. Rows more than 2 away loop inside the tooth (to the right) or the
// notch (to the left) unless the table draws clean rows.
std::span<const TCrossPoint> PreviewSamplePath();

// The picture of plan (made along base) in a box of width x height pixels:
// the base line thin and grey underneath, then the fills, the rows and the
// caps in their display colours, line types and widths, all scaled
// uniformly (y up) to fit the box with a margin; the caption tells the
// scale paper millimetres were drawn at. Arcs are flattened into polylines.
ui::TPicture DrawPreview(const MultiLinePlan& plan, std::span<const TCrossPoint> base,
                         const PreviewHost& host, int32_t width, int32_t height);

// The caption DrawPreview gives the picture.
std::u16string PreviewCaption(const PreviewHost& host);
