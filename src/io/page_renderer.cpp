#include "io/page_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/ascii.h"
#include "common/cp866.h"
#include "common/translation.h"
#include "io/file_reader.h"

namespace io {

namespace {

constexpr double Inch = 72;
constexpr double SideMargin = Inch / 4, TopMargin = Inch / 2, BottomMargin = Inch / 2;
constexpr int Columns = 80;
constexpr double Pica = Inch / 10;            // 10 characters per inch
constexpr double CondensedRatio = 10 / 17.14;  // about 17 characters per inch
constexpr double FontHeight = 10;             // points, for 6 lines per inch
constexpr double DefaultSpacing = Inch / 6;

// Where one line of the limit on lines ends.
constexpr bool EndsLine(unsigned char b) {
  return b == ascii::CarriageReturn || b == ascii::LineFeed || b == ascii::FormFeed;
}

// The first bytes of files that are plainly no printer's.
struct Signature {
  std::string_view bytes;
  std::string_view what;
};
constexpr Signature Signatures[] = {
    {"\x89PNG\r\n\x1a\n", N_("a PNG picture")},
    {"\xFF\xD8\xFF", N_("a JPEG picture")},
    {"%PDF-", N_("a PDF file")},
    {"PK\x03\x04", N_("a ZIP archive (or a document made of one)")},
    {"PK\x05\x06", N_("a ZIP archive")},
    {"\x1F\x8B", N_("gzip-compressed data")},
    {"\x7F" "ELF", N_("a program (ELF)")},
};
constexpr std::size_t LongestSignature = 8;

std::string LineTooLong() { return LineLongerThan(MaxLineBytes); }

// The bytes of an ESC sequence after the ESC, for those an Epson-compatible
// printer knows; data that follows some of them is counted too. Unknown
// commands take their command byte only.
std::size_t EscLength(std::string_view rest) {
  if (rest.empty()) return 0;
  const unsigned char c = static_cast<unsigned char>(rest[0]);
  auto byteAt = [&](std::size_t i) -> std::size_t {
    return i < rest.size() ? static_cast<unsigned char>(rest[i]) : 0;
  };
  switch (c) {
    case '@': case '0': case '1': case '2': case '4': case '5': case '6': case '7': case '8': case '9':
    case '<': case '=': case '>': case '#': case 'E': case 'F': case 'G': case 'H': case 'M': case 'P':
    case 'O': case 'T': case 'g':
      return 1;
    case 'A': case '3': case 'Q': case 'l': case 'J': case 'x': case 'k': case '-': case 'W': case 'p':
    case 't': case 'R': case 'S': case 'U': case '!': case 'N': case 'j': case 'a': case 'q': case 'w':
    case 'r': case 'f': case 'I': case '+':
      return 2;
    case 'C':
      return byteAt(1) == 0 ? 3 : 2;
    case '$': case '\\':
      return 3;
    case 'K': case 'L': case 'Y': case 'Z':  // bit-image data: nL nH columns of one byte
      return 3 + byteAt(1) + 256 * byteAt(2);
    case '*': {  // ESC * m nL nH, one byte a column for 8 pins, three for 24
      const std::size_t columns = byteAt(2) + 256 * byteAt(3);
      return 4 + columns * (byteAt(1) >= 32 ? 3 : 1);
    }
    case 'B': case 'D': {  // tab stops up to a NUL
      const std::size_t end = rest.find(ascii::Nul, 1);
      return end == std::string_view::npos ? rest.size() : end + 1;
    }
    case '(': {  // ESC ( c nL nH data
      return 4 + byteAt(2) + 256 * byteAt(3);
    }
    default:
      return 1;
  }
}

// What one page shows: at each place the characters printed there, without
// the repeats (a line printed over and over, overprinted bold) and with a
// few different ones over each other (a character and its underline), so
// that a page holds no more than it can show however many bytes went onto
// it. Places are told apart to the point (the print positions of the two
// pitches stay four points apart); each keeps where it was first printed.
class Page {
 public:
  // The most characters one place keeps; a further one replaces the last.
  static constexpr int MaxMarks = 3;

  void Put(double x, double y, unsigned char ch, bool condensed) {
    Place& p = PlaceAt(x, y);
    const Mark m{ch, condensed};
    for (int i = 0; i < p.count; ++i)
      if (p.marks[i] == m) return;
    // A blank prints nothing over what is there, and what comes after a
    // blank takes its place.
    if (ch == ' ' && p.count > 0) return;
    if (p.count == 1 && p.marks[0].ch == ' ') p.count = 0;
    if (p.count < MaxMarks) ++p.count;
    p.marks[p.count - 1] = m;
    layers_ = std::max(layers_, p.count);
  }

  // Calls draw(x, y, condensed, cp866) for runs of characters side by side,
  // row by row from the top and left to right, first the characters printed
  // first at each place, then those printed over them; the page is empty
  // afterwards.
  template <typename Draw>
  void Emit(double wide, double narrow, const Draw& draw) {
    std::vector<const Row*> order;
    order.reserve(used_);
    for (std::size_t i = 0; i < used_; ++i) order.push_back(&rows_[i]);
    std::sort(order.begin(), order.end(), [](const Row* a, const Row* b) { return a->y < b->y; });
    std::string run;
    for (int layer = 0; layer < layers_; ++layer) {
      double runX = 0, runY = 0, nextX = 0;
      bool runCondensed = false;
      auto flush = [&] {
        if (!run.empty()) draw(runX, runY, runCondensed, run);
        run.clear();
      };
      auto add = [&](const Place& p) {
        if (p.count <= layer) return;
        const Mark& m = p.marks[layer];
        if (run.empty() || m.condensed != runCondensed || std::abs(p.x - nextX) > 0.01) {
          flush();
          runX = p.x;
          runY = p.y;
          runCondensed = m.condensed;
        }
        run += static_cast<char>(m.ch);
        nextX = p.x + (m.condensed ? narrow : wide);
      };
      for (const Row* row : order) {
        flush();
        // The places of the row by their point, left to right: as they were
        // printed unless the head went back.
        if (row->ordered) {
          for (const Place& p : row->places) add(p);
        } else {
          for (const std::uint32_t at : row->at)
            if (at != 0) add(row->places[at - 1]);
        }
      }
      flush();
    }
    used_ = 0;
    rowOf_.clear();
    lastRow_ = 0;
    layers_ = 0;
  }

 private:
  struct Mark {
    unsigned char ch = 0;
    bool condensed = false;
    friend bool operator==(const Mark&, const Mark&) = default;
  };
  struct Place {
    double x = 0, y = 0;
    std::uint32_t across = 0;  // x to the point
    Mark marks[MaxMarks];
    int count = 0;
  };
  // The places of one row (one point of height), found by their point
  // across: a page is printed a row at a time, left to right.
  struct Row {
    std::uint32_t y = 0;
    std::vector<Place> places;
    std::uint32_t last = 0;  // the point across of the last place made
    bool ordered = true;     // each place made to the right of the one before
    // By point across: 1 + the place's index, 0 for none; made once the
    // head goes back over the row.
    std::vector<std::uint32_t> at;
    bool indexed = false;
  };

  // The place at (x, y), to the point; made, with where it is, when new.
  Place& PlaceAt(double x, double y) {
    // To the nearest point (a print position is never below 0).
    const auto points = [](double v) { return static_cast<std::uint32_t>(std::max(v, 0.0) + 0.5); };
    const std::uint32_t across = points(x), down = points(y);
    if (lastRow_ >= used_ || rows_[lastRow_].y != down) {
      const auto [found, added] = rowOf_.try_emplace(down, used_);
      if (added) NewRow(down);
      lastRow_ = found->second;
    }
    Row& row = rows_[lastRow_];
    // Printed left to right, the next character is at a new place to the
    // right of the others: no table needed.
    if (!row.indexed) {
      if (row.places.empty() || across > row.last) {
        row.places.push_back({x, y, across, {}, 0});
        row.last = across;
        return row.places.back();
      }
      row.at.assign(row.last + 1, 0);
      for (std::size_t i = 0; i < row.places.size(); ++i)
        row.at[row.places[i].across] = static_cast<std::uint32_t>(i + 1);
      row.indexed = true;
    }
    if (row.at.size() <= across) row.at.resize(across + 1, 0);
    std::uint32_t& at = row.at[across];
    if (at == 0) {
      if (across < row.last) row.ordered = false;
      row.places.push_back({x, y, across, {}, 0});
      row.last = across;
      at = static_cast<std::uint32_t>(row.places.size());
    }
    return row.places[at - 1];
  }

  // A row of the page, in the storage of a row of an earlier page where
  // there is one: the pages of a printout have much the same rows, whose
  // vectors are reused rather than freed and taken again.
  void NewRow(std::uint32_t down) {
    if (used_ == rows_.size()) rows_.emplace_back();
    Row& row = rows_[used_++];
    row.y = down;
    row.places.clear();
    row.ordered = true;
    row.indexed = false;
  }

  std::vector<Row> rows_;  // the page's first used_, then the storage of earlier pages' rows
  std::size_t used_ = 0;
  std::unordered_map<std::uint32_t, std::size_t> rowOf_;  // by its point down
  std::size_t lastRow_ = 0;                               // where the last character went
  int layers_ = 0;                                        // the most characters at one place
};

class Printer {
 public:
  // A line of 80 columns always fits the printable width.
  static double PicaFor(PaperSize paper) { return std::min(Pica, (paper.width - 2 * SideMargin) / Columns); }

  Printer(const drawing::Renderer& renderer, drawing::Pages* pdf, PaperSize paper)
      : renderer_(renderer), pdf_(pdf), paper_(paper), pica_(PicaFor(paper)) {
    Reset();
    y_ = FirstBaseline();
  }

  // The pages of the PDF.
  int Pages() const { return emitted_; }

  // The bytes printed; false once past a limit, and nothing more is printed.
  RenderOutcome Print(std::string_view raw) {
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < raw.size() && outcome_ == RenderOutcome::Rendered; ++i) {
      const unsigned char b = static_cast<unsigned char>(raw[i]);
      if (EndsLine(b)) lineStart = i + 1;
      else if (i - lineStart >= MaxLineBytes) outcome_ = RenderOutcome::LineTooLong;
      switch (b) {
        case ascii::CarriageReturn: x_ = SideMargin; break;
        case ascii::LineFeed: Feed(spacing_); break;
        case ascii::FormFeed: NewPage(); break;
        case ascii::Backspace: x_ = std::max(SideMargin, x_ - Width()); break;
        case ascii::ShiftIn: condensed_ = true; break;
        case ascii::Dc2: condensed_ = false; break;
        case ascii::Esc: {
          const std::string_view rest = raw.substr(i + 1);
          Escape(rest);
          i += std::min(EscLength(rest), rest.size());
          break;
        }
        default:
          if (b < ascii::Space) break;  // no other control prints
          Put(b);
      }
    }
    // The last page, unless it is blank (a PDF has at least one).
    Draw();
    if (drawn_ || pages_ == 0) EndPage();
    return outcome_;
  }

 private:
  double Width() const { return condensed_ ? pica_ * CondensedRatio : pica_; }
  double FirstBaseline() const { return TopMargin + FontHeight * 0.8; }

  // ESC @: the modes as at power-on; the print position stays.
  void Reset() {
    spacing_ = DefaultSpacing;
    condensed_ = false;
    rightMargin_ = 0;
  }

  void Escape(std::string_view rest) {
    if (rest.empty()) return;
    const unsigned char n = rest.size() > 1 ? static_cast<unsigned char>(rest[1]) : 0;
    switch (rest[0]) {
      case '@': Reset(); break;
      case 'A': spacing_ = n * Inch / 72; break;
      case '2': spacing_ = Inch / 6; break;
      case '0': spacing_ = Inch / 8; break;
      case 'Q': rightMargin_ = n; break;
      default: break;
    }
  }

  void Feed(double distance) {
    y_ += distance;
    if (y_ > paper_.height - BottomMargin) NewPage();
  }

  void NewPage() {
    if (++pages_ >= MaxPrintedPages) {
      outcome_ = RenderOutcome::TooManyPages;
      return;
    }
    Draw();
    EndPage();
    y_ = FirstBaseline();
  }

  // The page's runs onto a page of the PDF.
  void EndPage() {
    std::vector<drawing::TextRun> runs;
    runs.reserve(runs_.size());
    for (const Run& r : runs_)
      runs.push_back({r.x, r.y, r.condensed, std::string_view(text_).substr(r.start, r.length)});
    renderer_.page(pdf_, runs);
    ++emitted_;
    runs_.clear();
    text_.clear();
    drawn_ = false;
  }

  void Put(unsigned char b) {
    // Past the right margin the printer goes on in the next line.
    if (rightMargin_ > 0 && x_ + Width() > SideMargin + rightMargin_ * Width() + 0.01) {
      x_ = SideMargin;
      Feed(spacing_);
    }
    // Beyond the paper's edge nothing is printed.
    if (x_ < paper_.width) page_.Put(x_, y_, b, condensed_);
    x_ += Width();
  }

  // The page as it stands, into its runs.
  void Draw() {
    page_.Emit(pica_, pica_ * CondensedRatio, [&](double x, double y, bool condensed, const std::string& text) {
      runs_.push_back({x, y, condensed, text_.size(), text.size()});
      text_ += text;
      drawn_ = true;
    });
  }

  struct Run {
    double x, y;
    bool condensed;
    std::size_t start, length;  // in text_
  };

  const drawing::Renderer& renderer_;
  drawing::Pages* pdf_;
  PaperSize paper_;
  double pica_;
  double spacing_ = DefaultSpacing, x_ = SideMargin, y_ = 0;
  bool condensed_ = false;
  int rightMargin_ = 0;  // in columns of the current pitch; 0: none
  Page page_;            // what is printed on the page so far
  std::vector<Run> runs_;  // the page's runs once drawn, and their text
  std::string text_;
  int pages_ = 0;        // pages ended
  int emitted_ = 0;      // pages of the PDF
  bool drawn_ = false;   // a text on the page not yet ended
  RenderOutcome outcome_ = RenderOutcome::Rendered;
};

bool ToSink(void* sink, const char* bytes, std::size_t size) {
  return (*static_cast<const ByteSink*>(sink))(std::string_view(bytes, size));
}

std::string Lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Trimmed(std::string s) {
  const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

}  // namespace

PaperSize SystemPaperSize() {
  std::string name;
  if (const char* env = std::getenv("PAPERSIZE")) name = env;
  if (Trimmed(name).empty()) {
    std::ifstream in("/etc/papersize");
    for (std::string line; std::getline(in, line);) {
      line = Trimmed(line);
      if (!line.empty() && line[0] != '#') {
        name = line;
        break;
      }
    }
  }
  name = Lowered(Trimmed(name));
  if (name == "letter") return Letter;
  return A4;
}

std::optional<std::string_view> NotPrinterBytes(std::string_view start) {
  for (const Signature& s : Signatures)
    if (start.starts_with(s.bytes)) return s.what;
  return std::nullopt;
}

bool ReadPrinterFile(int fd, std::string& out, std::string& reason, bool* notPrinterBytes) {
  std::size_t line = 0;
  std::string start;  // the first bytes, however the reads cut them
  return ReadAll(fd, MaxPrinterFileBytes, out, reason, [&](std::string_view piece, std::string& why) {
    if (start.size() < LongestSignature) {
      start.append(piece.substr(0, LongestSignature - start.size()));
      if (const auto what = NotPrinterBytes(start)) {
        why = Printf(Tr("%s, not printer bytes"), Translated(*what).c_str());
        if (notPrinterBytes) *notPrinterBytes = true;
        return false;
      }
    }
    for (char c : piece) {
      line = EndsLine(static_cast<unsigned char>(c)) ? 0 : line + 1;
      if (line > MaxLineBytes) {
        why = LineTooLong();
        return false;
      }
    }
    return true;
  });
}

RenderOutcome RenderPdf(const drawing::Renderer& renderer, std::string_view raw, PaperSize paper, const ByteSink& sink,
                        int* pages) {
  const double pica = Printer::PicaFor(paper);
  drawing::Pages* pdf = renderer.beginPages({paper.width, paper.height, pica, pica * CondensedRatio, FontHeight},
                                             {ToSink, const_cast<ByteSink*>(&sink)});
  if (!pdf) return RenderOutcome::NotWritten;
  Printer printer(renderer, pdf, paper);
  RenderOutcome outcome = printer.Print(raw);
  if (pages) *pages = printer.Pages();
  if (!renderer.endPages(pdf) && outcome == RenderOutcome::Rendered) outcome = RenderOutcome::NotWritten;
  return outcome;
}

std::string RenderFailure(RenderOutcome outcome) {
  switch (outcome) {
    case RenderOutcome::Rendered: return "";
    case RenderOutcome::NotWritten: return Tr("the PDF could not be written");
    case RenderOutcome::LineTooLong: return LineTooLong();
    case RenderOutcome::TooManyPages:
      return Printf(TrN("more than %d page", "more than %d pages", MaxPrintedPages), MaxPrintedPages);
  }
  return "";
}

}  // namespace io
