#include "app/TableFile.h"

#include <optional>

#include "TableFields.h"
#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "util/Convert.h"

namespace {

const std::u16string kUtf8WithMark = u"a table file is UTF-8 with a byte-order mark";

std::u16string Header() { return std::u16string(kTableFileName) + u" " + IntToText(kTableFileVersion); }

std::u16string LineName(int32_t line) {
  if (line == kTableFileLineCount) return u"line " + IntToText(line) + u" (the options)";
  return u"line " + IntToText(line) + u" (row " + IntToText(line - 2) + u")";
}

// The first lines of a file (one more than a table file has, to tell a
// longer one), how many it has in all and its encoding.
struct FileStart {
  platform::ReadOutcome outcome = platform::ReadOutcome::Missing;
  std::vector<std::u16string> lines;
  int64_t count = 0;
  platform::TextEncoding encoding = platform::TextEncoding::Ansi;
};

FileStart ReadStart(std::u16string_view path) {
  FileStart f;
  f.outcome = platform::ReadTextLines(path, f.encoding, [&f](std::u16string_view line) {
    if (f.count++ <= kTableFileLineCount) f.lines.emplace_back(line);
  });
  return f;
}

bool TooLarge(std::u16string_view path) {
  const std::optional<uint64_t> size = platform::FileSize(path);
  return size && *size > kTableFileMaxBytes;
}

// The table of a whole file read, or false with what is wrong.
bool TableOf(const FileStart& f, TLineTable& table, std::u16string& problem) {
  if (f.count == 0) {
    problem = u"the file is empty";
    return false;
  }
  const std::vector<std::u16string_view> head = BlankSeparatedFields(f.lines[0]);
  if (head.empty() || head[0] != kTableFileName) {
    problem = u"this is not a table file (its first line is not \"" + Header() + u"\")";
    return false;
  }
  int32_t version = 0;
  if (head.size() != 2 || !TryTextToInt(head[1], version)) {
    problem = u"its first line is not \"" + std::u16string(kTableFileName) +
              u"\" and a version number";
    return false;
  }
  if (version != kTableFileVersion) {
    problem = u"it is a table file of version " + IntToText(version) +
              u", which this program does not read (it reads version " +
              IntToText(kTableFileVersion) + u")";
    return false;
  }
  if (f.encoding == platform::TextEncoding::Utf16LE || f.encoding == platform::TextEncoding::Utf16BE) {
    problem = u"the file is in UTF-16; " + kUtf8WithMark;
    return false;
  }
  if (f.encoding != platform::TextEncoding::Utf8) {
    problem = u"the file has no byte-order mark; " + kUtf8WithMark;
    return false;
  }
  if (f.count < kTableFileLineCount) {
    problem = u"the file ends after line " + IntToText(static_cast<int32_t>(f.count)) + u" of " +
              IntToText(kTableFileLineCount) + u": it is cut short";
    return false;
  }
  if (f.count > kTableFileLineCount) {
    problem = u"the file has more than the " + IntToText(kTableFileLineCount) +
              u" lines of a table file";
    return false;
  }

  TLineTable t;
  t.Comment = f.lines[1];
  for (int32_t row = 1; row <= kRowCount; ++row) {
    const int32_t line = row + 2;
    const std::vector<std::u16string_view> values =
        BlankSeparatedFields(f.lines[static_cast<size_t>(line - 1)]);
    if (values.size() != kRowFieldCount) {
      problem = LineName(line) + u" holds " + IntToText(static_cast<int32_t>(values.size())) +
                u" values instead of " + IntToText(kRowFieldCount);
      return false;
    }
    for (int32_t field = 0; field < kRowFieldCount; ++field) {
      std::u16string why;
      if (!ReadRowFieldStrictly(t.Rows[static_cast<size_t>(row)], field,
                                values[static_cast<size_t>(field)], why)) {
        problem = LineName(line) + u": " + why;
        return false;
      }
    }
  }
  std::u16string why;
  if (!ReadOptionsStrictly(f.lines[kTableFileLineCount - 1], t.Options, why)) {
    problem = LineName(kTableFileLineCount) + u": " + why;
    return false;
  }
  table = std::move(t);
  return true;
}

// Whether what is under the name may be replaced by a table file: an empty
// file or a table file.
bool MayReplace(std::u16string_view path) {
  const std::optional<uint64_t> size = platform::FileSize(path);
  return (size && *size == 0) || LooksLikeTableFile(path);
}

// Where a name was cut after a character's first half, its second half
// goes too.
void CutTo(std::u16string& s, size_t units) {
  if (s.size() <= units) return;
  s.resize(units);
  if (!s.empty() && s.back() >= 0xD800 && s.back() <= 0xDBFF) s.pop_back();
}

}  // namespace

std::vector<std::u16string> TableFileLines(const TLineTable& table) {
  std::vector<std::u16string> out;
  out.reserve(kTableFileLineCount);
  out.push_back(Header());
  out.push_back(table.Comment);
  for (int32_t row = 1; row <= kRowCount; ++row) {
    std::u16string line;
    for (int32_t field = 0; field < kRowFieldCount; ++field) {
      if (field > 0) line += u' ';
      line += RowFieldText(table.Rows[static_cast<size_t>(row)], field);
    }
    out.push_back(std::move(line));
  }
  out.push_back(OptionsLine(table.Options));
  return out;
}

bool ReadTableFile(std::u16string_view path, TLineTable& table, std::u16string& problem) {
  if (TooLarge(path)) {
    problem = u"the file is larger than a table file can be";
    return false;
  }
  const FileStart f = ReadStart(path);
  if (f.outcome == platform::ReadOutcome::Missing) {
    problem = u"there is no such file";
    return false;
  }
  if (f.outcome != platform::ReadOutcome::Read) {
    problem = platform::IsExistingFolder(path) ? u"it is a folder" : u"the file cannot be read";
    return false;
  }
  return TableOf(f, table, problem);
}

bool WriteTableFile(std::u16string_view path, const TLineTable& table, std::u16string& problem) {
  if (table.Comment.find_first_of(u"\r\n") != std::u16string::npos) {
    problem = u"the comment holds a line break, which a table file cannot keep";
    return false;
  }
  if (platform::IsExistingFolder(path)) {
    problem = u"it is a folder";
    return false;
  }
  if (platform::IsExistingFile(path) && !MayReplace(path)) {
    problem = u"a file that is not a table file is there; it is left as it is";
    return false;
  }
  // Handed on, the file should be there complete after a power cut too.
  if (!platform::WriteTextFileAtomic(path, TableFileLines(table), platform::TextEncoding::Utf8,
                                     platform::Durability::Durable)) {
    problem = u"the file cannot be written there";
    return false;
  }
  return true;
}

bool LooksLikeTableFile(std::u16string_view path) {
  if (TooLarge(path)) return false;
  const FileStart f = ReadStart(path);
  if (f.outcome != platform::ReadOutcome::Read || f.lines.empty()) return false;
  const std::vector<std::u16string_view> head = BlankSeparatedFields(f.lines[0]);
  return !head.empty() && head[0] == kTableFileName;
}

TLineTable TableAsStored(TLineTable table) {
  for (int32_t row = 1; row <= kRowCount; ++row) {
    table.Rows[static_cast<size_t>(row)] = CorrectedRow(table.Rows[static_cast<size_t>(row)]);
  }
  return table;
}

std::u16string TableFileNameFor(const TLineTable& table, int32_t number) {
  std::u16string name;
  for (const char16_t c : table.Comment) {
    const bool forbidden = c < u' ' || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos;
    name += forbidden ? u'_' : c;
  }
  CutTo(name, 64);
  // Windows drops blanks and full stops at the ends of a name.
  const size_t first = name.find_first_not_of(u" .");
  const size_t last = name.find_last_not_of(u" .");
  name = first == std::u16string::npos ? std::u16string() : name.substr(first, last - first + 1);
  if (name.empty()) name = u"table" + IntToText(number);
  return name + u"." + std::u16string(kTableFileExtension);
}
