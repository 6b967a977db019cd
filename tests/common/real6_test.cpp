#include "common/real6.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/numfmt.h"

namespace {

using Bytes = std::array<std::uint8_t, 6>;

double Pow2(int e) { return std::ldexp(1.0, e); }

TEST(Real6, DisplayLimitBytesAreTheNearestReal6To9999999999_9) {
  const Real6 limit = Real6::FromBytes(0xA2, 0xFA, 0xFF, 0xF8, 0x02, 0x15);
  EXPECT_EQ(ToReal6(9999999999.9).bytes, limit.bytes);
  EXPECT_EQ(FormatFixed(ToDouble(limit), 0, 1), "9999999999.9");
}

TEST(Real6, EncodesKnownValues) {
  struct Case {
    double value;
    Bytes bytes;
  };
  const Case cases[] = {
      {1.0, {0x81, 0, 0, 0, 0, 0}},
      {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
      {0.5, {0x80, 0, 0, 0, 0, 0}},
      {3.0, {0x82, 0, 0, 0, 0, 0x40}},
      {10.0, {0x84, 0, 0, 0, 0, 0x20}},
      {-10.0, {0x84, 0, 0, 0, 0, 0xA0}},
      {1.0 + Pow2(-39), {0x81, 1, 0, 0, 0, 0}},  // lowest fraction bit in byte 1
      {Pow2(-128), {0x01, 0, 0, 0, 0, 0}},       // smallest magnitude
      {Real6Max, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {-Real6Max, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ToReal6(c.value).bytes, c.bytes);
    EXPECT_EQ(ToDouble(Real6::FromBytes(c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3],
                                        c.bytes[4], c.bytes[5])),
              c.value);
  }
  EXPECT_EQ(Real6Max, (2.0 - Pow2(-39)) * Pow2(126));
}

TEST(Real6, EveryBytePatternSurvivesTheRoundTrip) {
  std::uint64_t seed = 12345;
  for (int exponent = 1; exponent <= 255; ++exponent) {
    for (int k = 0; k < 40; ++k) {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      Real6 r;
      r.bytes[0] = static_cast<std::uint8_t>(exponent);
      for (int i = 1; i <= 5; ++i) r.bytes[i] = static_cast<std::uint8_t>(seed >> (8 * i + 16));
      ASSERT_EQ(ToReal6(ToDouble(r)).bytes, r.bytes) << "exponent " << exponent;
    }
  }
}

TEST(Real6, RoundsToNearestWithTiesToEven) {
  const double ulp = Pow2(-39);  // fraction step between 1 and 2
  struct Case {
    double in;
    double out;
  };
  const Case cases[] = {
      {1.0 + ulp / 2, 1.0},                          // tie, even fraction kept
      {1.0 + ulp / 2 + Pow2(-52), 1.0 + ulp},        // just above the tie
      {1.0 + ulp / 2 - Pow2(-52), 1.0},              // just below the tie
      {1.0 + ulp + ulp / 2, 1.0 + 2 * ulp},          // tie, odd fraction rounds up
      {1.0 + 2 * ulp + ulp / 2, 1.0 + 2 * ulp},      // tie, even fraction kept
      {-(1.0 + ulp + ulp / 2), -(1.0 + 2 * ulp)},    // the same for negatives
      {2.0 - ulp / 2, 2.0},                          // tie on all ones: carry into the exponent
      {2.0 - ulp / 4, 2.0},                          // carry into the exponent
      {2.0 - ulp + ulp / 4, 2.0 - ulp},              // stays below 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(ToDouble(ToReal6(c.in)), c.out);
  }
  EXPECT_EQ(ToReal6(2.0 - ulp / 4).bytes, (Bytes{0x82, 0, 0, 0, 0, 0}));
}

TEST(Real6, SaturatesOverflowAndFlushesUnderflow) {
  const double halfUlpAtMax = Pow2(86);
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double in;
    double out;
    bool fits;
  };
  const Case cases[] = {
      {Real6Max + halfUlpAtMax / 2, Real6Max, true},  // rounds down onto the largest
      {Real6Max + halfUlpAtMax, Real6Max, false},     // tie rounds up out of range
      {1e39, Real6Max, false},
      {-1e300, -Real6Max, false},
      {inf, Real6Max, false},
      {-inf, -Real6Max, false},
      {Pow2(-128), Pow2(-128), true},
      {Pow2(-128) * (1 - Pow2(-50)), 0.0, true},  // below the smallest, though it would round up
      {Pow2(-129), 0.0, true},
      {-1e-300, 0.0, true},
      {std::numeric_limits<double>::denorm_min(), 0.0, true},
      {std::numeric_limits<double>::quiet_NaN(), 0.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(ToDouble(ToReal6(c.in)), c.out);
    EXPECT_EQ(FitsReal6(c.in), c.fits);
  }
  // Zero has one form only: no sign bit, whatever flushed to it.
  for (double zero : {0.0, -0.0, -1e-300, -std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(ToReal6(zero).bytes, Bytes{}) << zero;
}

TEST(Real6, SignIsOnlyTheTopBitOfTheLastByte) {
  for (double v : {1.0, 0.1, 12345.678, 9999999.99, 3e-30}) {
    Bytes plus = ToReal6(v).bytes;
    Bytes minus = ToReal6(-v).bytes;
    EXPECT_EQ(plus[5] & 0x80, 0) << v;
    minus[5] = static_cast<std::uint8_t>(minus[5] & 0x7F);
    EXPECT_EQ(minus, plus) << v;
  }
}

TEST(Real6, ZeroExponentIsZeroWhateverTheOtherBytes) {
  EXPECT_EQ(ToDouble(Real6::FromBytes(0, 0x12, 0x34, 0x56, 0x78, 0x9A)), 0.0);
  EXPECT_EQ(ToDouble(Real6{}), 0.0);
}

TEST(Real6, ConversionOperatorsRoundLikeToReal6) {
  Real6 r = 2.675;
  EXPECT_EQ(r.bytes, ToReal6(2.675).bytes);
  double back = r;
  EXPECT_EQ(back, ToDouble(ToReal6(2.675)));
  EXPECT_NE(back, 2.675);  // 40 bits cannot hold the double's value
  EXPECT_NEAR(back, 2.675, 1e-11);
}

// The conversions work on the double's bits; their oracle is the
// arithmetic of the format: |v| = m * 2^e, the 53 bits of m rounded to 40
// (nearest, ties to even), the exponent biased by 129, the value of the
// bytes (1 + fraction / 2^39) * 2^(exponent - 129).
Bytes ArithmeticBytes(double v) {
  const bool negative = std::signbit(v);
  const Bytes largest = Real6::FromBytes(255, 0xFF, 0xFF, 0xFF, 0xFF, negative ? 0xFF : 0x7F).bytes;
  if (std::isnan(v) || v == 0) return Bytes{};
  if (std::isinf(v)) return largest;
  int e = 0;
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(std::frexp(std::fabs(v), &e), 53));
  int exponent = e - 1 + 129;
  if (exponent < 1) return Bytes{};
  std::uint64_t kept = mantissa >> 13;
  const std::uint64_t rest = mantissa & 0x1FFF;
  if (rest > 0x1000 || (rest == 0x1000 && (kept & 1) != 0)) ++kept;
  if (kept == std::uint64_t{1} << 40) {
    kept >>= 1;
    ++exponent;
  }
  if (exponent > 255) return largest;
  Bytes b{static_cast<std::uint8_t>(exponent)};
  for (std::size_t i = 1; i <= 5; ++i) b[i] = static_cast<std::uint8_t>(kept >> (8 * (i - 1)));
  b[5] = static_cast<std::uint8_t>((b[5] & 0x7F) | (negative ? 0x80 : 0));
  return b;
}

double ArithmeticValue(const Bytes& b) {
  if (b[0] == 0) return 0;
  std::uint64_t fraction = b[5] & 0x7Fu;
  for (std::size_t i = 4; i >= 1; --i) fraction = fraction << 8 | b[i];
  const double magnitude = std::ldexp(1 + std::ldexp(static_cast<double>(fraction), -39), b[0] - 129);
  return (b[5] & 0x80) != 0 ? -magnitude : magnitude;
}

TEST(Real6, EveryKindOfDoubleConvertsAsTheArithmeticOfTheFormatSays) {
  std::uint64_t x = 0x9E3779B97F4A7C15;  // xorshift64: the same doubles on every run
  for (int i = 0; i < 200000; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    // Any bit pattern (subnormals, infinities and NaNs among them), and the
    // magnitudes a Real6 holds, where the rounding happens.
    const double inRange = std::ldexp(static_cast<double>(x >> 11), static_cast<int>(x % 300) - 200);
    for (const double v : {std::bit_cast<double>(x), inRange, -inRange}) {
      const Real6 r = ToReal6(v);
      ASSERT_EQ(r.bytes, ArithmeticBytes(v)) << std::hexfloat << v;
      ASSERT_EQ(ToDouble(r), ArithmeticValue(r.bytes)) << std::hexfloat << v;
    }
  }
}

}  // namespace
