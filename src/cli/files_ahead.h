// The data files a batch command goes through, read ahead of it by a few
// threads and handed to it in their order: opening and closing a small file
// is most of what the command spends on it, and the kernel does that for
// several threads at once. Few files are read as they are asked for.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "io/datafile.h"

namespace cli {

class FilesAhead {
 public:
  explicit FilesAhead(const std::vector<std::string>& files);
  FilesAhead(const FilesAhead&) = delete;
  FilesAhead& operator=(const FilesAhead&) = delete;
  ~FilesAhead();

  // File n, asked for in the order 0, 1, 2, ...: its contents, valid until
  // the next call, or null with the reason it has none (ReadNamedDataFile's).
  // What the reading threw is thrown here.
  const io::DataFileContents* Next(std::size_t n, std::string& reason);

 private:
  struct Slot {
    std::unique_ptr<io::DataFileContents> contents = std::make_unique<io::DataFileContents>();
    std::size_t file = 0;  // the file it holds, once ready
    bool ready = false, ok = false;
    std::string reason;
    std::exception_ptr thrown;
  };
  void Read(Slot& slot, std::size_t n) const;
  void Work();

  const std::vector<std::string>& files_;
  std::vector<Slot> slots_;  // file n in slot n % size
  std::mutex mutex_;
  std::condition_variable ready_, room_;
  std::size_t next_ = 0;      // the next file a thread takes
  std::size_t released_ = 0;  // the files before it are done with
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace cli
