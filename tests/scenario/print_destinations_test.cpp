// Printer destinations: the forms of DEST, every printout a PDF file of its
// own, and a destination that is not ready asking "НЕ ГОТОВО ! Повторити ?".
#include <sys/mount.h>

#include <cstdio>
#include <memory>

#include "io/printer_destinations.h"
#include "io/printouts.h"
#include "print_fixture.h"

namespace print_test {
namespace {

using Kind = io::PrinterDestination::Kind;

TEST(PrinterDestinationForms, EachFormAndNothingElse) {
  struct Case {
    const char* text;
    bool ok;
    Kind kind;
    const char* target;
  };
  const Case cases[] = {
      {"pdf", true, Kind::Pdf, "."},         {"pdf:out", true, Kind::Pdf, "out"},
      {"lp", true, Kind::Spooler, ""},       {"lp:office", true, Kind::Spooler, "office"},
      {"raw:/dev/usb/lp0", true, Kind::Raw, "/dev/usb/lp0"},
      {"", false, Kind::Raw, ""},            {"pdf:", false, Kind::Raw, ""},
      {"lp:", false, Kind::Raw, ""},         {"raw:", false, Kind::Raw, ""},
      {"LPT1", false, Kind::Raw, ""},        {"PDF", false, Kind::Raw, ""},
      {"file:x", false, Kind::Raw, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto d = io::ParsePrinterDestination(c.text);
    ASSERT_EQ(d.has_value(), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(d->kind, c.kind);
    EXPECT_EQ(d->target, c.target);
  }
}

class PdfDestination : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    SetSeries({2, 4, 4, 4, 5, 5, 7, 9});
    SetHeader();
  }
  static std::vector<std::string> Pdfs(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Text(const fs::path& pdf) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(("pdftotext -layout '" + pdf.string() + "' -").c_str(), "r"), pclose);
    char buf[4096];
    for (std::size_t n; p && (n = fread(buf, 1, sizeof buf, p.get())) > 0;) out.append(buf, n);
    return out;
  }
};

const std::string PrintAll = Enter + Enter + " " + Enter + Yes;

TEST_F(PdfDestination, EveryPrintoutIsAPdfOfItsOwnNamedByTheTime) {
  fs::create_directory("out");
  BindPrinter({Kind::Pdf, "out"});
  ASSERT_TRUE(Drive([this] { PrintResults(); }, {{PrintAll}}).returned);
  ASSERT_TRUE(Drive([this] { PrintResults(); }, {{PrintAll}}).returned);
  const std::vector<std::string> names = Pdfs("out");
  ASSERT_EQ(names.size(), 2u);
  for (const std::string& name : names) {
    EXPECT_TRUE(name.starts_with("vimo-") && name.ends_with(".pdf")) << name;
    EXPECT_EQ(name.size(), std::string("vimo-20261224-101530-1.pdf").size()) << name;
    EXPECT_NE(Text(fs::path("out") / name).find("Середня арифметична"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(Printer)) << "nothing goes to LPT1";
  EXPECT_TRUE(keys.pauses.empty());
}

TEST_F(PdfDestination, ADirectoryThatCannotBeWrittenIsAPrinterNotReady) {
  BindPrinter({Kind::Pdf, "missing"});
  // "Нi": back, nothing written anywhere.
  DriveResult run = Drive([this] { PrintResults(); }, {{PrintAll}, {No}});
  ASSERT_TRUE(run.returned);
  ASSERT_EQ(run.waits.size(), 1u);
  EXPECT_EQ(BoxQuestion(run.waits[0], 23), NotReady);
  EXPECT_FALSE(fs::exists("missing"));

  // The directory made meanwhile, "Так" prints the whole printout.
  run = Drive([this] { PrintResults(); }, {{PrintAll}, {Yes, [] { fs::create_directory("missing"); }}});
  ASSERT_TRUE(run.returned);
  ASSERT_EQ(run.waits.size(), 1u);
  const std::vector<std::string> names = Pdfs("missing");
  ASSERT_EQ(names.size(), 1u);
  EXPECT_NE(Text(fs::path("missing") / names[0]).find("Пpогpама стат.аналiзу VIMO"), std::string::npos);
}

// A PDF file follows the umask, as every file the program writes in the
// user's directories.
TEST_F(PdfDestination, APrintoutFollowsTheUmask) {
  fs::create_directory("out");
  BindPrinter({Kind::Pdf, "out"});
  const mode_t saved = ::umask(027);
  ASSERT_TRUE(Drive([this] { PrintResults(); }, {{PrintAll}}).returned);
  ::umask(saved);
  const std::vector<std::string> names = Pdfs("out");
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(fs::status(fs::path("out") / names[0]).permissions(), fs::perms(0640));
}

// A full disk: the printout is not written and the printer is not ready;
// nothing is left in the directory, and with room made "Так" prints.
TEST_F(PdfDestination, AFullDiskIsAPrinterNotReadyAndARetryWithRoomPrints) {
  fs::create_directory("full");
  if (::mount("tmpfs", "full", "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
  struct Unmount {
    ~Unmount() { ::umount2("full", MNT_DETACH); }
  } unmount;
  WriteBytes("full/filler", std::string(256 * 1024, 'x'));  // cut short where the space ends
  BindPrinter({Kind::Pdf, "full"});
  DriveResult run = Drive([this] { PrintResults(); }, {{PrintAll}, {Yes, [] { fs::remove("full/filler"); }}});
  ASSERT_TRUE(run.returned);
  ASSERT_EQ(run.waits.size(), 1u);
  EXPECT_EQ(BoxQuestion(run.waits[0], 23), NotReady);
  const std::vector<std::string> names = Pdfs("full");
  ASSERT_EQ(names.size(), 1u) << "only the PDF of the retry";
  EXPECT_NE(Text(fs::path("full") / names[0]).find("Середня арифметична"), std::string::npos);
}

TEST_F(PdfDestination, WithoutLpTheSpoolerIsNotReady) {
  const char* path = std::getenv("PATH");
  const std::string saved = path ? path : "";
  ::setenv("PATH", "/nonexistent", 1);
  BindPrinter({Kind::Spooler, ""});
  DriveResult run = Drive([this] { PrintResults(); }, {{PrintAll}, {No}});
  ::setenv("PATH", saved.c_str(), 1);
  ASSERT_TRUE(run.returned);
  ASSERT_EQ(run.waits.size(), 1u);
  EXPECT_EQ(BoxQuestion(run.waits[0], 23), NotReady);
}

}  // namespace
}  // namespace print_test
