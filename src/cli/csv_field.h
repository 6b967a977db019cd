// One CSV field as libcsv quotes it (always in quotes, a quote doubled),
// handed to the stream in one piece: libcsv's csv_fwrite puts it out a byte
// at a time through fputc, which was most of the time of a large --export.
#pragma once

#include <cstdio>
#include <string_view>

namespace cli {

void WriteCsvField(std::string_view text, std::FILE* out);

}  // namespace cli
