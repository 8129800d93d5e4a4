// What one run of the program gave, as plain values for the page to show:
// the heights, the failure and the analysis. This is the one place that
// takes them out of the program's output.
import { failureCode, reportHeights, reportValues } from './report.mjs';

// run: what Calculator.run gives; analysis: what Calculator.analyze gives
// (null without one). Returns {
//   heights: { Hi1, Hi2, HA, HB, HC } (a method the run did not reach missing),
//   inputs: { g, tH, tI, LO, alfa, ... } as the program read them,
//   failure: null, or { code (such as "M6103", or null), text (the failure report) },
//   analysis: see analysisOf,
//   report: the report's bytes, or null when the run wrote none }.
export function outcomeOf(run, analysis) {
  const inputs = run.report ? reportValues(run.report) : {};
  return {
    heights: run.report ? reportHeights(run.report) : {},
    inputs,
    failure: run.status === 0 ? null : failureOf(run.stderr),
    analysis: analysisOf(analysis, inputs),
    report: run.report,
  };
}

// The same outcome with another analysis of its flight (other precisions).
export function withAnalysis(outcome, analysis) {
  return { ...outcome, analysis: analysisOf(analysis, outcome.inputs) };
}

function failureOf(stderr) {
  return { code: failureCode(stderr), text: stderr.replaceAll('\r\n', '\n').replace(/^\n/, '') };
}

// { uncertainties: { name: u } of the estimates that have one, shares:
// { name: { input: fraction of the variance } }, recovery: tI / (2 tH) from
// the analysis, else from the times as the report shows them, or null }.
function analysisOf(analysis, inputs) {
  const estimates = analysis?.estimates ?? [];
  const withU = estimates.filter((estimate) => Number.isFinite(estimate.u));
  const withShares = estimates.filter((estimate) => estimate.shares);
  const { tH, tI } = inputs;
  const recovery = Number.isFinite(analysis?.recovery) ? analysis.recovery : tH ? tI / (2 * tH) : null;
  return {
    uncertainties: Object.fromEntries(withU.map((estimate) => [estimate.name, estimate.u])),
    shares: Object.fromEntries(withShares.map((estimate) => [estimate.name, estimate.shares])),
    recovery,
  };
}
