// A one-line progress indicator on stderr for batch runs over many files:
// shown only when stderr is a terminal and the run has taken about a second,
// so that pipes and scripts stay clean and short runs stay quiet.
#pragma once

#include <chrono>
#include <cstddef>

namespace cli {

class Progress {
 public:
  explicit Progress(std::size_t total);
  ~Progress();  // clears the line it wrote
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void Done(std::size_t files);  // this many of the total are done

 private:
  std::size_t total_;
  bool terminal_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace cli
