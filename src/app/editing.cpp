#include "app/editing.h"

#include <algorithm>

#include "common/cp866.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "state/state.h"
#include "tui/confirm.h"

namespace app {

using namespace state;

namespace {

constexpr auto InsertQuestion = "\a     Вставити число   ? "_cp;
constexpr auto DeleteQuestion = "\a    Вилучити число   ? "_cp;
constexpr int QuestionX = 28, QuestionY = 18;

void StoreEditBuffer() { Value(CurrentPos) = EditBufferValue(EditBuffer); }

bool Confirmed(std::string_view question) {
  return tui::ConfirmBox(QuestionX, QuestionY, question, tui::RedQuestion);
}

}  // namespace

double EditBufferValue(std::string_view text) {
  double v = 0;
  return ParseReal(text, RealSyntax::GridCell, v) ? v : 0.0;
}

void TypeChar() {
  const char typed = PointForComma(static_cast<char>(MainKey));
  EditBuffer.append(std::string_view(&typed, 1));
  StoreEditBuffer();
  if (static_cast<double>(Value(CurrentPos)) > MaxValue) {
    EditBuffer = EditBuffer.view().substr(1);
    console::RingBell();
  }
  StoreEditBuffer();
}

void EraseChar() {
  if (!EditBuffer.empty()) EditBuffer = EditBuffer.view().substr(0, EditBuffer.size() - 1);
  StoreEditBuffer();
}

// With all 500 positions in use there is no room to shift into: the value at
// position 500 would be lost, so the insert is refused with the bell.
void InsertValue() {
  if (!Confirmed(InsertQuestion)) return;
  if (CurrentPos == 1) return;
  if (Count >= SeriesCapacity) {
    console::RingBell();
    return;
  }
  for (int i = Count; i >= CurrentPos; --i) Value(i + 1) = Value(i);
  Value(CurrentPos) = 0.0;
  ++Count;
}

// The last position has no successor to copy from: it becomes 0.
void DeleteValue() {
  if (!Confirmed(DeleteQuestion)) return;
  for (int i = CurrentPos; i <= Count; ++i)
    Value(i) = i < SeriesCapacity ? Value(i + 1) : Real6{};
  --Count;
}

}  // namespace app
