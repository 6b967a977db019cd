// The printer device: raw appending writes, a start-up that never waits,
// and the failures that the readiness step must see.
#include "print_fixture.h"

namespace print_test {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

using PrinterDeviceTest = PrintTest;

TEST_F(PrinterDeviceTest, BytesReachThePlainFileUnchangedAndAppended) {
  WriteBytes(Printer, "kept\r\n");
  io::BindPrinter();
  std::string every;
  for (int c = 0; c < 256; ++c) every += static_cast<char>(c);
  EXPECT_TRUE(io::PrinterWrite(every));
  EXPECT_TRUE(io::PrinterWrite("\x1A\r\n"));
  // A second start-up binds the same file without truncating it.
  io::BindPrinter();
  EXPECT_TRUE(io::PrinterWrite("end"));
  EXPECT_EQ(Printed(), "kept\r\n" + every + "\x1A\r\nend");
}

TEST_F(PrinterDeviceTest, StartUpCreatesAnEmptyPrinterFile) {
  io::BindPrinter();
  EXPECT_TRUE(fs::is_regular_file(Printer));
  EXPECT_EQ(Printed(), "");
}

// A pipe without a reader: start-up goes on (an open that waited for a
// reader would never return), writes fail, and once a reader is there the
// reopened printer delivers.
TEST_F(PrinterDeviceTest, PipeWithoutReaderFails) {
  ASSERT_EQ(::mkfifo(Printer, 0600), 0);
  io::BindPrinter();
  EXPECT_FALSE(io::PrinterWrite("\r\n"));
  io::ReopenPrinterIfFailed();
  EXPECT_FALSE(io::PrinterWrite("\r\n"));

  const int reader = ::open(Printer, O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  io::ReopenPrinterIfFailed();
  EXPECT_TRUE(io::PrinterWrite("\x1B\x41\x0F ok"));
  char got[16] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 6);
  EXPECT_EQ(std::string(got, 6), "\x1B\x41\x0F ok");
  ::close(reader);
}

TEST_F(PrinterDeviceTest, DeviceThatFailsEveryWrite) {
  PrinterIsFullDevice();
  io::BindPrinter();
  EXPECT_FALSE(io::PrinterWrite("\r\n"));
  // The printer switched on: the next attempt opens it again.
  PrinterBecomesFile();
  io::ReopenPrinterIfFailed();
  EXPECT_TRUE(io::PrinterWrite("\r\n"));
  EXPECT_EQ(Printed(), "\r\n");
}

// A printer that stops taking bytes (a full pipe that nobody reads) fails
// the write once the time limit has passed instead of holding the program.
TEST_F(PrinterDeviceTest, PrinterThatTakesNothingFailsAfterTheTimeLimit) {
  ASSERT_EQ(::mkfifo(Printer, 0600), 0);
  const int reader = ::open(Printer, O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  io::BindPrinter();
  const int capacity = ::fcntl(reader, F_SETPIPE_SZ, 4096);
  ASSERT_GT(capacity, 0);
  EXPECT_TRUE(io::PrinterWrite(std::string(static_cast<std::size_t>(capacity), 'x')));
  const Clock::time_point start = Clock::now();
  EXPECT_FALSE(io::PrinterWrite("\r\n"));
  const double waited = SecondsSince(start);
  EXPECT_GE(waited, io::PrinterTimeoutMs / 1000.0 - 0.05);
  ::close(reader);
}

// A reader that goes away in the middle of a long write: the part before
// arrives, the write fails, and the program is still here (SIGPIPE ignored).
TEST_F(PrinterDeviceTest, ReaderGoneInTheMiddleFailsTheWrite) {
  ClosingReader printer(100);
  ASSERT_TRUE(printer.ready());
  io::BindPrinter();
  std::string text;
  for (int i = 0; text.size() < 3u * static_cast<unsigned>(printer.capacity()); ++i) text += std::to_string(i) + ' ';
  EXPECT_FALSE(io::PrinterWrite(text));
  EXPECT_EQ(printer.Gone(), text.substr(0, 100));
}

}  // namespace
}  // namespace print_test
