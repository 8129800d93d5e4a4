#include "analysis/analysis-json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "analysis-cases.h"

namespace trovel::analysis {
namespace {

// A case of zeros, as when every read left its value unchanged: every height
// is an exact 0, method C fails on 0 / 0, no recovery without tH; no method
// can count (no descent ratio, heights on the ground, an elevation of 0), so
// there is no best estimate.
TEST(AnalysisJson, WritesTheWholeResultOfACaseOfZeros) {
  EXPECT_EQ(analysisJson(CaseData{}, {}),
            "{\"failure\":null,\"estimates\":["
            "{\"name\":\"Hi1\",\"value\":0,\"u\":0,\"shares\":null,\"why\":null,"
            "\"weight\":0,\"reason\":\"slowed-descent\"},"
            "{\"name\":\"Hi2\",\"value\":0,\"u\":0,\"shares\":null,\"why\":null,"
            "\"weight\":0,\"reason\":\"not-above-ground\"},"
            "{\"name\":\"HA\",\"value\":0,\"u\":0,\"shares\":null,\"why\":null,"
            "\"weight\":0,\"reason\":\"not-upward\"},"
            "{\"name\":\"HB\",\"value\":0,\"u\":0,\"shares\":null,\"why\":null,"
            "\"weight\":0,\"reason\":\"not-upward\"},"
            "{\"name\":\"HC\",\"value\":null,\"u\":null,\"shares\":null,\"why\":"
            "\"the method's arithmetic fails on this case: floating-point error: invalid\","
            "\"weight\":0,\"reason\":\"failed\"}],"
            "\"recovery\":null,\"spread\":{\"angleMethodsMean\":0,\"timeMethodsMean\":0,"
            "\"relative\":null},\"best\":{\"height\":null,\"low\":null,\"high\":null,"
            "\"flag\":\"no-method\",\"conditions\":{\"descent\":\"slowed\",\"wind\":\"not "
            "given\",\"impact\":\"towards O\"}}}");
}

// The number after `"key":` from `position` on, and where it ends.
double numberAfter(const std::string& json, const std::string& key, std::size_t& position) {
  position = json.find("\"" + key + "\":", position);
  EXPECT_NE(position, std::string::npos) << key;
  const char* start = json.c_str() + position + key.size() + 3;
  char* end = nullptr;
  const double value = std::strtod(start, &end);
  EXPECT_NE(end, start) << key << " is no number";
  position = static_cast<std::size_t>(end - json.c_str());
  return value;
}

// Every number reads back as the very double the analysis computed.
TEST(AnalysisJson, NumbersReadBackAsTheSameDoubles) {
  const CaseData data = test::caseOf(test::kReportExample);
  const Analysis a = analyzeCase(data, {});
  const BestEstimate best = bestEstimate(data, a, {});
  const std::string json = analysisJson(data, {});
  std::size_t at = 0;
  for (std::size_t k = 0; k < a.estimates.size(); ++k) {
    const Estimate& e = a.estimates[k];
    EXPECT_EQ(numberAfter(json, "value", at), *e.value) << e.name;
    EXPECT_EQ(numberAfter(json, "u", at), *e.u) << e.name;
    for (std::size_t i = 0; i < kInputCount; ++i) {
      EXPECT_EQ(numberAfter(json, std::string(kMeasurements[i].name), at), (*e.shares)[i])
          << e.name;
    }
    EXPECT_EQ(numberAfter(json, "weight", at), best.methods[k].weight) << e.name;
  }
  EXPECT_EQ(numberAfter(json, "recovery", at), 1.25);
  EXPECT_EQ(numberAfter(json, "angleMethodsMean", at), *a.spread.angleMethodsMean);
  EXPECT_EQ(numberAfter(json, "timeMethodsMean", at), *a.spread.timeMethodsMean);
  EXPECT_EQ(numberAfter(json, "relative", at), *a.spread.relative);
  EXPECT_EQ(numberAfter(json, "height", at), *best.height);
  EXPECT_EQ(numberAfter(json, "low", at), *best.low);
  EXPECT_EQ(numberAfter(json, "high", at), *best.high);
  EXPECT_EQ(json.substr(at),
            ",\"flag\":null,\"conditions\":{\"descent\":\"ballistic\",\"wind\":\"not given\","
            "\"impact\":\"across\"}}}");
}

TEST(AnalysisJson, AFailedMethodHasNullsAndItsReason) {
  CaseData data = test::caseOf(test::kWorkedExample);
  data.tI = 0;
  const std::string json = analysisJson(data, {});
  EXPECT_NE(json.find("{\"name\":\"HC\",\"value\":null,\"u\":null,\"shares\":null,\"why\":\"the "
                      "method's arithmetic fails on this case: floating-point error: divide by "
                      "zero\",\"weight\":0,\"reason\":\"failed\"}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("{\"name\":\"Hi1\",\"value\":0,\"u\":null,\"shares\":null,\"why\":\"the "
                      "height does not change to first order in tI"),
            std::string::npos)
      << json;
}

// A failure report in JSON: line ends, quotes and backslashes escaped, a code
// page 1252 byte of a file name as the Latin-1 character of its code.
TEST(AnalysisJson, AnUnreadableCaseGivesItsFailureReportAndNullsElsewhere) {
  EXPECT_EQ(unreadableCaseJson("\r\nrun-time error F6500: READ(c:\\Lan\xE7o \"1\".txt)\r\n"
                               "- end of file encountered\r\n"),
            "{\"failure\":\"\\r\\nrun-time error F6500: READ(c:\\\\Lan\\u00e7o "
            "\\\"1\\\".txt)\\r\\n- end of file encountered\\r\\n\",\"estimates\":null,"
            "\"recovery\":null,\"spread\":null,\"best\":null}");
}

// What the user tells of the flight reaches the best estimate: the device
// seen, the wind, the eye height. The worked example with tI 20 s (tI / (2
// tH) = 2, a slowed descent) and I east of L, O north-east: across.
TEST(AnalysisJson, TheSettingsReachTheBestEstimate) {
  CaseData data = test::caseOf(test::kWorkedExample);
  data.tI = 20.0;
  FlightSettings settings;
  settings.recovery = RecoveryDevice::Streamer;
  settings.windSpeed = 3.0;
  const std::string json = analysisJson(data, settings);
  EXPECT_NE(json.find("\"conditions\":{\"descent\":\"streamer\",\"wind\":\"2 to 5 m/s\","
                      "\"impact\":\"across\"}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"weight\":0,\"reason\":\"slowed-descent\"}"), std::string::npos) << json;

  // The angle methods alone (tH 0: Hi2 is 0 m and Hi1's descent unknown)
  // give heights above the eye: an eye 10 m higher raises the estimate.
  data.tH = 0.0;
  std::size_t at = 0;
  const double standing = numberAfter(analysisJson(data, {}), "height", at);
  settings = {};
  settings.eyeHeight = 11.5;
  at = 0;
  EXPECT_GT(numberAfter(analysisJson(data, settings), "height", at), standing + 8.0);
}

}  // namespace
}  // namespace trovel::analysis
