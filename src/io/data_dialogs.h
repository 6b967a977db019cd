// The save and load dialogs and the file-name window they share.
#pragma once

#include <cstdint>

#include "io/recovery_file.h"

namespace io {

// How a save ended. The callers that leave the program after saving (F10,
// the exit dialog) stay when the file could not be written.
enum class SaveOutcome : std::uint8_t { Saved, Cancelled, Failed };

// Counts the moments the series and header became those of a data file: a
// save of every position (1 to Count) and a load; FiledState() is the state
// at the last of them, as it stood then.
extern unsigned SeriesFiled;
const RecoveryState& FiledState();

// The save dialog: file name, range of positions, header texts, then the
// file. A file that cannot be written is reported in a window and leaves the
// previous file as it was.
[[nodiscard]] SaveOutcome SaveData();
// F2 and the main menu's first item: the save dialog, however it ends.
inline void SaveDataCommand() { static_cast<void>(SaveData()); }

// The load dialog: file name, then the series, its count and the header
// texts from the file. A file that cannot be read is reported in a window and
// leaves the series and the header as they were.
void LoadData();

// The second half of LoadData: the file of the data-file name as it stands,
// or the message of a file that cannot be read.
void LoadNamedFile();

}  // namespace io
