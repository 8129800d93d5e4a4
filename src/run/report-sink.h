#pragma once
// What a run needs of its report: a file opened by the case's name, then one
// block after another, each complete when its call returns, then the close.

#include "run/apogee.h"
#include "run/fixed-text.h"
#include "run/methods.h"
#include "run/records.h"

namespace trovel {

// Each operation completes, or raises the Failure that ends the run.
class ReportSink {
 public:
  virtual ~ReportSink() = default;

  // Opens the report file named by all 50 characters of `caso`.
  virtual void open(const FixedText<50>& caso) = 0;
  // The case's name, title and measurements, beta included.
  virtual void writeHeader(const CaseData& data) = 0;
  // Each method has a block of its own.
  // The block of ideal method 1 or 2 or method A with the height it found.
  virtual void writeHeight(Method method, double H) = 0;
  // The block of method B or C with its height and the ground point under it.
  virtual void writeTriangulation(Method method, const Triangulation& result) = 0;
  // The closing block, which defines x, y and OH2.
  virtual void writeDefinitions() = 0;
  // Closes the report, complete in its file.
  virtual void close() = 0;
};

}  // namespace trovel
