#pragma once
// What a run needs of its input: the case file's name, then the case itself.

#include "run/fixed-text.h"
#include "run/records.h"

namespace trovel {

// Each operation completes, or raises the Failure that ends the run.
class CaseInput {
 public:
  virtual ~CaseInput() = default;

  // The name of the case file, all 50 characters; 50 NUL characters when
  // the name is a null value.
  virtual FixedText<50> readCaseFileName() = 0;

  // Reads caso, g, tH, tI, LO, alfa, LI, gama, lambda and titulo, in this
  // order, from the file named by all 50 characters of `caseFileName`. A null
  // value leaves its field as it was; beta is not touched.
  virtual void loadCase(const FixedText<50>& caseFileName, CaseData& data) = 0;
};

}  // namespace trovel
