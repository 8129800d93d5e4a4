#include "analysis/method-calls.h"

#include <gtest/gtest.h>

#include "analysis-cases.h"

namespace trovel::analysis {
namespace {

using test::caseOf;

TEST(ComputeHeight, GivesTheProgramsFiveHeightsOfTheWorkedExample) {
  const CaseData data = caseOf(test::kWorkedExample);
  const double documented[] = {162.1716, 122.6250, 78.19352, 79.87241, 79.46627};
  for (std::size_t i = 0; i < kApogeeMethods.size(); ++i) {
    const Height height = computeHeight(kApogeeMethods[i].method, data);
    ASSERT_TRUE(height.value) << i;
    EXPECT_NEAR(*height.value, documented[i], 5e-5 * documented[i]) << i;
    EXPECT_EQ(height.failure, "");
  }
}

TEST(ComputeHeight, DerivesBetaFromGamaAndLambdaNotFromTheCase) {
  CaseData data = caseOf(test::kWorkedExample);
  data.beta = 1234;  // ignored: gama 30 and lambda 120 give beta 90
  EXPECT_NEAR(*computeHeight(Method::MethodB, data).value, 79.87241, 5e-5 * 79.87241);
}

// A method that fails gives its failure's message and ends nothing: the test
// goes on, and the next calls compute as before.
TEST(ComputeHeight, AMethodThatFailsGivesNoHeightButTheFailuresMessage) {
  struct Row {
    double tH;
    const char* message;
  };
  for (const Row& row : {Row{5.0, "floating-point error: divide by zero"},
                         Row{0.0, "floating-point error: invalid"}}) {
    CaseData data = caseOf(test::kWorkedExample);
    data.tI = 0;
    data.tH = row.tH;
    const Height c = computeHeight(Method::MethodC, data);
    EXPECT_FALSE(c.value);
    EXPECT_EQ(c.failure, row.message);
    const Height ideal1 = computeHeight(Method::IdealMethod1, data);
    ASSERT_TRUE(ideal1.value);
    EXPECT_EQ(*ideal1.value, 0.0);  // the square of a zero tI
    EXPECT_NEAR(*computeHeight(Method::MethodB, data).value, 79.87241, 5e-5 * 79.87241);
  }
}

TEST(ComputeHeight, AnOverflowingBetaFailsOnlyTheMethodsThatUseIt) {
  CaseData data = caseOf(test::kWorkedExample);
  data.gama = 1.7e308;
  data.lambda = -1.7e308;
  EXPECT_EQ(computeHeight(Method::MethodB, data).failure, "floating-point error: overflow");
  EXPECT_EQ(computeHeight(Method::MethodC, data).failure, "floating-point error: overflow");
  EXPECT_TRUE(computeHeight(Method::MethodA, data).value);
  EXPECT_TRUE(computeHeight(Method::IdealMethod2, data).value);
}

}  // namespace
}  // namespace trovel::analysis
