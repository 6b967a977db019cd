#include "common/write_all.h"

#include <unistd.h>

#include <cerrno>

bool WriteAll(int fd, std::string_view bytes, const std::function<bool(std::size_t)>& waitForRoom) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    const bool wouldBlock = n == 0 || errno == EAGAIN || errno == EWOULDBLOCK;
    if (!wouldBlock || !waitForRoom || !waitForRoom(bytes.size())) return false;
  }
  return true;
}
