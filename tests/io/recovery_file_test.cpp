// The recovery file's format: read back exactly as written; refused whole
// when any byte of it was changed, when the data file in it is not the one
// its exact values make, or when it belongs to another directory.
#include "io/recovery_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/cp866.h"

namespace {

io::RecoveryState Sample() {
  io::RecoveryState s;
  s.series.Count = 3;
  s.series.Values[0] = 12.345;
  s.series.Values[1] = 7;
  s.series.Values[2] = -3.25;  // a loaded file may hold what the grid does not take
  s.series.ExperimentName = "Дослiд 1"_cp;
  s.series.ExperimentName.padTo(60);
  s.series.IndicatorName = "Вага"_cp;
  s.series.Unit = "кг"_cp;
  s.fileName = "EXP1    .DAT";
  return s;
}

const io::DirectoryIdentity Here{"/home/lab/data", 2049, 131073};

TEST(RecoveryFile, ReadsBackExactly) {
  const std::string text = io::RecoveryText(Sample(), Here);
  const auto back = io::ParseRecovery(text, Here);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->series.Count, 3);
  EXPECT_EQ(back->series.Values[0].bytes, Real6(12.345).bytes);
  EXPECT_EQ(back->series.Values[2].bytes, Real6(-3.25).bytes);
  EXPECT_EQ(back->series.ExperimentName.view(), Sample().series.ExperimentName.view());
  EXPECT_EQ(back->series.Unit.view(), "кг"_cp);
  EXPECT_EQ(back->fileName.view(), "EXP1    .DAT");
  // A data file first, of the values with two decimals.
  EXPECT_TRUE(text.starts_with(std::string(Sample().series.ExperimentName.view()) + "\r\n"));
  EXPECT_NE(text.find("\r\n3\r\n       12.35\r\n"), std::string::npos);
}

// The directory it belongs to: its path, or the directory itself under
// another path (renamed); any other is not its own.
TEST(RecoveryFile, BelongsToItsDirectoryByPathOrIdentity) {
  const std::string text = io::RecoveryText(Sample(), Here);
  EXPECT_TRUE(io::ParseRecovery(text, {"/home/lab/data-2026", Here.device, Here.inode}));
  EXPECT_TRUE(io::ParseRecovery(text, {Here.path, 1, 1}));
  EXPECT_FALSE(io::ParseRecovery(text, {"/home/lab/other", Here.device, Here.inode + 1}));
}

TEST(RecoveryFile, AnyChangeIsRefused) {
  const std::string text = io::RecoveryText(Sample(), Here);
  const std::size_t tail = text.find("vimo recovery 2\n");
  ASSERT_NE(tail, std::string::npos);
  // The same state but for one exact value, and a check made anew: only
  // the data file before it tells that it is not the one these values make.
  io::RecoveryState other = Sample();
  other.series.Values[1] = 99;
  const std::string otherText = io::RecoveryText(other, Here);
  const std::size_t otherTail = otherText.find("vimo recovery 2\n");
  std::string forged = text.substr(0, tail) + otherText.substr(otherTail, otherText.rfind("check ") - otherTail);
  forged += "check " + io::HexHash(forged) + "\n";
  struct Case {
    const char* name;
    std::string bytes;
  };
  auto changed = [&](std::size_t at, char c) {
    std::string t = text;
    t[at] = t[at] == c ? static_cast<char>(c + 1) : c;
    return t;
  };
  const Case cases[] = {
      {"a byte of the data file", changed(text.find("12.35"), '9')},
      {"a byte of the exact values", changed(text.find("values ") + 9, '0')},
      {"a byte of the check", changed(text.rfind("check ") + 8, '0')},
      {"the data file of other values", forged},
      {"cut in the tail", text.substr(0, text.size() - 5)},
      {"cut in the data file", text.substr(0, tail / 2)},
      {"the data file alone", text.substr(0, tail)},
      {"more after the check", text + "\n"},
      {"nothing", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(io::ParseRecovery(c.bytes, Here));
  }
}

}  // namespace
