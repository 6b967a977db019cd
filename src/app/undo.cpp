#include "app/undo.h"

#include <utility>

namespace app {

void UndoHistory::Record(StepKind kind, const state::Series& before, const io::LastFile& lastFile) {
  redo_.clear();
  undo_.push_back({kind, before, lastFile});
  if (undo_.size() > MaxSteps) undo_.pop_front();
}

bool UndoHistory::Move(std::deque<State>& from, std::deque<State>& to, state::Series& series,
                       io::LastFile& lastFile) {
  if (from.empty()) return false;
  State back = std::move(from.back());
  from.pop_back();
  to.push_back({back.kind, series, lastFile});
  if (back.kind == StepKind::Values) {
    // The texts and the name as they are now.
    static_cast<state::HeaderTexts&>(back.series) = series;
    back.series.FileName = series.FileName;
  } else {
    lastFile = std::move(back.lastFile);
  }
  series = back.series;
  series.EditBuffer = "";
  series.Typing = false;
  return true;
}

bool UndoHistory::Undo(state::Series& series, io::LastFile& lastFile) {
  return Move(undo_, redo_, series, lastFile);
}

bool UndoHistory::Redo(state::Series& series, io::LastFile& lastFile) {
  return Move(redo_, undo_, series, lastFile);
}

}  // namespace app
