// What the batch commands share: a data file read by its path into a value,
// and the values of a range of it.
#pragma once

#include <span>
#include <string>

#include "cli/option_values.h"
#include "common/real6.h"
#include "io/datafile.h"
#include "stats/statistics.h"

namespace cli {

// The file's contents, or the reason it has none.
bool ReadNamedDataFile(const std::string& path, io::DataFileContents& contents, std::string& reason);

// The values of the range (0: all of them) of the contents; the reason when
// the range lies outside.
bool RangeValues(const io::DataFileContents& contents, Range range, std::span<const Real6>& values,
                 std::string& reason);

// The values RangeValues gave, exactly as the file writes them: what the
// batch commands compute from.
stats::ExactValues ExactRangeValues(const io::DataFileContents& contents, std::span<const Real6> values);

// At least stats::FewestValues values, as F4 asks; else the reason ("the
// range 5-5 holds 1 value, fewer than 2").
bool EnoughValues(std::span<const Real6> values, Range range, std::string& reason);

}  // namespace cli
