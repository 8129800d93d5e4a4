#pragma once
// Model rocket motors: a thrust curve (thrust against time since ignition,
// straight between its points) and the motor's masses. The propellant burns
// off in proportion to the impulse delivered, as flight simulators take it.

#include <string>
#include <vector>

namespace trovel::flightsim {

struct ThrustPoint {
  double time;    // s since ignition
  double thrust;  // N
};

class Motor {
 public:
  // `curve` in increasing time; a curve whose first point comes after 0
  // starts from no thrust at ignition. Masses in kg, diameter in mm, the
  // ejection delays it is made with in s after burnout.
  Motor(std::string name, double diameter, std::vector<double> delays, double loadedMass,
        double propellantMass, std::vector<ThrustPoint> curve);

  const std::string& name() const { return name_; }
  double diameter() const { return diameter_; }
  const std::vector<double>& delays() const { return delays_; }
  double loadedMass() const { return loadedMass_; }
  double propellantMass() const { return propellantMass_; }

  // The time of the curve's last point: no thrust from then on.
  double burnout() const { return curve_.back().time; }
  double totalImpulse() const { return impulseTo_.back(); }

  // Thrust at `t` s after ignition, up to burnout; 0 before ignition and
  // after burnout.
  double thrust(double t) const;
  // The impulse delivered from ignition to `t`.
  double impulse(double t) const;
  // The loaded mass less the propellant burnt by `t`.
  double mass(double t) const;

 private:
  std::string name_;
  double diameter_;
  std::vector<double> delays_;
  double loadedMass_;
  double propellantMass_;
  std::vector<ThrustPoint> curve_;
  std::vector<double> impulseTo_;  // the impulse from ignition to each point of the curve
};

// The club motors the populations fly: Estes A8, B6 and C6 (18 mm), C11 and
// D12 (24 mm).
const std::vector<Motor>& clubMotors();

}  // namespace trovel::flightsim
