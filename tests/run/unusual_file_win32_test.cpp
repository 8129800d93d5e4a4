// A named pipe as the case file on Windows: its server writes the
// data, with no line end after the last value, and ends the connection,
// by disconnecting or by closing its end. Either way the data has ended.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "real-fault.h"

namespace trovel {
namespace {

using test::kExampleReport;
using test::kIndexFile;
using test::readBytes;
using test::RealFault;

// One instance of an outbound pipe, which serves `bytes` to the first client.
class PipeServer {
 public:
  PipeServer(const std::string& name, std::string bytes, bool disconnects)
      : pipe_(CreateNamedPipeA(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                               4096, 4096, 0, nullptr)),
        thread_([this, bytes = std::move(bytes), disconnects] {
          if (!ConnectNamedPipe(pipe_, nullptr) && GetLastError() != ERROR_PIPE_CONNECTED) return;
          DWORD written = 0;
          WriteFile(pipe_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
          FlushFileBuffers(pipe_);
          if (disconnects) DisconnectNamedPipe(pipe_);
          CloseHandle(pipe_);
        }) {}
  ~PipeServer() { thread_.join(); }
  PipeServer(const PipeServer&) = delete;
  PipeServer& operator=(const PipeServer&) = delete;

  bool created() const { return pipe_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE pipe_;
  std::thread thread_;
};

TEST_F(RealFault, ACaseFileThatIsANamedPipeIsReadToTheEndOfItsData) {
  writeCase(kExampleReport);
  const std::string caseBytes = caseBytes_.substr(0, caseBytes_.size() - 2);
  const std::string pipe = "\\\\.\\pipe\\trovel-test-" + std::to_string(GetCurrentProcessId());
  test::writeBytes(kIndexFile, "'" + pipe + "'");
  for (const bool disconnects : {false, true}) {
    SCOPED_TRACE(disconnects ? "the server disconnects" : "the server closes its end");
    std::filesystem::remove(kExampleReport);
    test::ChildResult result;
    {
      const PipeServer server(pipe, caseBytes, disconnects);
      ASSERT_TRUE(server.created());
      result = run();
    }
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(readBytes(kExampleReport), test::goldenReport());
  }
}

}  // namespace
}  // namespace trovel
