/*
 * Holds two number parsers and two formatters to rules worked out here a second time, so a mistake
 * in one shows up as a disagreement. A text is first judged by the grammar functions, which decide
 * whether a parser must accept it and with what value. Each real value that passes is then
 * formatted, its text checked for shape and parsed back, and the difference held to a tolerance.
 * The checks share no state; the first one that fails aborts through Require, so later steps may
 * rely on what earlier ones established.
 */
#include "numbers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "check.h"
#include "common/numfmt.h"
#include "common/real6.h"

namespace fuzz {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool HasDigit(std::string_view s) { return std::any_of(s.begin(), s.end(), IsDigit); }
// True for an empty text as well, so callers rule that out themselves, by a length or position
// test.
bool AllDigits(std::string_view s) { return std::all_of(s.begin(), s.end(), IsDigit); }

// Digits with at most one point anywhere.
bool PlainGrammar(std::string_view s) {
  // An empty text and a lone point both pass here; ExpectedReal deals with them separately.
  return std::count(s.begin(), s.end(), '.') <= 1 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c == '.' || IsDigit(c); });
}

// Digits, an optional point and fraction, one digit at least, then an
// optional exponent: E or e, an optional sign and digits.
bool DataFileGrammar(std::string_view s) {
  std::size_t i = 0, digits = 0;
  auto skipDigits = [&] {
    std::size_t start = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i - start;
  };
  digits += skipDigits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." is
    // refused.
    digits += skipDigits();
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // An exponent mark needs digits after it: "1E" and "1E+" are refused.
    if (skipDigits() == 0) return false;
  }
  // Anything left over, even a trailing blank, refuses the text.
  return i == s.size();
}

const char* SyntaxName(RealSyntax s) {
  switch (s) {
    case RealSyntax::GridCell: return "GridCell";
    case RealSyntax::Field: return "Field";
    case RealSyntax::DataFile: return "DataFile";
  }
  return "?";
}

// What ParseReal must give: false for a text outside the grammar or a value
// that a Real6 cannot hold.
bool ExpectedReal(std::string_view s, RealSyntax syntax, double& value) {
  bool negative = false;
  if (syntax == RealSyntax::GridCell) {
    // A grid cell may have leading blanks but no sign; the other syntaxes take one sign and no
    // blanks. For a text of blanks alone the search gives npos, which min turns into the full
    // length, leaving an empty text that is refused below.
    s.remove_prefix(std::min(s.find_first_not_of(' '), s.size()));
  } else if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  if (!(syntax == RealSyntax::DataFile ? DataFileGrammar(s) : PlainGrammar(s))) return false;
  // Only the plain grammar gets here, since DataFileGrammar wants a digit. The sign is dropped:
  // "-." gives 0.
  if (!HasDigit(s)) {  // a point alone
    value = 0;
    return true;
  }
  const std::string text(s);  // well formed, so strtod takes exactly this
  const double v = std::strtod(text.c_str(), nullptr);
  if (!FitsReal6(v)) return false;
  value = negative ? -v : v;
  return true;
}

// An ok parse gives back the value through out.
bool CheckReal(std::string_view text, RealSyntax syntax, double& out) {
  constexpr double Untouched = -123.25;
  // A marker value, exact in binary, so that the equality test after a refusal can tell whether
  // out was written.
  out = Untouched;
  const bool ok = ParseReal(text, syntax, out);
  double expected = 0;
  const bool expectedOk = ExpectedReal(text, syntax, expected);
  const std::string where = std::string(SyntaxName(syntax)) + " " + Quoted(std::string(text));
  Require(ok == expectedOk, ok ? "ParseReal accepts only its grammar" : "ParseReal accepts its grammar",
          where);
  if (!ok) {
    Require(out == Untouched, "a refused text leaves the value alone", where);
    return false;
  }
  Require(std::isfinite(out) && std::fabs(out) <= Real6Max && FitsReal6(out), "a parsed value fits a Real6",
          where);
  // Below the smallest normal double the result may come as 0 as well.
  const bool tiny = expected != 0 && std::fabs(expected) < DBL_MIN;
  Require(out == expected || (tiny && out == 0), "ParseReal gives the nearest double",
          where + " gave " + Num(out) + ", strtod " + Num(expected));
  return true;
}

void CheckInteger(std::string_view text) {
  constexpr std::int32_t Untouched = 12345;
  std::int32_t out = Untouched;
  const bool ok = ParseInteger(text, out);

  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  bool expectedOk = !digits.empty() && AllDigits(digits);
  long long expected = 0;
  if (expectedOk) {
    // Leading zeros do not count towards the ten digits allowed: "000000000012" is 12. A text of
    // zeros becomes empty here, and the "0" put in front keeps stoll from throwing on it.
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.size() <= 10) expected = std::stoll("0" + std::string(digits));
    // The limit applies before the sign, so "-2147483648" is expected to be refused just like
    // "2147483648".
    expectedOk = digits.size() <= 10 && expected <= 2147483647;
  }
  const std::string where = Quoted(std::string(text));
  Require(ok == expectedOk, ok ? "ParseInteger accepts only its grammar" : "ParseInteger accepts its grammar",
          where);
  if (!ok) {
    Require(out == Untouched, "a refused integer leaves the value alone", where);
    return;
  }
  Require(out == (negative ? -expected : expected), "ParseInteger gives the number", where);
  std::int32_t back = 0;
  Require(ParseInteger(FormatInt(out), back) && back == out, "FormatInt parses back", where);
}

// -d.ddd with exactly `decimals` decimals (no point for 0), the integer part
// a single 0 or without leading zeros.
bool FixedShape(std::string_view s, int decimals) {
  if (!s.empty() && s[0] == '-') s.remove_prefix(1);
  // Without decimals the whole text counts as the integer part, so a stray point fails AllDigits.
  const std::size_t point = decimals > 0 ? s.find('.') : s.size();
  if (point == std::string_view::npos || point == 0) return false;
  const std::string_view whole = s.substr(0, point);
  if (!AllDigits(whole) || (whole.size() > 1 && whole[0] == '0')) return false;
  if (decimals == 0) return true;
  const std::string_view fraction = s.substr(point + 1);
  return fraction.size() == static_cast<std::size_t>(decimals) && AllDigits(fraction);
}

bool AllZeros(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == '0' || c == '.' || c == '-'; });
}

void CheckFixed(double v, int decimals) {
  // Width 0 gives the text without padding, the base for both width checks below.
  const std::string s = FormatFixed(v, 0, decimals);
  const std::string where = Num(v) + " with " + std::to_string(decimals) + " decimals: " + Quoted(s);
  Require(FixedShape(s, decimals), "FormatFixed writes sign, digits, point and decimals", where);
  Require(FormatFixed(v, static_cast<int>(s.size()) + 3, decimals) == "   " + s,
          "FormatFixed pads on the left", where);
  Require(FormatFixed(v, 1, decimals) == s, "a narrow width never cuts the text", where);
  double back = 0;
  Require(ParseReal(s, RealSyntax::DataFile, back), "FormatFixed's text parses", where);
  // Rounded at the last decimal; at most 11 significant digits shown.
  const double tolerance = 0.5 * std::pow(10.0, -decimals) + std::fabs(v) * 2e-10 + 1e-300;
  // With 2 decimals and v = 1E10 the tolerance is about 0.005 + 2: for large values the 11-digit
  // limit outweighs the rounding of the decimals.
  Require(std::fabs(back - v) <= tolerance, "FormatFixed's text is the value rounded",
          where + " read " + Num(back));
  // For v = -0.001 and 2 decimals, s is "-0.00" and back equals zero, so "0.00" is accepted here
  // too.
  const std::string again = FormatFixed(back, 0, decimals);
  // A negative value that rounds to zero keeps its sign; zero itself has none.
  const bool negativeZero = s[0] == '-' && AllZeros(s) && again == s.substr(1);
  Require(again == s || negativeZero, "FormatFixed of its own text parsed gives the text again",
          where + " then " + Quoted(again));
}

void CheckExp(double v, int width) {
  // Six places go to the sign, the point, E, the exponent's sign and two exponent digits. Width 8
  // leaves 2 digits, as in " 1.2E+01"; width 6 still gets 2, so the text may be longer than its
  // width.
  const int significant = std::clamp(width - 6, 2, 11);
  const std::string e = FormatExp(v, width);
  const std::string where = Num(v) + " in " + std::to_string(width) + ": " + Quoted(e);
  std::string_view s = e;
  Require(s.size() >= static_cast<std::size_t>(width), "FormatExp fills its width", where);
  s.remove_prefix(std::min(s.find_first_not_of(' '), s.size()));
  Require(e.size() - s.size() >= 1 || v < 0, "a value not below zero has a blank for its sign", where);
  std::string_view body = s;
  if (v < 0) {
    Require(!body.empty() && body[0] == '-', "a negative value has its minus", where);
    body.remove_prefix(1);
  }
  const std::size_t mark = body.find('E');
  // E follows one digit, the point and significant - 1 digits: index 3 for width 8. This
  // comparison comes first because it also fails when there is no E, before body is indexed.
  Require(mark == static_cast<std::size_t>(significant) + 1 && body[1] == '.' && IsDigit(body[0]) &&
              AllDigits(body.substr(2, mark - 2)),
          "FormatExp writes one digit, a point and the rest of its digits", where);
  Require(mark + 4 <= body.size() && (body[mark + 1] == '+' || body[mark + 1] == '-') &&
              AllDigits(body.substr(mark + 2)),
          "FormatExp's exponent: a sign and two digits at least", where);
  Require(v == 0 || body[0] != '0', "FormatExp's first digit is not 0", where);
  double back = 0;
  Require(ParseReal(s, RealSyntax::DataFile, back), "FormatExp's text parses", where);
  // Half a unit of the last digit, relative to v: with 2 digits 0.5 * 10^-1, or 5 percent, enough
  // for 1.25 shown as 1.2 or 1.3.
  const double tolerance = std::fabs(v) * (0.5 * std::pow(10.0, 1 - significant) + 1e-11) + 1e-300;
  Require(std::fabs(back - v) <= tolerance, "FormatExp's text is the value rounded",
          where + " read " + Num(back));
}

}  // namespace

void CheckNumberText(std::string_view text, int decimals) {
  CheckInteger(text);
  for (RealSyntax syntax : {RealSyntax::GridCell, RealSyntax::Field, RealSyntax::DataFile}) {
    double v = 0;
    // A refusal ends only this syntax's turn: "1E5" passes as DataFile alone, " 5" as GridCell
    // alone.
    if (!CheckReal(text, syntax, v)) continue;
    CheckFixed(v, decimals);
    CheckFixed(v, 2);
    CheckExp(v, 8);
    // The width makes decimals the digit count, held to 2..11 by CheckExp.
    CheckExp(v, 6 + decimals);
  }
}

}  // namespace fuzz
