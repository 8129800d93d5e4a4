#include "app/page-json.h"

#include "analysis/analysis-json.h"
#include "analysis/json-text.h"
#include "input/case-files.h"
#include "run/methods.h"

namespace trovel {
namespace {

using json::appendKey;
using json::appendNumber;
using json::appendOptionalString;
using json::appendString;

std::string_view statementOf(const Failure& failure) {
  switch (describe(failure.kind).statementClass) {
    case StatementClass::File:
      return statementName(failure.statement.value_or(Statement::Open));
    case StatementClass::Math:
      return "MATH";
    case StatementClass::Generic:
      break;
  }
  return {};
}

std::string_view missingOf(const ProgramRun& run, Method method) {
  if (run.record.results[indexOf(method)]) return {};
  return run.end.failure && run.record.computing == method ? "failed" : "notReached";
}

void appendHeight(std::string& out, const ProgramRun& run, const ApogeeMethod& method) {
  const std::optional<Triangulation>& result = run.record.results[indexOf(method.method)];
  out += '{';
  appendKey(out, "name");
  appendString(out, method.height);
  out += ',';
  appendKey(out, "value");
  appendNumber(out, result ? std::optional(result->H) : std::nullopt);
  if (method.groundPoint) {
    for (const auto& [name, field] :
         {std::pair{"x", &Triangulation::x}, std::pair{"y", &Triangulation::y},
          std::pair{"OH2", &Triangulation::OH2}}) {
      out += ',';
      appendKey(out, name);
      appendNumber(out, result ? std::optional((*result).*field) : std::nullopt);
    }
  }
  out += ',';
  appendKey(out, "missing");
  appendOptionalString(out, missingOf(run, method.method));
  out += '}';
}

// The text of a case's text field as the page takes it: without its trailing blanks.
template <std::size_t N>
std::string_view textOf(const FixedText<N>& text) {
  return text.view().substr(0, text.trimmedLength());
}

void appendTextLayout(std::string& out, std::string_view name, std::size_t length) {
  out += '{';
  appendKey(out, "name");
  appendString(out, name);
  out += ",\"kind\":\"text\",";
  appendKey(out, "length");
  appendNumber(out, static_cast<double>(length));
  out += '}';
}

void appendPrecisions(std::string& out, const analysis::Precisions& precisions) {
  const std::pair<std::string_view, double> values[] = {
      {"elevation", precisions.elevation},
      {"azimuth", precisions.azimuth},
      {"time", precisions.time},
      {"distance", precisions.distance},
      {"g", precisions.g},
  };
  out += '{';
  for (const auto& [name, value] : values) {
    if (out.back() != '{') out += ',';
    appendKey(out, name);
    appendNumber(out, value);
  }
  out += '}';
}

}  // namespace

void appendFailureJson(std::string& out, const std::optional<Failure>& failure) {
  if (!failure) {
    out += "null";
    return;
  }
  out += '{';
  appendKey(out, "kind");
  appendString(out, describe(failure->kind).name);
  out += ',';
  appendKey(out, "number");
  appendString(out, printedNumber(failure->kind).view());
  out += ',';
  appendKey(out, "statement");
  appendOptionalString(out, statementOf(*failure));
  out += ',';
  appendKey(out, "file");
  if (failure->statement) {
    appendString(out, failure->fileName.view());
  } else {
    out += "null";
  }
  out += ',';
  appendKey(out, "message");
  appendString(out, failure->message.view());
  out += ',';
  appendKey(out, "line");
  appendNumber(
      out, failure->line > 0 ? std::optional(static_cast<double>(failure->line)) : std::nullopt);
  out += ',';
  appendKey(out, "quantity");
  appendOptionalString(out, failure->quantity.view());
  out += '}';
}

std::string runResultJson(const ProgramRun& run, const analysis::Precisions& precisions) {
  std::string out = "{";
  appendKey(out, "status");
  appendNumber(out, run.end.status);
  out += ",\"heights\":[";
  for (const ApogeeMethod& method : kApogeeMethods) {
    if (out.back() != '[') out += ',';
    appendHeight(out, run, method);
  }
  out += "],";
  appendKey(out, "failure");
  appendFailureJson(out, run.end.failure);
  if (!run.record.caseRead) return out + ",\"recovery\":null,\"analysis\":null}";
  const analysis::Analysis analysis = analysis::analyzeCase(run.record.data, precisions);
  out += ',';
  appendKey(out, "recovery");
  appendNumber(out, analysis.recovery);
  out += ",\"analysis\":{";
  analysis::appendEstimates(out, analysis);
  out += ',';
  analysis::appendSpread(out, analysis);
  return out + "}}";
}

std::string caseReadJson(const std::optional<CaseData>& data,
                         const std::optional<Failure>& failure) {
  std::string out = "{";
  appendKey(out, "values");
  if (data) {
    out += '{';
    appendKey(out, "caso");
    appendString(out, textOf(data->caso));
    for (const Measurement& measurement : kMeasurements) {
      out += ',';
      appendKey(out, measurement.name);
      appendNumber(out, (*data).*measurement.field);
    }
    out += ',';
    appendKey(out, "titulo");
    appendString(out, textOf(data->titulo));
    out += '}';
  } else {
    out += "null";
  }
  out += ',';
  appendKey(out, "failure");
  appendFailureJson(out, failure);
  return out + '}';
}

std::string factsJson() {
  std::string out = "{";
  appendKey(out, "indexFile");
  appendString(out, kIndexFileName);
  out += ",\"caseFile\":[";
  appendTextLayout(out, "caso", CaseData{}.caso.size());
  for (const Measurement& measurement : kMeasurements) {
    out += ",{";
    appendKey(out, "name");
    appendString(out, measurement.name);
    out += ",\"kind\":\"number\"}";
  }
  out += ',';
  appendTextLayout(out, "titulo", CaseData{}.titulo.size());
  out += "],\"methods\":[";
  for (const ApogeeMethod& method : kApogeeMethods) {
    if (out.back() != '[') out += ',';
    out += '{';
    appendKey(out, "name");
    appendString(out, method.height);
    out += ',';
    appendKey(out, "family");
    appendString(out, method.family == MethodFamily::Time ? "time" : "angle");
    out += '}';
  }
  out += "],";
  appendKey(out, "precisions");
  appendPrecisions(out, analysis::Precisions{});
  out += ",\"thresholds\":{";
  appendKey(out, "slowedDescent");
  appendNumber(out, analysis::kSlowedDescent);
  out += ',';
  appendKey(out, "agreement");
  appendNumber(out, analysis::kAgreement);
  return out + "}}";
}

}  // namespace trovel
