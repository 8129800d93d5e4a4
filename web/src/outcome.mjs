// What one run of the program gave, as plain values for the page to show:
// the heights, the failure, the analysis, and the reading of the five
// numbers. This is the one place that takes them from a run, all from the
// run's own account (its result), the inputs as the program read them and
// the core's facts; nothing is read back out of the report's text.
import { readFlight } from './reading.mjs';
import { doubtsOf } from './trust.mjs';

// run: what Calculator.run gives; facts: the core's facts(). Returns {
//   methods: the names of the five estimates, in the report's order,
//   heights: { name: height } of the methods the run computed, at full precision,
//   failure: null, or { code (such as "M6103"), text (the failure report as the program wrote it) },
//   analysis: { uncertainties: { name: u } of the estimates that have one,
//     shares: { name: { input: fraction of the variance } }, recovery: tI / (2 tH) or null },
//   slowedDescent: whether the recovery indicator says the model came down slowed,
//   doubts: what doubtsOf says of the heights, judged on the inputs as the program read them,
//   reading: the sentences that read the five together ({ key, params }), none after a failure,
//   report: the report's bytes, or null when the run wrote none }.
export function outcomeOf({ result, inputs, stderr, report }, facts) {
  const computed = result.heights.filter((height) => height.value !== null);
  const heights = Object.fromEntries(computed.map((height) => [height.name, height.value]));
  const analysis = analysisOf(result);
  const doubts = doubtsOf(inputs ?? {}, heights, facts.methods);
  const failure = result.failure && { code: result.failure.number, text: failureReportShown(stderr) };
  const reading = failure
    ? []
    : [...readFlight(facts, { heights, ...analysis, doubts }), { key: 'readDecide' }];
  return {
    methods: result.heights.map((height) => height.name),
    heights,
    failure,
    analysis,
    slowedDescent: analysis.recovery > facts.thresholds.slowedDescent,
    doubts,
    reading,
    report,
  };
}

function analysisOf(result) {
  const estimates = result.analysis?.estimates ?? [];
  const withU = estimates.filter((estimate) => Number.isFinite(estimate.u));
  const withShares = estimates.filter((estimate) => estimate.shares);
  return {
    uncertainties: Object.fromEntries(withU.map((estimate) => [estimate.name, estimate.u])),
    shares: Object.fromEntries(withShares.map((estimate) => [estimate.name, estimate.shares])),
    recovery: result.recovery,
  };
}

// The bytes the program wrote on standard error as the page shows them: its
// line ends as the page's, and without the empty line the report opens with.
function failureReportShown(stderr) {
  const text = stderr.replaceAll('\r\n', '\n');
  return text.startsWith('\n') ? text.slice(1) : text;
}
