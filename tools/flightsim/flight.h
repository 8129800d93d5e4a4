#pragma once
// One model rocket flight as a point mass in three dimensions: thrust from
// the motor's curve, its propellant burning off, quadratic drag in the air
// moving with the wind, guidance by the launch rod, and after the rod a
// rocket that points into the wind it feels (it weathercocks at once, so the
// thrust acts along the velocity relative to the air). The ejection charge
// fires at the motor's delay after burnout and the recovery device then
// brings the model down at its descent rate, drifting with the wind.
// Integrated by the classical Runge-Kutta method with fixed steps.

#include <optional>
#include <vector>

#include "flightsim/atmosphere.h"
#include "flightsim/motors.h"
#include "flightsim/recovery.h"
#include "flightsim/vector.h"

namespace trovel::flightsim {

struct Airframe {
  double mass = 0.0;             // kg, without the motor
  double diameter = 0.0;         // m, of the body tube: the drag's reference area
  double dragCoefficient = 0.0;  // on that area, the whole model in axial flow

  double dragArea() const;
};

struct LaunchRod {
  double length = 1.0;   // m the model travels guided
  double tilt = 0.0;     // degrees from the vertical
  double azimuth = 0.0;  // where it leans to, degrees

  Vec3 direction() const;  // the unit vector up the rod
};

struct FlightSetup {
  Motor motor;
  double ejectionDelay = 0.0;  // s from burnout to the ejection charge
  Airframe airframe;
  LaunchRod rod;
  Recovery recovery;
  Atmosphere air;
  double gravity = 9.81;
};

// The step sizes: `fine` while forces change fast (on the rod, under thrust,
// and for a second after the ejection), `coarse` otherwise. The defaults
// come from the convergence test: halving both moves a club flight's apogee
// by far less than a millimetre.
struct Steps {
  double fine = 0.001;
  double coarse = 0.05;
};

// The positions at each step, for what an observer sees between events.
class Trajectory {
 public:
  void add(double t, Vec3 position);
  // The position at `t` (straight between steps); the ends outside them.
  Vec3 at(double t) const;

 private:
  std::vector<double> times_;
  std::vector<Vec3> positions_;
};

// Times in s since ignition; positions from the foot of the launch rod, L.
struct Flight {
  double liftoff = 0.0;  // the first motion on the rod
  double rodExit = 0.0;
  double rodExitSpeed = 0.0;
  double apogeeTime = 0.0;
  Vec3 apogee;
  std::optional<double> ejection;  // none when the model was down before it
  double impactTime = 0.0;
  Vec3 impact;
  Trajectory path;
};

Flight fly(const FlightSetup& setup, const Steps& steps = {});

// A body of `mass` kg and drag area `dragArea` m2 let go at time 0 from
// `position` with `velocity`, flown with no thrust until it is down
// (liftoff and rodExit are 0; the apogee is the highest point it reaches).
Flight release(double mass, double dragArea, Vec3 position, Vec3 velocity, const Atmosphere& air,
               double gravity, const Steps& steps = {});

}  // namespace trovel::flightsim
