#include "flightsim/motors.h"

#include <algorithm>
#include <utility>

namespace trovel::flightsim {

Motor::Motor(std::string name, double diameter, std::vector<double> delays, double loadedMass,
             double propellantMass, std::vector<ThrustPoint> curve)
    : name_(std::move(name)),
      diameter_(diameter),
      delays_(std::move(delays)),
      loadedMass_(loadedMass),
      propellantMass_(propellantMass),
      curve_(std::move(curve)) {
  if (curve_.empty() || curve_.front().time > 0.0) curve_.insert(curve_.begin(), {0.0, 0.0});
  impulseTo_.push_back(0.0);
  for (std::size_t i = 1; i < curve_.size(); ++i) {
    const ThrustPoint& a = curve_[i - 1];
    const ThrustPoint& b = curve_[i];
    impulseTo_.push_back(impulseTo_.back() + 0.5 * (a.thrust + b.thrust) * (b.time - a.time));
  }
}

namespace {

// The index of the curve segment [i, i + 1] that holds t, for t inside the curve.
std::size_t segmentOf(const std::vector<ThrustPoint>& curve, double t) {
  const auto after = std::upper_bound(curve.begin(), curve.end(), t,
                                      [](double v, const ThrustPoint& p) { return v < p.time; });
  return static_cast<std::size_t>(after - curve.begin()) - 1;
}

}  // namespace

double Motor::thrust(double t) const {
  if (t < 0.0 || t > burnout()) return 0.0;
  if (t == burnout()) return curve_.back().thrust;
  const std::size_t i = segmentOf(curve_, t);
  const ThrustPoint& a = curve_[i];
  const ThrustPoint& b = curve_[i + 1];
  return a.thrust + (b.thrust - a.thrust) * (t - a.time) / (b.time - a.time);
}

double Motor::impulse(double t) const {
  if (t <= 0.0) return 0.0;
  if (t >= burnout()) return totalImpulse();
  const std::size_t i = segmentOf(curve_, t);
  return impulseTo_[i] + 0.5 * (curve_[i].thrust + thrust(t)) * (t - curve_[i].time);
}

double Motor::mass(double t) const {
  if (totalImpulse() == 0.0) return loadedMass_;
  return loadedMass_ - propellantMass_ * impulse(t) / totalImpulse();
}

// The thrust curves are the simulator files "made from NAR published data"
// (the averaged static tests of the National Association of Rocketry's
// Standards and Testing certification; RASP files of 3 Oct 2000, as
// thrustcurve.org distributes them: Estes_A8.eng, Estes_B6.eng, Estes_C6.eng,
// Estes_C11.eng, Estes_D12.eng). The propellant and loaded masses are those
// files' header figures (A8, C11 and D12 checked in two copies each; B6 and
// C6 as a published simulation script quotes them). The delays are those
// Estes makes each motor with (A8-3, A8-5, B6-2, B6-4, B6-6, ...).
const std::vector<Motor>& clubMotors() {
  static const std::vector<Motor> motors = {
      {"A8", 18, {3, 5}, 0.01635, 0.0033, {{0.041, 0.512}, {0.084, 2.115}, {0.127, 4.358},
                                           {0.166, 6.794}, {0.192, 8.588}, {0.206, 9.294},
                                           {0.226, 9.73},  {0.236, 8.845}, {0.247, 7.179},
                                           {0.261, 5.063}, {0.277, 3.717}, {0.306, 3.205},
                                           {0.351, 2.884}, {0.405, 2.499}, {0.467, 2.371},
                                           {0.532, 2.307}, {0.589, 2.371}, {0.632, 2.371},
                                           {0.652, 2.243}, {0.668, 1.794}, {0.684, 1.153},
                                           {0.703, 0.448}, {0.73, 0.0}}},
      {"B6", 18, {2, 4, 6}, 0.01823, 0.0056, {{0.023, 0.688},  {0.057, 2.457}, {0.089, 4.816},
                                              {0.116, 7.274},  {0.148, 9.929}, {0.171, 12.14},
                                              {0.191, 11.695}, {0.2, 10.719},  {0.209, 9.24},
                                              {0.23, 7.667},   {0.255, 6.488}, {0.305, 5.505},
                                              {0.375, 4.816},  {0.477, 4.62},  {0.58, 4.62},
                                              {0.671, 4.521},  {0.746, 4.226}, {0.786, 4.325},
                                              {0.802, 3.145},  {0.825, 1.572}, {0.86, 0.0}}},
      {"C6", 18, {3, 5, 7}, 0.0240, 0.0108, {{0.031, 0.946}, {0.092, 4.826},  {0.139, 9.936},
                                             {0.192, 14.09}, {0.209, 11.446}, {0.231, 7.381},
                                             {0.248, 6.151}, {0.292, 5.489},  {0.37, 4.921},
                                             {0.475, 4.448}, {0.671, 4.258},  {0.702, 4.542},
                                             {0.723, 4.164}, {0.85, 4.448},   {1.063, 4.353},
                                             {1.211, 4.353}, {1.242, 4.069},  {1.303, 4.258},
                                             {1.468, 4.353}, {1.656, 4.448},  {1.821, 4.448},
                                             {1.834, 2.933}, {1.847, 1.325},  {1.86, 0.0}}},
      {"C11", 24, {3, 5, 7}, 0.0353, 0.012, {{0.034, 1.692},  {0.066, 3.782},  {0.107, 7.566},
                                             {0.145, 10.946}, {0.183, 14.832}, {0.214, 17.618},
                                             {0.226, 18.213}, {0.256, 20.107}, {0.281, 21.208},
                                             {0.298, 21.73},  {0.306, 20.206}, {0.323, 17.321},
                                             {0.337, 14.931}, {0.358, 13.236}, {0.385, 11.947},
                                             {0.413, 11.65},  {0.468, 10.946}, {0.539, 10.45},
                                             {0.619, 10.648}, {0.683, 10.648}, {0.715, 10.648},
                                             {0.726, 10.053}, {0.74, 8.163},   {0.758, 5.773},
                                             {0.778, 3.185},  {0.795, 1.394},  {0.81, 0.0}}},
      {"D12", 24, {3, 5, 7}, 0.0426, 0.0211, {{0.049, 2.569},  {0.116, 9.369},  {0.184, 17.275},
                                              {0.237, 24.258}, {0.282, 29.73},  {0.297, 27.01},
                                              {0.311, 22.589}, {0.322, 17.99},  {0.348, 14.126},
                                              {0.386, 12.099}, {0.442, 10.808}, {0.546, 9.876},
                                              {0.718, 9.306},  {0.879, 9.105},  {1.066, 8.901},
                                              {1.257, 8.698},  {1.436, 8.31},   {1.59, 8.294},
                                              {1.612, 4.613},  {1.65, 0.0}}},
  };
  return motors;
}

}  // namespace trovel::flightsim
