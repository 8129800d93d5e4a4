// What one run of the program gave, as plain values for the page to show:
// the heights, the failure and the analysis. This is the one place that
// takes them from a run, all from the run's own account (its result) and
// the inputs as the program read them; nothing is read back out of the
// report's text.

// run: what Calculator.run gives. Returns {
//   methods: the names of the five estimates, in the report's order,
//   heights: { name: height } of the methods the run computed, at full precision,
//   inputs: { g, tH, tI, LO, alfa, ... } as the program read them ({} when it could not),
//   failure: null, or { code (such as "M6103"), text (the failure report as the program wrote it) },
//   analysis: { uncertainties: { name: u } of the estimates that have one,
//     shares: { name: { input: fraction of the variance } }, recovery: tI / (2 tH) or null },
//   report: the report's bytes, or null when the run wrote none }.
export function outcomeOf({ result, inputs, stderr, report }) {
  const computed = result.heights.filter((height) => height.value !== null);
  const estimates = result.analysis?.estimates ?? [];
  const withU = estimates.filter((estimate) => Number.isFinite(estimate.u));
  const withShares = estimates.filter((estimate) => estimate.shares);
  return {
    methods: result.heights.map((height) => height.name),
    heights: Object.fromEntries(computed.map((height) => [height.name, height.value])),
    inputs: inputs ?? {},
    failure: result.failure && { code: result.failure.number, text: failureReportShown(stderr) },
    analysis: {
      uncertainties: Object.fromEntries(withU.map((estimate) => [estimate.name, estimate.u])),
      shares: Object.fromEntries(withShares.map((estimate) => [estimate.name, estimate.shares])),
      recovery: result.recovery,
    },
    report,
  };
}

// The bytes the program wrote on standard error as the page shows them: its
// line ends as the page's, and without the empty line the report opens with.
function failureReportShown(stderr) {
  const text = stderr.replaceAll('\r\n', '\n');
  return text.startsWith('\n') ? text.slice(1) : text;
}
