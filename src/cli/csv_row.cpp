#include "cli/csv_row.h"

#include <csv.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace cli {

char* PutCsvField(char* out, std::string_view field) {
  // A field without a quote, as every number is, is itself between quotes:
  // copied whole rather than passed through libcsv a byte at a time.
  if (!field.empty() && std::memchr(field.data(), '"', field.size()) != nullptr)
    return out + csv_write(out, 2 * field.size() + 2, field.data(), field.size());
  *out++ = '"';
  out = std::copy(field.begin(), field.end(), out);
  *out++ = '"';
  return out;
}

void WriteCsvRow(const std::vector<std::string>& fields, std::FILE* out, char separator) {
  // Kept between rows and never shrunk, so that it is filled but not cleared
  // again: an export writes millions of rows.
  static std::string row;
  // Room for a comma, every byte a quote and the two quotes around, a field.
  std::size_t room = CsvRowEnd.size();
  for (const std::string& field : fields) room += 1 + 2 * field.size() + 2;
  if (row.size() < room) row.resize(room);
  std::size_t size = 0;
  for (const std::string& field : fields) {
    if (size != 0) row[size++] = separator;
    size = static_cast<std::size_t>(PutCsvField(row.data() + size, field) - row.data());
  }
  size += CsvRowEnd.copy(row.data() + size, CsvRowEnd.size());
  std::fwrite(row.data(), 1, size, out);
}

void AppendCsvField(std::string& row, std::string_view field) {
  const std::size_t at = row.size();
  row.resize(at + 2 * field.size() + 2);
  row.resize(static_cast<std::size_t>(PutCsvField(row.data() + at, field) - row.data()));
}

}  // namespace cli
