// A data file as the program last read or wrote it, so that a save can tell
// the file the series came from from another one that has the name, and
// from that file changed since by another program.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace io {

struct FileStamp {
  // The name the program found the file under (UTF-8): a name typed in
  // another letter case finds the same one (PathForWriting).
  std::string path;
  std::uint64_t device = 0, inode = 0;
  std::int64_t size = 0;
  struct timespec modified {};
};

// The file the series was last loaded from or saved to (none before the
// first), which a save replaces without a question.
using LastFile = std::optional<FileStamp>;

// The stamp of the regular file open at fd, read or written under path.
std::optional<FileStamp> StampOfOpenFile(int fd, const std::string& path);
// The stamp of the regular file path names now (through a link); none when
// there is none.
std::optional<FileStamp> StampOfFile(const std::string& path);

// What a save to path would replace.
enum class Replacing : std::uint8_t {
  Nothing,      // no regular file has the name
  TheSameFile,  // the file last loaded or saved, as it was then
  AnotherFile,  // a file that is not the one last loaded or saved
  AChangedFile, // the file last loaded or saved, changed since (its time or size)
};
// path as found (PathForWriting). The file last loaded or saved is the one
// path names when the names found are the same, or when path names that
// very file (another name of it, a link to it).
Replacing WhatASaveReplaces(const std::string& path, const LastFile& last);

}  // namespace io
