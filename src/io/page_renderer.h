// The pages a printer of the original's time printed from the program's raw
// printer bytes, as a PDF: code page 866 text with the control bytes of an
// Epson-compatible printer carried out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "drawing/drawing.h"

namespace io {

struct PaperSize {
  double width, height;  // points (1/72 inch)
};
inline constexpr PaperSize A4{595.28, 841.89};
inline constexpr PaperSize Letter{612, 792};

// The system's paper size: PAPERSIZE, else /etc/papersize, else A4.
PaperSize SystemPaperSize();

// What a printout may hold, far beyond any the program prints: a line (the
// bytes between two line ends or page ends) of io::MaxLineBytes and the
// pages it fills. A file of printer bytes is read up to MaxPrinterFileBytes,
// the bytes of that many full pages.
inline constexpr int MaxPrintedPages = 10000;
inline constexpr std::size_t MaxPrinterFileBytes = std::size_t{64} << 20;

// What a file plainly is that is no printer's, by its first bytes ("a PNG
// picture", "a PDF file", an archive, a program): rendered, it would be
// pages of noise. Nothing for any other start.
std::optional<std::string_view> NotPrinterBytes(std::string_view start);

// A file of printer bytes read whole, as a stream: false on a read error,
// past MaxPrinterFileBytes, at a line longer than io::MaxLineBytes, or at a
// start that NotPrinterBytes names (then notPrinterBytes, when given, is
// set and reason is that name), each refused as soon as it is read.
bool ReadPrinterFile(int fd, std::string& out, std::string& reason, bool* notPrinterBytes = nullptr);

// Where the bytes of a PDF go as they are made; false when they cannot be taken.
using ByteSink = std::function<bool(std::string_view)>;

enum class RenderOutcome : std::uint8_t { Rendered, NotWritten, LineTooLong, TooManyPages };

// Renders the bytes as a PDF into sink, drawn by the renderer: 80 columns of 10 characters per inch
// (narrowed only as far as the printable width needs), 6 lines per inch,
// DejaVu Sans Mono, real text. CR, LF, FF, BS, SI/DC2 (condensed on/off),
// ESC A n, ESC 2, ESC 0 (line spacing), ESC Q n (right margin) and ESC @
// (reset) act; other ESC sequences are skipped by their length. Beyond a
// limit above, the rendering stops.
// pages, when given, is the PDF's number of pages.
RenderOutcome RenderPdf(const drawing::Renderer& renderer, std::string_view raw, PaperSize paper, const ByteSink& sink,
                        int* pages = nullptr);

// Why a rendering that was not Rendered failed, for a message.
std::string RenderFailure(RenderOutcome outcome);

}  // namespace io
