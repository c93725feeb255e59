// Writing a command's output file through the platform's atomic replace.
#include "OutputFile.h"

#include "util/Utf.h"

namespace jgtool {

bool OutputFile::Open(const std::string& path) { return file_.Open(util::Utf8ToUtf16(path)); }

bool OutputFile::Write(std::string_view bytes) { return file_.Write(bytes); }

bool OutputFile::Commit() { return file_.Commit(); }

void OutputFile::Abandon() { file_.Abandon(); }

}  // namespace jgtool
