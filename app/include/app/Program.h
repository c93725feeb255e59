// What the program is asked to do and where its files are.
//
//   vemora 1   one exchange with the host: the base line through points 1, 2
//   vemora 2   one exchange with the host: the polyline through points 1..99
//   vemora 3   one exchange with the host: along the lines and arcs it passed
//   vemora     (or any other argument) the settings dialog
#pragma once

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

// The files beside the executable.
struct ProgramFiles {
  std::u16string settings;  // the executable's name with its extension replaced by ".dat"
  std::u16string hostFile;  // JWC_TEMP.TXT in the executable's folder
};

ProgramFiles ProgramFilesBeside(const std::u16string& executablePath);

// The folder of path with its trailing separator ("/" or "\\"); empty when
// path has none.
std::u16string FolderOf(const std::u16string& path);
