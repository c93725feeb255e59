// What the program is asked to do and where its files are.
//
//   vemora 1   one exchange with the host: the base line through points 1, 2
//   vemora 2   one exchange with the host: the polyline through points 1..99
//   vemora 3   one exchange with the host: along the lines and arcs it passed
//   vemora     (or any other argument) the settings dialog
//
// A drawing mode may be followed by "t<N>" or "T<N>" (N = 1..20): draw with
// table N for this run only, e.g. "vemora 2 t5".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class RunMode {
  Dialog,    // edit the preset tables
  BaseLine,  // draw along indicated points 1 and 2
  Polyline,  // draw along indicated points 1 to 99
  Entities,  // draw along the line and arc entities the host passed
};

// Only the first argument counts, compared as a whole: "1", "2" or "3"
// draw, anything else (" 1", "01", "4", none) opens the dialog.
RunMode RunModeFromArguments(const std::vector<std::u16string>& args);

// The table the second argument asks for: "t" or "T" and a number of ASCII
// digits from 1 to 20 ("t5", "T12", "t05"). Anything else there (" t5",
// "t0", "t21", "tx", "t", none) asks for none, and so does the same text as
// a third argument: the table in use stays.
std::optional<int32_t> TableFromArguments(const std::vector<std::u16string>& args);

// The files beside the executable.
struct ProgramFiles {
  std::u16string settings;  // the executable's name with its extension replaced by ".dat"
  std::u16string hostFile;  // JWC_TEMP.TXT in the executable's folder
};

ProgramFiles ProgramFilesBeside(const std::u16string& executablePath);

// The folder of path with its trailing separator ("/" or "\\"); empty when
// path has none.
std::u16string FolderOf(const std::u16string& path);
