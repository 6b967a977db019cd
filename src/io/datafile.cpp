#include "io/datafile.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/ascii.h"
#include "common/cp866.h"
#include "common/numfmt.h"
#include "io/file_reader.h"
#include "io/lines.h"

namespace io {

namespace {

using ascii::CarriageReturn, ascii::LineFeed, ascii::CtrlZ;
// Longer than any number a data file holds; keeps a file of one endless
// token from filling the memory.
constexpr std::size_t MaxTokenLength = 65536;

// Reads the file a piece at a time, or bytes held in memory. Ctrl-Z, the
// end of the file, a NUL byte and a read error all end the reading; the
// last two also fail it.
struct Reader {
  StreamReader* stream = nullptr;  // none: every byte is in data already
  const unsigned char* data = nullptr;
  std::size_t pos = 0, size = 0;
  bool ended = false;
  bool failed = false;
};

// The next byte without taking it, or -1 once the reading has ended.
int Peek(Reader& r) {
  if (r.ended) return -1;
  if (r.pos == r.size) {
    const std::string_view piece = r.stream ? r.stream->Next() : std::string_view();
    r.data = reinterpret_cast<const unsigned char*>(piece.data());
    r.pos = 0;
    r.size = piece.size();
    if (piece.empty()) {
      r.failed = r.stream && r.stream->failed();
      r.ended = true;
      return -1;
    }
  }
  int c = r.data[r.pos];
  if (c == CtrlZ || c == ascii::Nul) {
    r.failed = c == ascii::Nul;  // binary data, not a text file
    r.ended = true;
    return -1;
  }
  return c;
}

void Advance(Reader& r) { ++r.pos; }

// Takes a line end: CR with the LF behind it, or a bare LF.
bool TakeLineEnd(Reader& r, int c) {
  if (c == LineFeed) return true;
  if (c != CarriageReturn) return false;
  if (Peek(r) == LineFeed) Advance(r);
  return true;
}

// A header line: its characters up to the line end, as many as fit; the
// rest of the line is skipped.
void SkipLine(Reader& r) {
  for (int c; (c = Peek(r)) >= 0;) {
    // Ordinary bytes are passed over a buffer at a time: a line can be long.
    const unsigned char* p = r.data + r.pos;
    const unsigned char* end = r.data + r.size;
    while (p < end && *p != CarriageReturn && *p != LineFeed && *p != ascii::Nul && *p != CtrlZ) ++p;
    r.pos = static_cast<std::size_t>(p - r.data);
    if (p == end) continue;
    c = Peek(r);
    if (c < 0) return;
    Advance(r);
    if (TakeLineEnd(r, c)) return;
  }
}

// The bytes of a header line, up to limit; the rest of the line is skipped.
std::string ReadLineBytes(Reader& r, std::size_t limit) {
  std::string bytes;
  for (int c; (c = Peek(r)) >= 0;) {
    if (bytes.size() == limit) {
      SkipLine(r);  // the rest does not fit
      break;
    }
    // The ordinary bytes of this piece in one go, as many as fit.
    const unsigned char* p = r.data + r.pos;
    const unsigned char* end = r.data + std::min(r.size, r.pos + (limit - bytes.size()));
    const unsigned char* from = p;
    while (p < end && *p != CarriageReturn && *p != LineFeed && *p != ascii::Nul && *p != CtrlZ) ++p;
    if (p > from) {
      bytes.append(reinterpret_cast<const char*>(from), static_cast<std::size_t>(p - from));
      r.pos = static_cast<std::size_t>(p - r.data);
      continue;
    }
    Advance(r);
    TakeLineEnd(r, c);  // c is CR or LF: the only bytes the scan stops at that Peek gives
    break;
  }
  return bytes;
}

// A header line, as many characters as fit. A line edited on Linux, UTF-8
// whose every character code page 866 holds, is read as that text; any
// other line is code page 866, as the program writes it.
template <std::size_t N>
void ReadLine(Reader& r, PString<N>& text) {
  // Room for N characters of two or three UTF-8 bytes each.
  const std::string bytes = ReadLineBytes(r, 3 * N);
  const std::optional<std::string> converted = Cp866FromUtf8(bytes);
  text = std::string_view(converted ? *converted : bytes).substr(0, N);
}

// The bytes of 32 or below that come before a token; not NUL and Ctrl-Z,
// which end the reading.
constexpr auto IsBlank = [] {
  std::array<bool, 256> blank{};
  for (int b = 0; b <= ' '; ++b) blank[static_cast<std::size_t>(b)] = b != ascii::Nul && b != CtrlZ;
  return blank;
}();

// A number token: the bytes above 32 after any bytes of 32 or below; empty
// at the end of the file. The byte after the token is left for SkipLine.
// The token is a view of the bytes read, or of spill where it runs from one
// piece of the file into the next.
bool ReadToken(Reader& r, std::string& spill, std::string_view& token) {
  token = {};
  // A buffer at a time, the blanks before and the token's bytes: thousands
  // of files are read a value a line.
  const auto scan = [&r](auto take) {
    const unsigned char* p = r.data + r.pos;
    const unsigned char* end = r.data + r.size;
    while (p < end && take(*p)) ++p;
    r.pos = static_cast<std::size_t>(p - r.data);
    return p;
  };
  const auto blank = [](unsigned char b) { return IsBlank[b]; };
  const auto part = [](unsigned char b) { return b > ' '; };
  while (Peek(r) >= 0 && Peek(r) <= ' ') scan(blank);
  if (Peek(r) < 0) return !r.failed;
  const unsigned char* from = r.data + r.pos;
  const unsigned char* to = scan(part);
  const auto length = static_cast<std::size_t>(to - from);
  if (length > MaxTokenLength) return false;
  token = {reinterpret_cast<const char*>(from), length};
  if (to < r.data + r.size) return true;  // the usual token: all in this piece
  spill.assign(token);
  while (Peek(r) > ' ') {
    from = r.data + r.pos;
    to = scan(part);
    if (spill.size() + static_cast<std::size_t>(to - from) > MaxTokenLength) return false;
    spill.append(reinterpret_cast<const char*>(from), static_cast<std::size_t>(to - from));
  }
  token = spill;
  return !r.failed;
}

bool ReadCount(Reader& r, std::int16_t& count) {
  std::string spill;
  std::string_view token;
  if (!ReadToken(r, spill, token)) return false;
  std::int32_t n = 0;
  if (!token.empty() && !ParseInteger(token, n)) return false;
  if (n < 0 || n > state::SeriesCapacity) return false;
  count = static_cast<std::int16_t>(n);
  return true;
}

bool ReadValue(Reader& r, std::string& spill, Real6& value, ExactDecimal& exact) {
  std::string_view token;
  if (!ReadToken(r, spill, token)) return false;
  double v = 0.0;
  exact = {};
  if (!token.empty() && !ParseExactDecimal(token, exact, v)) return false;
  value = v;
  return true;
}

}  // namespace

std::string DataFileText(const state::HeaderTexts& header, std::span<const Real6> values) {
  std::string text;
  // File order: experiment, unit, indicator.
  AddLine(text, {header.ExperimentName});
  AddLine(text, {header.Unit});
  AddLine(text, {header.IndicatorName});
  AddLine(text, {FormatInt(static_cast<std::int32_t>(values.size()))});
  for (const Real6& v : values) AddLine(text, {FormatFixed(v, 12, 2)});
  return text;
}

namespace {

bool ReadContents(Reader& r, DataFileContents& out) {
  ReadLine(r, out.ExperimentName);
  ReadLine(r, out.Unit);
  ReadLine(r, out.IndicatorName);
  if (!ReadCount(r, out.Count)) return false;
  // Reading stops at the last value: whatever follows it is not looked at.
  std::string spill;
  for (int i = 0; i < out.Count; ++i) {
    SkipLine(r);
    const auto k = static_cast<std::size_t>(i);
    if (!ReadValue(r, spill, out.Values[k], out.Exact[k])) return false;
  }
  return !r.failed;
}

}  // namespace

bool ReadDataFile(int fd, DataFileContents& out) {
  StreamReader stream(fd);
  Reader r;
  r.stream = &stream;
  return ReadContents(r, out);
}

bool ReadDataText(std::string_view bytes, DataFileContents& out) {
  Reader r;
  r.data = reinterpret_cast<const unsigned char*>(bytes.data());
  r.size = bytes.size();
  return ReadContents(r, out);
}

}  // namespace io
