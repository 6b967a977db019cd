// The file commands driven on their own: headless console, windows and
// program state as at start-up, run in a fresh temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "console/console.h"
#include "fixture.h"
#include "screens/data_dialogs.h"
#include "state/series.h"
#include "stats/statistics.h"
#include "tui/windows.h"

namespace io_test {

using namespace fixture;

// The three header lines of a data file written by hand.
inline const std::string H = "Exp\r\nmg\r\nInd\r\n";

// The values as a Real6 holds them.
inline std::vector<double> Real6s(std::initializer_list<double> values) {
  std::vector<double> out;
  for (double v : values) out.push_back(Real6(v));
  return out;
}

// The names in a directory, sorted.
inline std::vector<std::string> Listing(const fs::path& d = ".") {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(d)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class IoTest : public CommandTest {
 protected:
  // How the save dialog that DriveSave ran ended; empty when it did not end.
  std::optional<screens::SaveOutcome> saved;
  // The file last loaded or saved, as the shell keeps it between the dialogs.
  io::LastFile lastFile;
  DriveResult DriveSave(const std::vector<Stage>& stages) {
    saved.reset();
    return Drive([this] { saved = screens::SaveData(series, lastFile); }, stages);
  }
  // The load dialog, and the load of the name as it stands.
  bool loaded = false;
  void LoadData() { loaded = screens::LoadData(series, lastFile); }
  void LoadNamedFile() { loaded = screens::LoadNamedFile(series, lastFile); }
};

}  // namespace io_test
