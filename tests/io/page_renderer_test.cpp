// The printed pages: each printout rendered to PDF and read back with
// pdftotext (poppler-utils), line for line against its text.
#include "io/page_renderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "common/cp866.h"
#include "drawing/loaded_renderer.h"
#include "io/file_reader.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Fixture(const std::string& name) {
  const char* dir = std::getenv("VIMO_FIXTURES");
  return ReadFile(fs::path(dir ? dir : VIMO_FIXTURES_DIR) / name);
}

// The output of a command (run without a shell's help for its arguments:
// they are paths the test made).
std::string Output(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe.get())) > 0) out.append(buf.data(), n);
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// A line as its words: pdftotext lays text out by its positions, so runs of
// blanks between the words do not come back exactly.
std::string Words(const std::string& s) {
  std::string out;
  bool blank = false;
  for (char c : s) {
    if (c == ' ' || c == '\f' || c == '\t') {
      blank = !out.empty();
    } else {
      if (blank) out += ' ';
      blank = false;
      out += c;
    }
  }
  return out;
}

// The lines with any text, as their words.
std::vector<std::string> TextLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (std::string w = Words(l); !w.empty()) out.push_back(w);
  return out;
}

// The text a printout shows: its printable bytes in UTF-8, a line at each
// line feed, the control bytes and ESC sequences left out.
std::vector<std::string> PrintedText(std::string_view raw) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(raw[i]);
    if (b == '\n') {
      lines.emplace_back();
    } else if (b == 0x1B) {
      i += b == 0x1B && i + 1 < raw.size() && (raw[i + 1] == 'A' || raw[i + 1] == 'Q') ? 2 : 1;
    } else if (b >= 0x20) {
      lines.back() += Cp866ToUtf8(std::string_view(reinterpret_cast<const char*>(&b), 1));
    }
  }
  return lines;
}

// The renderer beside the test program.
const drawing::Renderer& Renderer() {
  std::string why;
  const drawing::Renderer* renderer = drawing::LoadedRenderer(why);
  if (!renderer) {
    std::fprintf(stderr, "%s\n", why.c_str());
    std::abort();
  }
  return *renderer;
}

// The PDF of the bytes in a file at path.
bool RenderPdf(std::string_view raw, io::PaperSize paper, const std::string& path) {
  std::string pdf;
  const io::RenderOutcome outcome = io::RenderPdf(Renderer(), raw, paper, [&](std::string_view bytes) {
    pdf.append(bytes);
    return true;
  });
  std::ofstream(path, std::ios::binary) << pdf;
  return outcome == io::RenderOutcome::Rendered;
}

class PageRenderer : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vimo-pages-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The PDF of the bytes, and what pdftotext -layout reads from it, by line.
  std::vector<std::string> RenderedLines(std::string_view raw, io::PaperSize paper = io::A4) {
    const fs::path pdf = dir_ / "out.pdf";
    EXPECT_TRUE(RenderPdf(raw, paper, pdf.string()));
    return TextLines(Lines(Output("pdftotext -layout '" + pdf.string() + "' -")));
  }
  fs::path dir_;
};

TEST_F(PageRenderer, EachPrintoutReadsBackLineForLine) {
  for (const char* name : {"print_results.bin", "print_data.bin", "print_student.bin"}) {
    SCOPED_TRACE(name);
    const std::string raw = Fixture(name);
    const std::vector<std::string> expected = TextLines(PrintedText(raw));
    const std::vector<std::string> got = RenderedLines(raw);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
  }
}

// The pages' text is set in DejaVu Sans Mono, embedded (its Latin and its
// Cyrillic each a subset) with what each glyph reads as, twice in one
// process as the full-screen program prints again.
TEST_F(PageRenderer, ThePagesAreSetInDejaVuSansMonoEmbedded) {
  const fs::path pdf = dir_ / "font.pdf";
  for (int printout = 1; printout <= 2; ++printout) {
    SCOPED_TRACE(printout);
    ASSERT_TRUE(RenderPdf("Latin \xaa\xa8\xe0\xa8\xab\xa8\xe6\xef i\r\n", io::A4, pdf.string()));
    const std::vector<std::string> fonts = Lines(Output("pdffonts '" + pdf.string() + "'"));
    ASSERT_EQ(fonts.size(), 4u) << Output("pdffonts '" + pdf.string() + "'");
    for (std::size_t i = 2; i < fonts.size(); ++i) {
      EXPECT_NE(fonts[i].find("+DejaVuSansMono "), std::string::npos) << fonts[i];
      EXPECT_NE(fonts[i].find(" yes yes yes "), std::string::npos) << fonts[i];
    }
    EXPECT_EQ(RenderedLines("Latin \xaa\xa8\xe0\xa8\xab\xa8\xe6\xef i\r\n"), std::vector<std::string>{"Latin кирилиця i"});
  }
}

TEST_F(PageRenderer, PaperSizesA4AndLetter) {
  const fs::path pdf = dir_ / "size.pdf";
  ASSERT_TRUE(RenderPdf("A4\r\n", io::A4, pdf.string()));
  EXPECT_NE(Output("pdfinfo '" + pdf.string() + "'").find("595.28 x 841.89 pts (A4)"), std::string::npos);
  ASSERT_TRUE(RenderPdf("Letter\r\n", io::Letter, pdf.string()));
  EXPECT_NE(Output("pdfinfo '" + pdf.string() + "'").find("612 x 792 pts (letter)"), std::string::npos);
  // A line of 80 columns fits either page.
  const std::string full(80, '8');
  EXPECT_EQ(RenderedLines(full + "\r\n", io::A4), std::vector<std::string>{full});
  EXPECT_EQ(RenderedLines(full + "\r\n", io::Letter), std::vector<std::string>{full});

  ::setenv("PAPERSIZE", "letter", 1);
  EXPECT_EQ(io::SystemPaperSize().width, io::Letter.width);
  ::setenv("PAPERSIZE", "a4", 1);
  EXPECT_EQ(io::SystemPaperSize().width, io::A4.width);
  ::unsetenv("PAPERSIZE");
}

TEST_F(PageRenderer, APrintoutLongerThanAPageGoesOnToTheNextAndFormFeedStartsOne) {
  std::string raw;
  for (int i = 1; i <= 150; ++i) raw += "line " + std::to_string(i) + "\r\n";
  const fs::path pdf = dir_ / "long.pdf";
  ASSERT_TRUE(RenderPdf(raw, io::A4, pdf.string()));
  EXPECT_NE(Output("pdfinfo '" + pdf.string() + "'").find("Pages:           3"), std::string::npos);
  const std::vector<std::string> lines = RenderedLines(raw);
  ASSERT_EQ(lines.size(), 150u);
  EXPECT_EQ(lines.back(), "line 150");

  ASSERT_TRUE(RenderPdf("one\r\n\fsecond page\r\n", io::A4, pdf.string()));
  EXPECT_NE(Output("pdfinfo '" + pdf.string() + "'").find("Pages:           2"), std::string::npos);
}

TEST_F(PageRenderer, EscapeSequencesAreCarriedOutOrSkippedNeverPrinted) {
  // ESC x 1, a bit image of three columns, ESC ( U with one byte, ESC @,
  // ESC 2 and ESC A 12, around the letters that print.
  using namespace std::string_literals;
  const std::string raw = "A\x1bx\x01" "B\x1b*\x00\x03\x00\x41\x42\x43" "C\x1b(U\x01\x00\x0a" "D"s +
                          "\x1b@\x1b\x32\x1b\x41\x0c" "E\r\n";
  EXPECT_EQ(RenderedLines(raw), std::vector<std::string>{"ABCDE"});
}

TEST_F(PageRenderer, CondensedTextIsNarrowerAndBackspaceStepsBack) {
  const fs::path pdf = dir_ / "condensed.pdf";
  ASSERT_TRUE(RenderPdf("\x0fWWWWWWWWWW\x12\r\nWWWWWWWWWW\r\n", io::A4, pdf.string()));
  // pdftotext -bbox: one word a line, with its extent.
  const std::string boxes = Output("pdftotext -bbox '" + pdf.string() + "' -");
  std::vector<double> widths;
  for (std::size_t at = 0; (at = boxes.find("<word xMin=\"", at)) != std::string::npos; ++at) {
    const double xMin = std::atof(boxes.c_str() + at + 12);
    const std::size_t xMaxAt = boxes.find("xMax=\"", at) + 6;
    widths.push_back(std::atof(boxes.c_str() + xMaxAt) - xMin);
  }
  ASSERT_EQ(widths.size(), 2u) << boxes;
  EXPECT_LT(widths[0], widths[1] * 0.7);
  EXPECT_GT(widths[0], widths[1] * 0.5);
  // Backspace: the next character is printed over the last one.
  ASSERT_TRUE(RenderPdf("ab\bc\r\n", io::A4, pdf.string()));
  const std::string over = Output("pdftotext -bbox '" + pdf.string() + "' -");
  const std::size_t ab = over.find("<word xMin=\""), c = over.find("<word xMin=\"", ab + 1);
  ASSERT_NE(c, std::string::npos) << over;
  const double abMax = std::atof(over.c_str() + over.find("xMax=\"", ab) + 6);
  EXPECT_LT(std::atof(over.c_str() + c + 12), abMax - 1);
}

// What is printed over what is there: a repeat adds nothing (a line printed
// over and over is drawn once), a different character is kept over it (an
// underline), up to three at one place (a fourth replaces the third), and a
// blank prints nothing over a character.
TEST_F(PageRenderer, OverprintingKeepsWhatThePageShowsOnce) {
  std::string repeated;
  for (int i = 0; i < 1000; ++i) repeated += "Bold\r";
  struct Case {
    const char* name;
    std::string raw;
    std::vector<std::string> words;  // as pdftotext -bbox finds them, sorted
  };
  const Case cases[] = {
      {"a line printed a thousand times", repeated + "\r\n", {"Bold"}},
      {"a word and its underline", "Under\r_____\r\n", {"Under", "_____"}},
      {"blanks over a word", "ab\r  \r\n", {"ab"}},
      {"four characters at one place", "a\bb\bc\bd\r\n", {"a", "b", "d"}},
  };
  const fs::path pdf = dir_ / "over.pdf";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(RenderPdf(c.raw, io::A4, pdf.string()));
    const std::string boxes = Output("pdftotext -bbox '" + pdf.string() + "' -");
    std::vector<std::string> words;
    for (std::size_t at = 0; (at = boxes.find("<word ", at)) != std::string::npos; ++at) {
      const std::size_t from = boxes.find('>', at) + 1;
      words.push_back(boxes.substr(from, boxes.find("</word>", from) - from));
    }
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, c.words) << boxes;
  }
}

// A renderer that keeps the runs of each page it is handed, for what the
// page model makes of the bytes before anything is drawn.
struct KeptRun {
  double x;
  bool condensed;
  std::string text;
  friend bool operator==(const KeptRun& a, const KeptRun& b) {
    return std::abs(a.x - b.x) < 0.01 && a.condensed == b.condensed && a.text == b.text;
  }
  friend std::ostream& operator<<(std::ostream& out, const KeptRun& r) {
    return out << r.x << (r.condensed ? " condensed \"" : " \"") << r.text << '"';
  }
};
std::vector<std::vector<KeptRun>> keptPages;
drawing::Pages* KeepBegin(const drawing::PageSetup&, drawing::Sink) {
  static int pages;
  keptPages.clear();
  return reinterpret_cast<drawing::Pages*>(&pages);
}
void KeepPage(drawing::Pages*, std::span<const drawing::TextRun> runs) {
  std::vector<KeptRun>& page = keptPages.emplace_back();
  for (const drawing::TextRun& r : runs) page.push_back({r.x, r.condensed, std::string(r.cp866)});
}
bool KeepEnd(drawing::Pages*) { return true; }
constexpr drawing::Renderer Keeper{drawing::RendererVersion, KeepBegin, KeepPage, KeepEnd, nullptr, nullptr};

// The runs of a page: row by row, each place's first character left to right
// (blanks among them) in the order of the places however the head went over
// them, then what was printed over; a page's rows start afresh where the
// page before had rows of its own.
TEST(PageRendererRuns, APageIsItsRowsLeftToRight) {
  constexpr double Margin = 18, Wide = (595.28 - 2 * Margin) / 80, Narrow = Wide * 10 / 17.14;
  struct Case {
    const char* name;
    std::string raw;
    std::vector<std::vector<KeptRun>> pages;
  };
  const Case cases[] = {
      {"printed left to right", "ab  c\r\n", {{{Margin, false, "ab  c"}}}},
      {"a character in a blank's place", "  c\rab\r\n", {{{Margin, false, "abc"}}}},
      {"back to the margin at the other pitch",
       "\x0f" "abcd\x12\rxy\r\n",
       {{{Margin, true, "ab"}, {Margin + Wide, false, "y"}, {Margin + 2 * Narrow, true, "cd"}, {Margin, false, "x"}}}},
      {"a second page on the rows of the first", "abcdef\rX\r\n\f  x\r\nyz\r\n",
       {{{Margin, false, "abcdef"}, {Margin, false, "X"}}, {{Margin, false, "  x"}, {Margin, false, "yz"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(io::RenderPdf(Keeper, c.raw, io::A4, [](std::string_view) { return true; }),
              io::RenderOutcome::Rendered);
    EXPECT_EQ(keptPages, c.pages);
  }
}

// Past a line of MaxLineBytes or MaxPrintedPages pages the rendering stops
// with the reason; a sink that takes nothing is a PDF not written. Lines and
// pages up to the limits render.
TEST(PageRendererLimits, PastALimitTheRenderingStops) {
  struct Case {
    const char* name;
    std::string raw;
    bool sinkTakes;
    io::RenderOutcome outcome;
  };
  const Case cases[] = {
      {"the longest line", std::string(io::MaxLineBytes, 'a') + "\r\n", true, io::RenderOutcome::Rendered},
      {"a line too long", std::string(io::MaxLineBytes + 1, 'a'), true, io::RenderOutcome::LineTooLong},
      {"the most pages", std::string(io::MaxPrintedPages - 1, '\f'), true, io::RenderOutcome::Rendered},
      {"a page too many", std::string(io::MaxPrintedPages, '\f'), true, io::RenderOutcome::TooManyPages},
      {"a sink that fails", "x\r\n", false, io::RenderOutcome::NotWritten},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t bytes = 0;
    const io::RenderOutcome outcome = io::RenderPdf(Renderer(), c.raw, io::A4, [&](std::string_view b) {
      bytes += b.size();
      return c.sinkTakes;
    });
    EXPECT_EQ(outcome, c.outcome) << io::RenderFailure(outcome);
    if (outcome == io::RenderOutcome::Rendered) {
      EXPECT_GT(bytes, 0u);
    }
  }
}

// A file of printer bytes is refused at its first line that is too long,
// however much follows (an endless one included).
TEST(PageRendererLimits, APrinterFileIsRefusedAtItsFirstLineTooLong) {
  // The writer's end finds the reader gone: a failed write, not the end of the test.
  const auto oldPipeHandler = std::signal(SIGPIPE, SIG_IGN);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const std::string bytes = "ok\r\n" + std::string(io::MaxLineBytes + 1, 'x');
  std::thread writer([&] {
    std::size_t at = 0;
    while (at < bytes.size()) {
      const ssize_t n = ::write(fds[1], bytes.data() + at, bytes.size() - at);
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    ::close(fds[1]);
  });
  std::string out, reason;
  EXPECT_FALSE(io::ReadPrinterFile(fds[0], out, reason));
  ::close(fds[0]);
  writer.join();
  std::signal(SIGPIPE, oldPipeHandler);
  EXPECT_EQ(reason, io::RenderFailure(io::RenderOutcome::LineTooLong));
}

}  // namespace
