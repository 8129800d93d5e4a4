// The five numbers read together, as the user guide teaches: which estimates
// agree, what the recovery indicator says, and which to trust for this flight.
// Each sentence is { key, params }; the texts are in the language tables.

const PARACHUTE = 1.3;

// Two estimates agree when they differ by at most 10% of their sum.
export function agree(a, b) {
  return Math.abs(a - b) <= 0.1 * (a + b);
}

// Numbers go to the texts with their decimals; each language writes its own mark.
const m = (x) => ({ n: x, digits: 1 });

// heights: { Hi1, Hi2, HA, HB, HC } (a failed method missing); recovery:
// tI / (2 tH) or null; uncertainties: { name: u } and shares: { name: { input:
// fraction of the variance } } (either may be empty).
export function readFlight(heights, recovery, uncertainties = {}, shares = {}) {
  const sentences = [];
  const say = (key, params = {}) => sentences.push({ key, params });
  const has = (n) => Number.isFinite(heights[n]);
  const angle = ['HA', 'HB', 'HC'].filter(has);

  if (recovery !== null && Number.isFinite(recovery)) {
    const r = { n: recovery, digits: 2 };
    if (recovery > PARACHUTE) say('readParachute', { r });
    else if (recovery >= 1) say('readBallistic', { r });
    else say('readShortFall', { r });
  }

  if (angle.length >= 2 && has('HA')) {
    const off = angle.filter((n) => n !== 'HA' && !agree(heights.HA, heights[n]));
    if (off.length === 0) say('readAngleAgree', { list: angle.join(', ') });
    else say('readAngleDisagree', { list: off.join(', ') });
  }

  if (has('Hi2') && angle.length > 0) {
    const with2 = angle.filter((n) => agree(heights.Hi2, heights[n]));
    if (with2.length > 0) say('readTimeAgree', { list: with2.join(', ') });
    else say('readTimeDisagree');
  }

  // Which to trust: the angle estimates, A alone when B and C rest on an
  // impact point that the wind moved; the range they span in metres.
  const parachute = recovery !== null && recovery > PARACHUTE;
  const positionOff = angle.some((n) => n !== 'HA' && has('HA') && !agree(heights.HA, heights[n]));
  const trusted = parachute && positionOff && has('HA') ? ['HA'] : angle;
  if (trusted.length > 0) {
    const values = trusted.map((n) => heights[n]);
    const low = Math.min(...values);
    const high = Math.max(...values);
    if (trusted.length === 1) say('readTrustA', { h: m(low) });
    else say('readTrustRange', { list: trusted.join(', '), low: m(low), high: m(high) });
  }

  // The most precise estimate worth reading, and the input its uncertainty
  // comes from most: the one to measure better next time.
  const withU = Object.entries(uncertainties).filter(
    ([n, u]) => Number.isFinite(u) && has(n) && !(n === 'Hi1' && parachute),
  );
  if (withU.length > 0) {
    const [best, u] = withU.reduce((a, b) => (b[1] < a[1] ? b : a));
    say('readMostPrecise', { name: best, u: m(u) });
    const parts = Object.entries(shares[best] ?? {}).filter(([, f]) => Number.isFinite(f));
    if (parts.length > 0) {
      const [input, share] = parts.reduce((a, b) => (b[1] > a[1] ? b : a));
      say('readDominant', { name: best, input, share: { n: share * 100, digits: 0 } });
    }
  }
  return sentences;
}
