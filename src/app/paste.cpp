#include "app/paste.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "app/grid.h"
#include "common/ascii.h"
#include "common/cp866.h"
#include "common/numfmt.h"
#include "console/console.h"

namespace app {

namespace {

// What parts the values of a paste: line ends, tabs, semicolons and blanks.
constexpr char SeparatorChars[] = {ascii::CarriageReturn, ascii::LineFeed, ascii::Tab, ';', ascii::Space};
constexpr std::string_view Separators(SeparatorChars, sizeof SeparatorChars);

}  // namespace

void PasteIntoGrid(state::Series& series, std::string_view pasted) {
  const std::string text = WithoutThousandsSeparators(pasted);
  if (text.empty()) {
    console::RingBell();  // nothing pasted: as a key without a command
    return;
  }
  // A paste that filled the last position left no room for this one.
  if (series.PastedLast == series.CurrentPos) {
    console::RingBell();
    return;
  }
  int last = 0;  // the position of the last value landed
  for (std::size_t start = text.find_first_not_of(Separators); start != std::string::npos;
       start = text.find_first_not_of(Separators, start)) {
    const std::size_t end = std::min(text.find_first_of(Separators, start), text.size());
    std::string token = text.substr(start, end - start);
    start = end;
    std::transform(token.begin(), token.end(), token.begin(), PointForComma<char>);
    const std::optional<double> value = ParseGridValue(token);
    if (!value) {
      console::RingBell();
      continue;
    }
    if (last) {
      if (series.CurrentPos == LastReachablePosition) {  // no position left
        console::RingBell();
        break;
      }
      NextPosition(series);
      NormaliseCursor(series);
    } else {
      // What was typed into the current cell gives way to the paste.
      series.EditBuffer = "";
      series.Typing = false;
    }
    series.Value(series.CurrentPos) = *value;
    last = series.CurrentPos;
  }
  if (!last) return;
  // The cursor goes on to the position after the last value, which counts
  // only once it is typed at or left: the count holds just the values
  // pasted, and the next paste or value goes on after them.
  if (last < LastReachablePosition) {
    // A second paste that began on the position after the first counts it.
    if (series.Count < last) series.Count = static_cast<std::int16_t>(last);
    NextPosition(series);
  }
  series.PastedLast = static_cast<std::int16_t>(last);
  NormaliseCursor(series);
}

}  // namespace app
