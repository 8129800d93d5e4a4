#pragma once
// The worked example of the report as the whole-program tests use it: its
// case file as a user would type it, and the report it gives, kept as a file
// of its bytes.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/scratch-folder.h"
#include "support/test-text.h"

namespace trovel::test {

inline constexpr const char* kIndexFile = "Trovel_1p1_dados.txt";
inline constexpr const char* kExampleReport = "Voo01_saida.txt";

inline std::string goldenReport() {
  return readBytes(TROVEL_TEST_DATA "/report/data/Voo01_saida.txt");
}

// The case of that example (title in code page 1252), with `tI` as given.
inline std::string workedExampleCase(std::string_view tI = "10") {
  return "Voo01_saida.txt      caso\r\n"
         "9.81                 g\r\n"
         "4                    tH\r\n" +
         std::string(tI) +
         "                   tI\r\n"
         "100                  LO\r\n"
         "30                   alfa\r\n"
         "50                   LI\r\n"
         "10                   gama\r\n"
         "250                  lambda\r\n"
         "'Lan\xE7"
         "amento de teste 1, motor B6-4'   titulo\r\n";
}

// The report of the worked example with a zero tI, which method C divides
// by: lines 1 to 46 (the header to method B), with tI and Hi1 at zero.
inline std::string zeroTiReport() {
  std::vector<std::string> lines = linesOf(goldenReport());
  lines.resize(46);
  lines[15] = "   0.000000E+00 = tI     = tempo de v\xF4o entre a decolagem e o impacto (s)";
  lines[26] = "   0.000000E+00 = Hi1 = trovel pelo m\xE9todo ideal 1 (m)";
  std::string report;
  for (const std::string& line : lines) report += line + "\r\n";
  return report;
}

// What a division by zero in method C writes on standard error.
inline constexpr const char* kDivisionByZeroReport =
    "\r\nrun-time error M6103: MATH\r\n- floating-point error: divide by zero\r\n";

}  // namespace trovel::test
