#include "flightsim/flight.h"

#include <algorithm>
#include <stdexcept>

namespace trovel::flightsim {

double Airframe::dragArea() const {
  return dragCoefficient * kPi * diameter * diameter / 4.0;
}

Vec3 LaunchRod::direction() const {
  const double lean = radians(tilt);
  return std::sin(lean) * towards(azimuth) + Vec3{0.0, 0.0, std::cos(lean)};
}

void Trajectory::add(double t, Vec3 position) {
  times_.push_back(t);
  positions_.push_back(position);
}

Vec3 Trajectory::at(double t) const {
  if (t <= times_.front()) return positions_.front();
  if (t >= times_.back()) return positions_.back();
  const std::size_t i =
      static_cast<std::size_t>(std::upper_bound(times_.begin(), times_.end(), t) - times_.begin());
  const double f = (t - times_[i - 1]) / (times_[i] - times_[i - 1]);
  return positions_[i - 1] + f * (positions_[i] - positions_[i - 1]);
}

namespace {

// No flight of a model rocket lasts this long: a longer one is a fault.
constexpr double kLongestFlight = 1000.0;
// After the ejection the drag jumps: fine steps for this long.
constexpr double kFineAfterEjection = 1.0;
// The step that ends on the rod's end may fall short of it by this much (m).
constexpr double kRodEndTolerance = 1e-6;

struct State {
  double t = 0.0;
  Vec3 position;
  Vec3 velocity;
};

struct Derivative {
  Vec3 velocity;
  Vec3 acceleration;
};

// What the forces depend on besides the state; it changes only at events.
struct Phase {
  bool onRod = false;
  bool burning = false;  // up to the burnout, whose step ends on it
  double dragArea = 0.0;
};

class Dynamics {
 public:
  Dynamics(const Motor& motor, double dryMass, const Atmosphere& air, double gravity, Vec3 rod)
      : motor_(motor), dryMass_(dryMass), air_(air), gravity_(gravity), rod_(rod) {}

  Vec3 rod() const { return rod_; }

  Derivative at(const State& s, const Phase& phase) const {
    const Vec3 relative = s.velocity - air_.wind.at(s.position.z);
    const double speed = length(relative);
    const double mass = dryMass_ + motor_.mass(s.t);
    const Vec3 drag = (-0.5 * air_.density(s.position.z) * phase.dragArea * speed) * relative;
    // Off the rod the model points into the wind it feels.
    const Vec3 axis = phase.onRod || speed == 0.0 ? rod_ : (1.0 / speed) * relative;
    const double thrust = phase.burning ? motor_.thrust(s.t) : 0.0;
    Vec3 a = (1.0 / mass) * (thrust * axis + drag) + Vec3{0.0, 0.0, -gravity_};
    if (phase.onRod) {
      double along = dot(a, rod_);
      if (along < 0.0 && dot(s.velocity, rod_) <= 0.0) along = 0.0;  // it rests on the pad
      a = along * rod_;
    }
    return {s.velocity, a};
  }

 private:
  const Motor& motor_;
  double dryMass_;
  const Atmosphere& air_;
  double gravity_;
  Vec3 rod_;
};

State rungeKutta(const Dynamics& dynamics, const Phase& phase, const State& s, double h) {
  const auto shifted = [&](const Derivative& k, double f) {
    return State{s.t + f * h, s.position + (f * h) * k.velocity,
                 s.velocity + (f * h) * k.acceleration};
  };
  const Derivative k1 = dynamics.at(s, phase);
  const Derivative k2 = dynamics.at(shifted(k1, 0.5), phase);
  const Derivative k3 = dynamics.at(shifted(k2, 0.5), phase);
  const Derivative k4 = dynamics.at(shifted(k3, 1.0), phase);
  return {
      s.t + h,
      s.position + (h / 6.0) * (k1.velocity + 2.0 * k2.velocity + 2.0 * k3.velocity + k4.velocity),
      s.velocity + (h / 6.0) * (k1.acceleration + 2.0 * k2.acceleration + 2.0 * k3.acceleration +
                                k4.acceleration)};
}

// The position at the fraction f of the step from a to b (cubic Hermite).
Vec3 between(const State& a, const State& b, double f) {
  const double h = b.t - a.t;
  const double f2 = f * f;
  const double f3 = f2 * f;
  return (2.0 * f3 - 3.0 * f2 + 1.0) * a.position + ((f3 - 2.0 * f2 + f) * h) * a.velocity +
         (3.0 * f2 - 2.0 * f3) * b.position + ((f3 - f2) * h) * b.velocity;
}

// The fraction of the step from a (above the ground) to b (on or below it)
// where that cubic meets the ground, by Newton's method from the chord's.
double groundFraction(const State& a, const State& b) {
  const double h = b.t - a.t;
  double f = a.position.z / (a.position.z - b.position.z);
  for (int i = 0; i < 4; ++i) {
    const double slope =
        (6.0 * f * f - 6.0 * f) * a.position.z + (3.0 * f * f - 4.0 * f + 1.0) * h * a.velocity.z +
        (6.0 * f - 6.0 * f * f) * b.position.z + (3.0 * f * f - 2.0 * f) * h * b.velocity.z;
    if (slope >= 0.0) break;  // not descending there: keep the chord's fraction
    f = std::clamp(f - between(a, b, f).z / slope, 0.0, 1.0);
  }
  return f;
}

// How a flight starts and where its events fall.
struct Plan {
  State start;
  Phase phase;
  double rodLength = 0.0;
  double burnout = 0.0;
  double fineUntil = 0.0;
  std::optional<double> ejection;  // when the recovery device comes out
  double recoveryDragArea = 0.0;   // the drag area from then on
};

class Integration {
 public:
  Integration(const Dynamics& dynamics, const Plan& plan, const Steps& steps)
      : dynamics_(dynamics),
        plan_(plan),
        steps_(steps),
        phase_(plan.phase),
        moving_(!plan.phase.onRod),
        fineUntil_(plan.fineUntil) {}

  Flight run() {
    State s = plan_.start;
    flight_.path.add(s.t, s.position);
    flight_.apogeeTime = s.t;
    flight_.apogee = s.position;
    while (s.t < kLongestFlight) {
      const State next = advance(s);
      if (s.velocity.z > 0.0 && next.velocity.z <= 0.0) markApogee(s, next);
      if (moving_ && !phase_.onRod && next.position.z <= 0.0) {
        markImpact(s, next);
        return std::move(flight_);
      }
      s = next;
      flight_.path.add(s.t, s.position);
    }
    throw std::runtime_error("the flight did not come down");
  }

 private:
  // One step, cut short to end on the burnout, the ejection or the rod's end,
  // where the forces change at once, with those events at its end.
  State advance(const State& s) {
    double h = phase_.onRod || s.t < fineUntil_ ? steps_.fine : steps_.coarse;
    std::optional<double> event = firstEventWithin(s.t, h);
    if (event) h = *event - s.t;
    State next = rungeKutta(dynamics_, phase_, s, h);
    if (phase_.onRod && along(next) > plan_.rodLength) {
      next = rungeKutta(dynamics_, phase_, s, toTheRodEnd(s, h));
      event.reset();
    }
    if (event) next.t = *event;
    if (next.t >= plan_.burnout) phase_.burning = false;
    if (phase_.onRod) leaveThePad(s, next);
    if (plan_.ejection && next.t == *plan_.ejection) {
      flight_.ejection = next.t;
      phase_.dragArea = plan_.recoveryDragArea;
      fineUntil_ = next.t + kFineAfterEjection;
    }
    return next;
  }

  // The burnout or the ejection, whichever comes first, when it falls after t
  // and before t + h.
  std::optional<double> firstEventWithin(double t, double h) const {
    std::optional<double> first;
    for (const std::optional<double>& at : {std::optional(plan_.burnout), plan_.ejection}) {
      if (at && t < *at && *at < t + h && (!first || *at < *first)) first = at;
    }
    return first;
  }

  double along(const State& s) const { return dot(s.position, dynamics_.rod()); }

  // The part of a step of `h` that brings the model from `s` to the rod's
  // end, at the acceleration it has at s.
  double toTheRodEnd(const State& s, double h) const {
    const double rest = plan_.rodLength - along(s);
    const double v = dot(s.velocity, dynamics_.rod());
    const double a = dot(dynamics_.at(s, phase_).acceleration, dynamics_.rod());
    const double part = a > 0.0 ? (std::sqrt(v * v + 2.0 * a * rest) - v) / a : rest / v;
    return std::clamp(part, 0.0, h);
  }

  void leaveThePad(const State& s, State& next) {
    if (along(next) <= 0.0) {
      next.position = {};
      next.velocity = {};
      return;
    }
    if (!moving_) {
      moving_ = true;
      flight_.liftoff = s.t;
    }
    if (along(next) >= plan_.rodLength - kRodEndTolerance) {
      phase_.onRod = false;
      flight_.rodExit = next.t;
      flight_.rodExitSpeed = length(next.velocity);
    }
  }

  void markApogee(const State& a, const State& b) {
    const double f = a.velocity.z / (a.velocity.z - b.velocity.z);
    flight_.apogeeTime = a.t + f * (b.t - a.t);
    flight_.apogee = between(a, b, f);
  }

  void markImpact(const State& a, const State& b) {
    const double f = groundFraction(a, b);
    flight_.impactTime = a.t + f * (b.t - a.t);
    flight_.impact = between(a, b, f);
    flight_.impact.z = 0.0;
    flight_.path.add(flight_.impactTime, flight_.impact);
  }

  const Dynamics& dynamics_;
  const Plan& plan_;
  const Steps& steps_;
  Phase phase_;
  bool moving_;
  double fineUntil_;
  Flight flight_;
};

}  // namespace

Flight fly(const FlightSetup& setup, const Steps& steps) {
  const Dynamics dynamics(setup.motor, setup.airframe.mass, setup.air, setup.gravity,
                          setup.rod.direction());
  const Motor& motor = setup.motor;
  const double burntOut = setup.airframe.mass + motor.loadedMass() - motor.propellantMass();
  Plan plan;
  plan.phase = {true, true, setup.airframe.dragArea()};
  plan.rodLength = setup.rod.length;
  plan.burnout = motor.burnout();
  plan.fineUntil = motor.burnout();
  plan.ejection = motor.burnout() + setup.ejectionDelay;
  plan.recoveryDragArea =
      setup.recovery.device == RecoveryDevice::None
          ? setup.airframe.dragArea()
          : setup.recovery.dragArea(burntOut, setup.air.density(0.0), setup.gravity);
  return Integration(dynamics, plan, steps).run();
}

Flight release(double mass, double dragArea, Vec3 position, Vec3 velocity, const Atmosphere& air,
               double gravity, const Steps& steps) {
  static const Motor kNoMotor("no motor", 0.0, {}, 0.0, 0.0, {});
  const Dynamics dynamics(kNoMotor, mass, air, gravity, {0.0, 0.0, 1.0});
  Plan plan;
  plan.start = {0.0, position, velocity};
  plan.phase = {false, false, dragArea};
  return Integration(dynamics, plan, steps).run();
}

}  // namespace trovel::flightsim
