// --export: the values of many data files as one tidy table, each file
// read, written and let go in turn.
#pragma once

#include <string>
#include <vector>

#include "cli/option_values.h"

namespace cli {

// --export: file, experiment, indicator, unit, position, value; one row a
// value, with a header row (CSV by default, RFC 4180, UTF-8).
int RunExport(const std::vector<std::string>& files, Format format = Format::Csv);

}  // namespace cli
