// File names as the dialogs hold them (code page 866, blank-padded) and the
// file system operations behind saving and loading.
#pragma once

#include <string>
#include <string_view>

namespace io {

// What every data-file name ends in.
inline constexpr std::string_view DataExtension = ".DAT";

// The path of a data-file name: the name part before ".DAT" without its
// trailing blanks, then ".DAT", relative to the current directory. A
// backslash is a directory separator; the path is UTF-8. Empty when the name
// part is blank (or names only a directory): no file has that name.
std::string DataFilePath(std::string_view heldName);

// The path of a report name: the name without its trailing blanks.
std::string ReportFilePath(std::string_view heldName);

// Replaces the file at path with bytes, never leaving it half written: the
// bytes go to a temporary file in the same directory, which is flushed to
// the disk and renamed over the old name, taking over the old file's
// permission bits (and its owner where we may give it). A symbolic link to a regular file is written through; a device or
// pipe is written directly. False on any failure, with the old file as it was
// and the temporary file removed.
bool ReplaceFile(const std::string& path, std::string_view bytes);

// The file a save to path replaces: path itself when it exists or when no
// name in its directory differs from it only in letter case, otherwise that
// name, so that a file is saved where a load finds it.
std::string PathForWriting(const std::string& path);

// Opens a regular file for reading, as DOS finds it: when no file has the
// exact name, one in the same directory whose name differs only in letter
// case (Latin and Cyrillic). -1 when there is none or it is not a regular
// file.
int OpenForReading(const std::string& path);

}  // namespace io
