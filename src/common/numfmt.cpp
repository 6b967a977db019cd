#include "common/numfmt.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "common/ascii.h"
#include "common/cp866.h"
#include "common/real6.h"

namespace {

constexpr int kExpandedDigits = 12;
constexpr int kShownDigits = 11;

// A magnitude as decimal digits: 0.digits * 10^pointPos. Digits missing at
// the end are zeros; no digits at all is the value 0. Kept in place rather
// than in a string: the grid formats 45 of these after every key.
struct Decimal {
  char digits[kExpandedDigits + 1];  // one more for a carry out of the first digit
  int count = 0;
  int pointPos = 0;

  char At(int i) const { return i >= 0 && i < count ? digits[i] : '0'; }
};

// |v| expanded to 12 significant digits, correctly rounded.
Decimal Expand(double v) {
  Decimal d;
  if (std::isnan(v) || v == 0) return d;  // NaN reads as 0, as in a Real6
  v = std::isinf(v) ? Real6Max : std::fabs(v);  // nor does a Real6 hold more
  // d.ddddddddddde+XX, as printf's %.11e writes it
  char buf[32];
  char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, kExpandedDigits - 1).ptr;
  d.digits[0] = buf[0];
  std::memcpy(d.digits + 1, buf + 2, kExpandedDigits - 1);
  d.count = kExpandedDigits;
  const char* exponent = buf + kExpandedDigits + 2;  // after the "e"
  int e = 0;
  std::from_chars(exponent + (*exponent == '+'), end, e);
  d.pointPos = e + 1;
  return d;
}

// Keeps the first `keep` digits, rounding half up on the next one; a carry
// out of the first digit adds a digit in front.
void RoundHalfUp(Decimal& d, int keep) {
  if (keep < 0) {
    d.count = 0;
    return;
  }
  int n = keep;
  if (n >= d.count) return;
  bool up = d.digits[n] >= '5';
  d.count = n;
  if (!up) return;
  while (n > 0 && d.digits[n - 1] == '9') d.digits[--n] = '0';
  if (n > 0) {
    ++d.digits[n - 1];
  } else {
    std::memmove(d.digits + 1, d.digits, static_cast<std::size_t>(d.count));
    d.digits[0] = '1';
    ++d.count;
    ++d.pointPos;
  }
}

// Only the first 11 significant digits are shown; the rest read as 0.
void LimitShownDigits(Decimal& d) { d.count = std::min(d.count, kShownDigits); }

// A text of `length` characters right-aligned with blanks in `width`; the
// caller fills the characters from the returned position on.
char* Aligned(std::string& text, std::size_t length, int width) {
  text.assign(std::max(length, static_cast<std::size_t>(std::max(width, 0))), ' ');
  return text.data() + (text.size() - length);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "00" to "99", the two digits of each number below 100.
constexpr auto DigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The four digits of x < 10000 at out.
void FourDigits(std::uint32_t x, char* out) {
  std::memcpy(out, &DigitPairs[2 * (x / 100)], 2);
  std::memcpy(out + 2, &DigitPairs[2 * (x % 100)], 2);
}

// The twelve digits of 10^11 <= q < 10^12 at out, four at a time: a machine's
// number is this, and to_chars, which first counts the digits, took five
// times as long.
void TwelveDigits(std::uint64_t q, char* out) {
  const auto low = static_cast<std::uint32_t>(q % 100000000);
  FourDigits(static_cast<std::uint32_t>(q / 100000000), out);
  FourDigits(low / 10000, out + 4);
  FourDigits(low % 10000, out + 8);
}

}  // namespace

std::string FormatFixed(double v, int width, int decimals) {
  decimals = std::max(decimals, 0);
  Decimal d = Expand(v);
  if (d.count > 0) {
    RoundHalfUp(d, d.pointPos + decimals);
    LimitShownDigits(d);
  }
  const bool negative = v < 0;
  const int intDigits = std::max(d.pointPos, 1);  // a single 0 below one
  const auto length = static_cast<std::size_t>(negative + intDigits + (decimals > 0 ? 1 + decimals : 0));
  std::string text;
  char* out = Aligned(text, length, width);
  if (negative) *out++ = '-';
  if (d.pointPos <= 0) {
    *out++ = '0';
  } else {
    for (int i = 0; i < d.pointPos; ++i) *out++ = d.At(i);
  }
  if (decimals > 0) {
    *out++ = '.';
    for (int i = 0; i < decimals; ++i) *out++ = d.At(d.pointPos + i);
  }
  return text;
}

std::string FormatExp(double v, int width) {
  int significant = std::clamp(width - 6, 2, kShownDigits);
  Decimal d = Expand(v);
  int exponent = 0;
  if (d.count > 0) {
    RoundHalfUp(d, significant);
    exponent = d.pointPos - 1;
  }
  char text[32];
  char* out = text;
  *out++ = v < 0 ? '-' : ' ';
  *out++ = d.At(0);
  *out++ = '.';
  for (int i = 1; i < significant; ++i) *out++ = d.At(i);
  out += std::snprintf(out, sizeof text - static_cast<std::size_t>(out - text), "E%c%02d",
                       exponent < 0 ? '-' : '+', std::abs(exponent));
  const auto length = static_cast<std::size_t>(out - text);
  std::string padded;
  std::memcpy(Aligned(padded, length, width), text, length);
  return padded;
}

std::string FormatInt(long long v, int width) {
  char digits[24];
  const auto length = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, v).ptr - digits);
  std::string padded;
  std::memcpy(Aligned(padded, length, width), digits, length);
  return padded;
}

std::string FormatForMachines(double v) {
  if (v == 0) return "0";  // and never "-0"
  // Between 10^-4 and 10^12 %.12g writes fixed notation: the twelve digits
  // of q, |v| * 10^k rounded to a whole number of twelve digits, with k of
  // them decimals. The product m is |v| * 10^k rounded once (the power is
  // exact), and rounding never carries a number past a half that a double
  // holds, as every whole number and a half below 2^52 is: m's nearest whole
  // number is q, unless m is that half itself, which the exact product may lie
  // either side of. Only then, and outside these bounds, is v rounded to 12
  // digits the long way, by to_chars.
  static constexpr double Powers[] = {1,    1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr double Lowest = 1e-4, Highest = 1e12;
  constexpr std::uint64_t Least12 = 100000000000;  // 10^11
  const double a = std::fabs(v);
  if (a >= Lowest && a < Highest) {
    // The k that puts a's first digit at the twelfth place before the point:
    // from the binary exponent (2^10 a hair above 10^3), then a step either
    // way (and a power of ten a double holds a hair off: q's range below
    // catches that).
    // (a is a normal number here: its exponent is in its bits, and so is
    // ilogb's, without the call.)
    const int binary = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff) - 1023;
    int k = std::clamp(11 - (binary >= 0 ? binary * 3 / 10 : -((-binary * 3 + 9) / 10)), 0, 15);
    while (k > 0 && a * Powers[k] >= static_cast<double>(Least12) * 10) --k;
    while (k < 15 && a * Powers[k] < static_cast<double>(Least12)) ++k;
    const double m = a * Powers[k];
    const double whole = static_cast<double>(static_cast<std::uint64_t>(m));  // m's floor: m is positive
    if (m - whole != 0.5) {
      const auto q = static_cast<std::uint64_t>(whole) + (m - whole > 0.5);
      if (q >= Least12 && q < Least12 * 10) {
        char digits[MachineDigits];
        TwelveDigits(q, digits);
        int n = MachineDigits;
        // %g writes no zeros at the end of the decimals.
        int decimals = k;
        for (; decimals >= 4 && std::memcmp(digits + n - 4, "0000", 4) == 0; decimals -= 4) n -= 4;
        for (; decimals > 0 && digits[n - 1] == '0'; --decimals) --n;
        char text[40];
        char* out = text;
        if (v < 0) *out++ = '-';
        if (n <= decimals) {
          *out++ = '0';
          *out++ = '.';
          out = std::fill_n(out, decimals - n, '0');
          out = std::copy(digits, digits + n, out);
        } else {
          out = std::copy(digits, digits + n - decimals, out);
          if (decimals > 0) {
            *out++ = '.';
            out = std::copy(digits + n - decimals, digits + n, out);
          }
        }
        return std::string(text, out);
      }
    }
  }
  // printf's %.12g, which to_chars writes in a fifth of the time.
  char buf[40];
  char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, MachineDigits).ptr;
  return std::string(buf, end);
}

bool ParseInteger(std::string_view text, std::int32_t& out) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  constexpr std::int64_t kLimit = 2147483647;  // 2^31 - 1
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return false;
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > kLimit) return false;
  }
  out = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

namespace {

// The parts of a real number's text, as far as the grammar took it apart.
struct RealText {
  bool negative = false;
  std::string_view intDigits;
  std::string_view fracDigits;
  long exponent = 0;  // clamped far beyond any double's range
};

// Digits with at most one point anywhere (grid cells and fields).
bool SplitPlain(std::string_view s, RealText& r) {
  std::size_t point = s.find('.');
  r.intDigits = s.substr(0, point);
  r.fracDigits = point == std::string_view::npos ? std::string_view{} : s.substr(point + 1);
  auto digitsOnly = [](std::string_view p) { return std::all_of(p.begin(), p.end(), IsDigit); };
  return digitsOnly(r.intDigits) && digitsOnly(r.fracDigits);
}

// Digits, an optional point and fraction (one digit at least), then an
// optional exponent (data files).
bool SplitDataFile(std::string_view s, RealText& r) {
  std::size_t i = 0;
  auto takeDigits = [&] {
    std::size_t start = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    return s.substr(start, i - start);
  };
  r.intDigits = takeDigits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    r.fracDigits = takeDigits();
  }
  if (r.intDigits.empty() && r.fracDigits.empty()) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    bool negativeExp = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExp = s[i++] == '-';
    std::string_view expDigits = takeDigits();
    if (expDigits.empty()) return false;
    for (char c : expDigits) r.exponent = std::min(r.exponent * 10 + (c - '0'), 100000L);
    if (negativeExp) r.exponent = -r.exponent;
  }
  return i == s.size();
}

// True when a nonzero value of this text lies above 1, where an out-of-range
// conversion means overflow rather than underflow.
bool AboveOne(const RealText& r) {
  std::size_t lead = r.intDigits.find_first_not_of('0');
  long position = 0;  // decimal position of the first nonzero digit, 1 for units
  if (lead != std::string_view::npos) {
    position = static_cast<long>(r.intDigits.size() - lead);
  } else {
    std::size_t fracLead = r.fracDigits.find_first_not_of('0');
    if (fracLead == std::string_view::npos) return false;
    position = -static_cast<long>(fracLead);
  }
  return position + r.exponent > 0;
}

}  // namespace

bool ParseReal(std::string_view text, RealSyntax syntax, double& out) {
  RealText r;
  if (syntax == RealSyntax::GridCell) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  } else if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    r.negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  bool ok = syntax == RealSyntax::DataFile ? SplitDataFile(text, r) : SplitPlain(text, r);
  if (!ok) return false;
  if (r.intDigits.empty() && r.fracDigits.empty()) {  // a point alone
    out = 0.0;
    return true;
  }

  // The text is now known to be well formed; the conversion itself is left to
  // from_chars, which rounds correctly and ignores the locale.
  double value = 0.0;
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(text.data(), last, value);
  if (ec == std::errc::result_out_of_range) {
    if (AboveOne(r)) return false;
    value = 0.0;  // underflow: far below the smallest Real6
  } else if (ec != std::errc{} || end != last) {
    return false;
  }
  if (!FitsReal6(value)) return false;
  out = r.negative ? -value : value;
  return true;
}

std::optional<double> ParseGridValue(std::string_view token) {
  if (token.empty() || token.size() > GridTextLength) return std::nullopt;
  if (token.find_first_not_of("0123456789.") != std::string_view::npos) return std::nullopt;
  double value = 0;
  if (!ParseReal(token, RealSyntax::GridCell, value) || value > MaxValue) return std::nullopt;
  return value;
}

bool ParseExactDecimal(std::string_view text, ExactDecimal& out) {
  double value = 0;
  return ParseExactDecimal(text, out, value);
}

namespace {

// The texts of nearly every value of a data file: a sign, digits and a
// point, no exponent, digits that a double holds exactly (below 2^53) and a
// power of ten it holds exactly (10^22 at most). Their quotient, one
// correctly rounded division, is the value from_chars reads. False for any
// other text, left to the general way.
bool ParseShortDecimal(std::string_view text, ExactDecimal& out, double& value) {
  static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr std::uint64_t Exact = std::uint64_t{1} << 53;
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) ++i;
  std::uint64_t digits = 0;
  int decimals = 0;
  bool point = false, any = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      if (digits >= Exact) return false;
      any = true;
      decimals += point;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (!any || decimals >= static_cast<int>(std::size(Powers))) return false;
  const double magnitude = static_cast<double>(digits) / Powers[decimals];
  value = negative ? -magnitude : magnitude;
  out = {};
  if (digits == 0) return true;
  int exponent = -decimals;
  while (digits % 10 == 0) {
    digits /= 10;
    ++exponent;
  }
  out.digits = negative ? -static_cast<std::int64_t>(digits) : static_cast<std::int64_t>(digits);
  out.exponent = exponent;
  return true;
}

}  // namespace

bool ParseExactDecimal(std::string_view text, ExactDecimal& out, double& value) {
  if (ParseShortDecimal(text, out, value)) return true;
  if (!ParseReal(text, RealSyntax::DataFile, value)) return false;
  out = {};
  if (value == 0) return true;
  const bool negative = text[0] == '-';
  if (text[0] == '+' || text[0] == '-') text.remove_prefix(1);
  RealText r;
  SplitDataFile(text, r);
  // All the digits as one integer times 10^exponent, from the first nonzero
  // one; past 18 of them the rest rounds half up into the eighteenth.
  constexpr std::size_t Kept = 18;
  long exponent = r.exponent - static_cast<long>(r.fracDigits.size());
  std::int64_t digits = 0;
  std::size_t taken = 0;
  bool up = false;
  for (std::string_view part : {r.intDigits, r.fracDigits}) {
    for (char c : part) {
      if (taken == 0 && c == '0') continue;
      if (taken < Kept) {
        digits = digits * 10 + (c - '0');
      } else {
        if (taken == Kept) up = c >= '5';
        ++exponent;
      }
      ++taken;
    }
  }
  if (up) ++digits;
  while (digits % 10 == 0) {
    digits /= 10;
    ++exponent;
  }
  out.digits = negative ? -digits : digits;
  out.exponent = static_cast<std::int32_t>(exponent);
  return true;
}

char* PutFixedExact(const ExactDecimal& e, int decimals, char* out) {
  // The value in units of the last decimal shown, at most 11 digits.
  constexpr std::uint64_t Limit = 100000000000;  // 10^11
  const int shift = e.exponent + decimals;
  if (decimals < 0 || (e.digits != 0 && shift < 0)) return nullptr;
  std::uint64_t units = e.digits < 0 ? 0 - static_cast<std::uint64_t>(e.digits) : static_cast<std::uint64_t>(e.digits);
  for (int i = 0; i < shift && units != 0; ++i) {
    if (units >= Limit) return nullptr;
    units *= 10;
  }
  if (units >= Limit) return nullptr;
  char digits[24];
  const int count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, units).ptr - digits);
  if (e.digits < 0) *out++ = '-';
  // A single 0 below one, and the decimals' leading zeros.
  const int intDigits = count - decimals;
  const char* rest = digits;
  if (intDigits <= 0) {
    *out++ = '0';
  } else {
    out = std::copy(digits, digits + intDigits, out);
    rest += intDigits;
  }
  if (decimals == 0) return out;
  *out++ = '.';
  if (intDigits < 0) out = std::fill_n(out, -intDigits, '0');
  return std::copy(rest, static_cast<const char*>(digits + count), out);
}

bool AppendFixedExact(const ExactDecimal& e, int decimals, std::string& out) {
  if (decimals < 0) return false;
  const std::size_t at = out.size();
  out.resize(at + FixedExactRoom + static_cast<std::size_t>(decimals));
  const char* end = PutFixedExact(e, decimals, out.data() + at);
  out.resize(end ? static_cast<std::size_t>(end - out.data()) : at);
  return end != nullptr;
}

std::string WithoutThousandsSeparators(std::string_view text) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool grouping = (c == Cp866NoBreakSpace || c == '\'') && i > 0 && digit(text[i - 1]) &&
                          i + 1 < text.size() && digit(text[i + 1]);
    if (!grouping) out += c == Cp866NoBreakSpace ? ascii::Space : c;
  }
  return out;
}
