// The fields of a preset table as text, shared by the settings file
// (app/Settings.h) and table files (app/TableFile.h): both write a value the
// same way and know the same ranges. The settings file reads leniently
// (what does not convert or lies out of range gives a default), a table
// file strictly (it is refused, saying why).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "multiline/LineTable.h"

// A row's fields, in the order the settings file keeps them: Use, Dist,
// Rad, PaperF, ColIdx, LtpIdx, LineWid.
constexpr int32_t kRowFieldCount = 7;
// A table's options on their line: cap ends caprow filla fillb fillcol clean.
constexpr int32_t kOptionFieldCount = 7;

// Field 0..kRowFieldCount - 1 of row as the settings file writes it: a flag
// "1" or "0", a number by FloatToText, an integer by IntToText.
std::u16string RowFieldText(const TLineRow& row, int32_t field);

// Sets the field from text with the lenient conversions: what does not
// convert is 0 or false; no range is checked.
void ReadRowFieldLeniently(TLineRow& row, int32_t field, std::u16string_view text);

// Sets the field from text when it is a value the dialog stores there: a
// flag "0" or "1", a distance that is a number, a radius of 0 or more, a
// colour -1..265, a line type -1..50 and a width -1..30000 (-1 where a list
// had no choice). Otherwise false, row untouched, and what is wrong in
// problem (the field named, the text quoted).
bool ReadRowFieldStrictly(TLineRow& row, int32_t field, std::u16string_view text,
                          std::u16string& problem);

// The row as the dialog stores it: a radius that is not above 0 becomes 0,
// a width outside -1..30000 becomes -1, a colour or line type outside its
// list becomes -1 (what a list without a choice gives).
TLineRow CorrectedRow(TLineRow row);

// The pieces of text between blanks (U+0020), blanks around and between
// them of any number.
std::vector<std::u16string_view> BlankSeparatedFields(std::u16string_view text);

// A table's options as one line of seven integers separated by a blank.
std::u16string OptionsLine(const TTableOptions& options);

// The options of such a line: a field that is missing, does not convert or
// is out of range keeps its default, fields beyond the seventh are ignored
// (a line of six, as copies from before the clean field write it, reads
// with clean off).
TTableOptions ReadOptionsLeniently(std::u16string_view line);

// The options of a line of exactly seven integers, each within its range;
// otherwise false, options untouched, and what is wrong in problem.
bool ReadOptionsStrictly(std::u16string_view line, TTableOptions& options, std::u16string& problem);
