#pragma once
// One best estimate of the apogee's height above the launch point, with a
// 90 % interval, from the five methods weighed by their total uncertainty:
// the instruments' (analyzeCase) and each method's model error for the
// flight's conditions (model-error.h).
//
// The methods fall in two families whose errors are nearly independent of
// each other but tied within: the time methods (Hi1, Hi2) share the
// stopwatch and the drag that no free fall has, the angle methods (HA, HB,
// HC) share one sighting and one unknown, where the apogee's ground point
// lay. On simulated flights the angle methods' model errors correlate by 0.8
// to 0.97, so their agreement says little; combined as independent
// witnesses, they would be counted three times. Each family is therefore
// represented by its member with the smallest total uncertainty for this
// flight, and the two representatives are combined by their inverse
// variances. Errors are relative to the height, so the combination is made
// on the logarithms of the heights, each with its method's median model
// error taken out; the errors are skewed, so each height has a spread below
// and one above, from the model error's 5 % and 95 % quantiles. When the two
// families disagree beyond their combined uncertainty, one of them is far
// off and the two cannot tell which: the interval then spans both families'
// own intervals, and the estimate says so.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "analysis/flight-conditions.h"
#include "analysis/flight-settings.h"
#include "analysis/model-error.h"
#include "analysis/uncertainty.h"
#include "run/records.h"

namespace trovel::analysis {

// Why a method counts as it does, as short codes the page translates:
// "counts": it stands for its family in the best estimate, with its weight;
// "family-member": another method of its family, which shares its errors, is
// less uncertain here and stands for it;
// "failed": the method's arithmetic or its uncertainty fails on this case;
// "slowed-descent": ideal method 1 after a descent that was not a free fall
// (tI / (2 tH) at 1.3 or above, or tH is 0);
// "recovery-device": ideal method 1 when a parachute or a streamer came down;
// "not-upward": an angle method whose elevation is not between 0 and 90;
// "not-above-ground": a height at or below the ground;
// "assumption-broken": the conditions put the method's assumption so far off
// that its height says nothing (the model error takes most of it away).
inline constexpr std::array<std::string_view, 8> kReasons = {
    "counts",          "family-member", "failed",           "slowed-descent",
    "recovery-device", "not-upward",    "not-above-ground", "assumption-broken"};

// What the page must say of the best estimate, as short codes:
// "": nothing;
// "families-disagree": the time and the angle methods disagree beyond their
// combined uncertainty, so one of them is far off (an apogee carried toward
// or away from the observer, a stopwatch stopped late): the interval is
// widened to hold what either family says;
// "one-family": only one family can count, and nothing checks it;
// "no-method": no method can count, so there is no best estimate.
inline constexpr std::array<std::string_view, 4> kFlags = {"", "families-disagree", "one-family",
                                                           "no-method"};

struct MethodPart {
  double weight = 0.0;      // its share of the best estimate, from 0 to 1
  std::string_view reason;  // one of kReasons
};

struct BestEstimate {
  std::optional<double> height;       // m above the launch point; none with "no-method"
  std::optional<double> low;          // the 90 % interval's lower end, m
  std::optional<double> high;         // and its upper end
  std::string_view flag;              // one of kFlags
  FlightConditions conditions;        // the model error table's row keys for this flight
  std::array<MethodPart, 5> methods;  // Hi1, Hi2, HA, HB, HC, summing to 1 unless "no-method"
};

// The best estimate of the flight `data` whose analysis is `analysis` (for
// the same case), with what the user told of it in `settings`, by the model
// errors of `rows`.
BestEstimate bestEstimate(const CaseData& data, const Analysis& analysis,
                          const FlightSettings& settings,
                          std::span<const ModelErrorRow> rows = modelErrorRows());

}  // namespace trovel::analysis
