// The work on a batch command's files done ahead by threads: each file's
// result handed over in its order, as when they are worked on one at a time
// (data files read, with the reason a file has none); what the work throws
// thrown to the command; and a command that stops early ends the threads.
#include "cli/ahead.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <fstream>
#include <string>
#include <vector>

#include "cli/data_source.h"

namespace {

namespace fs = std::filesystem;

class AheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vimo-ahead-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // File k of count: a data file of k % 7 + 2 values, k and then 1, 2, ...;
  // every fifth missing, every eleventh not a data file.
  std::vector<std::string> Files(int count) {
    std::vector<std::string> names;
    for (int k = 0; k < count; ++k) {
      const std::string name = (dir_ / ("F" + std::to_string(k) + ".DAT")).string();
      names.push_back(name);
      if (k % 5 == 4) continue;
      std::ofstream out(name, std::ios::binary);
      if (k % 11 == 10) {
        out << "not\r\na\r\ndata\r\nfile\r\n";
        continue;
      }
      const int values = k % 7 + 2;
      out << "experiment " << k << "\r\nunit\r\nindicator\r\n" << values << "\r\n";
      for (int i = 0; i < values; ++i) out << "        " << (i == 0 ? k : i) << ".00\r\n";
    }
    return names;
  }

  fs::path dir_;
};

// A data file read, as --export has it read.
struct Read {
  std::unique_ptr<io::DataFileContents> contents = std::make_unique<io::DataFileContents>();
  bool ok = false;
  std::string reason;
};
struct NoContext {};
using Reader = cli::Ahead<Read, NoContext>;
Reader::Work ReadEach(const std::vector<std::string>& files) {
  return [&files](std::size_t n, NoContext&, Read& read) {
    read.reason.clear();
    read.ok = cli::ReadNamedDataFile(files[n], *read.contents, read.reason);
  };
}

// The calling thread held to one of its processors while it lives: the
// process then has one to run on, and starts no threads for its files.
class OnOneProcessor {
 public:
  OnOneProcessor() {
    if (::sched_getaffinity(0, sizeof before_, &before_) != 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
      if (CPU_ISSET(cpu, &before_)) {
        CPU_SET(cpu, &one);
        break;
      }
    held_ = ::sched_setaffinity(0, sizeof one, &one) == 0;
  }
  ~OnOneProcessor() {
    if (held_) ::sched_setaffinity(0, sizeof before_, &before_);
  }
  bool held() const { return held_; }

 private:
  cpu_set_t before_{};
  bool held_ = false;
};

// Enough files for the threads, and a few, read as one reads them alone;
// and many on one processor, without threads.
TEST_F(AheadTest, HandsOverEachFileInItsOrderAsReadAlone) {
  const struct {
    int files;
    bool oneProcessor;
  } cases[] = {{3, false}, {200, false}, {200, true}};
  for (const auto& c : cases) {
    std::optional<OnOneProcessor> one;
    if (c.oneProcessor) {
      one.emplace();
      ASSERT_TRUE(one->held());
      ASSERT_EQ(cli::ProcessorsToRunOn(), 1u);
    }
    const std::vector<std::string> files = Files(c.files);
    Reader ahead(files.size(), [] { return NoContext{}; }, ReadEach(files));
    io::DataFileContents alone;
    for (std::size_t n = 0; n < files.size(); ++n) {
      std::string reasonAlone;
      const Read& read = ahead.Next(n);
      const io::DataFileContents* contents = read.contents.get();
      const bool ok = cli::ReadNamedDataFile(files[n], alone, reasonAlone);
      ASSERT_EQ(read.ok, ok) << files[n];
      if (!ok) {
        EXPECT_EQ(read.reason, reasonAlone) << files[n];
        continue;
      }
      ASSERT_EQ(contents->Count, alone.Count) << files[n];
      EXPECT_EQ(contents->ExperimentName.view(), "experiment " + std::to_string(n)) << files[n];
      for (int i = 0; i < contents->Count; ++i)
        EXPECT_EQ(double(contents->Values[static_cast<std::size_t>(i)]),
                  double(alone.Values[static_cast<std::size_t>(i)]))
            << files[n] << " value " << i;
    }
  }
}

// A command that stops after a few files (an error it cannot go on from)
// leaves the threads with files still to read, and they end with it.
TEST_F(AheadTest, EndsWhenTheCommandStopsEarly) {
  const std::vector<std::string> files = Files(500);
  for (const std::size_t asked : {0, 1, 70}) {
    Reader ahead(files.size(), [] { return NoContext{}; }, ReadEach(files));
    for (std::size_t n = 0; n < asked; ++n) {
      const Read& read = ahead.Next(n);
      EXPECT_EQ(read.ok, n % 5 != 4 && n % 11 != 10) << files[n] << ": " << read.reason;
    }
  }  // a thread left waiting would hang the destructor here
}

// What the work throws on a file reaches the command when it asks for that
// file, not before, with or without threads.
TEST(Ahead, ThrowsWhereTheWorkThrew) {
  for (const std::size_t files : {std::size_t{5}, std::size_t{300}}) {
    cli::Ahead<int, NoContext> ahead(files, [] { return NoContext{}; }, [](std::size_t n, NoContext&, int& result) {
      if (n == 3 || n == 250) throw std::runtime_error("file " + std::to_string(n));
      result = static_cast<int>(n) * 2;
    });
    for (std::size_t n = 0; n < files; ++n) {
      if (n == 3 || n == 250) {
        EXPECT_THROW(ahead.Next(n), std::runtime_error) << files << " files, file " << n;
        continue;
      }
      EXPECT_EQ(ahead.Next(n), static_cast<int>(n) * 2) << files << " files";
    }
  }
}

}  // namespace
