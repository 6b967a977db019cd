// Number output and input conversions shared by the screens, files and printouts.
//
// Output follows one decimal rule: the value is first expanded to 12
// significant decimal digits (nearest), then rounded half up at the last digit
// shown; at most 11 significant digits are shown, further digits as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Fixed-point w:d: optional "-", the integer digits (a single 0 below one),
// "." and exactly d decimals (no point when d is 0), right-aligned with blanks
// to w characters; a longer text is returned in full.
std::string FormatFixed(double v, int width, int decimals);

// Exponent notation in w characters: a sign position (blank or "-"), one
// digit, ".", further digits, "E", the exponent's sign and two digits, with
// w - 6 significant digits (at least 2, at most 11). FormatExp(12345678901, 8)
// is " 1.2E+10".
std::string FormatExp(double v, int width);

// An integer right-aligned with blanks in w characters (w 0: fewest digits).
std::string FormatInt(long long v, int width = 0);

// A number for machines (csv, tsv): 12 significant digits, what a Real6
// holds, nearest; no trailing zeros, so that an integer stays an integer
// ("8", "100000000000"); exponent notation (C's %.12g) beyond 12 integer
// digits or below 0.0001 ("1.5e+21", "4.29e-05").
inline constexpr int MachineDigits = 12;
std::string FormatForMachines(double v);

// Decimal integer: an optional "+" or "-" and at least one digit, nothing else,
// magnitude at most 2^31 - 1.
bool ParseInteger(std::string_view text, std::int32_t& out);

// A decimal comma, as Ukrainian writes 12,5, is read as the point wherever a
// number is typed, pasted or imported.
inline constexpr char DecimalComma = ',';
template <typename Char>
constexpr Char PointForComma(Char c) {
  return c == DecimalComma ? static_cast<Char>('.') : c;
}

// Code page 866 text with the thousands separators of its numbers taken
// out: a no-break space (Cp866NoBreakSpace) or an apostrophe between two
// digits ("1 234,5" as a spreadsheet in a Ukrainian locale copies it). A
// no-break space anywhere else becomes a blank, which separates values.
std::string WithoutThousandsSeparators(std::string_view cp866);

// The three real grammars the program reads.
enum class RealSyntax {
  // Typed into a grid cell: digits with at most one point anywhere, no sign;
  // a point alone is 0. Leading blanks are skipped.
  GridCell,
  // Typed into a real input field (blanks already removed): an optional sign,
  // then digits with at most one point anywhere; a point alone is 0.
  Field,
  // A number token of a data file: an optional sign, digits with an optional
  // fraction after a point (at least one digit in all), then optionally an
  // exponent (E or e, an optional sign and digits).
  DataFile,
};

// False for an empty or malformed text and for a value that a Real6 cannot
// hold (beyond Real6Max); out is then left unchanged.
bool ParseReal(std::string_view text, RealSyntax syntax, double& out);

// MaxValue, 9999999.99 as a Real6 holds it (a hair above the double
// 9999999.99): the largest value typing accepts, so that the value itself
// compares as not greater than the limit.
inline constexpr double MaxValue = 0x1.312cfffae2p+23;
// The characters a grid cell's edit text holds.
inline constexpr std::size_t GridTextLength = 10;

// A number as the grid takes it when typed: digits and one point, no more
// characters than a cell's edit text holds, the value within MaxValue;
// nothing for anything else.
std::optional<double> ParseGridValue(std::string_view token);
// A number as its decimal text writes it, kept exactly: digits * 10^exponent
// (12.50 is 125 and -1), for texts of up to 18 significant digits; further
// digits are rounded half up into the eighteenth.
struct ExactDecimal {
  std::int64_t digits = 0;
  std::int32_t exponent = 0;
};

// The text (RealSyntax::DataFile) as an exact decimal, and as ParseReal reads
// it; false where ParseReal is. A value ParseReal takes as 0 (below the
// smallest Real6) is 0 here too.
bool ParseExactDecimal(std::string_view text, ExactDecimal& out, double& value);
bool ParseExactDecimal(std::string_view text, ExactDecimal& out);

// FormatFixed(v, 0, decimals) of the value v read from a text whose exact
// value is e, appended to out without v: where e has at most `decimals`
// decimals and 11 digits in all, a Real6 read from it expands back to it
// (it holds 12 digits), and that is its text. False, and out unchanged,
// for any other e.
bool AppendFixedExact(const ExactDecimal& e, int decimals, std::string& out);
// The same text written at out, which has room for FixedExactRoom + decimals
// bytes; the end of it, or nullptr (nothing written) where AppendFixedExact
// is false.
inline constexpr std::size_t FixedExactRoom = 14;  // a sign, 11 digits, a 0 and the point
char* PutFixedExact(const ExactDecimal& e, int decimals, char* out);
