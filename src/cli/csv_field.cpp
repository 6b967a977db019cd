#include "cli/csv_field.h"

#include <csv.h>

#include <string>

namespace cli {

void WriteCsvField(std::string_view text, std::FILE* out) {
  // Kept between calls: an export writes millions of fields.
  static std::string quoted;
  quoted.resize(2 * text.size() + 2);  // every byte a quote, and the two around
  const std::size_t size = csv_write(quoted.data(), quoted.size(), text.data(), text.size());
  std::fwrite(quoted.data(), 1, size, out);
}

}  // namespace cli
