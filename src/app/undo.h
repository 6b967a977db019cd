// Undo and redo of the series. A step is one thing the user did in the grid
// that changed the values or their count: one value typed (from its first
// key until the cursor leaves the cell), Ins, Del, a paste, the clear, a
// load. The history holds the states the steps started from, for the whole
// session, up to MaxSteps of them; undo never touches a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "io/file_stamp.h"
#include "state/series.h"

namespace app {

enum class StepKind : std::uint8_t {
  // The values, their count, the cursor: the header texts and the data-file
  // name stay as they are now (a save dialog may have changed them since).
  Values,
  // A load: the header texts, the data-file name and the file last loaded
  // or saved too.
  Load,
};

class UndoHistory {
 public:
  // The oldest step goes when one more comes: at most this many copies of
  // the series (3.3 KB each) are kept, in both directions together.
  static constexpr std::size_t MaxSteps = 1000;

  // A step was made that started from the series before and the file last
  // loaded or saved then; the steps undone are dropped, as editors do.
  void Record(StepKind kind, const state::Series& before, const io::LastFile& lastFile);

  // Takes back the last step (brings back what it undid); false when
  // there is none. The cursor goes where it stood, a new number is typed in
  // the cell.
  bool Undo(state::Series& series, io::LastFile& lastFile);
  bool Redo(state::Series& series, io::LastFile& lastFile);

  std::size_t undoable() const { return undo_.size(); }
  std::size_t redoable() const { return redo_.size(); }

 private:
  struct State {
    StepKind kind;
    state::Series series;
    io::LastFile lastFile;
  };
  // The state on top of from goes back into the series; what the series
  // held goes on top of to.
  static bool Move(std::deque<State>& from, std::deque<State>& to, state::Series& series,
                   io::LastFile& lastFile);

  std::deque<State> undo_, redo_;
};

}  // namespace app
