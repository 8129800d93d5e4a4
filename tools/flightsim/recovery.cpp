#include "flightsim/recovery.h"

namespace trovel::flightsim {

const RecoveryKind& recoveryKind(RecoveryDevice device) {
  return kRecoveryKinds[static_cast<std::size_t>(device)];
}

double Recovery::dragArea(double mass, double density, double gravity) const {
  return 2.0 * mass * gravity / (density * descentRate * descentRate);
}

}  // namespace trovel::flightsim
