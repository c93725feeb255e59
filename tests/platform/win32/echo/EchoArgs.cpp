// The child program of the Windows process tests: it enters through the
// programs' own entry point (vemora_entry: wmain, the wide command line as
// UTF-8), so what it prints is what a program of ours receives.
//
//   platform_echo_args ARGS...   one line "[arg]" per argument, then
//                                "cwd <folder>" and "stdin <bytes read>";
//                                "to stderr" on standard error; exit code 7
//   platform_echo_args --flood   300000 bytes to standard error, 500000 to
//                                standard output, 300000 more to standard
//                                error; exit code 0
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Entry.h"
#include "util/Utf.h"

namespace {

void Put(std::FILE* to, const std::string& bytes) { std::fwrite(bytes.data(), 1, bytes.size(), to); }

}  // namespace

int ProgramMain(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--flood") {
    Put(stderr, std::string(300000, 'e'));
    Put(stdout, std::string(500000, 'o'));
    Put(stderr, std::string(300000, 'e'));
    return 0;
  }
  std::string out;
  for (int i = 1; i < argc; ++i) out += "[" + std::string(argv[i]) + "]\n";
  out += "cwd " + util::Utf16ToUtf8(std::filesystem::current_path().u16string()) + "\n";
  std::size_t input = 0;
  while (std::fgetc(stdin) != EOF) ++input;
  out += "stdin " + std::to_string(input) + "\n";
  Put(stdout, out);
  Put(stderr, "to stderr\n");
  return 7;
}
