#pragma once
// The report file: the case's title and measurements and the apogee by each
// of the five methods, written block by block to unit 10 by one formatted
// write each, in code page 1252, 62 lines in all.

#include <initializer_list>

#include "host/connection.h"
#include "report/record-writer.h"
#include "run/apogee.h"
#include "run/fixed-text.h"
#include "run/records.h"
#include "run/report-sink.h"

namespace trovel {

class ReportWriter final : public ReportSink {
 public:
  static constexpr int kUnit = 10;

  explicit ReportWriter(ConnectionTable& connections)
      : connections_(connections), writer_(connections) {}

  // Connects unit 10 to the file named by all 50 characters of `caso`.
  void open(const FixedText<50>& caso) override;
  // Each writes one block into the unit's output buffer: it is complete there
  // on return, and reaches the file when the buffer fills or the unit closes.
  // Lines 1 to 22.
  void writeHeader(const CaseData& data) override;
  // Lines 23 to 27, 28 to 32 or 33 to 37: ideal method 1, 2 or method A.
  void writeHeight(Method method, double H) override;
  // Lines 38 to 46 or 47 to 55: method B or C.
  void writeTriangulation(Method method, const Triangulation& result) override;
  // Lines 56 to 62.
  void writeDefinitions() override;
  // Disconnects unit 10; the rest of the buffer goes to the file, which stays.
  void close() override;

 private:
  // One write of `block`'s format text with number values only.
  void writeNumbers(int block, std::initializer_list<double> values);

  ConnectionTable& connections_;
  RecordWriter writer_;
};

}  // namespace trovel
