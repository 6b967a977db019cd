/*
 * Turns screens into a flat byte stream and back, so that the curses peer can draw what the
 * headless run showed. Frames follow one another with no header or count. Both functions rely on
 * the same field order and on FrameBytes, so a change to one needs the same change in the other.
 */
#include "frames.h"

#include <fstream>
#include <iterator>

namespace bench {
namespace {

constexpr std::size_t CellCount = console::ScreenRows * console::ScreenCols;
constexpr std::size_t FrameBytes = CellCount * 2 + 3;  // each cell's character and attribute; the cursor

}  // namespace

void WriteFrames(const std::vector<Frame>& frames, const std::string& path) {
  std::string bytes;
  for (const Frame& f : frames) {
    for (const console::Cell* c = &f.cells[0][0]; c != &f.cells[0][0] + CellCount; ++c) {
      bytes += static_cast<char>(c->ch);
      bytes += static_cast<char>(c->attr);
    }
    bytes += static_cast<char>(f.cursor.x);
    bytes += static_cast<char>(f.cursor.y);
    bytes += static_cast<char>(f.cursor.visible);
  }
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<Frame> ReadFrames(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A missing or empty file gives no frames, and an incomplete frame at the end is dropped by the
  // division.
  std::vector<Frame> frames(bytes.size() / FrameBytes);
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  for (Frame& f : frames) {
    for (console::Cell* c = &f.cells[0][0]; c != &f.cells[0][0] + CellCount; ++c) {
      c->ch = *b++;
      c->attr = *b++;
    }
    f.cursor.x = *b++;
    f.cursor.y = *b++;
    f.cursor.visible = *b++ != 0;
  }
  return frames;
}

}  // namespace bench
