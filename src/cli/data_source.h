// What the batch commands share: a data file read by its path, and its
// values in a range calculated as F4 calculates them.
#pragma once

#include <string>

#include "cli/batch.h"
#include "io/datafile.h"

namespace cli {

// The file's contents, or the reason it has none.
bool ReadNamedDataFile(const std::string& path, io::DataFileContents& contents, std::string& reason);

// The contents taken into the series (state::InitProgramState first) and the
// range (0: all its values) calculated: stats::CalcRange, StatSummary and
// StatStatus then hold the results. The reason when the range lies outside.
bool CalculateRange(const io::DataFileContents& contents, Range range, std::string& reason);

}  // namespace cli
