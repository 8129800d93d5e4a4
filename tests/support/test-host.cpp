#include "support/test-host.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace trovel::test {
namespace {

struct KindText {
  FailureKind kind;
  std::string_view number;
  std::string_view message;
};

// Each kind's printed number and own message, written out here apart from
// the program's tables, so that a changed text or number fails the tests.
constexpr std::array<KindText, 22> kKindTexts = {{
    {FailureKind::NoMemory, "F6700",
     "not enough memory for a file connection; close other programs and run again"},
    {FailureKind::NoMemoryForTextCopy, "F6717",
     "not enough memory for a text copy; close other programs and run again"},
    {FailureKind::NoMemoryForCommandBuffer, "F6772",
     "not enough memory for a command line; close other programs and run again"},
    {FailureKind::FileNotFound, "F6416",
     "no such file or folder; check the name as written (Trovel_1p1_dados.txt in the folder "
     "where trovel runs names the case file on its first line, and the case file names the "
     "report on its first line) and that each folder of the path exists"},
    {FailureKind::FileAccessDenied, "F6414",
     "access refused; close the file in any other program, check that it is not read-only and "
     "that you may write in its folder"},
    {FailureKind::FileAlreadyExists, "F6415",
     "a file of this name appeared while it was being created; run again"},
    {FailureKind::InvalidFileName, "F6412",
     "the system rejects this file name; leave out the characters : * ? \" < > | and check the "
     "name on the first line of the file that gives it"},
    {FailureKind::TooManyOpenFiles, "F6417",
     "too many files are open; close other programs and run again"},
    {FailureKind::EndOfFile, "F6501",
     "the file ends before this value; each value stands on its own line"},
    {FailureKind::ReadFailure, "F6500",
     "the system could not read the file; copy it to a working disk and run again"},
    {FailureKind::ReadAfterEndOfFile, "F6405", "read after the end of the file"},
    {FailureKind::InvalidNumber, "F6103",
     "\"{value}\" is not a number; write it in digits with a point for decimals, such as 41.5"},
    {FailureKind::NumberOverflow, "F6102",
     "\"{value}\" is too large for a number; check the value and its exponent"},
    {FailureKind::ValueFormMismatch, "F6504",
     "a number is written in quotes or parentheses; write the number alone, such as 41.5"},
    {FailureKind::ZeroRepeatCount, "F6502",
     "\"{value}\": a star (*) needs a count of 1 or more before it; write the value alone, "
     "without a star"},
    {FailureKind::RepeatCountTwice, "F6503",
     "\"{value}\" has two stars (*); write the value alone, without a star"},
    {FailureKind::InvalidInteger, "F6101",
     "\"{value}\": what stands before a star (*) must be a whole number; write the value "
     "alone, without a star"},
    {FailureKind::IntegerOverflow, "F6100",
     "\"{value}\": the count before a star (*) is too large, or the value too long; write the "
     "value alone, without a star"},
    {FailureKind::RadixMarkTwice, "F6302",
     "\"{value}\": the count before a star (*) has two # marks; write the value alone, without "
     "a star"},
    {FailureKind::InvalidRadix, "F6303",
     "\"{value}\": the base of the count before a star (*) is not 2 to 36; write the value "
     "alone, without a star"},
    {FailureKind::DiskFull, "F6422",
     "the disk is full; free some space or run the program on another disk"},
    {FailureKind::WriteRefused, "F6421",
     "writing refused; close the report in any other program (an editor or a spreadsheet) and "
     "check that it is not read-only"},
}};

const KindText& textOf(FailureKind kind) {
  for (const KindText& text : kKindTexts) {
    if (text.kind == kind) return text;
  }
  ADD_FAILURE() << "no text for kind " << static_cast<int>(kind);
  return kKindTexts[0];
}

constexpr std::array<std::string_view, 4> kStatementNames = {"OPEN", "CLOSE", "READ", "WRITE"};

}  // namespace

std::string failureReportOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Failure& failure) {
    ReportText report;
    composeReport(failure, report);
    return std::string(report.view());
  }
  ADD_FAILURE() << "no failure was raised";
  return "";
}

std::string_view ownMessageOf(FailureKind kind) {
  return textOf(kind).message;
}

std::string reportOf(FailureKind kind, Statement statement, std::string_view fileName,
                     std::string_view message) {
  const KindText& text = textOf(kind);
  const bool generic = kind == FailureKind::NoMemory || kind == FailureKind::NoMemoryForTextCopy ||
                       kind == FailureKind::NoMemoryForCommandBuffer;
  std::string report = "\r\nrun-time error ";
  report += text.number;
  if (generic) {
    report += "\r\n- ";
  } else {
    report += ": ";
    report += kStatementNames[static_cast<std::size_t>(statement)];
    report += "(";
    report += fileName;
    report += ")\r\n- ";
  }
  report += message;
  report += "\r\n";
  return report;
}

std::string reportOf(FailureKind kind, Statement statement, std::string_view fileName) {
  return reportOf(kind, statement, fileName, textOf(kind).message);
}

}  // namespace trovel::test
