#include "io/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/translation.h"

namespace io {

namespace {

// Opened without waiting for a writer or a device; then reads wait as usual.
UniqueFd OpenWithoutWaiting(const std::string& path, int flags, struct stat& st, std::string& reason) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | flags));
  if (!fd) {
    const int error = errno;  // the caller may look at it (ENOENT)
    reason = error == ELOOP && (flags & O_NOFOLLOW) ? Tr("is a link") : std::strerror(error);
    errno = error;
    return fd;
  }
  // A regular file's reads never wait: its flag stays (a batch command opens thousands).
  if (::fstat(fd.get(), &st) != 0 ||
      (!S_ISREG(st.st_mode) && ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK) != 0)) {
    reason = std::strerror(errno);
    return UniqueFd();
  }
  return fd;
}

}  // namespace

std::string LineLongerThan(std::size_t bytes) {
  return Printf(TrN("a line longer than %zu byte", "a line longer than %zu bytes", bytes), bytes);
}

std::string NotAFile(mode_t mode) {
  if (S_ISDIR(mode)) return Tr("is a directory");
  if (S_ISFIFO(mode)) return Tr("is a pipe");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return Tr("is a device");
  if (S_ISSOCK(mode)) return Tr("is a socket");
  return Tr("is not a regular file");
}

UniqueFd OpenRegularFile(const std::string& path, std::string& reason, bool followLink) {
  struct stat st {};
  UniqueFd fd = OpenWithoutWaiting(path, followLink ? 0 : O_NOFOLLOW, st, reason);
  if (fd && !S_ISREG(st.st_mode)) {
    reason = NotAFile(st.st_mode);
    return UniqueFd();
  }
  return fd;
}

UniqueFd OpenStream(const std::string& path, std::string& reason) {
  if (path == "-") {
    UniqueFd fd(::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0));
    if (!fd) reason = std::strerror(errno);
    return fd;
  }
  struct stat st {};
  UniqueFd fd = OpenWithoutWaiting(path, 0, st, reason);
  if (fd && !S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode)) {
    reason = NotAFile(st.st_mode);
    return UniqueFd();
  }
  return fd;
}

std::string_view StreamReader::Next() {
  if (ended_) return {};
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n > 0) return {buffer_.data(), static_cast<std::size_t>(n)};
    if (n < 0 && errno == EINTR) continue;
    ended_ = true;
    if (n < 0) {
      failed_ = true;
      reason_ = std::strerror(errno);
    }
    return {};
  }
}

bool ReadAll(int fd, std::size_t limit, std::string& out, std::string& reason,
             const std::function<bool(std::string_view piece, std::string& reason)>& check) {
  out.clear();
  // A file's size known, its bytes go into one buffer, never a copy of it.
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    out.reserve(std::min(static_cast<std::size_t>(st.st_size), limit));
  StreamReader in(fd);
  for (std::string_view piece; !(piece = in.Next()).empty();) {
    if (check && !check(piece, reason)) return false;
    if (out.size() + piece.size() > limit) {
      reason = Printf(TrN("longer than %zu byte", "longer than %zu bytes", limit), limit);
      return false;
    }
    out.append(piece);
  }
  if (in.failed()) reason = in.reason();
  return !in.failed();
}

}  // namespace io
