// Speed of writing and reading text files, each beside a plain baseline.
//
// Writing: 1,000,000 lines of four numbers. The baseline formats them with
// std::to_chars into one buffer and writes it with a single call; ours
// encodes the same lines, already made as UTF-16, and writes them through
// WriteTextFileAtomic; a second baseline writes the preformatted bytes
// only. Reading: a 40 MB file of such lines; the baseline
// reads it whole and counts the breaks, ours streams it through
// ReadTextLines. The ratios are printed at the end of the run.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/TextFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWriteLines = 1000000;
constexpr std::size_t kReadBytes = 40u * 1024 * 1024;

fs::path BenchDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / "vemora-platform-bench";
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// Appends one line of four numbers, as the command writer produces them.
void AppendNumbers(int i, std::string& out) {
  char buf[32];
  const double v[4] = {i * 0.125, -i * 0.001, 100.0 + i, 0.5 * (i % 977)};
  for (int k = 0; k < 4; ++k) {
    if (k) out.push_back(' ');
    const auto r = std::to_chars(buf, buf + sizeof buf, v[k]);
    out.append(buf, r.ptr);
  }
}

const std::vector<std::u16string>& PreparedLines() {
  static const std::vector<std::u16string> lines = [] {
    std::vector<std::u16string> ls;
    ls.reserve(kWriteLines);
    std::string s;
    for (int i = 0; i < kWriteLines; ++i) {
      s.clear();
      AppendNumbers(i, s);
      ls.emplace_back(s.begin(), s.end());
    }
    return ls;
  }();
  return lines;
}

void BM_WriteBaseline(benchmark::State& state) {
  const fs::path path = BenchDir() / "baseline.txt";
  for (auto _ : state) {
    std::string buf;
    buf.reserve(64u * kWriteLines);
    for (int i = 0; i < kWriteLines; ++i) {
      AppendNumbers(i, buf);
      buf.append("\r\n");
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(buf.data(), static_cast<std::streamsize>(buf.size()));
    out.close();
    benchmark::DoNotOptimize(out.good());
  }
}

// The same bytes, formatted beforehand, written with a single call: what
// writing costs without any formatting or encoding.
void BM_WriteBytesOnly(benchmark::State& state) {
  std::string buf;
  for (int i = 0; i < kWriteLines; ++i) {
    AppendNumbers(i, buf);
    buf.append("\r\n");
  }
  const fs::path path = BenchDir() / "bytes.txt";
  for (auto _ : state) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(buf.data(), static_cast<std::streamsize>(buf.size()));
    out.close();
    benchmark::DoNotOptimize(out.good());
  }
}

void WriteOurs(benchmark::State& state, platform::TextEncoding enc) {
  const auto& lines = PreparedLines();
  const std::u16string path = (BenchDir() / "ours.txt").u16string();
  for (auto _ : state) {
    if (!platform::WriteTextFileAtomic(path, lines, enc)) state.SkipWithError("write failed");
  }
}

void BM_WriteUtf8(benchmark::State& state) { WriteOurs(state, platform::TextEncoding::Utf8); }
void BM_WriteAnsi(benchmark::State& state) { WriteOurs(state, platform::TextEncoding::Ansi); }

const fs::path& ReadFile() {
  static const fs::path path = [] {
    fs::path p = BenchDir() / "read40mb.txt";
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    std::string chunk;
    std::size_t written = 0;
    for (int i = 0; written < kReadBytes; ++i) {
      AppendNumbers(i, chunk);
      chunk.append("\r\n");
      if (chunk.size() > (1u << 20)) {
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        written += chunk.size();
        chunk.clear();
      }
    }
    return p;
  }();
  return path;
}

// Peak resident memory of this process in KiB.
long PeakRssKiB() {
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    if (key == "VmHWM:") {
      long kib = 0;
      in >> kib;
      return kib;
    }
    std::getline(in, key);
  }
  return -1;
}

void BM_ReadBaseline(benchmark::State& state) {
  const fs::path& path = ReadFile();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t breaks = 0;
    for (char c : all) breaks += c == '\n';
    benchmark::DoNotOptimize(breaks);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(path)));
}

void BM_ReadOurs(benchmark::State& state) {
  const fs::path& path = ReadFile();
  const std::u16string upath = path.u16string();
  for (auto _ : state) {
    std::size_t units = 0;
    platform::TextEncoding enc;
    platform::ReadTextLines(upath, enc, [&](std::u16string_view line) { units += line.size(); });
    benchmark::DoNotOptimize(units);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(path)));
  // The whole process's peak, reading a 40 MB file: the reader keeps one
  // chunk and one line, never the file.
  state.counters["process_peak_rss_KiB"] = static_cast<double>(PeakRssKiB());
}

BENCHMARK(BM_WriteBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBytesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAnsi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOurs)->Unit(benchmark::kMillisecond);

// Keeps the time of every run so that main can print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      real[r.benchmark_name()] = r.GetAdjustedRealTime();
      cpu[r.benchmark_name()] = r.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> real, cpu;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&](const char* ours, const char* base) {
    const auto& r = reporter.real;
    const auto& c = reporter.cpu;
    if (!r.count(ours) || !r.count(base) || r.at(base) <= 0 || c.at(base) <= 0) return;
    std::printf("%-16s / %-17s  real %.2f  cpu %.2f\n", ours, base, r.at(ours) / r.at(base),
                c.at(ours) / c.at(base));
  };
  ratio("BM_WriteUtf8", "BM_WriteBaseline");
  ratio("BM_WriteAnsi", "BM_WriteBaseline");
  ratio("BM_WriteUtf8", "BM_WriteBytesOnly");
  ratio("BM_WriteAnsi", "BM_WriteBytesOnly");
  ratio("BM_ReadOurs", "BM_ReadBaseline");
  std::error_code ec;
  fs::remove_all(BenchDir(), ec);
  benchmark::Shutdown();
  return 0;
}
