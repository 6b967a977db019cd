#include "io/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>

#include "common/blanks.h"
#include "common/cp866.h"
#include "common/write_all.h"

namespace io {

namespace {


// Code page 866 name to a UTF-8 path, a backslash taken as a separator.
std::string ToFileSystem(std::string_view cp866) {
  std::string bytes(cp866);
  std::replace(bytes.begin(), bytes.end(), '\\', '/');
  return Cp866ToUtf8(bytes);
}

struct PathParts {
  std::string dir;  // with its trailing slash; empty for the current directory
  std::string base;
};

PathParts SplitPath(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// A file size limit must fail the write, not end the program.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &saved_);
  }
  ~FileSizeSignalIgnored() { sigaction(SIGXFSZ, &saved_, nullptr); }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  struct sigaction saved_ {};
};


mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Makes a rename durable; a directory that cannot be synced does not undo the save.
void SyncDirectory(const std::string& dir) {
  int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The file that replaces target takes over the old file's owner (as far as
// we may give it away) and permission bits.
bool WriteThroughTemporary(const std::string& target, std::string_view bytes, const struct stat* old) {
  const PathParts parts = SplitPath(target);
  std::string temporary = parts.dir + "." + parts.base + ".tmp-XXXXXX";
  int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // Only root may give a file away; otherwise it stays ours, which is no failure.
  if (old && fchown(fd, old->st_uid, old->st_gid) != 0) errno = 0;
  const mode_t mode = old ? old->st_mode & 07777 : NewFileMode();
  bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    unlink(temporary.c_str());
    return false;
  }
  SyncDirectory(parts.dir);
  return true;
}

// A device or pipe: there is no old file to keep, so the bytes go straight to it.
bool WriteDirectly(const std::string& path, std::string_view bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0 && WriteAll(fd, bytes);
  return close(fd) == 0 && ok;
}

// Opens path when it is a regular file; a pipe is not waited for.
int OpenRegular(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

// The case-folded characters of a UTF-8 name; nothing for malformed UTF-8.
std::optional<std::u32string> FoldedName(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    long c = cp866_detail::DecodeUtf8(utf8.data(), utf8.size(), i);
    if (c < 0) return std::nullopt;
    out += FoldCase(static_cast<char32_t>(c));
  }
  return out;
}

// The name in dir that equals base but for letter case; the first in byte
// order when there are several, empty when there is none.
std::string FindCaseBlind(const std::string& dir, const std::string& base) {
  const auto wanted = FoldedName(base);
  if (!wanted) return {};
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  std::string found;
  while (const dirent* e = readdir(d)) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    if (FoldedName(name) == wanted && (found.empty() || name < found)) found = name;
  }
  closedir(d);
  return found;
}

}  // namespace

std::string DataFilePath(std::string_view heldName) {
  std::string_view part = heldName;
  const bool hasExtension = part.ends_with(DataExtension);
  if (hasExtension) part.remove_suffix(DataExtension.size());
  std::string name(TrimTrailingBlanks(part));
  // No name at all: never the hidden file ".DAT".
  if (name.empty() || name.back() == '/' || name.back() == '\\') return {};
  if (hasExtension) name += DataExtension;
  return ToFileSystem(name);
}

std::string ReportFilePath(std::string_view heldName) {
  return ToFileSystem(TrimTrailingBlanks(heldName));
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
  if (path.empty() || path.back() == '/') return false;
  FileSizeSignalIgnored sizeSignal;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return false;
    return WriteThroughTemporary(path, bytes, nullptr);
  }
  if (S_ISDIR(st.st_mode)) return false;
  if (!S_ISREG(st.st_mode)) return WriteDirectly(path, bytes);
  std::string target = path;
  struct stat link {};
  if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return false;
    target = resolved;
    std::free(resolved);
  }
  return WriteThroughTemporary(target, bytes, &st);
}

std::string PathForWriting(const std::string& path) {
  struct stat st {};
  if (path.empty() || lstat(path.c_str(), &st) == 0 || errno != ENOENT) return path;
  const PathParts parts = SplitPath(path);
  const std::string match = FindCaseBlind(parts.dir, parts.base);
  return match.empty() ? path : parts.dir + match;
}

int OpenForReading(const std::string& path) {
  if (path.empty()) return -1;
  int fd = OpenRegular(path);
  if (fd >= 0 || errno != ENOENT) return fd;
  const PathParts parts = SplitPath(path);
  const std::string match = FindCaseBlind(parts.dir, parts.base);
  return match.empty() ? -1 : OpenRegular(parts.dir + match);
}

}  // namespace io
