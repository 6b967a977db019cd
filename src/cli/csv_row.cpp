#include "cli/csv_row.h"

#include <csv.h>

namespace cli {

void WriteCsvRow(const std::vector<std::string>& fields, std::FILE* out) {
  // Kept between rows: an export writes millions of them.
  static std::string row;
  row.clear();
  for (const std::string& field : fields) {
    if (!row.empty()) row += ',';
    const std::size_t at = row.size();
    row.resize(at + 2 * field.size() + 2);  // room for every byte to be a quote, and the two around
    row.resize(at + csv_write(row.data() + at, row.size() - at, field.data(), field.size()));
  }
  row += "\r\n";
  std::fwrite(row.data(), 1, row.size(), out);
}

}  // namespace cli
