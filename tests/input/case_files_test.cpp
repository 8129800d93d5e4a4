#include "input/case-files.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test-host.h"
#include "support/test-text.h"

namespace trovel {
namespace {

using test::blankPadded;

using enum FailureKind;
using test::readBytes;
using test::reportOf;
using test::writeBytes;

constexpr const char* kIndexFile = "Trovel_1p1_dados.txt";

// The lines of the case file of the worked example.
const std::vector<std::string> kExampleLines = {
    "relatorio1.txt   caso", "9.81     g",
    "5.0      tH",           "11.5     tI",
    "60       LO",           "52.5     alfa",
    "25       LI",           "30       gama",
    "120      lambda",       "'Voo 3 do modelo X-1, campo norte'   titulo",
};

std::string joined(const std::vector<std::string>& lines, std::string_view end = "\n") {
  std::string file;
  for (const std::string& line : lines) file += line + std::string(end);
  return file;
}

void expectExampleValues(const CaseData& data) {
  EXPECT_EQ(std::string(data.caso.view()), blankPadded("relatorio1.txt", 50));
  EXPECT_EQ(data.g, 9.81);
  EXPECT_EQ(data.tH, 5.0);
  EXPECT_EQ(data.tI, 11.5);
  EXPECT_EQ(data.LO, 60.0);
  EXPECT_EQ(data.alfa, 52.5);
  EXPECT_EQ(data.LI, 25.0);
  EXPECT_EQ(data.gama, 30.0);
  EXPECT_EQ(data.lambda, 120.0);
  EXPECT_EQ(std::string(data.titulo.view()), blankPadded("Voo 3 do modelo X-1, campo norte", 90));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(data.beta), 0u) << "beta is derived, not read";
}

class CaseFilesTest : public ::testing::Test, protected test::TestHost {
 protected:
  CaseFiles files{connections};
};

TEST_F(CaseFilesTest, TheWorkedExampleReadsIntoExactlyTheValuesOfItsTable) {
  writeBytes(kIndexFile, "caso1.txt\n");
  writeBytes("caso1.txt", joined(kExampleLines));
  const FixedText<50> caseFileName = files.readCaseFileName();
  EXPECT_EQ(std::string(caseFileName.view()), blankPadded("caso1.txt", 50));
  EXPECT_EQ(os.openHandles(), 0u);
  CaseData data;
  files.loadCase(caseFileName, data);
  expectExampleValues(data);
  EXPECT_EQ(os.openHandles(), 0u);
  EXPECT_EQ(readBytes(kIndexFile), "caso1.txt\n");
  EXPECT_EQ(readBytes("caso1.txt"), joined(kExampleLines)) << "neither file is written";
  EXPECT_EQ(os.standardError, "");
}

TEST_F(CaseFilesTest, CaseFilesWithEitherLineEndAndBlankLinesReadAlike) {
  for (const std::string_view end : {"\n", "\r\n"}) {
    test::TestHost host;
    std::vector<std::string> lines;
    for (const std::string& line : kExampleLines) {
      lines.push_back("");
      lines.push_back(" \t");
      lines.push_back(line);
    }
    std::string file = joined(lines, end);
    file.resize(file.size() - end.size());  // the last line without its line end
    writeBytes("caso1.txt", file);
    CaseData data;
    CaseFiles(host.connections).loadCase(blankPadded<50>("caso1.txt"), data);
    expectExampleValues(data);
  }
}

// The first value of the index file, and what follows it, in the ways users write it.
TEST_F(CaseFilesTest, TheIndexFileGivesItsFirstValueOnly) {
  const struct {
    const char* index;
    std::string name;
  } rows[] = {
      {"caso1.txt   arquivo do caso\n", blankPadded("caso1.txt", 50)},
      {"\n  \ncaso1.txt\ncaso2.txt\n", blankPadded("caso1.txt", 50)},
      {"'meu caso.txt'\n", blankPadded("meu caso.txt", 50)},
      {"meu caso.txt\n", blankPadded("meu", 50)},
      {",\n", std::string(50, '\0')},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.index);
    test::TestHost host;
    writeBytes(kIndexFile, row.index);
    EXPECT_EQ(std::string(CaseFiles(host.connections).readCaseFileName().view()), row.name);
    EXPECT_EQ(host.os.openHandles(), 0u);
  }
}

TEST_F(CaseFilesTest, ALoneCommaInTheIndexFileLeadsToTheRuleForABlankName) {
  writeBytes(kIndexFile, ",\n");
  writeBytes("caso1.txt", joined(kExampleLines));
  os.commandLineArguments = {"caso1.txt"};
  CaseData data;
  files.loadCase(files.readCaseFileName(), data);
  expectExampleValues(data);
}

// Case files that differ from the worked example in their lines; each is
// read as far as it goes, then its values are checked.
struct EditedCase {
  const char* what;
  void (*edit)(std::vector<std::string>& lines);
  void (*check)(const CaseData& data);
};

// Reads the edited case into `data`, which keeps what was read before a failure.
void loadEdited(CaseFiles& files, const EditedCase& row, CaseData& data) {
  std::vector<std::string> lines = kExampleLines;
  row.edit(lines);
  writeBytes("caso1.txt", joined(lines));
  files.loadCase(blankPadded<50>("caso1.txt"), data);
}

TEST_F(CaseFilesTest, AnUnquotedTitleAndALoneCommaAreRead) {
  const EditedCase rows[] = {
      {"an unquoted title ends at its first blank",
       [](std::vector<std::string>& lines) { lines[9] = "Voo de teste 3"; },
       [](const CaseData& data) {
         EXPECT_EQ(std::string(data.titulo.view()), blankPadded("Voo", 90));
       }},
      {"a lone comma for alfa leaves it at positive zero",
       [](std::vector<std::string>& lines) { lines[5] = ",        alfa"; },
       [](const CaseData& data) {
         EXPECT_EQ(std::bit_cast<std::uint64_t>(data.alfa), 0u);
         EXPECT_EQ(data.LI, 25.0);
         EXPECT_EQ(data.lambda, 120.0);
         EXPECT_EQ(std::string(data.titulo.view()),
                   blankPadded("Voo 3 do modelo X-1, campo norte", 90));
       }},
  };
  for (const EditedCase& row : rows) {
    SCOPED_TRACE(row.what);
    test::TestHost host;
    CaseFiles files(host.connections);
    CaseData data;
    loadEdited(files, row, data);
    row.check(data);
  }
}

// The line named is the one an editor shows: blank lines and long comments count.
TEST_F(CaseFilesTest, AMisplacedValueIsReportedWhereTheReadMeetsIt) {
  const struct {
    EditedCase edited;
    FailureKind kind;
    std::string_view message;
  } rows[] = {
      {{"a first line of commentary becomes the case name and g meets the next line",
        [](std::vector<std::string>& lines) {
          lines.insert(lines.begin(), "Caso de teste do clube");
        },
        [](const CaseData& data) {
          EXPECT_EQ(std::string(data.caso.view()), blankPadded("Caso", 50));
          EXPECT_EQ(data.g, 0.0);
        }},
       InvalidNumber,
       "line 2 (g): \"relatorio1.txt\" is not a number; write it in digits with a point for "
       "decimals, such as 41.5"},
      {{"two values on one line shift the rest, and lambda meets the quoted title",
        [](std::vector<std::string>& lines) {
          lines[1] = "9.81 5.0";
          lines.erase(lines.begin() + 2);
        },
        [](const CaseData& data) {
          EXPECT_EQ(data.g, 9.81);
          EXPECT_EQ(data.tH, 11.5);
          EXPECT_EQ(data.tI, 60.0);
          EXPECT_EQ(data.gama, 120.0);
        }},
       ValueFormMismatch,
       "line 9 (lambda): a number is written in quotes or parentheses; write the number alone, "
       "such as 41.5"},
      {{"fewer than ten values", [](std::vector<std::string>& lines) { lines.pop_back(); },
        [](const CaseData& data) { EXPECT_EQ(data.lambda, 120.0); }},
       EndOfFile,
       "line 10 (titulo): the file ends here; each of the ten values stands on its own line"},
      {{"blank lines and a long comment before alfa",
        [](std::vector<std::string>& lines) {
          lines[0] += " " + std::string(3000, 'c');
          lines.insert(lines.begin() + 1, {"", "   ", ""});
          lines[8] = "52.5\xBA";  // alfa, now the file's ninth line
        },
        [](const CaseData& data) { EXPECT_EQ(data.LO, 60.0); }},
       InvalidNumber,
       "line 9 (alfa): \"52.5\xBA\" is not a number; write 52.5 and put a blank before any "
       "comment"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.edited.what);
    test::TestHost host;
    CaseFiles files(host.connections);
    CaseData data;
    EXPECT_EQ(host.exitStatusOf([&] { loadEdited(files, row.edited, data); }), 1);
    EXPECT_EQ(host.os.standardError, reportOf(row.kind, Statement::Read, "caso1.txt", row.message));
    row.edited.check(data);
  }
}

// Notepad, asked to open a missing file, leaves it behind empty; the report
// then says that the file is empty and what it must hold.
TEST_F(CaseFilesTest, MissingFilesAreCreatedEmptyAndTheirFirstReadMeetsTheEnd) {
  EXPECT_EQ(exitStatusOf([&] { files.readCaseFileName(); }), 1);
  EXPECT_EQ(os.standardError,
            reportOf(EndOfFile, Statement::Read, kIndexFile,
                     "line 1 (case file name): the file is empty; write the case file's name on "
                     "its first line, such as caso1.txt"));
  EXPECT_EQ(readBytes(kIndexFile), "");

  test::TestHost host;
  CaseData data;
  EXPECT_EQ(host.exitStatusOf([&] {
    CaseFiles(host.connections).loadCase(blankPadded<50>("  caso1.txt"), data);
  }),
            1);
  EXPECT_EQ(host.os.standardError,
            reportOf(EndOfFile, Statement::Read, "caso1.txt",
                     "line 1 (caso): the file is empty; write the ten values one a line: the case "
                     "name, g, tH, tI, LO, alfa, LI, gama, lambda and the title"));
  EXPECT_TRUE(std::filesystem::exists("caso1.txt"));
}

// The mistakes people make when they type a case, each on the line of the
// worked example it replaces: the report names the line as an editor counts
// it, the quantity, and the value as typed, and says what to write instead.
TEST_F(CaseFilesTest, ATypingMistakeIsReportedWithItsLineQuantityAndValue) {
  const struct {
    std::size_t line;  // from 1
    std::string text;
    FailureKind kind;
    std::string_view message;
  } rows[] = {
      {6, "41.5\xB0 alfa", InvalidNumber,
       "line 6 (alfa): \"41.5\xB0\" is not a number; write 41.5 and put a blank before any "
       "comment"},
      {6, "41.5\xC2\xB0", InvalidNumber,
       "line 6 (alfa): \"41.5\xC2\xB0\" is not a number; write 41.5 and put a blank before any "
       "comment"},
      {5, "80m", InvalidNumber,
       "line 5 (LO): \"80m\" is not a number; write 80 and put a blank before any comment"},
      {2, "9,79     g", InvalidNumber,
       "line 2 (g): \"9,79\" has a decimal comma; the decimal mark is a point: 9.79"},
      {6, "41,5", InvalidNumber,
       "line 6 (alfa): \"41,5\" has a decimal comma; the decimal mark is a point: 41.5"},
      {9, ",5", InvalidNumber,
       "line 9 (lambda): \",5\" has a decimal comma; the decimal mark is a point: 0.5"},
      {3, "cinco", InvalidNumber,
       "line 3 (tH): \"cinco\" is not a number; write it in digits with a point for decimals, "
       "such as 41.5"},
      {4, "1e999", NumberOverflow,
       "line 4 (tI): \"1e999\" is too large for a number; check the value and its exponent"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    test::TestHost host;
    std::vector<std::string> lines = kExampleLines;
    lines[row.line - 1] = row.text;
    writeBytes("caso1.txt", joined(lines, "\r\n"));
    CaseData data;
    EXPECT_EQ(host.exitStatusOf([&] {
      CaseFiles(host.connections).loadCase(blankPadded<50>("caso1.txt"), data);
    }),
              1);
    EXPECT_EQ(host.os.standardError, reportOf(row.kind, Statement::Read, "caso1.txt", row.message));
  }
}

}  // namespace
}  // namespace trovel
