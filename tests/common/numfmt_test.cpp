#include "common/numfmt.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "common/real6.h"

namespace {

// The trip through Real6 leaves that format's rounding error in the double, which puts values such
// as 2.675 slightly below the decimal they were written as.
double AsStored(double v) { return ToDouble(ToReal6(v)); }

// The value is first rounded to twelve significant digits, which lifts a stored 2.675 back to
// 2.67500000000 before the half-up step gives 2.68. Digits past the eleventh then print as 0:
// 1234567890.125 rounds to 1234567890.13 and shows as 1234567890.10.
TEST(FormatFixed, RoundsHalfUpOnTwelveDigitsAndShowsEleven) {
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  };
  const Case cases[] = {
      {5, 8, 2, "    5.00"},
      {32, 8, 1, "    32.0"},
      {12.5, 12, 2, "       12.50"},
      {0, 0, 2, "0.00"},
      {0, 8, 2, "    0.00"},
      {0.5, 0, 2, "0.50"},
      {0.071, 0, 2, "0.07"},
      {0.005, 0, 2, "0.01"},
      {0.125, 0, 2, "0.13"},              // exact binary tie: half up, not to even
      {0.375, 0, 2, "0.38"},
      {AsStored(2.675), 0, 2, "2.68"},    // stored just below 2.675
      {AsStored(1.005), 0, 2, "1.01"},    // stored just below 1.005
      {AsStored(1.015), 0, 2, "1.02"},
      {AsStored(1.2345), 8, 2, "    1.23"},
      {0.999, 0, 2, "1.00"},
      {9.995, 0, 2, "10.00"},             // the carry adds a digit
      {-9.995, 8, 2, "  -10.00"},
      {2.5, 0, 0, "3"},
      {1234567.891, 0, 0, "1234568"},
      {-0.001, 0, 2, "-0.00"},            // the minus stays on a value rounded to zero
      {-0.4, 0, 0, "-0"},
      {-0.0, 0, 2, "0.00"},
      {1e-39, 0, 2, "0.00"},
      {-12345678901, 0, 2, "-12345678901.00"},
      {123456.75, 8, 2, "123456.75"},     // nine characters widen an 8 field
      {9999999.99, 12, 2, "  9999999.99"},
      {99999999999.9, 0, 1, "99999999999.0"},          // the twelfth digit is not shown
      {1234567890.125, 0, 2, "1234567890.10"},
      {AsStored(9999999999.9), 0, 2, "9999999999.90"},
      {1e30, 0, 2, "1000000000000000000000000000000.00"},
      {1.234567890123456e30, 0, 2, "1234567890100000000000000000000.00"},
      {Real6Max, 0, 0, "170141183460000000000000000000000000000"},
      {0.000123456789012345, 0, 16, "0.0001234567890100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text);
  }
}

// Six places go to the sign, the point, the E, the exponent's sign and its two digits; the rest
// are significant digits, held between 2 and 11. Width 10 thus gives 4 digits, 1.235, while width
// 6 would give none and is raised to 2, making eight characters.
TEST(FormatExp, ShowsWidthMinusSixDigitsWithATwoDigitExponent) {
  struct Case {
    double value;
    int width;
    const char* text;
  };
  const Case cases[] = {
      {12345678901, 8, " 1.2E+10"},
      {-12345678901, 8, "-1.2E+10"},
      {0, 8, " 0.0E+00"},
      {-0.0, 8, " 0.0E+00"},
      {1, 8, " 1.0E+00"},
      {9.96e12, 8, " 1.0E+13"},     // rounding carries into the exponent
      {1.25e-5, 8, " 1.3E-05"},     // half up
      {-1.24e-5, 8, "-1.2E-05"},
      {12345678901, 10, " 1.235E+10"},
      {12345678901, 17, " 1.2345678901E+10"},
      {12345678901, 20, "    1.2345678901E+10"},  // at most 11 digits, then padding
      {5, 6, " 5.0E+00"},           // at least 2 digits: wider than asked
      {Real6Max, 8, " 1.7E+38"},
      {-std::ldexp(1.0, -128), 8, "-2.9E-39"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatExp(c.value, c.width), c.text);
  }
}

// The width is a minimum: 1234 in a field of 3 keeps its four digits, and leaving the width out
// gives no padding.
TEST(FormatInt, RightAlignsOrUsesFewestDigits) {
  EXPECT_EQ(FormatInt(5, 3), "  5");
  EXPECT_EQ(FormatInt(500, 3), "500");
  EXPECT_EQ(FormatInt(1234, 3), "1234");
  EXPECT_EQ(FormatInt(-12), "-12");
  EXPECT_EQ(FormatInt(0), "0");
  // The lowest 32-bit value takes eleven characters with its minus, so a field of 12 adds one
  // blank.
  EXPECT_EQ(FormatInt(-2147483648LL, 12), " -2147483648");
}

// Trailing zeros are dropped after rounding, so 2.00180000000018 becomes 2.0018. An integer of
// twelve digits is still written out, but 1e12 has thirteen and switches to the exponent form;
// negative zero loses its sign.
TEST(FormatForMachines, TwelveSignificantDigitsIntegersAsIntegers) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {8, "8"}, {-0.0, "0"}, {100000000000, "100000000000"}, {1e12, "1e+12"},
      {0.0790105478190518, "0.0790105478191"}, {2.00180000000018, "2.0018"},
      {299.852400000000, "299.8524"}, {1.0 / 3, "0.333333333333"}, {-2.5, "-2.5"},
      {0.0000429, "4.29e-05"}, {5e21, "5e+21"}, {9999999.99, "9999999.99"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatForMachines(c.value), c.text) << c.value;
}

// The machines' numbers are printf's %.12g, however they are worked out.
TEST(FormatForMachines, WritesWhatPrintfWritesWithTwelveDigits) {
  std::uint64_t x = 0x2545F4914F6CDD1D;  // xorshift64: the same values on every run
  const auto check = [](double v) {
    if (!std::isfinite(v) || v == 0) return;
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.12g", v);
    ASSERT_EQ(FormatForMachines(v), printed) << std::hexfloat << v;
  };
  for (int i = 0; i < 100000; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    // Any double; and values of few digits at every scale, as figures are.
    check(std::bit_cast<double>(x));
    const double few = static_cast<double>(x % 100000000000) / std::pow(10.0, static_cast<double>(x % 15));
    check(few);
    check(-few);
    check(std::round(few * 100) / 100);
    // Twelve digits and a half, and the doubles either side: where a
    // thirteenth digit of 5 decides the rounding, at every scale.
    const double half = (static_cast<double>(100000000000 + x % 900000000000) + 0.5) / std::pow(10.0, static_cast<double>(x % 20));
    for (const double v : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)}) {
      check(v);
      check(-v);
    }
  }
  // The edges of fixed and exponent notation, and of twelve digits.
  for (int e = -12; e <= 16; ++e) {
    const double p = std::pow(10.0, e);
    for (const double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), p * 9.999999999995, p * 1.0000000000005,
                           p * 0.5, p * 123456789012.0, p * 1234567890123.0})
      check(v);
  }
}

// The accepted range is symmetric: -2147483648 would fit the 32-bit type but is refused like
// 2147483648. Blanks are refused even in front.
TEST(ParseInteger, AcceptsASignAndDigitsWithinThirtyOneBits) {
  struct Case {
    const char* text;
    bool ok;
    std::int32_t value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"7", true, 7},
      {"+7", true, 7},
      {"-12", true, -12},
      {"007", true, 7},
      {"2147483647", true, 2147483647},
      {"-2147483647", true, -2147483647},
      {"2147483648", false, 0},
      {"-2147483648", false, 0},
      {"99999999999999999999", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {"1 2", false, 0},
      {" 12", false, 0},
      {"12a", false, 0},
      {"--1", false, 0},
      {"1-", false, 0},
      {"1.0", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The start value occurs in no row, so finding it afterwards proves that a refused text wrote
    // nothing.
    std::int32_t out = 4242;
    EXPECT_EQ(ParseInteger(c.text, out), c.ok);
    EXPECT_EQ(out, c.ok ? c.value : 4242);
  }
}

// GridCell takes leading blanks but no sign or exponent, Field takes a sign but no blanks or
// exponent, and DataFile takes both sign and exponent. A point without digits reads as 0 in the
// first two and is refused in DataFile.
TEST(ParseReal, FollowsEachGrammar) {
  using enum RealSyntax;
  // Both digit strings lie outside the range of a double on their own. With e-395 the first is 1e5
  // and must be accepted, so its digits can't be judged before the exponent is applied; with e-10
  // it is still 1e390 and refused.
  const std::string hugeDigits = "1" + std::string(400, '0');          // 1e400
  const std::string tinyDigits = "0." + std::string(400, '0') + "1";  // 1e-401
  struct Case {
    RealSyntax syntax;
    std::string text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {GridCell, "12", true, 12},
      {GridCell, "12.", true, 12},
      {GridCell, ".5", true, 0.5},
      {GridCell, ".", true, 0},
      {GridCell, "  7.25", true, 7.25},
      {GridCell, "1234567.89", true, 1234567.89},
      {GridCell, "", false, 0},
      {GridCell, "   ", false, 0},
      {GridCell, "1.2.", false, 0},
      {GridCell, "1..2", false, 0},
      {GridCell, "-5", false, 0},
      {GridCell, "+5", false, 0},
      {GridCell, "7 ", false, 0},
      {GridCell, "1e5", false, 0},

      {Field, "-12.5", true, -12.5},
      {Field, "+3", true, 3},
      {Field, "12345.67", true, 12345.67},
      {Field, "1.2345", true, 1.2345},
      {Field, ".", true, 0},
      {Field, "-.", true, 0},
      {Field, "-.5", true, -0.5},
      {Field, "-", false, 0},
      {Field, "", false, 0},
      {Field, "1.2.3", false, 0},
      {Field, "--1", false, 0},
      {Field, " 1", false, 0},
      {Field, "1e5", false, 0},
      {Field, hugeDigits.substr(0, 40), false, 0},  // 1e39, beyond Real6Max

      {DataFile, "12.50", true, 12.5},
      {DataFile, "-7", true, -7},
      {DataFile, ".5", true, 0.5},
      {DataFile, "5.", true, 5},
      {DataFile, "+3e2", true, 300},
      {DataFile, "-2.5E-3", true, -0.0025},
      {DataFile, "1.7e38", true, 1.7e38},
      {DataFile, "1e-400", true, 0},                 // underflow reads as 0
      {DataFile, tinyDigits, true, 0},
      {DataFile, hugeDigits + "e-395", true, 1e5},
      {DataFile, ".", false, 0},
      {DataFile, "", false, 0},
      {DataFile, "-", false, 0},
      {DataFile, "1,5", false, 0},
      {DataFile, "12abc", false, 0},
      {DataFile, "1e", false, 0},
      {DataFile, "1e+", false, 0},
      {DataFile, "e5", false, 0},
      {DataFile, ".e5", false, 0},
      {DataFile, "1.5e2.5", false, 0},
      {DataFile, "1e39", false, 0},
      {DataFile, "1e400", false, 0},
      {DataFile, hugeDigits, false, 0},
      {DataFile, hugeDigits + "e-10", false, 0},
      {DataFile, "inf", false, 0},
      {DataFile, "nan", false, 0},
      {DataFile, "0x10", false, 0},
  };
  for (const Case& c : cases) {
    // The same text can stand under several grammars with different results, as "." does, so a
    // failure has to name both.
    SCOPED_TRACE(static_cast<int>(c.syntax));
    SCOPED_TRACE(c.text);
    double out = 42.5;
    EXPECT_EQ(ParseReal(c.text, c.syntax, out), c.ok);
    // The comparison is exact, so a parsed value must be the very double the compiler makes of the
    // literal. Zeros of either sign compare equal, so the sign of the result for "-." is not
    // checked.
    EXPECT_EQ(out, c.ok ? c.value : 42.5);
  }
}

TEST(ParseReal, ReadsBackWhatFormatFixedWrites) {
  // None of these values needs more than eleven significant digits or two decimals, so FormatFixed
  // loses nothing that the second formatting could miss.
  for (double v : {12.5, -0.07, 9999999.99, 123456.75, 0.0, -12345678901.0}) {
    std::string text = FormatFixed(v, 0, 2);
    double out = 1;
    // A failed parse ends the test here, since out would still hold its start value and the
    // comparison below would mean nothing.
    ASSERT_TRUE(ParseReal(text, RealSyntax::DataFile, out)) << text;
    EXPECT_EQ(FormatFixed(out, 0, 2), text);
  }
}

// MaxValue is 9999999.99 as a Real6 holds it, so that the value typed
// compares as not above it.
TEST(ParseGridValue, TakesWhatTypingTakesUpToMaxValue) {
  EXPECT_EQ(MaxValue, AsStored(9999999.99));
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"12.5", 12.5},         {".5", 0.5},          {"7.", 7},
      {"9999999.99", MaxValue}, {"0000009.99", 9.99}, {"10000000", std::nullopt},
      {"99999999.9", std::nullopt},                  {"00000000001", std::nullopt},  // eleven characters
      {"", std::nullopt},     {"-2", std::nullopt}, {"1,5", std::nullopt},  {" 1", std::nullopt},
      {"1.2.3", std::nullopt}, {"1e3", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> got = ParseGridValue(c.text);
    ASSERT_EQ(got.has_value(), c.value.has_value());
    if (got) {
      EXPECT_EQ(AsStored(*got), AsStored(*c.value));
    }
  }
}

// A data file's number exactly as written: its digits and the power of ten.
TEST(ParseExactDecimal, KeepsTheTextsDigits) {
  const struct {
    const char* text;
    bool ok;
    std::int64_t digits;
    std::int32_t exponent;
  } cases[] = {
      {"12.50", true, 125, -1},
      {"-7", true, -7, 0},
      {"10000000.10", true, 100000001, -1},
      {"9999999.90", true, 99999999, -1},
      {"0.07", true, 7, -2},
      {"+3e2", true, 3, 2},
      {"-2.5E-3", true, -25, -4},
      {"100000000000.00", true, 1, 11},
      {"0", true, 0, 0},
      {"-0.00", true, 0, 0},
      {"1e-400", true, 0, 0},  // below the smallest Real6, as ParseReal reads it
      // Past 18 significant digits the rest rounds half up into the last kept.
      {"1234567890.123456789", true, 123456789012345679, -8},
      {"0.9999999999999999999", true, 1, 0},
      {"1,5", false, 0, 0},
      {"1e39", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ExactDecimal out{42, 42};
    ASSERT_EQ(ParseExactDecimal(c.text, out), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(out.digits, c.digits);
    EXPECT_EQ(out.exponent, c.exponent);
  }
}

// Most texts are read without from_chars; each reads as the same text with
// an exponent, which goes the general way, reads.
TEST(ParseExactDecimal, ShortDecimalsReadAsTheGeneralWayReadsThem) {
  std::vector<std::string> texts = {"5.", ".5", "+.25", "-0.", "007.50", "9007199254740991", "9007199254740993",
                                    "0.0000000000000000000001", "0.00000000000000000000001", "123456789012.345678"};
  std::uint64_t x = 0x853C49E6748FEA9B;
  for (int i = 0; i < 20000; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    std::string digits = std::to_string(x % 10000000000000000);
    digits.insert(x % (digits.size() + 1), ".");
    texts.push_back((x >> 60) % 2 ? "-" + digits : digits);
  }
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    ExactDecimal shortWay{}, generalWay{};
    double shortValue = 0, generalValue = 0;
    ASSERT_TRUE(ParseExactDecimal(text, shortWay, shortValue));
    ASSERT_TRUE(ParseExactDecimal(text + "e0", generalWay, generalValue));
    EXPECT_EQ(shortWay.digits, generalWay.digits);
    EXPECT_EQ(shortWay.exponent, generalWay.exponent);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(shortValue), std::bit_cast<std::uint64_t>(generalValue));
  }
}

// A value's text from its exact decimals is FormatFixed's of the Real6 read
// from the same text, wherever it is given: up to the decimals shown and 11
// digits in all.
TEST(AppendFixedExact, IsFormatFixedOfTheValueReadFromTheText) {
  const auto same = [](const std::string& text, int decimals) {
    SCOPED_TRACE(text);
    ExactDecimal exact{};
    double value = 0;
    ASSERT_TRUE(ParseExactDecimal(text, exact, value));
    std::string out = "row,";
    ASSERT_TRUE(AppendFixedExact(exact, decimals, out));
    EXPECT_EQ(out, "row," + FormatFixed(Real6(value), 0, decimals));
  };
  const auto cents = [&](std::int64_t c) {
    const std::string magnitude = std::to_string(c / 100) + "." + (c % 100 < 10 ? "0" : "") + std::to_string(c % 100);
    same(magnitude, 2);
    same("-" + magnitude, 2);
  };
  for (std::int64_t c = 0; c < 100000; ++c) cents(c);
  // Every scale up to 11 digits, and 9999999.99, the largest value typed.
  for (std::int64_t c = 100000; c < 100000000000; c = c * 21 / 20 + 7) cents(c);
  for (std::int64_t c = 99999999999; c > 99999999000; --c) cents(c);
  cents(999999999);
  for (const char* text : {"0", "12", "12.5", "1e3", "0.5e1", "-3", "+4.25"}) same(text, 2);
  for (const char* text : {"12", "12.5", "7.25"}) same(text, 3);
  // More decimals than shown (an old file's), and more than 11 digits: left to FormatFixed.
  for (const char* text : {"1.005", "2.675", "0.001", "1234567890.12", "123456789012", "1e12"}) {
    SCOPED_TRACE(text);
    ExactDecimal exact{};
    ASSERT_TRUE(ParseExactDecimal(text, exact));
    std::string out = "unchanged";
    EXPECT_FALSE(AppendFixedExact(exact, 2, out));
    EXPECT_EQ(out, "unchanged");
  }
}

// Texts of the program are written in UTF-8 and held in code page 866.
TEST(Cp866, LiteralAndScreenGlyphs) {
  EXPECT_EQ(std::string_view("Так"_cp), "\x92\xA0\xAA");
  EXPECT_EQ(std::string_view("Нi"_cp), "\x8Di");
  EXPECT_EQ(std::string_view("вимiру"_cp), "\xA2\xA8\xAC" "i\xE0\xE3");
  EXPECT_EQ(std::string_view("виміру"_cp), "\xA2\xA8\xAC" "i\xE0\xE3");  // і becomes Latin i
  EXPECT_EQ(std::string_view("┌─┐│└┘═║"_cp), "\xDA\xC4\xBF\xB3\xC0\xD9\xCD\xBA");
  // ASCII passes through unchanged, control characters included.
  EXPECT_EQ(std::string_view("\a 1.5"_cp), "\a 1.5");

  EXPECT_EQ(Cp866ToUtf8("\x92\xA0\xAA"), "Так");
  // Codes below 32 come out as the glyphs the screen shows for them, here the arrows, not as
  // control characters.
  EXPECT_EQ(Cp866ToUtf8("\x18\x19\x1B"), "↑↓←");
  EXPECT_EQ(Cp866ToUtf8("\xDA\xC4\xBF"), "┌─┐");
  EXPECT_EQ(Cp866ToUtf8("\xF0\xF1 A"), "Ёё A");
  // Going to Unicode and back must return the same code, which would fail for one of two codes
  // sharing a glyph.
  for (int code = 128; code < 256; ++code)  // the upper half has one glyph per code
    EXPECT_EQ(UnicodeToCp866(Cp866ToUnicode[code]), code) << code;
}

}  // namespace
