// Number conversions on one million coordinate values, beside the standard
// library's conversions of the same values (shortest form for writing).
//
//   TextToFloat_ours / _baseline     read texts as the temp file holds them
//   FloatToText_ours / _baseline     write values as drawings hold them
//   FloatToTextComputed_ours / ...   write results of arithmetic (17 digits)

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "util/Convert.h"

namespace {

constexpr int kCount = 1000000;

// Deterministic generator (no dependence on the standard library's engines).
struct SplitMix {
  uint64_t s;
  uint64_t Next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
};

// The values a drawing file holds: coordinates with three decimals, small
// offsets, tiny values in scientific form, whole numbers.
const std::vector<double>& Coordinates() {
  static const std::vector<double> values = [] {
    std::vector<double> v;
    v.reserve(kCount);
    SplitMix rng{12345};
    for (int i = 0; i < kCount; ++i) {
      const uint64_t r = rng.Next();
      const double sign = (r & 1) ? -1.0 : 1.0;
      switch ((r >> 1) % 8) {
        case 0:
        case 1:
        case 2:  // "12345.678"
          v.push_back(sign * static_cast<double>(rng.Next() % 100000000) / 1000.0);
          break;
        case 3:  // "-0.000123"
          v.push_back(sign * static_cast<double>(rng.Next() % 1000) / 1e6);
          break;
        case 4:  // "1E-5", "2.5E-7"
          v.push_back(sign * static_cast<double>(rng.Next() % 100 + 1) / 10.0 *
                      std::pow(10.0, -static_cast<double>(rng.Next() % 6 + 5)));
          break;
        case 5:
        case 6:  // integers
          v.push_back(sign * static_cast<double>(rng.Next() % 100000));
          break;
        default:  // two decimals, larger
          v.push_back(sign * static_cast<double>(rng.Next() % 10000000000ull) / 100.0);
          break;
      }
    }
    return v;
  }();
  return values;
}

// Results of arithmetic on coordinates (offsets along rotated directions):
// mostly 16 or 17 significant digits.
const std::vector<double>& ComputedValues() {
  static const std::vector<double> values = [] {
    std::vector<double> v;
    v.reserve(kCount);
    SplitMix rng{777};
    for (int i = 0; i < kCount; ++i) {
      const double x = (rng.Unit() - 0.5) * 2e5;
      const double a = rng.Unit() * 6.28318530717958;
      v.push_back(x * std::cos(a) + 3.5 * std::sin(a));
    }
    return v;
  }();
  return values;
}

// All texts back to back, in both encodings, with their offsets.
struct Texts {
  std::u16string wide;
  std::string narrow;
  std::vector<uint32_t> start;  // kCount + 1 entries
};

const Texts& CoordinateTexts() {
  static const Texts t = [] {
    Texts t;
    t.start.reserve(kCount + 1);
    for (double v : Coordinates()) {
      t.start.push_back(static_cast<uint32_t>(t.wide.size()));
      AppendFloatText(t.wide, v);
    }
    t.start.push_back(static_cast<uint32_t>(t.wide.size()));
    t.narrow.assign(t.wide.begin(), t.wide.end());
    return t;
  }();
  return t;
}

void TextToFloat_ours(benchmark::State& state) {
  const Texts& t = CoordinateTexts();
  const char16_t* base = t.wide.data();
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < kCount; ++i) {
      sum += TextToFloat(std::u16string_view(base + t.start[i], t.start[i + 1] - t.start[i]));
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void TextToFloat_baseline(benchmark::State& state) {
  const Texts& t = CoordinateTexts();
  const char* base = t.narrow.data();
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < kCount; ++i) {
      double v = 0;
      std::from_chars(base + t.start[i], base + t.start[i + 1], v);
      sum += v;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void WriteOurs(benchmark::State& state, const std::vector<double>& values) {
  std::u16string out;
  out.reserve(64);
  for (auto _ : state) {
    size_t total = 0;
    for (double v : values) {
      out.clear();
      AppendFloatText(out, v);
      total += out.size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void WriteBaseline(benchmark::State& state, const std::vector<double>& values) {
  char buf[64];
  for (auto _ : state) {
    size_t total = 0;
    for (double v : values) {
      const auto r = std::to_chars(buf, buf + sizeof buf, v);
      total += static_cast<size_t>(r.ptr - buf);
      benchmark::DoNotOptimize(buf);
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void FloatToText_ours(benchmark::State& state) { WriteOurs(state, Coordinates()); }
void FloatToText_baseline(benchmark::State& state) { WriteBaseline(state, Coordinates()); }
void FloatToTextComputed_ours(benchmark::State& state) { WriteOurs(state, ComputedValues()); }
void FloatToTextComputed_baseline(benchmark::State& state) { WriteBaseline(state, ComputedValues()); }

}  // namespace

BENCHMARK(TextToFloat_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(TextToFloat_baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(FloatToText_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(FloatToText_baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(FloatToTextComputed_ours)->Unit(benchmark::kMillisecond);
BENCHMARK(FloatToTextComputed_baseline)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
