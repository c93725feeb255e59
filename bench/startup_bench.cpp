// The whole "vemora 2" process (start, read the host's file and the
// settings, draw ten rows along a 99-point polyline, write the answer, end)
// beside a minimal C++ program that only writes "hq" to a file. Both are
// started the same way, many times, in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/Settings.h"
#include "bench/ChildCpu.h"
#include "platform/Process.h"

#if defined(VEMORA_EXE_PATH) && defined(MINIMAL_HQ_PATH)

namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder with a copy of the program, the host's file and the settings.
struct Folder {
  fs::path dir;
  std::string host;

  Folder() {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("vemora-startup-" + std::to_string(rd()));
    fs::create_directories(dir);
    fs::copy_file(VEMORA_EXE_PATH, dir / "vemora", fs::copy_options::overwrite_existing);
    fs::copy_file(MINIMAL_HQ_PATH, dir / "minimal_hq", fs::copy_options::overwrite_existing);

    host = "hk 0\r\nhs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nhzs 420 297\r\n"
           "lg0\r\nly0\r\nlc1\r\nlt1\r\nlw0\r\n";
    for (int i = 1; i <= 99; ++i) {  // a winding polyline of 98 segments
      const double a = i * 0.35;
      char line[96];
      std::snprintf(line, sizeof line, "hp%d %.6f %.6f\r\n", i, i * 40.0 + 30.0 * std::cos(a),
                    200.0 * std::sin(a));
      host += line;
    }

    Settings s;
    for (int j = 1; j <= 10; ++j) {
      TLineRow& r = s.Tables[1].Rows[j];
      r = {true, (j % 2 ? 1.0 : -1.0) * 2.5 * j, 1.0 + j % 4, j == 10, j, j % 9, j * 10};
    }
    SaveSettings((dir / "vemora.dat").u16string(), s);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// Each iteration starts both programs, one after the other, so that both
// meet the same load on the machine; only the measured one is timed. The
// time is the wall-clock time from starting the program to its end; the
// counter child_cpu_ms gives the processor time the program itself used.
void Run(benchmark::State& state, bool ours) {
  Folder f;
  const std::vector<std::string> vemora{(f.dir / "vemora").string(), "2"};
  const std::vector<std::string> minimal{(f.dir / "minimal_hq").string()};
  double cpu = 0.0;
  for (auto _ : state) {
    double timed = 0.0;
    for (int k = 0; k < 2; ++k) {
      const bool isOurs = (k == 0) == ours;
      WriteBytes(f.dir / "JWC_TEMP.TXT", f.host);
      const double cpu0 = bench::ChildProcessesCpuSeconds();
      const auto start = std::chrono::steady_clock::now();
      const platform::ProgramResult r = platform::RunProgram(isOurs ? vemora : minimal, f.dir.string());
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      if (!r.started || r.exit_code != 0) {
        state.SkipWithError("the program did not run");
        return;
      }
      if (isOurs == ours) {
        timed = took.count();
        cpu += bench::ChildProcessesCpuSeconds() - cpu0;
      }
    }
    state.SetIterationTime(timed);
  }
  state.counters["child_cpu_ms"] =
      benchmark::Counter(cpu * 1e3 / static_cast<double>(state.iterations()));
}

void Startup_ours(benchmark::State& state) { Run(state, true); }
void Startup_baseline(benchmark::State& state) { Run(state, false); }

BENCHMARK(Startup_ours)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(Startup_baseline)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

#endif

BENCHMARK_MAIN();
