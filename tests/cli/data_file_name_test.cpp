// The names of data files the program opens: 1 to 8 characters that the
// dialogs hold as themselves, then .DAT in any letter case; the name as the
// dialogs hold it, in code page 866.
#include <gtest/gtest.h>

#include "cli/data_file_name.h"
#include "common/cp866.h"

namespace {

TEST(DataFileName, OneToEightCharactersTheDialogsHoldThenDat) {
  const struct {
    const char* path;
    const char* directory;
    std::string_view held;  // empty: refused
  } cases[] = {
      {"A.DAT", "", "A       .DAT"},
      {"data/exp1.dat", "data/", "exp1    .DAT"},
      {"/abs/dir/CONTROL.Dat", "/abs/dir/", "CONTROL .DAT"},
      // Eight Cyrillic characters are 16 bytes of UTF-8 but eight of code page 866.
      {"ДОСЛIДИБ.DAT", "", "ДОСЛIДИБ.DAT"_cp},
      {"LONGNAME9.DAT", "", ""},
      {".DAT", "", ""},
      {"A B.DAT", "", ""},
      {"A\\B.DAT", "", ""},
      {"A.DAT.bak", "", ""},
      {"n500.csv", "", ""},
      {"\x1b[31m.DAT", "", ""},
      // ґ has only a neighbour in code page 866, the Ukrainian і only the
      // Latin i: the file the dialogs would name is another one.
      {"ґрунт.DAT", "", ""},
      {"дослід.DAT", "", ""},
      {"\xff.DAT", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto name = cli::ParseDataFileName(c.path);
    if (c.held.empty()) {
      EXPECT_FALSE(name);
      continue;
    }
    ASSERT_TRUE(name);
    EXPECT_EQ(name->directory, c.directory);
    EXPECT_EQ(name->held, c.held);
  }
}

}  // namespace
