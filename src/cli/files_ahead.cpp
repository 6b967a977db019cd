#include "cli/files_ahead.h"

#include <algorithm>

#include "cli/data_source.h"

namespace cli {

namespace {

// From this many files on the threads pay for their start.
constexpr std::size_t FilesForThreads = 32;
// Threads, and files read ahead of the command: beyond four threads the
// kernel's locks on the process's table of files take what more would give;
// the files ahead bound the memory (a data file's contents are 12 KB).
constexpr unsigned MostThreads = 4;
constexpr std::size_t FilesReadAhead = 64;

}  // namespace

FilesAhead::FilesAhead(const std::vector<std::string>& files) : files_(files) {
  const unsigned processors = std::thread::hardware_concurrency();
  const unsigned threads = files.size() < FilesForThreads || processors < 2 ? 0 : std::min(MostThreads, processors - 1);
  slots_.resize(threads == 0 ? 1 : FilesReadAhead);
  for (unsigned t = 0; t < threads; ++t) threads_.emplace_back(&FilesAhead::Work, this);
}

FilesAhead::~FilesAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  room_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void FilesAhead::Read(Slot& slot, std::size_t n) const {
  slot.reason.clear();
  slot.thrown = nullptr;
  try {
    slot.ok = ReadNamedDataFile(files_[n], *slot.contents, slot.reason);
  } catch (...) {
    slot.thrown = std::current_exception();
  }
}

void FilesAhead::Work() {
  for (;;) {
    std::size_t n;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      room_.wait(lock, [this] { return stopping_ || next_ == files_.size() || next_ < released_ + slots_.size(); });
      if (stopping_ || next_ == files_.size()) return;
      n = next_++;
    }
    Slot& slot = slots_[n % slots_.size()];
    Read(slot, n);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      slot.file = n;
      slot.ready = true;
    }
    ready_.notify_all();
  }
}

const io::DataFileContents* FilesAhead::Next(std::size_t n, std::string& reason) {
  Slot& slot = slots_[n % slots_.size()];
  if (threads_.empty()) {
    Read(slot, n);
  } else {
    std::unique_lock<std::mutex> lock(mutex_);
    released_ = n;  // file n - 1's slot is free again
    room_.notify_all();
    ready_.wait(lock, [&] { return slot.ready && slot.file == n; });
    slot.ready = false;
  }
  if (slot.thrown) std::rethrow_exception(slot.thrown);
  if (!slot.ok) {
    reason = slot.reason;
    return nullptr;
  }
  return slot.contents.get();
}

}  // namespace cli
