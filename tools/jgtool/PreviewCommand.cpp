// jgtool preview: draws the entities of a command file (or of any host temp
// file) as an SVG picture, optionally with the indicated points of a host
// file as the base line, and optionally rasterised to PNG. This file holds
// the arguments, the reading of the files and the writing of the SVG and the
// PNG; the picture itself comes from the preview library.
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "OutputFile.h"
#include "exchange/JGaibu.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "preview/Render.h"
#include "util/Utf.h"

namespace {

constexpr const char* kUsage = "usage: jgtool preview COMMANDS [--base HOSTFILE] -o OUT.svg [--png OUT.png]";
constexpr const char* kConverter = "rsvg-convert";

int Usage(const std::string& why) {
  std::fprintf(stderr, "jgtool preview: %s\n%s\n", why.c_str(), kUsage);
  return 2;
}

// A relative path that begins with "-" would read as an option to the
// converter; "./" in front keeps it a file name.
std::string AsFileArg(const std::string& path) { return (!path.empty() && path[0] == '-') ? "./" + path : path; }

std::string FirstLine(const std::string& s) {
  const size_t end = s.find_first_of("\r\n");
  return s.substr(0, end);
}

// Reads a host temp file or a command file into jg through the library's
// reader. False, with a message for the user, when the file cannot be read.
bool LoadDrawing(const std::string& path, TJGdata& jg, std::string& error) {
  const std::u16string p = util::Utf8ToUtf16(path);
  const TJgReadResult read = jg.ReadTempFile(p);
  if (read.outcome == TJgReadResult::Outcome::Read) return true;
  if (platform::IsExistingFolder(p)) {
    error = "cannot read '" + path + "': it is a folder";
  } else if (read.outcome == TJgReadResult::Outcome::Missing) {
    error = "cannot read '" + path + "': no such file";
  } else {
    error = "cannot read '" + path + "'";
  }
  return false;
}

// Rasterises svg_path into png_path by running converter (a program name or
// path; arguments are passed as a list, no shell). False, with a message,
// when the converter cannot be started or fails.
bool ConvertToPng(const std::string& converter, const std::string& svg_path, const std::string& png_path,
                  std::string& error) {
  const platform::ProgramResult r =
      platform::RunProgram({converter, "--format", "png", "--output", AsFileArg(png_path), AsFileArg(svg_path)});
  if (!r.started) {
    error = "cannot run " + converter + " to make the PNG; it comes with the Debian package librsvg2-bin";
    return false;
  }
  if (r.exit_code != 0) {
    const std::string why = FirstLine(r.err);
    error = converter + " failed to make '" + png_path + "'" + (why.empty() ? "" : ": " + why);
    return false;
  }
  if (!platform::IsExistingFile(util::Utf8ToUtf16(png_path))) {
    error = converter + " did not write '" + png_path + "'";
    return false;
  }
  return true;
}

}  // namespace

namespace jgtool {

// preview COMMANDS [--base HOSTFILE] -o OUT.svg [--png OUT.png]: 0 on
// success, 1 when a file cannot be read or written or the PNG cannot be
// made, 2 for wrong arguments.
int RunPreview(const std::vector<std::string>& args, const PngConverter& toPng) {
  std::string commands, base, svg, png;
  bool have_commands = false, have_base = false, have_svg = false, have_png = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") {
      std::printf("%s\n", kUsage);
      return 0;
    }
    if (a == "--base" || a == "-o" || a == "--png") {
      if (i + 1 >= args.size()) return Usage(a + " needs a file name");
      bool& have = a == "--base" ? have_base : a == "-o" ? have_svg : have_png;
      std::string& value = a == "--base" ? base : a == "-o" ? svg : png;
      if (have) return Usage(a + " given twice");
      have = true;
      value = args[++i];
      if (value.empty()) return Usage(a + " needs a file name");
      continue;
    }
    if (a.size() > 1 && a[0] == '-') return Usage("unknown option " + a);
    if (have_commands) return Usage("more than one command file");
    if (a.empty()) return Usage("empty command file name");
    commands = a;
    have_commands = true;
  }
  if (!have_commands) return Usage("no command file");
  if (!have_svg) return Usage("no output file (-o OUT.svg)");
  for (const std::string* name : {&commands, &base, &svg, &png}) {
    if (!jgtool::IsUtf8FileName(*name)) return Usage("file name is not UTF-8: " + *name);
  }

  std::string error;
  TJGdata drawing;
  if (!LoadDrawing(commands, drawing, error)) {
    std::fprintf(stderr, "jgtool preview: %s\n", error.c_str());
    return 1;
  }
  TJGdata host;
  if (have_base && !LoadDrawing(base, host, error)) {
    std::fprintf(stderr, "jgtool preview: %s\n", error.c_str());
    return 1;
  }

  preview::RenderStats stats;
  jgtool::OutputFile file;
  if (!file.Open(svg) || !preview::WriteSvg(drawing, have_base ? &host : nullptr, file, &stats) ||
      !file.Commit()) {
    file.Abandon();  // no half-written picture is left behind
    std::fprintf(stderr, "jgtool preview: cannot write '%s'\n", svg.c_str());
    return 1;
  }
  std::printf("jgtool preview: wrote %s (%d %s drawn", svg.c_str(), stats.drawn,
              stats.drawn == 1 ? "entity" : "entities");
  if (stats.skipped > 0) std::printf("; %d left out: degenerate or out of range", stats.skipped);
  std::printf(")\n");
  if (have_png) {
    if (!toPng(svg, png, error)) {
      std::fprintf(stderr, "jgtool preview: %s\n", error.c_str());
      return 1;
    }
    std::printf("jgtool preview: wrote %s\n", png.c_str());
  }
  return 0;
}

}  // namespace jgtool

namespace {

int RunPreviewWithConverter(const std::vector<std::string>& args) {
  return jgtool::RunPreview(args, [](const std::string& svg, const std::string& png, std::string& error) {
    return ConvertToPng(kConverter, svg, png, error);
  });
}

const jgtool::CommandRegistration reg("preview", "preview COMMANDS [--base HOSTFILE] -o OUT.svg [--png OUT.png]",
                                      &RunPreviewWithConverter);

}  // namespace
