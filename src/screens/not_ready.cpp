#include "screens/not_ready.h"

#include <algorithm>

#include "common/cp866.h"
#include "tui/confirm.h"

namespace screens {

namespace {

constexpr int BoxX = 27, BoxY = 10;
// The grid's window, over which the questions are asked.
constexpr int WindowLeft = 6, WindowRight = 76;
static_assert(WindowLeft + static_cast<int>(QuestionBoxLimit) + 2 == WindowRight);
constexpr auto NotReadyQuestion = "\aНЕ ГОТОВО ! Повторити ?"_cp;

// The box covers columns x to x + length + 2.
int BoxLeft(std::size_t length) {
  const int width = static_cast<int>(std::min(length, QuestionBoxLimit)) + 3;
  if (BoxX + width - 1 <= WindowRight) return BoxX;
  return WindowLeft + (WindowRight - WindowLeft + 1 - width) / 2;
}

}  // namespace

bool AskInBox(std::string_view question) {
  return tui::ConfirmBox(BoxLeft(question.size()), BoxY, question, tui::CyanQuestion);
}

bool AskRetry() { return AskInBox(NotReadyQuestion); }

}  // namespace screens
