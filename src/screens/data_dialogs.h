// The save and load dialogs on the series they are handed, and the
// file-name window they share.
#pragma once

#include <cstdint>

#include "io/file_stamp.h"
#include "state/series.h"

namespace screens {

// How a save ended: every position saved (1 to Count: the series is now
// that of the data file), a part of them, cancelled, or the file could not
// be written. The callers that leave the program after saving (F10, the exit
// dialog) stay when it failed.
enum class SaveOutcome : std::uint8_t { SavedAll, SavedPart, Cancelled, Failed };

// The save dialog: file name, range of positions, header texts, then the
// file. A file that cannot be written is reported in a window and leaves the
// previous file as it was. A name of another file that exists, or of the
// file last loaded or saved when another program has changed it since, is
// asked about first ("Так" replaces it, "Нi" goes back to the name). A file
// saved becomes the one last saved.
[[nodiscard]] SaveOutcome SaveData(state::Series& series, io::LastFile& lastFile);

// The load dialog: file name, then the series, its count and the header
// texts from the file. A file that cannot be read is reported in a window and
// leaves the series and the header as they were. True when the series holds
// the file's now; the file is then the one last loaded.
bool LoadData(state::Series& series, io::LastFile& lastFile);

// The second half of LoadData: the file of the data-file name as it stands,
// or the message of a file that cannot be read.
bool LoadNamedFile(state::Series& series, io::LastFile& lastFile);

}  // namespace screens
