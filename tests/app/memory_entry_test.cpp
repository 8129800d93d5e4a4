// The whole run and the reading of a case on a folder in memory: files,
// streams, commands and status as the native program leaves them, with
// nothing on the disk and no process started.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/memory-entry.h"
#include "app/page-json.h"
#include "worked-example.h"

namespace trovel {
namespace {

using test::goldenReport;
using test::kIndexFile;
using test::linesOf;
using test::workedExampleCase;

using Words = std::vector<std::string>;

struct Outcome {
  FolderRun run;
  std::map<std::string, std::string> written;  // name -> bytes of each file the run wrote
  std::vector<std::string> names;              // every file the run named that exists
};

Outcome runOn(std::map<std::string, std::string> files, std::vector<std::string> arguments = {},
              std::string input = "", std::map<std::string, std::string> environment = {}) {
  FixedHost host(std::move(files), std::move(input), std::move(environment));
  Outcome outcome{runOnFolder(host, std::move(arguments)), {}, {}};
  for (const MemoryFile& file : outcome.run.files) {
    outcome.names.push_back(file.name);
    if (file.written) outcome.written[file.name] = file.bytes;
  }
  return outcome;
}

// The worked example's case file with its first line (the report's name) replaced.
std::string caseWithName(const std::string& nameLine) {
  std::string data = workedExampleCase();
  return data.replace(0, data.find('\r'), nameLine);
}

TEST(MemoryRun, WorkedExampleWritesOnlyTheReportAndRecordsTheThreeCommands) {
  const Outcome outcome = runOn({{kIndexFile, "caso.txt\r\n"}, {"caso.txt", workedExampleCase()}});
  EXPECT_EQ(outcome.run.status, 0);
  EXPECT_EQ(outcome.run.standardOutput, "");
  EXPECT_EQ(outcome.run.standardError, "");
  EXPECT_EQ(outcome.names, (std::vector<std::string>{kIndexFile, "Voo01_saida.txt", "caso.txt"}));
  ASSERT_EQ(outcome.written.size(), 1u);
  EXPECT_EQ(outcome.written.at("Voo01_saida.txt"), goldenReport());
  EXPECT_EQ(outcome.run.commands, (std::vector<Words>{
                                      {"cmd.exe", "/c", "Notepad", "Trovel_1p1_dados.txt"},
                                      {"cmd.exe", "/c", "notepad", "caso.txt"},
                                      {"cmd.exe", "/c", "notepad", "Voo01_saida.txt"},
                                  }));
}

// The words the POSIX backend would start: the interpreter named by the
// host's COMSPEC (cmd.exe when it is missing or empty, nothing started when
// it is longer than 260 characters), "/c", and the command cut at each blank,
// so that the two blanks in the case file's name leave an empty word.
TEST(MemoryRun, CommandsAreTheWordsOfTheInterpreterLineAfterTheHostsComspec) {
  const std::string longest(260, 'e');
  const struct {
    std::optional<std::string> comspec;
    std::vector<Words> commands;
  } rows[] = {
      {std::nullopt,
       {{"cmd.exe", "/c", "Notepad", "Trovel_1p1_dados.txt"},
        {"cmd.exe", "/c", "notepad", "a", "", "b.txt"}}},
      {"",
       {{"cmd.exe", "/c", "Notepad", "Trovel_1p1_dados.txt"},
        {"cmd.exe", "/c", "notepad", "a", "", "b.txt"}}},
      {"ed  --wait",
       {{"ed", "", "--wait", "/c", "Notepad", "Trovel_1p1_dados.txt"},
        {"ed", "", "--wait", "/c", "notepad", "a", "", "b.txt"}}},
      {longest,
       {{longest, "/c", "Notepad", "Trovel_1p1_dados.txt"},
        {longest, "/c", "notepad", "a", "", "b.txt"}}},
      {longest + "e", {}},
  };
  for (const auto& [comspec, commands] : rows) {
    SCOPED_TRACE(comspec ? "COMSPEC of " + std::to_string(comspec->size()) : "no COMSPEC");
    std::map<std::string, std::string> environment;
    if (comspec) environment["COMSPEC"] = *comspec;
    // The case file is missing: the run creates it empty and ends after its command.
    const Outcome outcome = runOn({{kIndexFile, "'a  b.txt'\r\n"}}, {}, "", environment);
    EXPECT_EQ(outcome.run.status, 1);
    EXPECT_EQ(outcome.run.commands, commands);
  }
}

// The first word of a command is looked up as the native program looks:
// PATH from the host's environment, each folder in turn, /bin and /usr/bin
// when PATH is not set, a name with a slash as a path.
TEST(MemoryRun, ACommandsProgramIsLookedUpOnTheHostsPath) {
  const std::map<std::string, std::string> files = {
      {"tools/ed", ""}, {"/usr/bin/vi", ""}, {"sub/editor", ""}};
  const struct {
    const char* name;
    std::optional<std::string> path;
    bool found;
  } rows[] = {
      {"ed", "/no/such/folder:tools", true},
      {"ed", "/no/such/folder", false},
      {"vi", std::nullopt, true},
      {"ed", std::nullopt, false},
      {"sub/editor", "/no/such/folder", true},
      {"sub/ed", "tools:sub", false},
  };
  for (const auto& [name, path, found] : rows) {
    SCOPED_TRACE(std::string(name) + " on " + path.value_or("no PATH"));
    std::map<std::string, std::string> environment;
    if (path) environment["PATH"] = *path;
    FixedHost host(files, "", environment);
    EXPECT_EQ(programMayExistOn(host, name), found);
  }
}

TEST(MemoryRun, ZeroImpactTimeEndsWithTheReportOnStandardErrorAndFortySixLines) {
  const Outcome outcome =
      runOn({{kIndexFile, "caso.txt\r\n"}, {"caso.txt", workedExampleCase("0")}});
  EXPECT_EQ(outcome.run.status, 1);
  EXPECT_EQ(outcome.run.standardError,
            "\r\nrun-time error M6103: MATH\r\n- floating-point error: divide by zero\r\n");
  EXPECT_EQ(linesOf(outcome.written.at("Voo01_saida.txt")).size(), 46u);
  EXPECT_EQ(outcome.run.commands, (std::vector<Words>{
                                      {"cmd.exe", "/c", "Notepad", "Trovel_1p1_dados.txt"},
                                      {"cmd.exe", "/c", "notepad", "caso.txt"},
                                  }));
}

TEST(MemoryRun, MissingIndexFileIsCreatedEmptyAndWritten) {
  const Outcome outcome = runOn({});
  EXPECT_EQ(outcome.run.status, 1);
  EXPECT_EQ(outcome.run.standardError,
            "\r\nrun-time error F6501: READ(Trovel_1p1_dados.txt)\r\n- line 1 (case file name): "
            "the file is empty; write the case file's name on its first line, such as "
            "caso1.txt\r\n");
  EXPECT_EQ(outcome.written, (std::map<std::string, std::string>{{kIndexFile, ""}}));
}

TEST(MemoryRun, BlankReportNameIsAskedAndAnsweredFromStandardInput) {
  const Outcome outcome =
      runOn({{kIndexFile, "caso.txt\r\n"}, {"caso.txt", caseWithName(",")}}, {}, "saida.txt\r\n");
  ASSERT_EQ(outcome.run.status, 0) << outcome.run.standardError;
  EXPECT_EQ(outcome.run.standardOutput,
            "File name missing or blank - please enter file name\r\nUNIT 10? ");
  EXPECT_EQ(outcome.written.count("saida.txt"), 1u);
}

TEST(MemoryRun, BlankReportNameIsTakenFromTheFirstArgument) {
  const Outcome outcome =
      runOn({{kIndexFile, "caso.txt\r\n"}, {"caso.txt", caseWithName(",")}}, {"arg.txt"});
  ASSERT_EQ(outcome.run.status, 0) << outcome.run.standardError;
  EXPECT_EQ(outcome.run.standardOutput, "");
  EXPECT_EQ(outcome.written.count("arg.txt"), 1u);
}

TEST(MemoryRun, ReportGoesIntoAFolderOnlyWhereTheFolderExists) {
  const Outcome missing =
      runOn({{kIndexFile, "caso.txt\r\n"}, {"caso.txt", caseWithName("'nada/r.txt'")}});
  EXPECT_EQ(missing.run.status, 1);
  EXPECT_EQ(missing.run.standardError,
            "\r\nrun-time error F6416: OPEN(nada/r.txt)\r\n- no such file or folder; check the "
            "name as written (Trovel_1p1_dados.txt in the folder where trovel runs names the "
            "case file on its first line, and the case file names the report on its first "
            "line) and that each folder of the path exists\r\n");
  EXPECT_TRUE(missing.written.empty());

  const Outcome existing = runOn({{kIndexFile, "caso.txt\r\n"},
                                  {"caso.txt", caseWithName("'sub/r.txt'")},
                                  {"sub/outro.txt", ""}});
  EXPECT_EQ(existing.run.status, 0) << existing.run.standardError;
  EXPECT_EQ(existing.written.count("sub/r.txt"), 1u);
}

TEST(MemoryRun, FolderNamedAsTheCaseFileIsRefused) {
  const Outcome outcome = runOn({{kIndexFile, "sub\r\n"}, {"sub/caso.txt", workedExampleCase()}});
  EXPECT_EQ(outcome.run.status, 1);
  EXPECT_EQ(outcome.run.standardError,
            "\r\nrun-time error F6414: OPEN(sub)\r\n- access refused; close the file in any "
            "other program, check that it is not read-only and that you may write in its "
            "folder\r\n");
}

TEST(MemoryRun, ReportOnTheNullDeviceIsDiscarded) {
  const Outcome outcome = runOn({{kIndexFile, "caso.txt\r\n"}, {"caso.txt", caseWithName("NUL")}});
  EXPECT_EQ(outcome.run.status, 0) << outcome.run.standardError;
  EXPECT_TRUE(outcome.written.empty());
  EXPECT_EQ(outcome.run.commands.back(), (Words{"cmd.exe", "/c", "notepad", "NUL"}));
}

TEST(MemoryRun, ExistingLongerReportIsCutToTheNewOne) {
  const Outcome outcome = runOn({{kIndexFile, "caso.txt\r\n"},
                                 {"caso.txt", workedExampleCase()},
                                 {"Voo01_saida.txt", std::string(10000, '#')}});
  EXPECT_EQ(outcome.written.at("Voo01_saida.txt"), goldenReport());
}

// Only the blank is stripped from a text value of the report: a tab is text,
// in the file name as in lines 4 and 6.
TEST(MemoryRun, LeadingTabOfTheCaseNameAndTitleStaysInTheReport) {
  std::string data = caseWithName("' \tr.txt'");
  data.replace(data.find("'Lan"), std::string::npos, "'\t Voo 1'\r\n");
  const Outcome outcome = runOn({{kIndexFile, "caso.txt\r\n"}, {"caso.txt", data}});
  ASSERT_EQ(outcome.run.status, 0) << outcome.run.standardError;
  ASSERT_EQ(outcome.written.count("\tr.txt"), 1u);
  const std::vector<std::string> lines = linesOf(outcome.written.at("\tr.txt"));
  ASSERT_EQ(lines.size(), 62u);
  EXPECT_EQ(lines[3], " Caso   = \tr.txt");
  EXPECT_EQ(lines[5], " T\xEDtulo = \t Voo 1");
}

// "./caso.txt" is the file caso.txt: the reads find it, and a report of
// either name is refused as the input it would replace.
TEST(MemoryRun, CurrentFolderStepNamesTheSameFile) {
  const Outcome read = runOn({{kIndexFile, "'./caso.txt'\r\n"}, {"caso.txt", workedExampleCase()}});
  EXPECT_EQ(read.run.status, 0) << read.run.standardError;
  EXPECT_EQ(read.names, (std::vector<std::string>{kIndexFile, "Voo01_saida.txt", "caso.txt"}));
  EXPECT_EQ(read.written.at("Voo01_saida.txt"), goldenReport());

  const std::string refusal =
      "- this is the same file as the input \"caso.txt\", which the report would replace; give "
      "the case a name of its own on the first line of the case file, such as "
      "caso1-relatorio.txt\r\n";
  const Outcome asReport =
      runOn({{kIndexFile, "caso.txt\r\n"}, {"caso.txt", caseWithName("'./caso.txt'")}});
  EXPECT_EQ(asReport.run.status, 1);
  EXPECT_EQ(asReport.run.standardError, "\r\nrun-time error F6415: OPEN(./caso.txt)\r\n" + refusal);
  EXPECT_TRUE(asReport.written.empty());

  const Outcome asInput =
      runOn({{kIndexFile, "'./caso.txt'\r\n"}, {"caso.txt", caseWithName("caso.txt")}});
  EXPECT_EQ(asInput.run.status, 1);
  EXPECT_EQ(asInput.run.standardError,
            "\r\nrun-time error F6415: OPEN(caso.txt)\r\n" +
                std::string(refusal).replace(refusal.find("caso.txt"), 8, "./caso.txt"));
  EXPECT_TRUE(asInput.written.empty());
}

// The result for the page, from the run's own data: the heights at full
// precision (the report shows them to 7 digits: 1.226250E+02, 7.848000E+01,
// 5.773503E+01, 6.614378E+01, 6.429101E+01), the recovery indicator and the
// analysis of the case as read.
TEST(MemoryRunResult, WorkedExampleGivesTheFiveHeightsAtFullPrecisionAndTheAnalysis) {
  const std::string result =
      runOn({{kIndexFile, "caso.txt\r\n"}, {"caso.txt", workedExampleCase()}}).run.result;
  const std::string expected =
      "{\"status\":0,\"heights\":["
      "{\"name\":\"Hi1\",\"value\":122.625,\"missing\":null},"
      "{\"name\":\"Hi2\",\"value\":78.480000000000004,\"missing\":null},"
      "{\"name\":\"HA\",\"value\":57.735026918962575,\"missing\":null},"
      "{\"name\":\"HB\",\"value\":66.143782776614756,\"x\":12.500000000000004,"
      "\"y\":-21.650635094610966,\"OH2\":114.564392373896,\"missing\":null},"
      "{\"name\":\"HC\",\"value\":64.291005073286357,\"x\":10.000000000000004,"
      "\"y\":-17.320508075688775,\"OH2\":111.35528725660043,\"missing\":null}],"
      "\"failure\":null,\"recovery\":1.25,\"analysis\":{\"estimates\":[";
  EXPECT_EQ(result.substr(0, expected.size()), expected);
  // The same analysis as the reading of the case file alone gives.
  const std::string alone = analyzeCaseFile(workedExampleCase(), "caso.txt", {});
  const std::size_t estimates = alone.find("\"estimates\"");
  const std::string estimatesAlone =
      alone.substr(estimates, alone.find(",\"recovery\"") - estimates);
  EXPECT_NE(result.find("\"analysis\":{" + estimatesAlone + ",\"spread\":{"), std::string::npos)
      << result;
}

// Each missing height says why: the method whose arithmetic raised the
// failure, or a run that ended before it; the failure is the run's first.
TEST(MemoryRunResult, EachMissingHeightSaysWhyAndTheFailureIsGivenAsItsParts) {
  const std::string notReached = "\"missing\":\"notReached\"";
  const struct {
    const char* what;
    std::map<std::string, std::string> folder;
    int notReachedCount;
    const char* failure;
    bool caseRead;
  } rows[] = {
      {"zero tI",
       {{kIndexFile, "caso.txt\r\n"}, {"caso.txt", workedExampleCase("0")}},
       0,
       "{\"kind\":\"DivideByZero\",\"number\":\"M6103\",\"statement\":\"MATH\",\"file\":null,"
       "\"message\":\"floating-point error: divide by zero\",\"line\":null,\"quantity\":null}",
       true},
      {"report in a missing folder",
       {{kIndexFile, "caso.txt\r\n"}, {"caso.txt", caseWithName("'nada/r.txt'")}},
       5,
       "{\"kind\":\"FileNotFound\",\"number\":\"F6416\",\"statement\":\"OPEN\","
       "\"file\":\"nada/r.txt\",\"message\":\"no such file or folder; check the name as written "
       "(Trovel_1p1_dados.txt in the folder where trovel runs names the case file on its first "
       "line, and the case file names the report on its first line) and that each folder of the "
       "path exists\",\"line\":null,\"quantity\":null}",
       true},
      {"decimal comma",
       {{kIndexFile, "caso.txt\r\n"}, {"caso.txt", "r.txt\r\n9,81\r\n"}},
       5,
       "{\"kind\":\"InvalidNumber\",\"number\":\"F6103\",\"statement\":\"READ\","
       "\"file\":\"caso.txt\",\"message\":\"line 2 (g): \\\"9,81\\\" has a decimal comma; the "
       "decimal mark is a point: 9.81\",\"line\":2,\"quantity\":\"g\"}",
       false},
  };
  for (const auto& row : rows) {
    const std::string result = runOn(row.folder).run.result;
    EXPECT_TRUE(result.starts_with("{\"status\":1,")) << row.what;
    std::size_t count = 0;
    for (std::size_t at = 0; (at = result.find(notReached, at)) != std::string::npos; ++at) ++count;
    EXPECT_EQ(count, static_cast<std::size_t>(row.notReachedCount)) << row.what;
    EXPECT_NE(result.find(std::string("\"failure\":") + row.failure + ","), std::string::npos)
        << row.what << ": " << result;
    EXPECT_EQ(result.find("\"recovery\":null,\"analysis\":null}") != std::string::npos,
              !row.caseRead)
        << row.what;
  }
  const std::string zeroTi =
      runOn({{kIndexFile, "caso.txt\r\n"}, {"caso.txt", workedExampleCase("0")}}).run.result;
  EXPECT_NE(zeroTi.find("{\"name\":\"Hi1\",\"value\":0,\"missing\":null}"), std::string::npos);
  EXPECT_NE(zeroTi.find("{\"name\":\"HC\",\"value\":null,\"x\":null,\"y\":null,\"OH2\":null,"
                        "\"missing\":\"failed\"}"),
            std::string::npos);
  EXPECT_NE(zeroTi.find("\"recovery\":0,"), std::string::npos);
}

TEST(MemoryCaseRead, WorkedExampleGivesItsValues) {
  const CaseRead read = readCase(workedExampleCase(), "caso1.txt");
  ASSERT_TRUE(read.data.has_value()) << read.report;
  EXPECT_EQ(read.report, "");
  EXPECT_EQ(read.data->caso.view().substr(0, 16), "Voo01_saida.txt ");
  EXPECT_EQ(read.data->g, 9.81);
  EXPECT_EQ(read.data->tH, 4.0);
  EXPECT_EQ(read.data->tI, 10.0);
  EXPECT_EQ(read.data->LO, 100.0);
  EXPECT_EQ(read.data->alfa, 30.0);
  EXPECT_EQ(read.data->LI, 50.0);
  EXPECT_EQ(read.data->gama, 10.0);
  EXPECT_EQ(read.data->lambda, 250.0);
  EXPECT_EQ(read.data->beta, 0.0);
}

TEST(MemoryCaseRead, UnreadableCaseGivesItsFailureReportNamingTheFile) {
  const CaseRead empty = readCase("", "caso1.txt");
  EXPECT_FALSE(empty.data.has_value());
  EXPECT_EQ(empty.report,
            "\r\nrun-time error F6501: READ(caso1.txt)\r\n- line 1 (caso): the file is empty; "
            "write the ten values one a line: the case name, g, tH, tI, LO, alfa, LI, gama, "
            "lambda and the title\r\n");
  const CaseRead invalid = readCase("r.txt\r\n9.81m/s2\r\n", "caso1.txt");
  EXPECT_EQ(invalid.report,
            "\r\nrun-time error F6103: READ(caso1.txt)\r\n- line 2 (g): \"9.81m\" is not a "
            "number; write 9.81 and put a blank before any comment\r\n");
}

// The values as the program reads them, for the page's reading of a case file.
TEST(MemoryCaseRead, JsonGivesTheValuesOrTheFailureAsItsParts) {
  EXPECT_EQ(readCaseJson(workedExampleCase(), "caso1.txt"),
            "{\"values\":{\"caso\":\"Voo01_saida.txt\",\"g\":9.8100000000000005,\"tH\":4,"
            "\"tI\":10,\"LO\":100,\"alfa\":30,\"LI\":50,\"gama\":10,\"lambda\":250,"
            "\"titulo\":\"Lan\\u00e7amento de teste 1, motor B6-4\"},\"failure\":null}");
  EXPECT_EQ(readCaseJson("r.txt\r\n9.81\r\n4\r\n", "caso1.txt"),
            "{\"values\":null,\"failure\":{\"kind\":\"EndOfFile\",\"number\":\"F6501\","
            "\"statement\":\"READ\",\"file\":\"caso1.txt\",\"message\":\"line 4 (tI): the file "
            "ends here; each of the ten values stands on its own line\",\"line\":4,"
            "\"quantity\":\"tI\"}}");
}

// The facts the page shows beside the results, written out here apart from
// the program's tables.
TEST(PageFacts, NamesDefaultsAndThresholds) {
  EXPECT_EQ(factsJson(),
            "{\"indexFile\":\"Trovel_1p1_dados.txt\",\"caseFile\":["
            "{\"name\":\"caso\",\"kind\":\"text\",\"length\":50},"
            "{\"name\":\"g\",\"kind\":\"number\"},{\"name\":\"tH\",\"kind\":\"number\"},"
            "{\"name\":\"tI\",\"kind\":\"number\"},{\"name\":\"LO\",\"kind\":\"number\"},"
            "{\"name\":\"alfa\",\"kind\":\"number\"},{\"name\":\"LI\",\"kind\":\"number\"},"
            "{\"name\":\"gama\",\"kind\":\"number\"},{\"name\":\"lambda\",\"kind\":\"number\"},"
            "{\"name\":\"titulo\",\"kind\":\"text\",\"length\":90}],"
            "\"methods\":[{\"name\":\"Hi1\",\"family\":\"time\"},"
            "{\"name\":\"Hi2\",\"family\":\"time\"},{\"name\":\"HA\",\"family\":\"angle\"},"
            "{\"name\":\"HB\",\"family\":\"angle\"},{\"name\":\"HC\",\"family\":\"angle\"}],"
            "\"precisions\":{\"elevation\":0.5,\"azimuth\":2,\"time\":0.20000000000000001,"
            "\"distance\":0.01,\"g\":0.01},"
            "\"thresholds\":{\"slowedDescent\":1.3,\"agreement\":0.10000000000000001},"
            "\"eyeHeight\":1.5,\"recoveryDevices\":[\"parachute\",\"streamer\",\"none\"]}");
}

// The glue only: the analysis itself has its own tests.
TEST(MemoryCaseAnalysis, ReadableCaseGivesTheAnalysisOfItsValues) {
  const std::string json = analyzeCaseFile(workedExampleCase(), "caso1.txt", {});
  EXPECT_TRUE(
      json.starts_with("{\"failure\":null,\"estimates\":[{\"name\":\"Hi1\",\"value\":122.625,"))
      << json;
  EXPECT_NE(json.find("\"recovery\":1.25,"), std::string::npos) << json;  // 10 / (2 * 4)
}

TEST(MemoryCaseAnalysis, UnreadableCaseGivesItsFailureReportAndNothingElse) {
  EXPECT_EQ(analyzeCaseFile("r.txt\r\n", "caso1.txt", {}),
            "{\"failure\":\"\\r\\nrun-time error F6501: READ(caso1.txt)\\r\\n- line 2 (g): the "
            "file ends here; each of the ten values stands on its own "
            "line\\r\\n\",\"estimates\":null,\"recovery\":null,\"spread\":null,\"best\":null}");
}

// The eight numbers the page's wrapper passes: a device by its number from
// 1, a wind and an eye height when they are measures; anything else is none
// given, and the eye height then keeps its default.
TEST(MemoryCaseAnalysis, SettingsFromTheWrappersNumbers) {
  struct Row {
    double device, wind, eye;
    std::optional<analysis::RecoveryDevice> recovery;
    std::optional<double> windSpeed;
    double eyeHeight;
  };
  using enum analysis::RecoveryDevice;
  const double nan = std::nan("");
  const Row rows[] = {
      {0, nan, nan, std::nullopt, std::nullopt, 1.5},
      {1, 0, 0, Parachute, 0.0, 0.0},
      {2, 3.5, 1.7, Streamer, 3.5, 1.7},
      {3, -1, -1, None, std::nullopt, 1.5},
      {4, INFINITY, INFINITY, std::nullopt, std::nullopt, 1.5},
      {1.5, nan, nan, std::nullopt, std::nullopt, 1.5},
      {-1, nan, nan, std::nullopt, std::nullopt, 1.5},
  };
  for (const Row& row : rows) {
    const double numbers[] = {1, 3, 0.3, 0.02, 0.015, row.device, row.wind, row.eye};
    const analysis::FlightSettings s = settingsOf(numbers);
    EXPECT_EQ(s.recovery, row.recovery) << row.device;
    EXPECT_EQ(s.windSpeed, row.windSpeed) << row.wind;
    EXPECT_EQ(s.eyeHeight, row.eyeHeight) << row.eye;
    EXPECT_EQ(s.precisions.elevation, 1);
    EXPECT_EQ(s.precisions.azimuth, 3);
    EXPECT_EQ(s.precisions.time, 0.3);
    EXPECT_EQ(s.precisions.distance, 0.02);
    EXPECT_EQ(s.precisions.g, 0.015);
  }
}

}  // namespace
}  // namespace trovel
