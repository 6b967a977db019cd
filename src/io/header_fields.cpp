#include "io/header_fields.h"

#include "common/cp866.h"
#include "console/console.h"
#include "console/keys.h"
#include "io/dialog_texts.h"
#include "state/state.h"
#include "tui/field.h"

namespace io {

namespace {

constexpr auto IndicatorPrompt = " Показник : "_cp;
constexpr auto UnitPrompt = " Одиниця вимiру : "_cp;

}  // namespace

std::uint8_t EditExperimentName(int row) {
  auto& name = state::ExperimentHeader.ExperimentName;
  name.padTo(60);
  return tui::EditField({2, row, 30, tui::NameFieldEditAttr}, name);
}

void AskExperimentName() {
  console::GotoXY(2, 2);
  console::WriteLn(ExperimentLabel);
  EditExperimentName(4);
}

bool AskIndicatorAndUnit(int row) {
  auto& header = state::ExperimentHeader;
  header.IndicatorName.padTo(20);
  console::GotoXY(1, row);
  console::WriteLn(IndicatorPrompt);
  tui::EditField({20, row, 20}, header.IndicatorName);
  header.Unit.padTo(9);
  console::GotoXY(1, row + 1);
  console::WriteLn(UnitPrompt);
  return tui::EditField({20, row + 1, 10}, header.Unit) != console::key::Esc;
}

}  // namespace io
