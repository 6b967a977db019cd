#include "cli/data_source.h"

#include <unistd.h>

#include "io/file_reader.h"
#include "stats/range.h"
#include "stats/statistics.h"

namespace cli {

bool ReadNamedDataFile(const std::string& path, io::DataFileContents& contents, std::string& reason) {
  const int fd = io::OpenRegularFile(path, reason);
  if (fd < 0) return false;
  const bool ok = io::ReadDataFile(fd, contents);
  ::close(fd);
  if (!ok) reason = "not a data file";
  return ok;
}

bool CalculateRange(const io::DataFileContents& contents, Range range, std::string& reason) {
  const int first = range.first ? range.first : 1, last = range.last ? range.last : contents.Count;
  if (first < 1 || last > contents.Count || first > last) {
    reason = "the range " + std::to_string(first) + "-" + std::to_string(last) + " is outside its " +
             std::to_string(contents.Count) + " values";
    return false;
  }
  io::TakeIntoSeries(contents);
  stats::CalcRange = {static_cast<std::int16_t>(first), static_cast<std::int16_t>(last),
                      static_cast<std::int16_t>(last - first + 1)};
  stats::ComputeStatistics();
  return true;
}

}  // namespace cli
