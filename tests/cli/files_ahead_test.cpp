// The data files of a batch command read ahead by threads: each handed over
// in its order with its own values, or with the reason it has none, as when
// they are read one at a time; and a command that stops early ends them.
#include "cli/files_ahead.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/data_source.h"

namespace {

namespace fs = std::filesystem;

class FilesAheadTest : public ::testing::Test {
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

// Enough files for the threads, and a few, read as one reads them alone.
TEST_F(FilesAheadTest, HandsOverEachFileInItsOrderAsReadAlone) {
  for (const int count : {3, 200}) {
    const std::vector<std::string> files = Files(count);
    cli::FilesAhead ahead(files);
    io::DataFileContents alone;
    for (std::size_t n = 0; n < files.size(); ++n) {
      std::string reason, reasonAlone;
      const io::DataFileContents* contents = ahead.Next(n, reason);
      const bool ok = cli::ReadNamedDataFile(files[n], alone, reasonAlone);
      ASSERT_EQ(contents != nullptr, ok) << files[n];
      if (!ok) {
        EXPECT_EQ(reason, reasonAlone) << files[n];
        continue;
      }
      ASSERT_EQ(contents->Count, alone.Count) << files[n];
      EXPECT_EQ(contents->ExperimentName.view(), "experiment " + std::to_string(n)) << files[n];
      for (int i = 0; i < contents->Count; ++i)
        EXPECT_EQ(double(contents->Values[static_cast<std::size_t>(i)]), double(alone.Values[static_cast<std::size_t>(i)]))
            << files[n] << " value " << i;
    }
  }
}

// A command that stops after a few files (an error it cannot go on from)
// leaves the threads with files still to read, and they end with it.
TEST_F(FilesAheadTest, EndsWhenTheCommandStopsEarly) {
  const std::vector<std::string> files = Files(500);
  for (const std::size_t asked : {0, 1, 70}) {
    cli::FilesAhead ahead(files);
    for (std::size_t n = 0; n < asked; ++n) {
      std::string reason;
      const io::DataFileContents* contents = ahead.Next(n, reason);
      EXPECT_EQ(contents != nullptr, n % 5 != 4 && n % 11 != 10) << files[n] << ": " << reason;
    }
  }  // a thread left waiting would hang the destructor here
}

}  // namespace
