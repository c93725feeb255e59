// The command buffer and the temp-file writer.
//
// Every command is one text line appended to t_Mem through SendMem; at the
// end of the exchange cycle SaveTempFile replaces the host's temp file with
// the buffer in one go.
#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "exchange/JgCommandWriter.h"

#include "exchange/JgEntityRules.h"
#include "platform/TextFile.h"
#include "util/Convert.h"
#include "util/StrUtil.h"

// The output state only; the buffers keep their lines.
void TJgCommandWriter::S_Init() { ResetWritten(); }

void TJgCommandWriter::SendMem(std::u16string s) {
  ++t_MemN;
  // The capacity grows in steps of 1000 lines (at line 1, 1001, 2001, ...).
  // std::vector::resize grows its storage geometrically underneath, so the
  // strings are moved only O(log n) times in all.
  if (t_MemN % 1000 == 1 || static_cast<size_t>(t_MemN) > t_Mem.size()) {
    t_Mem.resize(static_cast<size_t>(t_MemN) + 999);
  }
  t_Mem[static_cast<size_t>(t_MemN) - 1] = std::move(s);
}

void TJgCommandWriter::S_Comment(const std::u16string& s) {
  std::u16string line;
  line.reserve(2 + s.size());
  line.append(u"h#");
  line.append(s);
  SendMem(std::move(line));
}

void TJgCommandWriter::S_Area() {
  // An area the host cannot read back is not sent.
  if (!jg_rules::AllFinite(AreaX1, AreaY1, AreaX2, AreaY2)) return;
  std::u16string line;
  line.reserve(2 + 4 * 24);
  line.append(u"hn");
  for (double v : {AreaX1, AreaY1, AreaX2, AreaY2}) {
    line.push_back(u' ');
    AppendFloatText(line, v);
  }
  SendMem(std::move(line));
}

void TJgCommandWriter::StopJGaibu() {
  t_MemN = 0;
  t_Mem.clear();
}

bool TJgCommandWriter::SaveTempFile(const std::u16string& fn) {
  static const std::u16string kEmpty[1] = {u"hq"};
  std::span<const std::u16string> lines(kEmpty);
  // t_MemN is a public field: never read past the lines that exist.
  const size_t n = std::min(static_cast<size_t>(std::max<int32_t>(t_MemN, 0)), t_Mem.size());
  if (n > 0) lines = std::span<const std::u16string>(t_Mem.data(), n);

  const auto encoding = MojiCode ? platform::TextEncoding::Utf8 : platform::TextEncoding::Ansi;
  // The new file is written beside fn and renamed over it, so the host finds
  // either the complete new file or none. It is not forced to the disk: the
  // host reads it back through the same system right after this program
  // ends and it lives for that one exchange (unlike the settings file).
  if (platform::WriteTextFileAtomic(fn, lines, encoding)) return true;

  // The host reads the file back as soon as the program ends: an old temp
  // file left in place would be taken as commands, so it goes.
  if (FileFound(fn)) FileRemove(fn);
  return false;
}

