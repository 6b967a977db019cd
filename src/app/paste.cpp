#include "app/paste.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "app/editing.h"
#include "app/grid.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "state/state.h"

namespace app {

using namespace state;

namespace {

constexpr std::string_view Separators = "\r\n\t; ";

}  // namespace

void PasteIntoGrid() {
  const std::string text = console::TakePastedText();
  if (text.empty()) {
    console::RingBell();  // no paste behind the code: a key without a command
    return;
  }
  bool lastFilled = false;
  for (std::size_t start = text.find_first_not_of(Separators); start != std::string::npos;
       start = text.find_first_not_of(Separators, start)) {
    const std::size_t end = std::min(text.find_first_of(Separators, start), text.size());
    std::string token = text.substr(start, end - start);
    start = end;
    std::transform(token.begin(), token.end(), token.begin(), PointForComma<char>);
    double value = 0;
    if (!GridTakes(token, value)) {
      console::RingBell();
      continue;
    }
    if (lastFilled) {  // no position left
      console::RingBell();
      return;
    }
    EditBuffer = token;
    Value(CurrentPos) = value;
    lastFilled = CurrentPos == LastReachablePosition;
    NextPosition();
    NormaliseCursor();
  }
}

}  // namespace app
