#include "tui/field.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "common/ascii.h"
#include "common/cp866.h"
#include "common/numfmt.h"
#include "common/text_chars.h"
#include "console/console.h"
#include "console/keys.h"
#include "tui/video.h"

namespace tui {

bool InsertMode = false;

namespace {

using namespace console::key;
namespace scan = console::scan;

// The characters a field takes as typed text.
enum class Charset {
  Signed,       // space, "-" and digits
  Real,         // space, "-", digits and "."
  Text,         // what TextFieldTakes: code page 866 letters (128 and up) are ordinary text
};

bool IsAllowed(Charset set, std::uint8_t c) {
  const bool digit = c >= '0' && c <= '9';
  switch (set) {
    case Charset::Signed:
      return c == ' ' || c == '-' || digit;
    case Charset::Real:
      return c == ' ' || c == '-' || c == '.' || digit;
    case Charset::Text:
      return TextFieldTakes(c);
  }
  return false;
}

// Where a field lies: its first character at x, y of the window, lines of
// w characters; character p (from 1) at column x + (p-1) mod w, row y + (p-1) div w.
struct FieldPlace {
  int x, y, w;
  int Line(int p) const { return (p - 1) / w; }
  int Column(int p) const { return x + (p - 1) % w; }
  int Row(int p) const { return y + Line(p); }
};

// A width below 1 lays the text out one character a line (it would divide by zero).
FieldPlace PlaceOf(const Field& f) { return {f.x, f.y, std::max(f.w, 1)}; }

int Length(const std::string& text) { return static_cast<int>(text.size()); }

void PadTo(std::string& text, int width) {
  if (Length(text) < width) text.append(static_cast<std::size_t>(width - Length(text)), ' ');
}

// The rest of p's line from p on and every following line in full, each
// line as one string at its row; the drawing clips at the window's edges.
void DrawFrom(const std::string& text, const FieldPlace& f, int p, std::uint8_t attr) {
  const std::string_view s = text;
  for (int start = p; start <= Length(text);) {
    const int lineEnd = std::min((f.Line(start) + 1) * f.w, Length(text));
    PutString(f.Column(start), f.Row(start),
              s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(lineEnd - start + 1)),
              attr);
    start = lineEnd + 1;
  }
}

// The hardware cursor on character p. A character beyond the window's edge
// (a field wider than the window) gets the cursor on the nearest cell of the
// window, so that it never leaves the window.
void PlaceCursor(const FieldPlace& f, int p) {
  const console::Rect r = console::WindowRect();
  console::GotoXY(std::clamp(f.Column(p), 1, r.width()), std::clamp(f.Row(p), 1, r.height()));
}

// The character of the field under a click (screen column and row), if any.
std::optional<int> CharacterAt(const FieldPlace& f, int len, int clickX, int clickY) {
  const console::Rect r = console::WindowRect();
  if (clickX < r.x1 || clickX > r.x2 || clickY < r.y1 || clickY > r.y2) return std::nullopt;
  const int x = clickX - r.x1 + 1, y = clickY - r.y1 + 1;
  if (x < f.x || x >= f.x + f.w || y < f.y) return std::nullopt;
  const int p = (y - f.y) * f.w + (x - f.x) + 1;
  if (p > len) return std::nullopt;
  return p;
}

// A click on a later field of the dialog, passed on from field to field
// until that one takes it. It holds only while no event has been read since.
struct PassedClick {
  int x = 0, y = 0;
  FieldPlace from{};  // the field that passed it last
  console::Rect window;
  unsigned long eventsRead = 0;
};
std::optional<PassedClick> passedClick;

const FieldOrder* innermostOrder = nullptr;

bool SamePlace(const FieldPlace& a, const FieldPlace& b) { return a.x == b.x && a.y == b.y && a.w == b.w; }

// Whether the field passes the click on: it lies on a later field of the
// dialog. Then it is passed, as from this field.
bool PassOn(const FieldPlace& f, int clickX, int clickY) {
  const FieldOrder* order = FieldOrder::Current();
  if (!order || !order->LaterFieldAt(f.x, f.y, f.w, clickX, clickY)) return false;
  passedClick = PassedClick{clickX, clickY, f, console::WindowRect(), console::EventsRead()};
  return true;
}

void ShowModeCursor() {
  if (InsertMode)
    console::SetCursorShape(3, 7);
  else
    console::SetCursorShape(6, 7);
}

// Edits text in place within its length and returns the key that ended the
// edit: Enter, Esc or the scan code of an extended key not handled here.
std::uint8_t LineEdit(std::string& text, Charset set, const FieldPlace& f, std::uint8_t editAttr,
                      const std::function<void(const std::string&)>& changed = nullptr) {
  const int len = Length(text);
  const int lines = (len + f.w - 1) / f.w;
  int p = 1;
  DrawFrom(text, f, 1, editAttr);
  std::uint8_t exitKey = 0;
  bool done = false;
  // A click passed on to this field puts the cursor where it fell, or is
  // passed on again towards a field after this one.
  if (const std::optional<PassedClick> click = std::exchange(passedClick, std::nullopt);
      click && click->eventsRead == console::EventsRead() && click->window == console::WindowRect() &&
      !SamePlace(click->from, f)) {
    if (const std::optional<int> at = CharacterAt(f, len, click->x, click->y)) {
      p = *at;
    } else if (PassOn(f, click->x, click->y)) {
      exitKey = Enter;
      done = true;
    }
  }
  PlaceCursor(f, p);
  ShowModeCursor();

  // A character typed (or pasted) at the cursor.
  auto type = [&](std::uint8_t c) {
    if (set == Charset::Real) c = PointForComma(c);
    if (!IsAllowed(set, c)) {
      if (set == Charset::Text && BreaksItsFile(c)) console::RingBell();
      return;
    }
    if (len == 0) return;
    if (InsertMode) {
      text.pop_back();
      text.insert(text.begin() + (p - 1), static_cast<char>(c));
    } else {
      text[static_cast<std::size_t>(p - 1)] = static_cast<char>(c);
    }
    DrawFrom(text, f, p, editAttr);
    if (p < len) ++p;
    if (changed) changed(text);
  };

  while (!done) {
    const console::Event event = console::ReadEvent();
    const console::Key* typed = std::get_if<console::Key>(&event);
    const console::Mouse* mouse = std::get_if<console::Mouse>(&event);
    if (const auto* paste = std::get_if<console::Paste>(&event)) {
      // Typed into the field, without its line ends and tabs; a no-break
      // space as a blank, as when typed.
      for (char c : paste->text)
        if (c != ascii::CarriageReturn && c != ascii::LineFeed && c != ascii::Tab)
          type(static_cast<std::uint8_t>(c == Cp866NoBreakSpace ? ascii::Space : c));
    } else if (mouse && console::GestureOf(*mouse) == console::Gesture::Click) {
      // On a character: the cursor goes there, as Left and Right take it; on
      // a later field of the dialog: there, as Enter takes it; else nothing.
      if (const std::optional<int> at = CharacterAt(f, len, mouse->x, mouse->y)) {
        p = *at;
      } else if (PassOn(f, mouse->x, mouse->y)) {
        exitKey = Enter;
        done = true;
      }
    } else if (!typed) {
      // The wheel, the other buttons and a new terminal size do nothing here.
    } else if (typed->extended) {
      const std::uint8_t code = typed->code;
      switch (code) {
        case scan::Ins:
          InsertMode = !InsertMode;
          ShowModeCursor();
          break;
        case scan::Del:
          if (len > 0) {
            text.erase(text.begin() + (p - 1));
            text.push_back(' ');
            DrawFrom(text, f, p, editAttr);
            if (changed) changed(text);
          }
          break;
        case scan::Left:
          if (p > 1) --p;
          break;
        case scan::Right:
          if (p < len) ++p;
          break;
        case scan::Up:
          if (f.Line(p) > 0) {
            p -= f.w;
          } else {
            exitKey = code;
            done = true;
          }
          break;
        case scan::Down:
          // A shorter last line takes the cursor to the last character, so
          // that p always names a character of the text.
          if (f.Line(p) < lines - 1) {
            p = std::min(p + f.w, len);
          } else {
            exitKey = code;
            done = true;
          }
          break;
        default:
          exitKey = code;
          done = true;
      }
    } else if (typed->code == Backspace) {
      if (p > 1) {
        text.erase(text.begin() + (p - 2));
        text.push_back(' ');
        --p;
        DrawFrom(text, f, p, editAttr);
        if (changed) changed(text);
      }
    } else if (typed->code == Enter || typed->code == Esc) {
      exitKey = typed->code;
      done = true;
    } else if (typed->code == Last) {
      // Ends the edit like an extended key the editor does not handle; the
      // exit key is the code itself.
      exitKey = Last;
      done = true;
    } else {
      type(typed->code);  // a refused character (Tab in a number) is ignored
    }
    PlaceCursor(f, p);
  }

  // The cursor keeps its shape; the next window operation hides it.
  DrawFrom(text, f, 1, FieldDoneAttr);
  console::TextAttr = FieldDoneAttr;
  return exitKey;
}

// The low 16 bits of v, as two's complement: the unsigned conversion wraps
// by definition, and so does unsigned to signed.
std::int16_t Low16Bits(std::int32_t v) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(v)));
}

// The final value, right-aligned, through the console output.
void ShowFinal(const Field& f, const std::string& text) {
  console::TextAttr = FieldDoneAttr;
  console::GotoXY(f.x, f.y);
  console::Write(text);
}

}  // namespace

FieldOrder::FieldOrder(std::initializer_list<Field> fields)
    : fields_(fields), window_(console::WindowRect()), outer_(innermostOrder) {
  innermostOrder = this;
}

FieldOrder::~FieldOrder() { innermostOrder = outer_; }

const FieldOrder* FieldOrder::Current() { return innermostOrder; }

bool FieldOrder::LaterFieldAt(int x, int y, int w, int clickX, int clickY) const {
  const console::Rect r = console::WindowRect();
  if (!(r == window_) || clickX < r.x1 || clickX > r.x2 || clickY < r.y1 || clickY > r.y2) return false;
  const int cx = clickX - r.x1 + 1, cy = clickY - r.y1 + 1;
  bool later = false;
  for (const Field& field : fields_) {
    const FieldPlace place = PlaceOf(field);
    if (later && cy == place.y && cx >= place.x && cx < place.x + place.w) return true;
    if (SamePlace(place, {x, y, std::max(w, 1)})) later = true;
  }
  return false;
}

namespace field_kinds {

// The decimal text is edited until it converts (blanks removed wherever
// they stand); the value keeps its low 16 bits.
std::uint8_t EditInt16(const Field& f, std::int16_t& value) {
  std::string text = FormatInt(value);
  std::uint8_t exitKey = 0;
  for (;;) {
    PadTo(text, f.w);
    exitKey = LineEdit(text, Charset::Signed, PlaceOf(f), f.editAttr);
    std::erase(text, ' ');
    std::int32_t converted = 0;
    if (ParseInteger(text, converted)) {
      value = Low16Bits(converted);
      break;
    }
  }
  ShowFinal(f, FormatInt(value, f.w));
  return exitKey;
}

std::uint8_t EditReal(const Field& f, Real6& value) {
  const int w = f.w, d = f.decimals;
  const Charset set = d != 0 ? Charset::Real : Charset::Signed;  // no point without decimals
  std::string text = FormatFixed(value, w, d);
  text.erase(0, text.find_first_not_of(' '));
  std::uint8_t exitKey = 0;
  for (;;) {
    PadTo(text, w);
    exitKey = LineEdit(text, set, PlaceOf(f), f.editAttr);
    std::erase(text, ' ');
    const std::size_t point = std::min(text.find('.'), text.size());
    const int pointPos = static_cast<int>(point) + 1;
    double v = 0;
    if (!ParseReal(text, RealSyntax::Field, v)) continue;
    // The integer part, sign included, may take at most w - d - 1
    // characters, so that the value fits the field with its decimals.
    if (d > 0 && pointPos > w - d) {
      console::RingBell();
      continue;
    }
    value = Real6(v);
    break;
  }
  ShowFinal(f, FormatFixed(value, w, d));
  return exitKey;
}

std::uint8_t EditText(const Field& f, std::string& text, const std::function<void(const std::string&)>& changed) {
  return LineEdit(text, Charset::Text, PlaceOf(f), f.editAttr, changed);
}

}  // namespace field_kinds

}  // namespace tui
