// The settings dialog's preview after one keystroke: a distance typed into
// a row of the shown table, through the headless binding, which makes the
// form plan the table, turn the plan into the picture and hand it to the
// paint box's widget. Ours: a full table of ten switched-on rows, every
// corner rounded, in several line types and widths. Baseline: the same
// keystroke with every row switched off, so the picture is the bare base
// line.
#include <benchmark/benchmark.h>

#include "app/SettingsForm.h"
#include "ui/headless/HeadlessDialog.h"

namespace {

Settings FullTable(bool rowsOn) {
  Settings s;
  for (int32_t i = 1; i <= kRowCount; ++i) {
    TLineRow& r = s.Tables[1].Rows[static_cast<size_t>(i)];
    r.Use = rowsOn;
    r.Dist = (i - 5.5) * 2.5;
    r.Rad = 1.0 + 0.25 * i;
    r.ColIdx = i;
    r.LtpIdx = i % 6;
    r.LineWid = 10 * i;
  }
  return s;
}

void TypeDistances(benchmark::State& state, bool rowsOn) {
  SettingsForm form(FullTable(rowsOn));
  form.Show();
  ui::headless::HeadlessDialog dialog(form);
  const std::u16string values[2] = {u"-11.25", u"-12.5"};
  int k = 0;
  for (auto _ : state) {
    dialog.Type(*form.Row(1).DistanceEdit, values[k]);
    k ^= 1;
    benchmark::DoNotOptimize(form.PreviewBox->Picture().Shapes.data());
  }
  state.counters["shapes"] = static_cast<double>(form.PreviewBox->Picture().Shapes.size());
}

void PreviewKeystroke_ours(benchmark::State& state) { TypeDistances(state, true); }
void PreviewKeystroke_baseline(benchmark::State& state) { TypeDistances(state, false); }

}  // namespace

BENCHMARK(PreviewKeystroke_ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(PreviewKeystroke_baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
