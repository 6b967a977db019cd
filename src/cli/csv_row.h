// A CSV row (RFC 4180): every field as libcsv quotes it (always in quotes, a
// quote doubled), commas (or another separator) between them, CR LF at the end; put together in a
// buffer and handed to the stream in one piece. libcsv's csv_fwrite puts a
// field out a byte at a time through fputc: a third of the time of a large
// --export.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

inline constexpr std::string_view CsvRowEnd = "\r\n";  // RFC 4180

void WriteCsvRow(const std::vector<std::string>& fields, std::FILE* out, char separator = ',');

// The field, quoted, at out, which has room for 2 * field.size() + 2 bytes;
// the end of what was written.
char* PutCsvField(char* out, std::string_view field);

// The field, quoted, at the end of row (for rows put together by the caller).
void AppendCsvField(std::string& row, std::string_view field);

}  // namespace cli
