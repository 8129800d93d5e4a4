#include "app/page-json.h"

#include "analysis/analysis-json.h"
#include "analysis/json-writer.h"
#include "input/case-files.h"
#include "run/methods.h"

namespace trovel {
namespace {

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

void writeHeight(JsonWriter& json, const ProgramRun& run, const ApogeeMethod& method) {
  const std::optional<Triangulation>& result = run.record.results[indexOf(method.method)];
  const auto part = [&](double Triangulation::*field) {
    return result ? std::optional((*result).*field) : std::nullopt;
  };
  json.beginObject();
  json.key("name").string(method.height);
  json.key("value").number(part(&Triangulation::H));
  if (method.groundPoint) {
    json.key("x").number(part(&Triangulation::x));
    json.key("y").number(part(&Triangulation::y));
    json.key("OH2").number(part(&Triangulation::OH2));
  }
  json.key("missing").optionalString(missingOf(run, method.method));
  json.endObject();
}

void writeFailure(JsonWriter& json, const std::optional<Failure>& failure) {
  if (!failure) return json.null();
  json.beginObject();
  json.key("kind").string(describe(failure->kind).name);
  json.key("number").string(printedNumber(failure->kind).view());
  json.key("statement").optionalString(statementOf(*failure));
  json.key("file");
  if (failure->statement) {
    json.string(failure->fileName.view());
  } else {
    json.null();
  }
  json.key("message").string(failure->message.view());
  json.key("line").number(failure->line > 0 ? std::optional(static_cast<double>(failure->line))
                                            : std::nullopt);
  json.key("quantity").optionalString(failure->quantity.view());
  json.endObject();
}

// The text of a case's text field as the page takes it: without its trailing blanks.
template <std::size_t N>
std::string_view textOf(const FixedText<N>& text) {
  return text.view().substr(0, text.trimmedLength());
}

void writeValues(JsonWriter& json, const CaseData& data) {
  json.beginObject();
  json.key("caso").string(textOf(data.caso));
  for (const Measurement& measurement : kMeasurements) {
    json.key(measurement.name).number(data.*measurement.field);
  }
  json.key("titulo").string(textOf(data.titulo));
  json.endObject();
}

// The ten values of a case file, in order.
void writeCaseFileLayout(JsonWriter& json) {
  const auto text = [&](std::string_view name, std::size_t length) {
    json.beginObject();
    json.key("name").string(name);
    json.key("kind").string("text");
    json.key("length").number(static_cast<double>(length));
    json.endObject();
  };
  json.beginArray();
  text("caso", CaseData{}.caso.size());
  for (const Measurement& measurement : kMeasurements) {
    json.beginObject();
    json.key("name").string(measurement.name);
    json.key("kind").string("number");
    json.endObject();
  }
  text("titulo", CaseData{}.titulo.size());
  json.endArray();
}

void writeMethods(JsonWriter& json) {
  json.beginArray();
  for (const ApogeeMethod& method : kApogeeMethods) {
    json.beginObject();
    json.key("name").string(method.height);
    json.key("family").string(method.family == MethodFamily::Time ? "time" : "angle");
    json.endObject();
  }
  json.endArray();
}

void writePrecisions(JsonWriter& json, const analysis::Precisions& precisions) {
  json.beginObject();
  json.key("elevation").number(precisions.elevation);
  json.key("azimuth").number(precisions.azimuth);
  json.key("time").number(precisions.time);
  json.key("distance").number(precisions.distance);
  json.key("g").number(precisions.g);
  json.endObject();
}

}  // namespace

std::string runResultJson(const ProgramRun& run, const analysis::FlightSettings& settings) {
  JsonWriter json;
  json.beginObject();
  json.key("status").number(run.end.status);
  json.key("heights").beginArray();
  for (const ApogeeMethod& method : kApogeeMethods) writeHeight(json, run, method);
  json.endArray();
  writeFailure(json.key("failure"), run.end.failure);
  if (run.record.caseRead) {
    const analysis::Analysis analysis = analysis::analyzeCase(run.record.data, settings.precisions);
    const analysis::BestEstimate best = analysis::bestEstimate(run.record.data, analysis, settings);
    json.key("recovery").number(analysis.recovery);
    json.key("analysis").beginObject();
    analysis::writeEstimates(json, analysis, best);
    analysis::writeSpread(json, analysis);
    analysis::writeBest(json, best);
    json.endObject();
  } else {
    json.key("recovery").null();
    json.key("analysis").null();
  }
  json.endObject();
  return json.text();
}

std::string caseReadJson(const std::optional<CaseData>& data,
                         const std::optional<Failure>& failure) {
  JsonWriter json;
  json.beginObject();
  json.key("values");
  if (data) {
    writeValues(json, *data);
  } else {
    json.null();
  }
  writeFailure(json.key("failure"), failure);
  json.endObject();
  return json.text();
}

std::string factsJson() {
  JsonWriter json;
  json.beginObject();
  json.key("indexFile").string(kIndexFileName);
  writeCaseFileLayout(json.key("caseFile"));
  writeMethods(json.key("methods"));
  writePrecisions(json.key("precisions"), analysis::Precisions{});
  json.key("thresholds").beginObject();
  json.key("slowedDescent").number(analysis::kSlowedDescent);
  json.key("agreement").number(analysis::kAgreement);
  json.endObject();
  json.key("eyeHeight").number(analysis::kDefaultEyeHeight);
  json.key("recoveryDevices").beginArray();
  for (std::string_view name : analysis::kRecoveryDeviceNames) json.string(name);
  json.endArray();
  json.endObject();
  return json.text();
}

}  // namespace trovel
