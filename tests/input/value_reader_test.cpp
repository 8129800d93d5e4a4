#include "input/value-reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "support/test-host.h"
#include "support/test-text.h"

namespace trovel {
namespace {

using test::blankPadded;

using enum FailureKind;
using test::Call;
using test::readBytes;
using test::reportOf;
using test::writeBytes;

std::uint64_t bitsOf(double value) {
  return std::bit_cast<std::uint64_t>(value);
}

template <std::size_t N>
std::string textOf(const FixedText<N>& text) {
  return std::string(text.view());
}

class ValueReaderTest : public ::testing::Test, protected test::TestHost {
 protected:
  void connect(std::string_view bytes) {
    writeBytes("caso1.txt", bytes);
    connections.openUnit(8, "caso1.txt");
  }

  template <std::size_t N = 50>
  std::string text() {
    FixedText<N> destination;
    readText(connections, 8, destination);
    return textOf(destination);
  }

  double real() {
    double destination = 42.0;
    readReal(connections, 8, destination);
    return destination;
  }

  // Runs a read that must end the run with `kind` and `message`, reported for READ of caso1.txt.
  void expectFailure(const std::function<void()>& read, FailureKind kind,
                     std::string_view message) {
    EXPECT_EQ(exitStatusOf(read), 1);
    EXPECT_EQ(os.standardError, reportOf(kind, Statement::Read, "caso1.txt", message));
  }
};

// What one read of a line must give.
struct Outcome {
  enum { Number, Text, Null, Failure } what;
  double number = 0.0;
  std::string_view text;  // the text read, or the failure's message
  FailureKind failure = EndOfFile;
};
Outcome number(double value) {
  return {Outcome::Number, value, {}};
}
Outcome text(std::string_view value) {
  return {Outcome::Text, 0.0, value};
}
Outcome nullValue() {
  return {Outcome::Null, 0.0, {}};
}
Outcome failure(FailureKind kind, std::string_view message) {
  return {Outcome::Failure, 0.0, message, kind};
}

constexpr std::string_view kQuotedNumber =
    "line 1: a number is written in quotes or parentheses; write the number alone, such as 41.5";

enum class Into { Real, Text };

struct LineRow {
  std::string_view line;
  Into into;
  Outcome outcome;
};

const LineRow kLineRows[] = {
    {"9.81   gravidade (m/s2)", Into::Real, number(9.81)},
    // A decimal comma is refused, not read as the number before it; a comma
    // followed by a blank still ends the value.
    {"9,81", Into::Real,
     failure(InvalidNumber,
             "line 1: \"9,81\" has a decimal comma; the decimal mark is a point: 9.81")},
    {",5", Into::Real,
     failure(InvalidNumber,
             "line 1: \",5\" has a decimal comma; the decimal mark is a point: 0.5")},
    {"2*9,8 g", Into::Real,
     failure(InvalidNumber,
             "line 1: \"9,8\" has a decimal comma; the decimal mark is a point: 9.8")},
    {"9, 79", Into::Real, number(9.0)},
    {"9,x", Into::Real, number(9.0)},
    {"9,79", Into::Text, text("9")},
    {"9.81m", Into::Real,
     failure(InvalidNumber,
             "line 1: \"9.81m\" is not a number; write 9.81 and put a blank before any comment")},
    {"9.81m/s2", Into::Real,
     failure(InvalidNumber,
             "line 1: \"9.81m\" is not a number; write 9.81 and put a blank before any comment")},
    {"1.5E2", Into::Real, number(150.0)},
    {"1.5e2", Into::Real, number(150.0)},
    {"1.5D2", Into::Real, number(150.0)},
    {"1.5d+2", Into::Real, number(150.0)},
    {"1.5+2", Into::Real, number(150.0)},
    {"15E1", Into::Real, number(150.0)},
    {"+7", Into::Real, number(7.0)},
    {".5", Into::Real, number(0.5)},
    {"5.", Into::Real, number(5.0)},
    {"1.5E", Into::Real,
     failure(InvalidNumber,
             "line 1: \"1.5E\" is not a number; write 1.5 and put a blank before any comment")},
    {"1E400", Into::Real,
     failure(NumberOverflow,
             "line 1: \"1E400\" is too large for a number; check the value and its exponent")},
    {"1E-400", Into::Real, number(0.0)},
    {"-1E-400", Into::Real, number(-0.0)},
    {"'9.81'", Into::Real, failure(ValueFormMismatch, kQuotedNumber)},
    {"(9.81)", Into::Real, failure(ValueFormMismatch, kQuotedNumber)},
    {"2*9.81", Into::Real, number(9.81)},
    {"0*9.81", Into::Real,
     failure(ZeroRepeatCount,
             "line 1: \"0*\": a star (*) needs a count of 1 or more before it; "
             "write the value alone, without a star")},
    {",", Into::Real, nullValue()},
    {",", Into::Text, nullValue()},
    {"/", Into::Real, nullValue()},
    {"/", Into::Text, nullValue()},
    {"relatorio1.txt", Into::Text, text("relatorio1.txt")},
    {"Voo de teste", Into::Text, text("Voo")},
    {"'Voo de teste'", Into::Text, text("Voo de teste")},
    {"'Don''t'", Into::Text, text("Don't")},
    {"''", Into::Text, nullValue()},
    {"saida/caso1.txt", Into::Text, text("saida")},
    {"C:\\dados\\caso1.txt", Into::Text, text("C:\\dados\\caso1.txt")},
    {"caso*1", Into::Text,
     failure(InvalidInteger,
             "line 1: \"caso*\": what stands before a star (*) must be a whole "
             "number; write the value alone, without a star")},
    {"(Voo de teste)", Into::Text, text("Voodeteste")},
    // Blanks, tabs and the characters that end or start a value.
    {" \t 9.81\t comment", Into::Real, number(9.81)},
    {"\"Voo de teste\" titulo", Into::Text, text("Voo de teste")},
    {"\"Don\"\"t\"", Into::Text, text("Don\"t")},
    {"'It''s' a 'test'", Into::Text, text("It's")},
    {"'a, b / c*d'", Into::Text, text("a, b / c*d")},
    {"Don't", Into::Text, text("Don't")},
    {"a(b)c\"d=1&$!", Into::Text, text("a(b)c\"d=1&$!")},
    {"(a,b/c)", Into::Text, text("a,b")},
    {"( 9.81 )", Into::Real, failure(ValueFormMismatch, kQuotedNumber)},
    {"()", Into::Real, nullValue()},
    {"''", Into::Real, nullValue()},
    {"1.5-3", Into::Real, number(0.0015)},
    {"1E400m", Into::Real,
     failure(NumberOverflow,
             "line 1: \"1E400m\" is too large for a number; check the value and its exponent")},
    {"inf", Into::Real,
     failure(InvalidNumber,
             "line 1: \"inf\" is not a number; write it in digits with a point for "
             "decimals, such as 41.5")},
    // Bytes are taken as they are: byte 26, a byte-order mark, code page 1252 letters.
    {"\x1A", Into::Text, text("\x1A")},
    {"9.81\x1A", Into::Real,
     failure(InvalidNumber,
             "line 1: \"9.81?\" is not a number; write 9.81 and put a blank before any comment")},
    {"\xEF\xBB\xBF"
     "caso1",
     Into::Text,
     text("\xEF\xBB\xBF"
          "caso1")},
    {"\xEF\xBB\xBF"
     "9.81",
     Into::Real,
     failure(InvalidNumber,
             "line 1: \"\xEF\xBB\xBF"
             "9.81\" is not a number; write it in digits with a point for "
             "decimals, such as 41.5")},
    {"S\xE3o Jo\xE3o", Into::Text, text("S\xE3o")},
    {"'Voo \xE0 tarde'", Into::Text, text("Voo \xE0 tarde")},
    // Repeat counts.
    {"-2*9.81", Into::Real, number(9.81)},
    {"#A*9.81", Into::Real, number(9.81)},
    {"2#10*x", Into::Text, text("x")},
    {"2*'a b'", Into::Text, text("a b")},
    {"2*(a b)", Into::Text, text("ab")},
    {"2* 9.81", Into::Real, nullValue()},
    {"2*,9.81", Into::Real, nullValue()},
    {"2*/", Into::Text, nullValue()},
    {"3*", Into::Real, nullValue()},
    {"*9.81", Into::Real,
     failure(ZeroRepeatCount,
             "line 1: \"*\": a star (*) needs a count of 1 or more before it; "
             "write the value alone, without a star")},
    {"2*3*9.81", Into::Real,
     failure(RepeatCountTwice,
             "line 1: \"3*\" has two stars (*); write the value alone, without a star")},
    {"2.5*9.81", Into::Real,
     failure(InvalidInteger,
             "line 1: \"2.5*\": what stands before a star (*) must be a whole "
             "number; write the value alone, without a star")},
    {"99999999999*9.81", Into::Real,
     failure(IntegerOverflow,
             "line 1: \"99999999999*\": the count before a star (*) is too "
             "large, or the value too long; write the value alone, without a "
             "star")},
    {"16#1#1*9.81", Into::Real,
     failure(RadixMarkTwice,
             "line 1: \"16#1#1*\": the count before a star (*) has two # marks; "
             "write the value alone, without a star")},
    {"37#1*9.81", Into::Real,
     failure(InvalidRadix,
             "line 1: \"37#1*\": the base of the count before a star (*) is not 2 "
             "to 36; write the value alone, without a star")},
};

// Each line is followed by the line "next": a read that does not fail must
// consume its own line and no more.
TEST(ValueReaderLines, EachLineReadsAsItsRowSays) {
  for (const LineRow& row : kLineRows) {
    SCOPED_TRACE(std::string(row.line));
    test::TestHost host;
    writeBytes("caso1.txt", std::string(row.line) + "\nnext\n");
    host.connections.openUnit(8, "caso1.txt");
    double real = 42.0;
    FixedText<50> text;
    const auto read = [&] {
      if (row.into == Into::Real) {
        readReal(host.connections, 8, real);
      } else {
        readText(host.connections, 8, text);
      }
    };
    const Outcome& outcome = row.outcome;
    if (outcome.what == Outcome::Failure) {
      EXPECT_EQ(host.exitStatusOf(read), 1);
      EXPECT_EQ(host.os.standardError,
                reportOf(outcome.failure, Statement::Read, "caso1.txt", outcome.text));
      continue;
    }
    read();
    switch (outcome.what) {
      case Outcome::Number:
        EXPECT_EQ(bitsOf(real), bitsOf(outcome.number)) << real;
        break;
      case Outcome::Text:
        EXPECT_EQ(textOf(text), blankPadded(outcome.text));
        break;
      default:
        EXPECT_EQ(bitsOf(real), bitsOf(42.0));
        EXPECT_EQ(textOf(text), std::string(50, '\0'));
    }
    FixedText<50> next;
    readText(host.connections, 8, next);
    EXPECT_EQ(textOf(next), blankPadded("next"));
    EXPECT_EQ(host.os.standardError, "");
  }
}

TEST_F(ValueReaderTest, TheReportNamesReadAndTheFileAsItWasConnected) {
  writeBytes("caso1.txt", "9.81m\n");
  connections.openUnit(8, blankPadded("  caso1.txt"));
  EXPECT_EQ(exitStatusOf([&] { real(); }), 1);
  EXPECT_EQ(
      os.standardError,
      "\r\nrun-time error F6103: READ(caso1.txt)\r\n- line 1: \"9.81m\" is not a number; write "
      "9.81 and put a blank before any comment\r\n");
}

TEST_F(ValueReaderTest, LinesEndedByCarriageReturnAndLineFeedOrByLineFeedReadAlike) {
  for (const std::string_view end : {"\n", "\r\n"}) {
    SCOPED_TRACE(end.size());
    test::TestHost host;
    std::string file;
    for (const char* line : {"relatorio1.txt caso", "", "9.81, g", "  ", "'Voo 3, teste' titulo"}) {
      file += std::string(line) + std::string(end);
    }
    writeBytes("caso1.txt", file);
    host.connections.openUnit(8, "caso1.txt");
    FixedText<50> caso;
    double g = 0.0;
    FixedText<90> titulo;
    readText(host.connections, 8, caso);
    readReal(host.connections, 8, g);
    readText(host.connections, 8, titulo);
    EXPECT_EQ(textOf(caso), blankPadded("relatorio1.txt"));
    EXPECT_EQ(g, 9.81);
    EXPECT_EQ(textOf(titulo), blankPadded("Voo 3, teste", 90));
    EXPECT_EQ(host.exitStatusOf([&] { readReal(host.connections, 8, g); }), 1);
    EXPECT_EQ(
        host.os.standardError,
        reportOf(EndOfFile, Statement::Read, "caso1.txt",
                 "line 6: the file ends before this value; each value stands on its own line"));
  }
}

TEST_F(ValueReaderTest, LinesEndedByCarriageReturnAloneAreOneRecord) {
  connect("9.81\r5.0\r11.5\r");
  EXPECT_EQ(real(), 9.81);
  // Lines are counted by their line feeds; the file's last line has one added.
  expectFailure([&] { real(); }, EndOfFile,
                "line 2: the file ends before this value; each value stands on its own line");
}

TEST_F(ValueReaderTest, ALoneCarriageReturnEndsTheRecordAndTheRestOfItsLineIsSkipped) {
  connect("abc\rdef\nghi\n9.81\rjunk\r\n5.0\n");
  EXPECT_EQ(text(), blankPadded("abc"));
  EXPECT_EQ(text(), blankPadded("ghi"));
  EXPECT_EQ(real(), 9.81);
  EXPECT_EQ(real(), 5.0);
}

TEST_F(ValueReaderTest, ALastLineWithoutLineFeedReadsNormallyAtEveryFileLength) {
  for (const std::size_t length : {6u, 1023u, 1024u, 1025u, 2048u}) {
    for (const bool realLast : {false, true}) {
      SCOPED_TRACE(std::to_string(length) + (realLast ? " real" : " text"));
      test::TestHost host;
      const std::string last = realLast ? "9.81" : "last";
      const std::string first = length > 10 ? blankPadded("first", length - last.size() - 1) : "f";
      const std::string file = first + "\n" + last;
      ASSERT_EQ(file.size(), length);
      writeBytes("caso1.txt", file);
      host.connections.openUnit(8, "caso1.txt");
      FixedText<50> value;
      readText(host.connections, 8, value);
      EXPECT_EQ(textOf(value), blankPadded(length > 10 ? "first" : "f"));
      if (realLast) {
        double number = 0.0;
        readReal(host.connections, 8, number);
        EXPECT_EQ(number, 9.81);
      } else {
        readText(host.connections, 8, value);
        EXPECT_EQ(textOf(value), blankPadded("last"));
      }
      EXPECT_EQ(host.exitStatusOf([&] { readText(host.connections, 8, value); }), 1);
      EXPECT_EQ(
          host.os.standardError,
          reportOf(EndOfFile, Statement::Read, "caso1.txt",
                   "line 3: the file ends before this value; each value stands on its own line"));
    }
  }
}

TEST_F(ValueReaderTest, AQuotedValueContinuedOnTheNextLineLosesThatLinesFirstByte) {
  for (const std::string_view end : {"\n", "\r\n"}) {
    test::TestHost host;
    writeBytes("caso1.txt", "'abc" + std::string(end) + "xdef' titulo" + std::string(end) + "next");
    host.connections.openUnit(8, "caso1.txt");
    FixedText<50> value;
    readText(host.connections, 8, value);
    EXPECT_EQ(textOf(value), blankPadded("abcdef"));
    readText(host.connections, 8, value);
    EXPECT_EQ(textOf(value), blankPadded("next"));
  }
}

TEST_F(ValueReaderTest, BlankLinesAndLinesOfBlanksAndTabsBeforeAValueAreSkipped) {
  connect("\n\r\n   \n\t \t\r\n\n  9.81\n\n \n'x'\n");
  EXPECT_EQ(real(), 9.81);
  EXPECT_EQ(text(), blankPadded("x"));
}

// A value a read must give: a text, or a real.
using ExpectedValue = std::variant<std::string, double>;

// Reads a first line "p" of `start` bytes, then `rest`, for every `start`
// from `lowest` to 1026: the end of the first 1024-byte chunk falls on each
// byte of what follows in turn. The reads must give `values`, and a read
// after them must meet the end of the file on line `endLine`, if given.
void expectReadsAtEveryBufferEnd(std::size_t lowest, const std::string& rest,
                                 const std::vector<ExpectedValue>& values,
                                 std::optional<int> endLine = std::nullopt) {
  for (std::size_t start = lowest; start <= 1026; ++start) {
    SCOPED_TRACE(start);
    test::TestHost host;
    writeBytes("caso1.txt", blankPadded("p", start - 2) + "\r\n" + rest);
    host.connections.openUnit(8, "caso1.txt");
    FixedText<50> text;
    readText(host.connections, 8, text);
    EXPECT_EQ(textOf(text), blankPadded("p"));
    for (const ExpectedValue& value : values) {
      if (const std::string* expected = std::get_if<std::string>(&value)) {
        readText(host.connections, 8, text);
        EXPECT_EQ(textOf(text), blankPadded(*expected));
      } else {
        double number = 0.0;
        readReal(host.connections, 8, number);
        EXPECT_EQ(number, std::get<double>(value));
      }
    }
    if (!endLine) continue;
    EXPECT_EQ(host.exitStatusOf([&] { readText(host.connections, 8, text); }), 1);
    EXPECT_EQ(host.os.standardError,
              reportOf(EndOfFile, Statement::Read, "caso1.txt",
                       "line " + std::to_string(*endLine) +
                           ": the file ends before this value; each value stands on its own line"));
  }
}

// Values cross the end of a buffer at each of their bytes, also between a
// carriage return and its line feed and between a closing quote and the line feed.
TEST_F(ValueReaderTest, ValuesThatCrossTheEndOfABufferReadWhole) {
  expectReadsAtEveryBufferEnd(
      990, "relatorio1.txt\r\n123.456 m\r\n'quoted, text'\r\n(a b)\r\n2*\r\nend",
      {"relatorio1.txt", 123.456, "quoted, text", "ab", "ab" /* a null value */, "end"});
}

// Runs of blanks and record ends are skipped in the buffer at once, in blocks
// of bytes where they are long; a lone carriage return among them still
// takes the rest of its record, also inside parentheses, wherever the end of
// the first buffer falls.
TEST_F(ValueReaderTest, ALoneCarriageReturnAmongBlankLinesTakesItsRecordAtEveryBufferEnd) {
  const std::string blankLines =
      std::string(20, ' ') + "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\n\n" +
      "\t \t \t \t \t \t \t \t \t \t \rjunk 1\r\n \r\n\t\r\n \rjunk 2\r\n" + "(a\r\n" +
      std::string(17, ' ') + "\rskip\n b) rest\r\n\r\n  9.81\r\n";
  expectReadsAtEveryBufferEnd(1024 - blankLines.size(), blankLines, {"ab", 9.81}, 22);
}

TEST_F(ValueReaderTest, AFileWithoutAValueEndsTheRunWithEndOfFile) {
  const std::pair<std::string_view, std::string_view> rows[] = {
      {"", "line 1: the file ends before this value; each value stands on its own line"},
      {"\n\n   \r\n\t",
       "line 5: the file ends before this value; each value stands on its own line"},
      {"'abc", "line 2: the file ends before this value; each value stands on its own line"},
      {"'abc\n", "line 2: the file ends before this value; each value stands on its own line"},
      {"(abc", "line 2: the file ends before this value; each value stands on its own line"},
      {"2*", "line 2: the file ends before this value; each value stands on its own line"},
  };
  for (const auto& [file, message] : rows) {
    SCOPED_TRACE(std::string(file));
    test::TestHost host;
    writeBytes("caso1.txt", file);
    host.connections.openUnit(8, "caso1.txt");
    FixedText<50> value;
    EXPECT_EQ(host.exitStatusOf([&] {
      readText(host.connections, 8, value);
      readText(host.connections, 8, value);
    }),
              1);
    EXPECT_EQ(host.os.standardError, reportOf(EndOfFile, Statement::Read, "caso1.txt", message));
  }
}

TEST_F(ValueReaderTest, AReadAfterMeetingTheEndFailsAtOnce) {
  connect("9.81\n");
  real();
  // No closing step between the reads: the unit stays connected.
  EXPECT_EQ(test::failureReportOf([&] { real(); }),
            reportOf(EndOfFile, Statement::Read, "caso1.txt",
                     "line 2: the file ends before this value; each value stands on its own line"));
  EXPECT_EQ(test::failureReportOf([&] { real(); }),
            reportOf(ReadAfterEndOfFile, Statement::Read, "caso1.txt",
                     "line 2: read after the end of the file"));
}

TEST_F(ValueReaderTest, AFailedReadOfTheFileIsAReadFailure) {
  connect("first\n" + std::string(1500, ' ') + "\n9.81\n");
  os.failAt(Call::ReadFile, 2, OsError::Other);
  EXPECT_EQ(text(), blankPadded("first"));
  expectFailure([&] { real(); }, ReadFailure,
                "line 2: the system could not read the file; copy it to a working disk and run "
                "again");
}

TEST_F(ValueReaderTest, AReadOnANewFileWritesOutWhatWasWrittenAndMeetsTheEnd) {
  connections.openUnit(8, "novo.txt");
  const std::string_view written = "9.81\r\n";
  connections.connectionOf(8).append(written);  // a newly created file starts in the writing state
  EXPECT_EQ(exitStatusOf([&] { real(); }), 1);
  EXPECT_EQ(os.standardError,
            reportOf(EndOfFile, Statement::Read, "novo.txt",
                     "line 1: the file ends before this value; each value stands on its own line"));
  // The connection is gone (the closing step closed it); the file shows that
  // the read wrote the bytes out before it met the end.
  EXPECT_EQ(os.openHandles(), 0u);
  EXPECT_EQ(readBytes("novo.txt"), written);
}

TEST_F(ValueReaderTest, AValueLongerThanItsTextKeepsItsFirstCharacters) {
  const std::string sixty = "abcdefghij0123456789abcdefghij0123456789abcdefghij0123456789";
  connect(sixty + " comment\n'" + sixty + "'\n" + std::string(100000, 'v') + "\nnext\n");
  EXPECT_EQ(text(), sixty.substr(0, 50));
  EXPECT_EQ(text(), sixty.substr(0, 50));
  EXPECT_EQ(text<90>(), std::string(90, 'v'));
  EXPECT_EQ(text(), blankPadded("next"));
}

// A number, or a repeat count, longer than the work area is never read as the
// shorter one that the area holds.
TEST_F(ValueReaderTest, AnUnquotedValueLongerThanTheWorkAreaIsNeverCutIntoAnotherNumber) {
  const std::string fits = "1" + std::string(kWorkAreaSize - 1, '0');
  connect(fits + "\n" + fits + "0\n");
  EXPECT_EQ(real(), 1e259);
  expectFailure([&] { real(); }, InvalidNumber,
                "line 2: \"1" + std::string(39, '0') +
                    "...\" is not a number; write it in digits with a point for decimals, such "
                    "as 41.5");
  const std::tuple<std::string, FailureKind, std::string> rows[] = {
      {fits + "0*5", IntegerOverflow,
       "line 1: \"1" + std::string(39, '0') +
           "...\": the count before a star (*) is too large, or the value too long; write the "
           "value alone, without a star"},
      {"C:\\" + fits + "*.txt", InvalidInteger,
       "line 1: \"C:\\1" + std::string(36, '0') +
           "...\": what stands before a star (*) must be a whole number; write the value alone, "
           "without a star"},
  };
  for (const auto& [line, kind, message] : rows) {
    test::TestHost host;
    writeBytes("caso1.txt", line);
    host.connections.openUnit(8, "caso1.txt");
    FixedText<50> value;
    EXPECT_EQ(host.exitStatusOf([&] { readText(host.connections, 8, value); }), 1);
    EXPECT_EQ(host.os.standardError, reportOf(kind, Statement::Read, "caso1.txt", message));
  }
}

// A repeat count at the end of its line gives a null value and the next line
// is still read; a parenthesised value over a line end still has the rest of
// its last line skipped.
TEST_F(ValueReaderTest, AReadConsumesTheLineWhereItsValueEndsAndNoMore) {
  connect("2*\n9.81\n(Voo de\nteste) comment\nnext\n3*\r\nlast\n");
  double g = 42.0;
  readReal(connections, 8, g);
  EXPECT_EQ(g, 42.0);
  EXPECT_EQ(real(), 9.81);
  EXPECT_EQ(text(), blankPadded("Voodeteste"));
  EXPECT_EQ(text(), blankPadded("next"));
  FixedText<50> untouched;
  readText(connections, 8, untouched);
  EXPECT_EQ(textOf(untouched), std::string(50, '\0'));
  EXPECT_EQ(text(), blankPadded("last"));
}

}  // namespace
}  // namespace trovel
