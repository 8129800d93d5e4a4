#pragma once
// What the page gets from the core, as JSON objects (analysis/json-writer.h:
// ASCII, numbers that read back as the same doubles, null for what is
// missing), taken from the core's own data, never from the report's text.

#include <optional>
#include <string>

#include "analysis/flight-settings.h"
#include "app/program.h"
#include "host/failure.h"
#include "run/records.h"

namespace trovel {

// The result of a run: {"status", "heights", "failure", "recovery", "analysis"}.
// heights: the five methods in the order of the report, each {"name",
// "value", "missing"}, with "x", "y" and "OH2" for methods B and C; "missing"
// is null with a value, "failed" for the method whose arithmetic raised the
// run's failure, "notReached" when the run ended before it. failure: the
// run's first one, or null, as {"kind", "number", "statement", "file",
// "message", "line", "quantity"}: the kind's name ("DivideByZero"), its
// printed number ("M6103"), the statement ("OPEN", "CLOSE", "READ", "WRITE",
// "MATH", or null for none), its file (null for none), the message line, and
// the line of the file and the quantity of a failed read (else null). recovery: tI / (2 tH), or
// null. analysis: {"estimates", "spread", "best"} of the case as read (analysis-json.h), for what
// the user told of the flight in `settings`, or null when the case was not read.
std::string runResultJson(const ProgramRun& run, const analysis::FlightSettings& settings);

// A case file as the program reads it: {"values", "failure"}. values: caso,
// g, tH, tI, LO, alfa, LI, gama, lambda and titulo as read (the texts without
// their trailing blanks; a null value leaves a text of NUL characters and a
// number 0), or null when the file cannot be read; failure: why (as in a
// run's result), or null.
std::string caseReadJson(const std::optional<CaseData>& data,
                         const std::optional<Failure>& failure);

// The facts the page shows beside the results, stated here once:
// {"indexFile", "caseFile", "methods", "precisions", "thresholds", "eyeHeight",
// "recoveryDevices"}. caseFile:
// the ten values of a case file in order, each {"name", "kind": "text" with
// its "length", or "number" for the eight measurements}; methods: {"name",
// "family": "time" or "angle"} in the order of the report; precisions: the
// default standard uncertainty of each instrument ({"elevation", "azimuth",
// "time", "distance" relative, "g"}); thresholds: {"slowedDescent",
// "agreement"} (analysis/uncertainty.h); eyeHeight: the observer's eye
// height taken when none is given (m); recoveryDevices: the names of the
// devices a user can say came down, in the order of their numbers, from 1.
std::string factsJson();

}  // namespace trovel
