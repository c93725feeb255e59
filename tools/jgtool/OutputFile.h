// The file a command writes, written piece by piece.
#pragma once

#include <string>
#include <string_view>

#include "platform/AtomicFile.h"
#include "preview/Render.h"

namespace jgtool {

// Open starts a new file beside the output, Write adds to it, and Commit
// puts it in place of the output in one step. Abandon, or destruction
// without Commit, removes the new file: a failed write leaves the previous
// output as it was and nothing half-written behind. A link at the output is
// replaced, never written through.
class OutputFile final : public preview::SvgSink {
 public:
  bool Open(const std::string& path);
  bool Write(std::string_view bytes) override;
  bool Commit();
  void Abandon();

 private:
  platform::AtomicFile file_;
};

}  // namespace jgtool
