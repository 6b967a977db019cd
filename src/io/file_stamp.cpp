#include "io/file_stamp.h"

#include <sys/stat.h>

namespace io {

namespace {

std::optional<FileStamp> StampOf(const struct stat& st, const std::string& path) {
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  return FileStamp{path, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                   static_cast<std::int64_t>(st.st_size), st.st_mtim};
}

}  // namespace

std::optional<FileStamp> StampOfOpenFile(int fd, const std::string& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return StampOf(st, path);
}

std::optional<FileStamp> StampOfFile(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  return StampOf(st, path);
}

Replacing WhatASaveReplaces(const std::string& path, const LastFile& last) {
  const std::optional<FileStamp> now = StampOfFile(path);
  if (!now) return Replacing::Nothing;
  if (!last) return Replacing::AnotherFile;
  const bool sameFile = now->device == last->device && now->inode == last->inode;
  if (!sameFile && path != last->path) return Replacing::AnotherFile;
  const bool unchanged = sameFile && now->size == last->size && now->modified.tv_sec == last->modified.tv_sec &&
                         now->modified.tv_nsec == last->modified.tv_nsec;
  return unchanged ? Replacing::TheSameFile : Replacing::AChangedFile;
}

}  // namespace io
