#include "io/not_ready.h"

#include <cstdint>

#include "common/cp866.h"
#include "console/colours.h"
#include "tui/confirm.h"

namespace io {

namespace {

constexpr int BoxX = 27, BoxY = 10;
constexpr std::uint8_t BoxAttr = console::attr::BlackOnCyan, SelectedAttr = console::attr::WhiteOnBlack;
constexpr auto NotReadyQuestion = "\aНЕ ГОТОВО ! Повторити ?"_cp;

}  // namespace

bool AskInBox(std::string_view question) {
  return tui::ConfirmBox(BoxX, BoxY, question, BoxAttr, SelectedAttr);
}

bool AskRetry() { return AskInBox(NotReadyQuestion); }

}  // namespace io
