// Table files: one preset table in a small file of its own, to hand a table
// to someone else without their whole settings file (docs/settings-file.md,
// "Table files"). The settings dialog exports and imports them, and so does
// `jgtool table`.
//
// The file has kTableFileLineCount lines:
//
//   1       "vemora-table 1": the name and the version
//   2       the comment, the text unchanged
//   3..12   rows 1..10, one a line: use dist rad paper col ltp wid
//   13      the options: cap ends caprow filla fillb fillcol clean
//
// Values are separated by a blank and written as the settings file writes
// them (util/Convert.h). UTF-8 with a byte-order mark, every line ended by
// CR LF.
//
// Reading is strict where the settings file's is lenient: a file that is
// not a table file of version 1, is not UTF-8 with its mark, is cut short,
// has lines too many, or holds a value that does not convert or that the
// dialog would not store is refused whole. The options line comes last and
// ends in a one-digit field, so a file cut anywhere, even inside a line,
// lacks a line or a field and is refused (one that lacks only its last line
// break holds every value and is read).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "multiline/LineTable.h"

// Without the dot.
inline constexpr std::u16string_view kTableFileExtension = u"vtbl";
inline constexpr std::u16string_view kTableFileName = u"vemora-table";
constexpr int32_t kTableFileVersion = 1;
constexpr int32_t kTableFileLineCount = 13;
// No table file comes near this size; a larger file is refused unread.
constexpr uint64_t kTableFileMaxBytes = 1024 * 1024;

// The lines of the table file of table.
std::vector<std::u16string> TableFileLines(const TLineTable& table);

// Reads the table file at path into table. False, table untouched, with
// what is wrong in problem (a clause that does not name the file: the
// caller does): a missing or unreadable file, one that is not a table file
// of this version or not UTF-8 with its mark, one cut short or too long, a
// value that does not convert or is out of range (the line and row named).
bool ReadTableFile(std::u16string_view path, TLineTable& table, std::u16string& problem);

// Writes table as a table file at path, durably, replacing what is there
// whole or not at all. False, with what is wrong in problem, when the
// comment holds a line break (a table file keeps it on one line), when
// something other than a table file or an empty file is under the name (it
// is left as it is: the settings file, say, picked by mistake), or when the
// file cannot be written (nothing new is left behind then).
bool WriteTableFile(std::u16string_view path, const TLineTable& table, std::u16string& problem);

// Whether the first line of the file at path names a table file, of any
// version and encoding (a table file given where a settings file belongs).
bool LooksLikeTableFile(std::u16string_view path);

// The table as the dialog stores it after showing it: every row corrected
// as OK corrects it (a radius not above 0 is 0, a width outside -1..30000
// is -1, a colour or line type outside its list -1).
TLineTable TableAsStored(TLineTable table);

// A file name for table number: its comment with the characters a file
// name cannot hold replaced by "_", cut to 64 characters, or "table" and
// the number when that leaves nothing; with the extension.
std::u16string TableFileNameFor(const TLineTable& table, int32_t number);
