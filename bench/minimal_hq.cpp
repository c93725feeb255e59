// The smallest program that does what a plug-in's exchange ends with:
// writes the line "hq" into JWC_TEMP.TXT in the working folder. The
// start-up benchmark runs it beside vemora as the baseline.
#include <fstream>

int main() {
  std::ofstream out("JWC_TEMP.TXT", std::ios::binary | std::ios::trunc);
  out << "hq\r\n";
  return out ? 0 : 1;
}
