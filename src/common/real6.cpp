#include "common/real6.h"

#include <bit>
#include <cmath>

namespace {

constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;

Real6 Pack(bool negative, int exponent, std::uint64_t fraction) {
  Real6 r;
  r.bytes[0] = static_cast<std::uint8_t>(exponent);
  for (int i = 1; i <= 5; ++i) r.bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
  if (negative) r.bytes[5] = static_cast<std::uint8_t>(r.bytes[5] | 0x80);
  return r;
}

Real6 Largest(bool negative) { return Pack(negative, 255, kHiddenBit - 1); }

// Rounds v to a Real6 in out; false when the magnitude is too large (out is
// then the largest value of v's sign). Worked on the double's bits: a
// batch command converts every value it reads.
bool Encode(double v, Real6& out) {
  out = Real6{};
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const bool negative = bits >> 63 != 0;
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0x7FF) {  // NaN reads as 0; infinity is too large
    if (fraction != 0) return true;
    out = Largest(negative);
    return false;
  }
  // |v| = 1.fraction * 2^(biased - 1023) = 1.f * 2^(exponent - bias); zero
  // and the double's subnormals lie far below 2^-128.
  int exponent = biased - 1023 + kBias;
  if (biased == 0 || exponent < 1) return true;  // below 2^-128: flushed to 0

  // The 53-bit mantissa rounded to 40 bits (hidden bit and fraction),
  // nearest with ties to even.
  const std::uint64_t mantissa = (std::uint64_t{1} << 52) | fraction;
  constexpr int drop = 53 - (kFractionBits + 1);
  constexpr std::uint64_t half = std::uint64_t{1} << (drop - 1);
  std::uint64_t kept = mantissa >> drop;
  const std::uint64_t rest = mantissa & ((std::uint64_t{1} << drop) - 1);
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  if (kept == 2 * kHiddenBit) {  // the carry ran out of the fraction
    kept = kHiddenBit;
    ++exponent;
  }
  if (exponent > 255) {
    out = Largest(negative);
    return false;
  }
  out = Pack(negative, exponent, kept - kHiddenBit);
  return true;
}

}  // namespace

Real6 ToReal6(double v) {
  Real6 r;
  Encode(v, r);
  return r;
}

double ToDouble(Real6 r) {
  if (r.bytes[0] == 0) return 0.0;
  std::uint64_t fraction = r.bytes[5] & 0x7F;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | r.bytes[i];
  // 1.fraction * 2^(exponent - bias), which a double holds exactly.
  const std::uint64_t sign = (r.bytes[5] & 0x80) != 0 ? std::uint64_t{1} << 63 : 0;
  const auto exponent = static_cast<std::uint64_t>(r.bytes[0] - kBias + 1023);
  return std::bit_cast<double>(sign | exponent << 52 | fraction << (52 - kFractionBits));
}

bool FitsReal6(double v) {
  Real6 r;
  return std::isfinite(v) && Encode(v, r);
}

Real6::Real6(double v) : bytes(ToReal6(v).bytes) {}

Real6::operator double() const { return ToDouble(*this); }
