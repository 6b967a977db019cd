#include "io/file_system.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>

#include "common/blanks.h"
#include "common/cp866.h"
#include "io/file_reader.h"
#include "common/text_chars.h"

namespace io {

namespace {

// Code page 866 name to a UTF-8 path, a backslash taken as a separator.
std::string ToFileSystem(std::string_view cp866) {
  std::string bytes(cp866);
  std::replace(bytes.begin(), bytes.end(), '\\', '/');
  return Cp866ToUtf8(bytes);
}

// The name in dir that equals base but for letter case; the first in byte
// order when there are several, empty when there is none.
std::string FindCaseBlind(const std::string& dir, const std::string& base) {
  const auto wanted = FoldedText(base);
  if (!wanted) return {};
  const DirectoryStream d = OpenDirectory(dir);
  if (!d) return {};
  std::string found;
  while (const dirent* e = readdir(d.get())) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    if (FoldedText(name) == wanted && (found.empty() || name < found)) found = name;
  }
  return found;
}

}  // namespace

DirectoryStream OpenDirectory(const std::string& dir) {
  return DirectoryStream(::opendir(dir.empty() ? "." : dir.c_str()), ::closedir);
}

bool StillNamed(int fd, const std::string& path) {
  struct stat byFd {}, byName {};
  return ::fstat(fd, &byFd) == 0 && ::lstat(path.c_str(), &byName) == 0 && byFd.st_dev == byName.st_dev &&
         byFd.st_ino == byName.st_ino;
}

PathParts SplitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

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

HeldDataFileName HoldDataFileName(std::string_view base) {
  HeldDataFileName name;
  auto refuse = [&](DataFileNameFault fault) {
    name.fault = fault;
    name.held.clear();
    return name;
  };
  const std::string_view extension = DataExtension;
  if (base.size() < extension.size()) return refuse(DataFileNameFault::NotDat);
  for (std::size_t i = 0; i < extension.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(base[base.size() - extension.size() + i])) != extension[i])
      return refuse(DataFileNameFault::NotDat);
  const std::string_view stem = base.substr(0, base.size() - extension.size());
  for (std::size_t i = 0; i < stem.size();) {
    const std::size_t start = i;
    const long c = cp866_detail::DecodeUtf8(stem.data(), stem.size(), i);
    const int b = c < 0 ? -1 : UnicodeToCp866(static_cast<char32_t>(c));
    // The control codes are keys there, not characters of a name.
    if (b < ' ' || b == 0x7F || !TextFieldTakes(static_cast<std::uint8_t>(b))) {
      name.character = std::string(stem.substr(start, c < 0 ? 1 : i - start));
      return refuse(DataFileNameFault::Character);
    }
    if (b == '\\') return refuse(DataFileNameFault::Backslash);
    name.held += static_cast<char>(b);
  }
  name.chars = name.held.size();
  if (name.held.empty()) return refuse(DataFileNameFault::NoName);
  if (name.held.size() > DataFileNameCharacters) return refuse(DataFileNameFault::TooLong);
  if (name.held.back() == ' ') return refuse(DataFileNameFault::EndsInBlank);
  name.held.resize(DataFileNameCharacters, ' ');
  name.held += extension;
  return name;
}

std::string ReportFilePath(std::string_view heldName) {
  return ToFileSystem(TrimTrailingBlanks(heldName));
}

std::string PathForWriting(const std::string& path) {
  struct stat st {};
  if (path.empty() || lstat(path.c_str(), &st) == 0 || errno != ENOENT) return path;
  const PathParts parts = SplitPath(path);
  const std::string match = FindCaseBlind(parts.dir, parts.base);
  return match.empty() ? path : parts.dir + match;
}

UniqueFd OpenForReading(const std::string& path, std::string* reason) {
  std::string why;  // worded only when it fails: thousands of files are opened
  UniqueFd fd = path.empty() ? UniqueFd() : OpenRegularFile(path, why);
  if (!fd && !path.empty() && errno == ENOENT) {
    const PathParts parts = SplitPath(path);
    const std::string match = FindCaseBlind(parts.dir, parts.base);
    if (!match.empty()) fd = OpenRegularFile(parts.dir + match, why);
  }
  if (!fd && reason) *reason = why.empty() ? std::strerror(ENOENT) : why;
  return fd;
}

}  // namespace io
