// Writes a synthetic host temp file for benchmarks: UTF-8 with byte-order
// mark, CR LF line ends, a header (settings, text types, layer names,
// indicated points) and then entities in random order with attribute records
// between them: four-number lines, curves ("pl", segments, "#"), texts,
// circles, arcs, points, marks, blocks, dimensions ("msg", line, "cs") and
// solids. The same options and seed always give the same file.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

namespace tempfile_gen {

struct Options {
  int64_t lines = 1000000;  // four-number line records outside curves
  int64_t others = 200000;  // texts, circles, arcs, points, marks, blocks, dimensions, solids
  int64_t curves = 10000;   // curves of 2 to 12 segments each
  int attr_every = 8;       // on average one group of attribute records per this many entities
  int points = 2;           // indicated points hp1 .. hpN
  uint64_t seed = 20240611;
};

struct Stats {
  int64_t records = 0;  // lines written
  int64_t bytes = 0;
  int64_t line_records = 0;  // four-number lines, curve segments and dimension lines included
};

// Small fast deterministic generator (splitmix64).
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, n).
  int64_t Below(int64_t n) { return n <= 0 ? 0 : static_cast<int64_t>(Next() % static_cast<uint64_t>(n)); }
  // Uniform in [lo, hi).
  double Uniform(double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0));
  }

 private:
  uint64_t s_;
};

class Writer {
 public:
  Writer(const Options& o) : o_(o), rng_(o.seed) {}

  bool Write(const std::string& path, Stats* stats) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out_ = &out;
    buf_.reserve(1 << 20);
    buf_ = "\xEF\xBB\xBF";
    Header();
    Body();
    Flush(true);
    out.close();
    if (stats) *stats = stats_;
    return !out.fail();
  }

 private:
  void Flush(bool force) {
    if (force || buf_.size() >= (1u << 20)) {
      stats_.bytes += static_cast<int64_t>(buf_.size());
      out_->write(buf_.data(), static_cast<std::streamsize>(buf_.size()));
      buf_.clear();
    }
  }
  void EndLine() {
    buf_ += "\r\n";
    ++stats_.records;
    Flush(false);
  }
  void Num(double v) {
    char tmp[32];
    auto r = std::to_chars(tmp, tmp + sizeof tmp, v, std::chars_format::general, 15);
    buf_.append(tmp, r.ptr);
  }
  void Int(int64_t v) {
    char tmp[24];
    auto r = std::to_chars(tmp, tmp + sizeof tmp, v);
    buf_.append(tmp, r.ptr);
  }
  void Sp() { buf_ += ' '; }

  // A drawing coordinate in millimetres: half of them on a 0.5 grid, the
  // others computed values with 15 significant digits.
  double Coord() {
    const double v = rng_.Uniform(-60000.0, 60000.0);
    if (rng_.Below(2) == 0) return static_cast<double>(static_cast<int64_t>(v * 2.0)) / 2.0;
    return v;
  }
  void Point() {
    Num(Coord());
    Sp();
    Num(Coord());
  }
  void Segment() {
    const double x = Coord(), y = Coord();
    const double len = rng_.Uniform(10.0, 8000.0), ang = rng_.Uniform(0.0, 6.283185307179586);
    Num(x);
    Sp();
    Num(y);
    Sp();
    Num(x + len * std::cos(ang));
    Sp();
    Num(y + len * std::sin(ang));
    ++stats_.line_records;
  }
  void Text() {
    static constexpr std::array<std::string_view, 8> kTexts = {
        "W1", "\"\xE5\xA3\x81 W=150", "\"\xE5\xB9\x85 1,200 mm", "A-A'", "\xE5\xB1\x85\xE9\x96\x93",
        "\"\xE6\x9F\xB1 \xE2\x96\xA1-300\xC3\x97" "300", "GL+500", "\xE6\xB4\x97\xE9\x9D\xA2\xE6\x89\x80"};
    static constexpr std::array<std::string_view, 10> kCodes = {"ch", "ch", "ch", "ch", "cv",
                                                                "cs", "cr", "co", "ct", "c2"};
    buf_ += kCodes[static_cast<size_t>(rng_.Below(10))];
    Sp();
    const double x = Coord(), y = Coord();
    Num(x);
    Sp();
    Num(y);
    Sp();
    Num(x + rng_.Uniform(5.0, 500.0));
    Sp();
    Num(y);
    Sp();
    buf_ += kTexts[static_cast<size_t>(rng_.Below(8))];
    EndLine();
  }

  void Attributes() {
    const int64_t n = 1 + rng_.Below(3);
    for (int64_t k = 0; k < n; ++k) {
      switch (rng_.Below(9)) {
        case 0:
          buf_ += "lg";
          buf_ += "0123456789abcdef"[rng_.Below(16)];
          break;
        case 1:
          buf_ += "ly";
          buf_ += "0123456789abcdef"[rng_.Below(16)];
          break;
        case 2:
        case 3:
          buf_ += "lc";
          Int(1 + rng_.Below(9));
          break;
        case 4:
          buf_ += "lt";
          Int(1 + rng_.Below(9));
          break;
        case 5:
          buf_ += "lw";
          Int(rng_.Below(4));
          break;
        case 6:
          buf_ += "cn";
          Int(rng_.Below(11));
          break;
        case 7:
          buf_ += "cc";
          Int(rng_.Below(9));
          break;
        default:
          buf_ += "z1";
          break;
      }
      EndLine();
    }
  }

  void Header() {
    buf_ += "file=C:\\drw\\\xE5\x9B\xB3\xE9\x9D\xA2 sample\\plan-01.drw";
    EndLine();
    buf_ += "hk 0";
    EndLine();
    buf_ += "hs";
    for (int g = 0; g < 16; ++g) buf_ += g < 4 ? " 100" : " 1";
    EndLine();
    buf_ += "hzs 841 594";
    EndLine();
    for (std::string_view code : {"hcw", "hch", "hcd", "hcc"}) {
      buf_ += code;
      for (int n = 1; n <= 10; ++n) {
        Sp();
        if (code == "hcc") {
          Int(n);
        } else if (code == "hcd") {
          Num(n * 0.25);
        } else {
          Num(n + 1.5);
        }
      }
      EndLine();
    }
    buf_ += "hn 0 0 841 594";
    EndLine();
    for (int g = 0; g < 16; ++g) {
      buf_ += "lg";
      buf_ += "0123456789abcdef"[g];
      buf_ += " 2";
      EndLine();
      buf_ += "lgn \xE9\x9A\x8E ";  // a name with a blank
      Int(g + 1);
      EndLine();
    }
    buf_ += "lg0";
    EndLine();
    buf_ += "ly0";
    EndLine();
    buf_ += "lc1";
    EndLine();
    buf_ += "lt1";
    EndLine();
    buf_ += "lw0";
    EndLine();
    buf_ += "cn0 2.5 2.5 0 1";
    EndLine();
    buf_ += "cn\"$\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF";
    EndLine();
    for (int p = 1; p <= o_.points && p <= 99; ++p) {
      buf_ += "hp";
      Int(p);
      Sp();
      Point();
      EndLine();
    }
  }

  void Other() {
    switch (rng_.Below(20)) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
        Text();
        return;
      case 5:
      case 6:
      case 7:
        buf_ += "ci ";
        Point();
        Sp();
        Num(rng_.Uniform(1.0, 3000.0));
        EndLine();
        return;
      case 8:
      case 9:
      case 10:
        buf_ += "ci ";
        Point();
        Sp();
        Num(rng_.Uniform(1.0, 3000.0));
        Sp();
        Num(rng_.Uniform(0.0, 360.0));
        Sp();
        Num(rng_.Uniform(0.0, 360.0));
        buf_ += " 1 0";
        EndLine();
        return;
      case 11:
        buf_ += "pt ";
        Point();
        EndLine();
        return;
      case 12:
        buf_ += "pt ";
        Point();
        buf_ += " 1 0 ";
        Int(1 + rng_.Below(8));
        EndLine();
        return;
      case 13:
        buf_ += "BL ";
        Point();
        buf_ += " door-";
        Int(rng_.Below(40));
        EndLine();
        return;
      case 14:
      case 15: {
        buf_ += "msg";
        EndLine();
        Segment();
        EndLine();
        buf_ += "cs ";
        Point();
        Sp();
        Point();
        Sp();
        Num(rng_.Uniform(100.0, 9000.0));
        EndLine();
        return;
      }
      case 16:
        buf_ += "lc10 ";
        Int(rng_.Below(1 << 24));
        EndLine();
        [[fallthrough]];
      case 17: {
        buf_ += "sl";
        const int corners = rng_.Below(2) == 0 ? 3 : 4;
        for (int c = 0; c < corners; ++c) {
          Sp();
          Point();
        }
        EndLine();
        return;
      }
      case 18:
        buf_ += "sc ";
        Point();
        Sp();
        Num(rng_.Uniform(1.0, 500.0));
        buf_ += " 1 0 0 360 ";
        Int(rng_.Below(2));
        EndLine();
        return;
      default:
        buf_ += "so ";
        Point();
        Sp();
        Num(rng_.Uniform(100.0, 500.0));
        buf_ += " 1 0 0 360 ";
        Num(rng_.Uniform(1.0, 99.0));
        EndLine();
        return;
    }
  }

  void Curve() {
    buf_ += "pl";
    EndLine();
    const int64_t n = 2 + rng_.Below(11);
    double x = Coord(), y = Coord();
    for (int64_t k = 0; k < n; ++k) {
      const double nx = x + rng_.Uniform(-300.0, 300.0), ny = y + rng_.Uniform(-300.0, 300.0);
      Num(x);
      Sp();
      Num(y);
      Sp();
      Num(nx);
      Sp();
      Num(ny);
      EndLine();
      ++stats_.line_records;
      x = nx;
      y = ny;
    }
    buf_ += "#";
    EndLine();
  }

  void Body() {
    int64_t lines = o_.lines, others = o_.others, curves = o_.curves;
    const int every = o_.attr_every < 1 ? 1 : o_.attr_every;
    while (lines + others + curves > 0) {
      if (rng_.Below(every) == 0) Attributes();
      const int64_t pick = rng_.Below(lines + others + curves);
      if (pick < lines) {
        Segment();
        EndLine();
        --lines;
      } else if (pick < lines + others) {
        Other();
        --others;
      } else {
        Curve();
        --curves;
      }
    }
  }

  Options o_;
  Rng rng_;
  std::ofstream* out_ = nullptr;
  std::string buf_;
  Stats stats_;
};

inline bool WriteTempFile(const std::string& path, const Options& o, Stats* stats = nullptr) {
  return Writer(o).Write(path, stats);
}

}  // namespace tempfile_gen
