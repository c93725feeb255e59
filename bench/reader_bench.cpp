// Reading a large host temp file: OpenTempFile beside a bare baseline that
// splits the same file into lines and blank-separated fields and converts
// every field with std::from_chars, nothing else.
//
//   reader_bench [--tempfile=PATH] [benchmark flags]
//       runs both and prints the ratio ours / baseline. Without --tempfile
//       the default file of gen_tempfile (1,000,000 line records and a mix
//       of other records) is written to the temp folder first.
//   reader_bench --peak-memory --tempfile=PATH
//       only runs OpenTempFile on PATH and prints the process's peak
//       resident memory (VmHWM) against the file size.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "TempFileGen.h"
#include "exchange/JGaibu.h"

namespace fs = std::filesystem;

namespace {

std::string g_path;

// The bare baseline: bytes read in blocks, lines split at CR and LF, fields
// at blanks and tabs, every field converted with std::from_chars.
void ReadTempFile_baseline(benchmark::State& state) {
  std::vector<char> block(1 << 20);
  std::string carry;
  for (auto _ : state) {
    std::ifstream in(g_path, std::ios::binary);
    double sum = 0.0;
    int64_t numbers = 0, lines = 0;
    carry.clear();
    auto line = [&](const char* p, const char* end) {
      ++lines;
      while (p < end) {
        while (p < end && (*p == ' ' || *p == '\t')) ++p;
        const char* f = p;
        while (p < end && *p != ' ' && *p != '\t') ++p;
        if (f == p) break;
        double v = 0.0;
        if (std::from_chars(f, p, v).ec == std::errc()) {
          sum += v;
          ++numbers;
        }
      }
    };
    while (in) {
      in.read(block.data(), static_cast<std::streamsize>(block.size()));
      const std::streamsize got = in.gcount();
      if (got <= 0) break;
      const char* p = block.data();
      const char* end = p + got;
      while (p < end) {
        const char* nl = p;
        while (nl < end && *nl != '\n' && *nl != '\r') ++nl;
        if (nl == end) {
          carry.append(p, end);
          break;
        }
        if (!carry.empty()) {
          carry.append(p, nl);
          line(carry.data(), carry.data() + carry.size());
          carry.clear();
        } else {
          line(p, nl);
        }
        p = nl + 1;
        if (*nl == '\r' && p < end && *p == '\n') ++p;
      }
    }
    if (!carry.empty()) line(carry.data(), carry.data() + carry.size());
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(numbers);
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(g_path)));
}

void ReadTempFile_ours(benchmark::State& state) {
  const std::u16string path = fs::path(g_path).u16string();
  int32_t lines = 0;
  for (auto _ : state) {
    TJGdata d;
    d.OpenTempFile(path);
    lines = d.EntLineN;
    benchmark::DoNotOptimize(d.EntN);
  }
  state.counters["lines"] = lines;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(g_path)));
}

BENCHMARK(ReadTempFile_baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadTempFile_ours)->Unit(benchmark::kMillisecond);

// Keeps the times of both benchmarks (the median when repetitions are asked
// for) and prints the ratios at the end. On a shared machine the CPU-time
// ratio is the steadier of the two.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const std::string name = r.run_name.function_name;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (median || (r.run_type == Run::RT_Iteration && !have_median_[name])) {
        real_[name] = r.GetAdjustedRealTime();
        cpu_[name] = r.GetAdjustedCPUTime();
        if (median) have_median_[name] = true;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatio() const {
    const char* ours = "ReadTempFile_ours";
    const char* base = "ReadTempFile_baseline";
    if (!real_.count(ours) || !real_.count(base) || real_.at(base) <= 0 || cpu_.at(base) <= 0) return;
    std::printf("ReadTempFile ratio ours/baseline: real time %.2f, CPU time %.2f (goal <= 2.00)\n",
                real_.at(ours) / real_.at(base), cpu_.at(ours) / cpu_.at(base));
  }

 private:
  std::map<std::string, double> real_, cpu_;
  std::map<std::string, bool> have_median_;
};

// Peak resident set of this process in KiB, from /proc/self/status.
long PeakRssKiB() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

int PeakMemory() {
  if (g_path.empty()) {
    std::fputs("reader_bench: --peak-memory needs --tempfile=PATH (see gen_tempfile)\n", stderr);
    return 2;
  }
  const double size = static_cast<double>(fs::file_size(g_path));
  const long before = PeakRssKiB();
  TJGdata d;
  d.OpenTempFile(fs::path(g_path).u16string());
  const long after = PeakRssKiB();
  std::printf("file %.1f MB, %d entities (%d lines)\n", size / 1048576.0, d.EntN, d.EntLineN);
  std::printf("peak RSS before reading %.1f MB, after %.1f MB\n", before / 1024.0, after / 1024.0);
  std::printf("peak RSS / file size: %.2f (goal <= 3.00)\n", after * 1024.0 / size);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool peak = false;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--peak-memory") == 0) {
      peak = true;
    } else if (std::strncmp(argv[i], "--tempfile=", 11) == 0) {
      g_path = argv[i] + 11;
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (peak) return PeakMemory();
  if (g_path.empty()) {
    g_path = (fs::temp_directory_path() / "vemora_reader_bench_tempfile.txt").string();
    tempfile_gen::Stats st;
    if (!tempfile_gen::WriteTempFile(g_path, tempfile_gen::Options{}, &st)) {
      std::fprintf(stderr, "reader_bench: cannot write %s\n", g_path.c_str());
      return 1;
    }
    std::printf("%s: %lld records, %.1f MB\n", g_path.c_str(), static_cast<long long>(st.records),
                st.bytes / 1048576.0);
  }
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
  RatioReporter reporter;  // plain text: the figures go into bench/README.md
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  return 0;
}
