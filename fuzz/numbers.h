// The number conversions of common/numfmt.h on one text: ParseInteger and
// ParseReal (each grammar) against the grammars their comments give, with
// strtod for the value; every value accepted, formatted with FormatFixed and
// FormatExp and parsed again, stays what it was within the rounding shown.
#pragma once

#include <string_view>

namespace fuzz {

void CheckNumberText(std::string_view text, int decimals);

}  // namespace fuzz
