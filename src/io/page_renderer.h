// The pages a printer of the original's time printed from the program's raw
// printer bytes, as a PDF: code page 866 text with the control bytes of an
// Epson-compatible printer carried out.
#pragma once

#include <string>
#include <string_view>

namespace io {

struct PaperSize {
  double width, height;  // points (1/72 inch)
};
inline constexpr PaperSize A4{595.28, 841.89};
inline constexpr PaperSize Letter{612, 792};

// The system's paper size: PAPERSIZE, else /etc/papersize, else A4.
PaperSize SystemPaperSize();

// Renders the bytes to a PDF at path: 80 columns of 10 characters per inch
// (narrowed only as far as the printable width needs), 6 lines per inch,
// DejaVu Sans Mono, real text. CR, LF, FF, BS, SI/DC2 (condensed on/off),
// ESC A n, ESC 2, ESC 0 (line spacing), ESC Q n (right margin) and ESC @
// (reset) act; other ESC sequences are skipped by their length. False when
// the file cannot be written.
bool RenderPdf(std::string_view raw, PaperSize paper, const std::string& path);

}  // namespace io
