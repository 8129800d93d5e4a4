#include "run/driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "run-ending.h"
#include "support/example-case.h"

namespace trovel {
namespace {

using test::blankPadded;
using test::mathReport;
using test::reportExampleCase;

std::string blankPaddedString(std::string_view value, std::size_t length) {
  std::string text(value);
  text.resize(length, ' ');
  return text;
}

constexpr const char* kBlockNames[] = {"IdealMethod1", "IdealMethod2", "MethodA", "MethodB",
                                       "MethodC"};

// One recorder stands for the command runner, the case input and the report,
// so that its log shows the calls of all three in the order the run made them.
class RecordingParts final : public CommandRunner, public CaseInput, public ReportSink {
 public:
  struct Call {
    std::string name;
    std::string text;            // a command or a file name, all its characters
    std::vector<double> values;  // the numbers of a block
  };

  // What the parts hand the run.
  FixedText<50> caseFileName = blankPadded<50>("caso1.txt");
  std::function<void(CaseData&)> fillCase = [](CaseData& data) { data = reportExampleCase(); };
  int commandResult = 0;

  std::vector<Call> calls;
  CaseData header;

  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const Call& call : calls) result.push_back(call.name);
    return result;
  }
  std::vector<std::string> commands() const {
    std::vector<std::string> result;
    for (const Call& call : calls) {
      if (call.name == "run") result.push_back(call.text);
    }
    return result;
  }
  const Call& only(const std::string& name) const {
    for (const Call& call : calls) {
      if (call.name == name) return call;
    }
    static const Call none;
    ADD_FAILURE() << "no call of " << name;
    return none;
  }

  int run(std::string_view command) override {
    calls.push_back({"run", std::string(command), {}});
    return commandResult;
  }
  FixedText<50> readCaseFileName() override {
    calls.push_back({"readCaseFileName", "", {}});
    return caseFileName;
  }
  void loadCase(const FixedText<50>& name, CaseData& data) override {
    calls.push_back({"loadCase", std::string(name.view()), {}});
    fillCase(data);
  }
  void open(const FixedText<50>& caso) override {
    calls.push_back({"open", std::string(caso.view()), {}});
  }
  void writeHeader(const CaseData& data) override {
    calls.push_back({"writeHeader", std::string(data.caso.view()), {}});
    header = data;
  }
  void writeHeight(Method method, double H) override {
    calls.push_back({kBlockNames[indexOf(method)], "", {H}});
  }
  void writeTriangulation(Method method, const Triangulation& result) override {
    calls.push_back({kBlockNames[indexOf(method)], "", {result.H, result.x, result.y, result.OH2}});
  }
  void writeDefinitions() override { calls.push_back({"writeDefinitions", "", {}}); }
  void close() override { calls.push_back({"close", "", {}}); }
};

const std::vector<std::string> kWholeRun = {
    "run",         "readCaseFileName", "run",          "loadCase", "open",
    "writeHeader", "IdealMethod1",     "IdealMethod2", "MethodA",  "MethodB",
    "MethodC",     "writeDefinitions", "close",        "run",
};

// The calls of a run up to and including `last`.
std::vector<std::string> runUpTo(const std::string& last) {
  std::vector<std::string> calls;
  for (const std::string& name : kWholeRun) {
    calls.push_back(name);
    if (name == last) break;
  }
  return calls;
}

class DriverTest : public test::RunEnding {
 protected:
  test::Ending run() {
    return endingOf([&] { RunDriver(parts, parts, parts).run(); });
  }

  RecordingParts parts;
};

TEST_F(DriverTest, NormalRunCallsEveryPartInOrderAndRaisesNothing) {
  const test::Ending ending = run();

  EXPECT_FALSE(ending.failed);
  EXPECT_EQ(ending.report, "");
  EXPECT_EQ(parts.names(), kWholeRun);

  const std::vector<std::string> commands = parts.commands();
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0], "Notepad Trovel_1p1_dados.txt");
  EXPECT_EQ(commands[0].size(), 28u);
  EXPECT_EQ(commands[1], blankPaddedString("notepad caso1.txt", 58));
  EXPECT_EQ(commands[2], blankPaddedString("notepad Voo01_saida.txt", 58));
  EXPECT_EQ(parts.only("loadCase").text, blankPaddedString("caso1.txt", 50));
  EXPECT_EQ(parts.only("open").text, blankPaddedString("Voo01_saida.txt", 50));
}

// The blocks get exactly the methods' results, each method's in its own block.
TEST_F(DriverTest, EachBlockGetsItsMethodsResults) {
  ASSERT_FALSE(run().failed);

  EXPECT_EQ(parts.header.beta, -60.0);
  EXPECT_EQ(parts.header.tH, 4.0);
  EXPECT_EQ(parts.header.titulo, reportExampleCase().titulo);
  EXPECT_EQ(parts.only("IdealMethod1").values, std::vector<double>{122.625});
  EXPECT_EQ(parts.only("IdealMethod2").values, std::vector<double>{0x1.39eb851eb851fp+6});
  EXPECT_EQ(parts.only("MethodA").values, std::vector<double>{0x1.cde155cb14fdcp+5});
  const std::vector<double> b = {0x1.08933bcacd276p+6, 0x1.9000000000002p+3, -0x1.5a6900584fbe5p+4,
                                 0x1.ca41f0130ffbp+6};
  const std::vector<double> c = {0x1.0129fd3be2f0ap+6, 0x1.4000000000002p+3, -0x1.1520cd1372febp+4,
                                 0x1.bd6bd06c2f234p+6};
  EXPECT_EQ(parts.only("MethodB").values, b);
  EXPECT_EQ(parts.only("MethodC").values, c);
}

TEST_F(DriverTest, CommandsCarryAllFiftyCharactersOfTheName) {
  struct Row {
    const char* name;
    FixedText<50> caseFileName;
  };
  FixedText<50> full;
  full.bytes.fill('a');
  const Row rows[] = {
      {"blank-padded with an inner blank", blankPadded<50>(" a b.txt")},
      {"never read: 50 NUL characters", FixedText<50>{}},
      {"no trailing blank", full},
  };
  for (const Row& row : rows) {
    parts = RecordingParts();
    parts.caseFileName = row.caseFileName;
    ASSERT_FALSE(run().failed) << row.name;
    const std::vector<std::string> commands = parts.commands();
    ASSERT_EQ(commands.size(), 3u) << row.name;
    EXPECT_EQ(commands[1], "notepad " + std::string(row.caseFileName.view())) << row.name;
    EXPECT_EQ(commands[1].size(), 58u) << row.name;
    EXPECT_EQ(parts.only("loadCase").text, std::string(row.caseFileName.view())) << row.name;
  }
}

TEST_F(DriverTest, ResultOfACommandChangesNothing) {
  for (const int result : {1, -1, 9009, std::numeric_limits<int>::min()}) {
    parts = RecordingParts();
    parts.commandResult = result;
    const test::Ending ending = run();
    EXPECT_FALSE(ending.failed) << result;
    EXPECT_EQ(ending.report, "") << result;
    EXPECT_EQ(parts.names(), kWholeRun) << result;
  }
}

// The case starts all zero, and a case file of null values leaves it so.
TEST_F(DriverTest, CaseLeftAllZeroComputesWithZerosAndEndsInMethodC) {
  parts.caseFileName = FixedText<50>{};
  parts.fillCase = [](CaseData&) {};  // every read a null value
  const test::Ending ending = run();

  EXPECT_TRUE(ending.failed);
  EXPECT_EQ(ending.report, mathReport("M6101", "floating-point error: invalid"));
  EXPECT_EQ(parts.names(), runUpTo("MethodB"));
  EXPECT_EQ(parts.only("open").text, std::string(50, '\0'));
  EXPECT_EQ(parts.header.beta, 180.0);
  EXPECT_EQ(parts.header.g, 0.0);
  EXPECT_EQ(parts.header.titulo, FixedText<90>{});
  const std::vector<double> b = parts.only("MethodB").values;
  ASSERT_EQ(b.size(), 4u);
  EXPECT_TRUE(b[1] == 0.0 && std::signbit(b[1]));
}

// A failing method ends the run with the blocks of the methods before it
// written and nothing of its own.
TEST_F(DriverTest, EachBlockIsWrittenRightAfterItsMethod) {
  struct Row {
    const char* name;
    std::function<void(CaseData&)> change;
    const char* lastCall;
    const char* number;
    const char* message;
  };
  const Row rows[] = {
      {"beta overflows",
       [](CaseData& d) {
         d.gama = std::numeric_limits<double>::max();
         d.lambda = -d.gama;
       },
       "loadCase", "M6104", "floating-point error: overflow"},
      {"beta overflows below the most negative double",
       [](CaseData& d) {
         d.lambda = std::numeric_limits<double>::max();
         d.gama = -d.lambda;
       },
       "loadCase", "M6104", "floating-point error: overflow"},
      {"ideal method 1", [](CaseData& d) { d.tI = 3e154; }, "writeHeader", "M6203",
       "**: OVERFLOW error"},
      {"ideal method 2", [](CaseData& d) { d.tH = 3e154; }, "IdealMethod1", "M6203",
       "**: OVERFLOW error"},
      {"method A", [](CaseData& d) { d.alfa = 6e20; }, "IdealMethod2", "M6205", "tan: TLOSS error"},
      {"method B", [](CaseData& d) { d.lambda = 6e20; }, "MethodA", "M6205", "cos: TLOSS error"},
      {"method C: zero impact time", [](CaseData& d) { d.tI = 0; }, "MethodB", "M6103",
       "floating-point error: divide by zero"},
  };
  for (const Row& row : rows) {
    parts = RecordingParts();
    parts.fillCase = [&](CaseData& data) {
      data = reportExampleCase();
      row.change(data);
    };
    const test::Ending ending = run();
    EXPECT_TRUE(ending.failed) << row.name;
    EXPECT_EQ(ending.report, mathReport(row.number, row.message)) << row.name;
    EXPECT_EQ(parts.names(), runUpTo(row.lastCall)) << row.name;
  }
}

// The record says how far the run got: the case, each method's result, and
// the method whose arithmetic failed, if one did.
TEST_F(DriverTest, RecordHoldsWhatTheRunFoundAsFarAsItGot) {
  RunDriver driver(parts, parts, parts);
  driver.run();
  const RunRecord& whole = driver.record();
  EXPECT_TRUE(whole.caseRead);
  EXPECT_EQ(whole.data.beta, -60.0);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(whole.results[i]) << i;
  EXPECT_EQ(whole.results[0]->H, 122.625);
  EXPECT_EQ(whole.results[0]->OH2, 0.0);
  EXPECT_EQ(whole.results[4]->x, 0x1.4000000000002p+3);
  EXPECT_FALSE(whole.computing);

  parts = RecordingParts();
  parts.fillCase = [](CaseData& data) {
    data = reportExampleCase();
    data.tI = 0;
  };
  EXPECT_TRUE(endingOf([&] { driver.run(); }).failed);
  const RunRecord& zeroTi = driver.record();
  EXPECT_EQ(zeroTi.results[0]->H, 0.0);
  EXPECT_TRUE(zeroTi.results[3]);
  EXPECT_FALSE(zeroTi.results[4]);
  EXPECT_EQ(zeroTi.computing, Method::MethodC);

  parts = RecordingParts();
  parts.fillCase = [](CaseData& data) {
    data = reportExampleCase();
    data.lambda = std::numeric_limits<double>::max();
    data.gama = -data.lambda;
  };
  EXPECT_TRUE(endingOf([&] { driver.run(); }).failed);
  EXPECT_TRUE(driver.record().caseRead);
  EXPECT_FALSE(driver.record().results[0]);
  EXPECT_FALSE(driver.record().computing) << "beta is no method";

  parts = RecordingParts();
  parts.fillCase = [](CaseData&) {
    raiseFailure(FailureKind::EndOfFile, {Statement::Read, "caso1.txt"});
  };
  EXPECT_TRUE(endingOf([&] { driver.run(); }).failed);
  EXPECT_FALSE(driver.record().caseRead);
}

}  // namespace
}  // namespace trovel
