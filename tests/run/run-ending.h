#pragma once
// Runs a piece of the run and tells how it ended: whether it raised a
// failure, and that failure's report as the program's entry writes it.

#include <gtest/gtest.h>

#include <string>

#include "host/failure.h"

namespace trovel::test {

struct Ending {
  bool failed = false;  // a failure was raised; otherwise the piece returned
  std::string report;   // the failure's report, empty when none was raised
};

inline std::string mathReport(const std::string& number, const std::string& message) {
  return "\r\nrun-time error " + number + ": MATH\r\n- " + message + "\r\n";
}

class RunEnding : public ::testing::Test {
 protected:
  template <typename Action>
  Ending endingOf(Action&& action) {
    try {
      action();
    } catch (const Failure& failure) {
      ReportText report;
      composeReport(failure, report);
      return {true, std::string(report.view())};
    }
    return {};
  }
};

}  // namespace trovel::test
