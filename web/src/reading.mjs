// The five numbers read together, as the user guide teaches: which estimates
// agree, what the recovery indicator says, and which to trust for this flight.
// A height the page cannot back (see trust.mjs) is named with its reason and
// takes no part in the rest. Each sentence is { key, params }; the texts are
// in the language tables. The families of the methods and the thresholds
// are the core's (facts()).

// Heights go to the texts with one decimal; each language writes its own mark.
const oneDecimal = (x) => ({ n: x, digits: 1 });

const NO_DOUBTS = { reasons: [], byMethod: {} };

// The rules of the reading from the core's facts: the angle methods; whether
// a recovery indicator says the descent was slowed (a parachute); whether
// two estimates agree, that is differ by at most a share of their sum (the
// closure of the angle methods); and the thresholds as the texts say them.
function rulesOf({ methods, thresholds }) {
  const { slowedDescent, agreement } = thresholds;
  return {
    angleMethods: methods.filter((method) => method.family === 'angle').map((method) => method.name),
    slowed: (recovery) => recovery > slowedDescent,
    agree: (a, b) => Math.abs(a - b) <= agreement * (a + b),
    said: { slowed: { n: slowedDescent, digits: 'auto' }, closure: { n: agreement * 100, digits: 0 } },
  };
}

// facts: the core's facts(); heights: { Hi1, Hi2, HA, HB, HC } (a failed
// method missing); recovery: tI / (2 tH) or null; uncertainties: { name: u }
// and shares: { name: { input: fraction of the variance } } (either may be
// empty); doubts: from doubtsOf.
export function readFlight(
  facts,
  { heights, recovery, uncertainties = {}, shares = {}, doubts = NO_DOUBTS },
) {
  const rules = rulesOf(facts);
  const usable = (name) => Number.isFinite(heights[name]) && !(name in doubts.byMethod);
  const timesDoubted = doubts.reasons.some((reason) => ['tH', 'tI'].includes(reason.params.name));
  const known = !timesDoubted && recovery !== null && Number.isFinite(recovery);
  const flight = { heights, usable, parachute: known && rules.slowed(recovery), ...rules };
  flight.angle = rules.angleMethods.filter(usable);
  flight.trusted = trustedAngles(flight);

  const sentences = doubts.reasons.map((reason) => ({
    key: 'readLeftOut',
    params: { list: reason.methods, reason: { key: reason.key, params: reason.params } },
  }));
  const say = (key, params = {}) => sentences.push({ key, params });
  if (known) {
    const indicator = { n: recovery, digits: 2 };
    const key = flight.parachute ? 'readParachute' : recovery >= 1 ? 'readBallistic' : 'readShortFall';
    say(key, { r: indicator, slowed: rules.said.slowed });
  }
  if (usable('Hi1') && (flight.parachute || flight.trusted.length > 0)) say(...ideal1(flight));
  sentences.push(...agreement(flight));
  const values = flight.trusted.map((name) => heights[name]);
  if (values.length === 0) say('readTrustNone');
  else if (values.length === 1) say('readTrustA', { h: oneDecimal(values[0]) });
  else {
    const [low, high] = [Math.min(...values), Math.max(...values)];
    say('readTrustRange', { list: flight.trusted, low: oneDecimal(low), high: oneDecimal(high) });
  }
  sentences.push(...mostPrecise(flight, uncertainties, shares));
  return sentences;
}

// Whether the angle estimates agree with A, and ideal 2 with them.
function agreement({ heights, usable, angle, agree, said }) {
  const sentences = [];
  const say = (key, list) => sentences.push({ key, params: { list, closure: said.closure } });
  if (angle.length >= 2 && angle.includes('HA')) {
    const off = angle.filter((name) => name !== 'HA' && !agree(heights.HA, heights[name]));
    if (off.length === 0) say('readAngleAgree', angle);
    else say('readAngleDisagree', off);
  }
  if (usable('Hi2') && angle.length > 0) {
    const with2 = angle.filter((name) => agree(heights.Hi2, heights[name]));
    if (with2.length > 0) say('readTimeAgree', with2);
    else say('readTimeDisagree', angle);
  }
  return sentences;
}

// The most precise estimate worth reading, and the input its uncertainty
// comes from most: the one to measure better next time. A time method only
// counts where it agrees with the trusted angle estimates, ideal 1 never
// under a parachute.
function mostPrecise({ heights, usable, parachute, trusted, angleMethods, agree }, uncertainties, shares) {
  const eligible = (name) =>
    usable(name) &&
    (angleMethods.includes(name) ||
      (trusted.every((angle) => agree(heights[name], heights[angle])) && !(name === 'Hi1' && parachute)));
  const withU = Object.entries(uncertainties).filter(([name, u]) => Number.isFinite(u) && eligible(name));
  if (withU.length === 0) return [];
  const [best, u] = withU.reduce((a, b) => (b[1] < a[1] ? b : a));
  const sentences = [{ key: 'readMostPrecise', params: { name: best, u: oneDecimal(u) } }];
  const parts = Object.entries(shares[best] ?? {}).filter(([, share]) => Number.isFinite(share));
  if (parts.length > 0) {
    const [input, share] = parts.reduce((a, b) => (b[1] > a[1] ? b : a));
    sentences.push({
      key: 'readDominant',
      params: { name: best, input, share: { n: share * 100, digits: 0 } },
    });
  }
  return sentences;
}

// The angle estimates to trust: A alone when B and C rest on an impact point
// that the wind moved under a parachute, else all that are usable.
function trustedAngles({ heights, angle, parachute, agree }) {
  const positionOff = angle.includes('HA') && angle.some((name) => !agree(heights.HA, heights[name]));
  return parachute && positionOff ? ['HA'] : angle;
}

// Ideal 1 read by how far it lies from the trusted angle estimates:
// meaningless under a parachute, a little high from drag, or far off.
function ideal1({ heights, trusted, parachute, agree, said }) {
  if (parachute) return ['readIdeal1Parachute'];
  const values = trusted.map((name) => heights[name]);
  const near = values.every((height) => agree(heights.Hi1, height));
  const params = { list: trusted, closure: said.closure };
  if (!near) return ['readIdeal1Far', { h: oneDecimal(heights.Hi1), ...params }];
  return [heights.Hi1 > Math.max(...values) ? 'readIdeal1High' : 'readIdeal1Agrees', params];
}
