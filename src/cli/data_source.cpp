#include "cli/data_source.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cli {

bool ReadNamedDataFile(const std::string& path, io::DataFileContents& contents, std::string& reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  const bool ok = io::ReadDataFile(fd, contents);
  ::close(fd);
  if (!ok) reason = "not a data file";
  return ok;
}

bool RangeValues(const io::DataFileContents& contents, Range range, std::span<const Real6>& values,
                 std::string& reason) {
  const int first = range.first ? range.first : 1, last = range.last ? range.last : contents.Count;
  if (first < 1 || last > contents.Count || first > last) {
    reason = "the range " + std::to_string(first) + "-" + std::to_string(last) + " is outside its " +
             std::to_string(contents.Count) + " values";
    return false;
  }
  values = std::span<const Real6>(contents.Values).subspan(static_cast<std::size_t>(first - 1),
                                                           static_cast<std::size_t>(last - first + 1));
  return true;
}

}  // namespace cli
