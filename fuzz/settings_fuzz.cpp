// Arbitrary bytes as the settings file, then one drawing run with it along a
// fixed polyline, the way the program runs beside the host:
//  1. LoadSettings gives a table in use within 1..20, whatever the file holds;
//  2. RunDrawingMode reads the same file and a host file of six points (a
//     sharp corner, a short segment, layer group 1 at scale 2) and replaces
//     the host file with its commands: the file must be written, and must
//     read back whole;
//  3. what the program saves it reads back the same: settings loaded, saved,
//     loaded and saved again give the same lines both times.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "app/DrawingMode.h"
#include "app/Program.h"
#include "app/Settings.h"
#include "exchange/JGaibu.h"

namespace {

constexpr std::string_view kHostFile =
    "\xEF\xBB\xBF"
    "hk 0\r\n"
    "hs 1 2 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
    "lg1\r\nly4\r\nlc2\r\nlt1\r\nlw0\r\n"
    "hp1 0 0\r\nhp2 200 0\r\nhp3 200 120\r\nhp4 80 40\r\nhp5 84 30\r\nhp6 20 100\r\n";

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::FuzzFolder folder("settings_fuzz");
  const ProgramFiles files{(folder / "vemora.dat").u16string(), (folder / "JWC_TEMP.TXT").u16string()};
  folder.Write("vemora.dat", std::string_view(reinterpret_cast<const char*>(data), size));
  folder.Write("JWC_TEMP.TXT", kHostFile);

  const Settings loaded = LoadSettings(files.settings);
  Check(loaded.TableInUse >= 1 && loaded.TableInUse <= kTableCount);

  Check(RunDrawingMode(files, RunMode::Polyline));
  TJGdata commands;
  Check(commands.ReadTempFile(files.hostFile).outcome == TJgReadResult::Outcome::Read);

  Check(SaveSettings(files.settings, loaded));
  const Settings once = LoadSettings(files.settings);
  Check(SaveSettings(files.settings, once));
  Check(SettingsLines(LoadSettings(files.settings)) == SettingsLines(once));
  return 0;
}
