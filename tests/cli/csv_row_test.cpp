#include "cli/csv_row.h"

#include <csv.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace cli {
namespace {

const struct {
  std::string field;
  const char* quoted;
} Fields[] = {
    {"", "\"\""},           {"abc", "\"abc\""},       {"-12.50", "\"-12.50\""},
    {"a\"b", "\"a\"\"b\""}, {"\"", "\"\"\"\""},       {"\"\"x\"", "\"\"\"\"\"x\"\"\""},
    {"a,b;c", "\"a,b;c\""}, {"x\r\ny", "\"x\r\ny\""}, {"\xd0\x9c\xd0\xb0", "\"\xd0\x9c\xd0\xb0\""},
};

// A field with or without quotes, alone or after others, is what libcsv
// writes of it.
TEST(CsvRow, EveryFieldQuotedAsLibcsvQuotesIt) {
  std::string row, expected;
  for (const auto& f : Fields) {
    std::string library(2 * f.field.size() + 2, '\0');
    library.resize(csv_write(library.data(), library.size(), f.field.data(), f.field.size()));
    EXPECT_EQ(library, f.quoted) << f.field;
    AppendCsvField(row, f.field);
    expected += f.quoted;
  }
  EXPECT_EQ(row, expected);
}

TEST(CsvRow, ARowIsItsFieldsBetweenSeparatorsAndALineEnd) {
  std::vector<std::string> fields;
  std::string expected;
  for (const auto& f : Fields) {
    fields.push_back(f.field);
    expected += (expected.empty() ? "" : ";") + std::string(f.quoted);
  }
  char* bytes = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&bytes, &size);
  ASSERT_NE(out, nullptr);
  WriteCsvRow(fields, out, ';');
  WriteCsvRow({}, out);
  std::fclose(out);
  EXPECT_EQ(std::string(bytes, size), expected + "\r\n\r\n");
  std::free(bytes);
}

}  // namespace
}  // namespace cli
