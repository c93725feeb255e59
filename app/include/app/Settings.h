// Everything the program keeps between runs: the twenty preset tables, the
// number of the table in use and the dialog's window position, with the
// settings file that holds them.
//
// The file (docs/settings-file.md) has kSettingsFileLineCount lines:
//
//   1, 2, 3     window left, window top, table in use
//   4 ...       twenty blocks of 71 lines, table t from line 4 + 71 (t - 1):
//               the comment, then field by field the ten rows' Use, Dist,
//               Rad, PaperF, ColIdx, LtpIdx and LineWid, one value a line.
//   1424        "vemora-table-options 1": the name and version of the block
//               of table options
//   1425 ...    one line per table 1..20, seven integers separated by a
//               blank: cap ends caprow filla fillb fillcol clean
//               (TTableOptions); a line of six (an older copy's) reads
//               with clean off.
//
// Copies of the program from before the options block read the first
// kSettingsLineCount lines and ignore the rest, so they still read every
// table of a newer file.
//
// Written in UTF-8 with a byte-order mark, every line ended by CR LF, values
// by the conversions of util/Convert.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "multiline/LineTable.h"
#include "platform/TextFile.h"

struct Settings {
  int32_t WindowLeft = 50;
  int32_t WindowTop = 50;
  int32_t TableInUse = 1;  // 1..20: drawing mode draws with it, the dialog opens on it
  std::array<TLineTable, kTableCount + 1> Tables{};  // tables 1..20; [0] unused
};

// The lines of the window, the table in use and the tables.
constexpr int32_t kSettingsLineCount = 3 + kTableCount * 71;
// With the options block: its header and a line per table.
constexpr int32_t kSettingsFileLineCount = kSettingsLineCount + 1 + kTableCount;

// The settings in a file. Each line goes to its field as it comes, with the
// lenient conversions (a value that does not convert reads as 0 or false);
// a short file sets what it holds and the rest keeps the defaults; lines
// after the layout are ignored; a table in use outside 1..20 reads as 1.
// No other value of the tables is checked. The options block is read only
// under its name and version; there a missing field, a field that does not
// convert and a value out of range keep the option's default. A missing file, or one that cannot be read to
// its end (not a plain file, no permission, a read error), gives the
// defaults; outcome, when given, tells which it was. Nothing waits: a pipe
// under the name is not read.
Settings LoadSettings(std::u16string_view path, platform::ReadOutcome* outcome = nullptr);

// The file's lines for these settings.
std::vector<std::u16string> SettingsLines(const Settings& settings);

// Writes the settings file. The new file is written beside the old one and
// replaces it only once it is complete, so a failed write leaves the
// previous settings as they were. True when the file was written.
bool SaveSettings(std::u16string_view path, const Settings& settings);
