// Each place where writing a report obtains memory, made to fail: the
// connection's record, buffer and name, and the copies of the values of a record.
// Each ends the run with the report of what the memory was for.

#include <gtest/gtest.h>

#include <string>

#include "report/record-writer.h"
#include "support/failing-allocation.h"
#include "support/test-host.h"

namespace trovel {
namespace {

using test::reportOf;

constexpr int kUnit = 10;

TEST(OutOfMemory, AConnectionWithoutMemoryForItsRecordBufferOrNameEndsTheRunAndLeavesNoHandleOpen) {
  const struct {
    const char* what;
    const char* name;
    std::size_t size;
  } rows[] = {
      {"the record of a file", "r.txt", sizeof(Connection)},
      {"the buffer of a file", "r.txt", 1024},
      {"the buffer of a device", "NUL", 132},
      {"a copy of a name", "relatorio-do-voo-de-teste-1.txt", 32},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    test::TestHost host;
    test::failAllocationOfSize(row.size);
    EXPECT_EQ(host.exitStatusOf([&] { host.connections.openUnit(kUnit, row.name); }), 1);
    EXPECT_TRUE(test::disarmAllocationFault());
    EXPECT_EQ(host.os.standardError, reportOf(FailureKind::NoMemory, Statement::Open, ""));
    EXPECT_EQ(host.os.openHandles(), 0u);
  }
}

TEST(OutOfMemory, AValueOfARecordWithoutMemoryEndsTheRunWithTheReportOfItsKind) {
  const std::string text(100, 't');
  const struct {
    const char* what;
    void (*add)(RecordWriter&, const std::string&);
    FailureKind kind;
  } rows[] = {
      {"a text", [](RecordWriter& writer, const std::string& t) { writer.addText(t); },
       FailureKind::NoMemoryForTextCopy},
      {"a real", [](RecordWriter& writer, const std::string&) { writer.addReal(1.5); },
       FailureKind::NoMemory},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    test::TestHost host;
    host.connections.openUnit(kUnit, "r.txt");
    RecordWriter writer(host.connections);
    writer.beginWrite(kUnit, "(A)");
    EXPECT_EQ(host.exitStatusOf([&] {
      test::failNthAllocation(1);
      row.add(writer, text);
    }),
              1);
    EXPECT_TRUE(test::disarmAllocationFault());
    EXPECT_EQ(host.os.standardError, reportOf(row.kind, Statement::Open, ""));
    EXPECT_EQ(host.os.openHandles(), 0u) << "the closing step closed the report";
  }
}

}  // namespace
}  // namespace trovel
