#include "app/editing.h"

#include <algorithm>

#include "common/cp866.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "tui/confirm.h"

namespace app {

using state::Series, state::SeriesCapacity;

namespace {

constexpr auto InsertQuestion = "\a     Вставити число   ? "_cp;
constexpr auto DeleteQuestion = "\a    Вилучити число   ? "_cp;
constexpr int QuestionX = 28, QuestionY = 18;

void StoreEditBuffer(Series& s) { s.Value(s.CurrentPos) = EditBufferValue(s.EditBuffer); }

bool Confirmed(std::string_view question) {
  return tui::ConfirmBox(QuestionX, QuestionY, question, tui::RedQuestion);
}

// After a paste that filled the last position there is no cell left to
// type into: the value the paste put there stays, with the bell.
bool NoCellAfterPaste(const Series& s) {
  if (s.PastedLast != s.CurrentPos) return false;
  console::RingBell();
  return true;
}

}  // namespace

double EditBufferValue(std::string_view text) {
  double v = 0;
  return ParseReal(text, RealSyntax::GridCell, v) ? v : 0.0;
}

// Typing at the position after a paste counts it.
void TypeChar(Series& s, char typed) {
  if (NoCellAfterPaste(s)) return;
  s.Typing = true;
  s.PastedLast = 0;
  typed = PointForComma(typed);
  s.EditBuffer.append(std::string_view(&typed, 1));
  StoreEditBuffer(s);
  if (static_cast<double>(s.Value(s.CurrentPos)) > MaxValue) {
    s.EditBuffer = s.EditBuffer.view().substr(1);
    console::RingBell();
  }
  StoreEditBuffer(s);
}

void EraseChar(Series& s) {
  if (NoCellAfterPaste(s)) return;
  s.Typing = true;
  s.PastedLast = 0;
  if (!s.EditBuffer.empty()) s.EditBuffer = s.EditBuffer.view().substr(0, s.EditBuffer.size() - 1);
  StoreEditBuffer(s);
}

// With all 500 positions in use there is no room to shift into: the value at
// position 500 would be lost, so the insert is refused with the bell.
void InsertValue(Series& s) {
  if (!Confirmed(InsertQuestion)) return;
  if (s.CurrentPos == 1) return;
  if (s.Count >= SeriesCapacity) {
    console::RingBell();
    return;
  }
  for (int i = s.Count; i >= s.CurrentPos; --i) s.Value(i + 1) = s.Value(i);
  s.Value(s.CurrentPos) = 0.0;
  ++s.Count;
  s.PastedLast = 0;  // the position after a paste now holds the 0 inserted
}

// The last position has no successor to copy from: it becomes 0. The
// position after a paste holds no value yet: nothing to delete there.
void DeleteValue(Series& s) {
  if (!Confirmed(DeleteQuestion)) return;
  if (s.CurrentPos > s.Count) return;
  s.PastedLast = 0;
  for (int i = s.CurrentPos; i <= s.Count; ++i) s.Value(i) = i < SeriesCapacity ? s.Value(i + 1) : Real6{};
  --s.Count;
}

}  // namespace app
