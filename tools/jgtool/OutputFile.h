// The file a command writes, written piece by piece.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include "preview/Render.h"

namespace jgtool {

// Open creates the file (or empties an existing one), Write adds to it, and
// Commit finishes it. Abandon, or destruction without Commit, removes what
// was written, so that no half-written file is left behind when writing
// fails part-way. Only a plain file this object opened is ever removed;
// a device such as /dev/stdout or anything at a path that could not be
// opened is left alone.
class OutputFile final : public preview::SvgSink {
 public:
  OutputFile() = default;
  ~OutputFile() override;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool Open(const std::string& path);
  bool Write(std::string_view bytes) override;
  bool Commit();
  void Abandon();

 private:
  std::string path_;
  std::ofstream file_;
  bool open_ = false;
};

}  // namespace jgtool
