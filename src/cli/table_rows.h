// The rows of a command's table in each format, on standard output or into
// the command's spreadsheet (table_output.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/option_values.h"

namespace cli {

// One row on stdout: CSV (RFC 4180, libcsv's quoting, CR LF; csv2 with
// semicolons and decimal commas), tab-separated, a markdown table's row
// ("| a | b |"), or for a table the fields in columns of the widths (the
// first left-aligned); xlsx: a row of the command's spreadsheet
// (table_output.h).
void WriteRow(const std::vector<std::string>& fields, Format format, const std::vector<std::size_t>& widths = {});
// The head row; in markdown with the rule under it (the first `left`
// columns left-aligned, the others right-aligned).
void WriteHead(const std::vector<std::string>& fields, Format format, const std::vector<std::size_t>& widths = {},
               std::size_t left = 1);

}  // namespace cli
