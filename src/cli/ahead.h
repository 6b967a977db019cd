// The work a batch command does on each of its files, done ahead of it by a
// few threads and handed to it in the files' order: opening and closing a
// small file is most of what reading it costs, which the kernel does for
// several threads at once, and the statistics of one file owe nothing to
// another's. What the command writes, and in which order, stays its own.
// Few files are worked on as they are asked for, without threads.
#pragma once

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace cli {

// From this many files on the threads pay for their start; beyond four the
// kernel's locks on the process's table of open files take what more would
// give. The results ahead of the command bound the memory.
inline constexpr std::size_t FilesForThreads = 32;
inline constexpr unsigned MostThreads = 4;
inline constexpr std::size_t ResultsAhead = 64;

// The processors this process may run on (taskset, a container's cpuset),
// or all of them where that cannot be told.
inline unsigned ProcessorsToRunOn() {
  cpu_set_t set;
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
  return std::thread::hardware_concurrency();
}

// Result: what the work leaves of file n. Context: what one thread keeps
// from one file to the next (its buffers, the quantiles it has worked out),
// made by the context function for each.
template <typename Result, typename Context>
class Ahead {
 public:
  using Work = std::function<void(std::size_t n, Context& context, Result& result)>;

  Ahead(std::size_t files, std::function<Context()> context, Work work)
      : files_(files), work_(std::move(work)) {
    // (The processors are counted only where threads may start.)
    const unsigned processors = files < FilesForThreads ? 1 : ProcessorsToRunOn();
    const unsigned threads = processors < 2 ? 0 : std::min(MostThreads, processors - 1);
    slots_.resize(threads == 0 ? 1 : ResultsAhead);
    // Made here, so that what making one throws reaches the command.
    for (unsigned t = 0; t < std::max(threads, 1u); ++t) contexts_.push_back(context());
    for (unsigned t = 0; t < threads; ++t) {
      try {
        threads_.emplace_back(&Ahead::Run, this, std::ref(contexts_[t]));
      } catch (const std::system_error&) {
        break;  // fewer threads, or none: then each file is worked on as it is asked for
      }
    }
  }
  Ahead(const Ahead&) = delete;
  Ahead& operator=(const Ahead&) = delete;
  ~Ahead() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    room_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  // File n's result, asked for in the order 0, 1, 2, ...; valid until the
  // next call. What the work threw is thrown here.
  const Result& Next(std::size_t n) {
    Slot& slot = slots_[n % slots_.size()];
    if (threads_.empty()) {
      Do(slot, n, contexts_.front());
    } else {
      std::unique_lock<std::mutex> lock(mutex_);
      released_ = n;  // file n - 1's slot is free again
      room_.notify_all();
      ready_.wait(lock, [&] { return slot.ready && slot.file == n; });
      slot.ready = false;
    }
    if (slot.thrown) std::rethrow_exception(slot.thrown);
    return slot.result;
  }

 private:
  struct Slot {
    Result result{};
    std::size_t file = 0;  // the file it holds, once ready
    bool ready = false;
    std::exception_ptr thrown;
  };

  void Do(Slot& slot, std::size_t n, Context& context) {
    slot.thrown = nullptr;
    try {
      work_(n, context, slot.result);
    } catch (...) {
      slot.thrown = std::current_exception();
    }
  }

  void Run(Context& context) {
    for (;;) {
      std::size_t n;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        room_.wait(lock, [this] { return stopping_ || next_ == files_ || next_ < released_ + slots_.size(); });
        if (stopping_ || next_ == files_) return;
        n = next_++;
      }
      Slot& slot = slots_[n % slots_.size()];
      Do(slot, n, context);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        slot.file = n;
        slot.ready = true;
      }
      ready_.notify_all();
    }
  }

  const std::size_t files_;
  const Work work_;
  std::vector<Slot> slots_;        // file n's in slot n % size
  std::vector<Context> contexts_;  // a thread's each, or the command's own without threads
  std::mutex mutex_;
  std::condition_variable ready_, room_;
  std::size_t next_ = 0;      // the next file a thread takes
  std::size_t released_ = 0;  // the files before it are done with
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace cli
