// The data archive in batch: the nine indicators of many data files, and
// their values as one tidy CSV table. Each file is read, used and let go in
// turn, so that any number of them fits in the same memory.
#pragma once

#include <string>
#include <vector>

namespace cli {

enum class Format { Table, Csv, Tsv };

struct Range {
  int first = 0, last = 0;  // 0: all the values of each file
};

// One row on stdout: CSV (RFC 4180, libcsv's quoting, CR LF), tab-separated,
// or for a table the fields in columns of the widths (the first
// left-aligned).
void WriteRow(const std::vector<std::string>& fields, Format format, const std::vector<std::size_t>& widths = {});

// --stats: one row a file, the values as the results screen shows them. A
// file that cannot be read, or whose values the range leaves out, is named
// on stderr with the reason; the others are still printed. Exit code 0, or
// 1 when any failed.
int RunStats(const std::vector<std::string>& files, Range range, Format format);

// --export: file, experiment, indicator, unit, position, value; one row a
// value, CSV (RFC 4180) with a header row, UTF-8.
int RunExport(const std::vector<std::string>& files);

}  // namespace cli
