#include "app/recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "app/grid.h"
#include "common/cp866.h"
#include "common/write_all.h"
#include "console/console.h"
#include "io/data_dialogs.h"
#include "io/datafile.h"
#include "io/not_ready.h"
#include "state/state.h"

namespace app {

namespace {

constexpr auto RestoreQuestion = "\aВiдновити незбереженi данi ?"_cp;

// The rest of a burst of keys (a paste) comes within this time; the file is
// written once after it.
constexpr int BurstMs = 100;
// What was written is on the disk within this time.
constexpr int SyncMs = 1000;

constexpr std::string_view StateMagic = "vimo recovery 1";

// Everything a restore brings back.
struct Snapshot {
  std::array<Real6, state::SeriesCapacity> values{};
  std::int16_t count = 0;
  PString<40> fileName;
  PString<60> experimentName;
  PString<20> indicatorName;
  PString<9> unit;

  friend bool operator==(const Snapshot& a, const Snapshot& b) {
    return a.count == b.count &&
           std::memcmp(a.values.data(), b.values.data(), sizeof(Real6) * a.values.size()) == 0 &&
           a.fileName.view() == b.fileName.view() && a.experimentName.view() == b.experimentName.view() &&
           a.indicatorName.view() == b.indicatorName.view() && a.unit.view() == b.unit.view();
  }
};

Snapshot Current() {
  Snapshot s;
  std::copy_n(state::DataSeries.get(), state::SeriesCapacity, s.values.begin());
  s.count = state::Count;
  const auto& h = state::ExperimentHeader;
  s.fileName = h.FileName;
  s.experimentName = h.ExperimentName;
  s.indicatorName = h.IndicatorName;
  s.unit = h.Unit;
  return s;
}

void Apply(const Snapshot& s) {
  state::ClearSeries();
  std::copy(s.values.begin(), s.values.end(), state::DataSeries.get());
  state::Count = s.count;
  auto& h = state::ExperimentHeader;
  h.FileName = s.fileName;
  h.ExperimentName = s.experimentName;
  h.IndicatorName = s.indicatorName;
  h.Unit = s.unit;
}

// --- the files

// Where the files lie: a directory and the start of their names.
struct Slot {
  std::string dir, stem;
  bool keyedByDirectory = false;  // in the state directory: the files name their working directory
  std::string Path(std::string_view suffix) const { return dir + "/" + stem + std::string(suffix); }
};

constexpr std::string_view DataSuffix = ".DAT", StateSuffix = ".state", LockSuffix = ".lock";
constexpr std::string_view BackupDataSuffix = ".backup.DAT", BackupStateSuffix = ".backup.state";

std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3u;
  return h;
}

std::string Hex(std::string_view bytes) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += Digits[c >> 4];
    out += Digits[c & 15];
  }
  return out;
}

std::optional<std::string> Unhex(std::string_view text) {
  if (text.size() % 2) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int v = 0;
    for (char c : text.substr(i, 2)) {
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (d < 0) return std::nullopt;
      v = v * 16 + d;
    }
    out += static_cast<char>(v);
  }
  return out;
}

std::string HashText(std::uint64_t h) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

std::string WorkingDirectory() {
  char buf[PATH_MAX];
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

std::optional<std::string> ReadWhole(const std::string& path, std::size_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buf[8192];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0) bytes.append(buf, static_cast<std::size_t>(n));
    if (bytes.size() > limit) break;
  }
  ::close(fd);
  if (n < 0 || bytes.size() > limit) return std::nullopt;
  return bytes;
}

// The file at path replaced by bytes through a temporary file and a rename,
// not yet flushed to the disk.
bool Replace(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes);
  if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

void Sync(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The text beside the data file: what a restore needs beyond it.
std::string StateText(const Snapshot& s, std::string_view dataFile, std::string_view directory) {
  std::string text(StateMagic);
  text += "\ndirectory " + Hex(directory);
  text += "\nfile " + Hex(s.fileName.view());
  text += "\ncount " + std::to_string(s.count);
  text += "\nvalues " + Hex(std::string_view(reinterpret_cast<const char*>(s.values.data()),
                                             sizeof(Real6) * s.values.size()));
  text += "\ndata " + HashText(Fnv1a(dataFile));
  text += "\n";
  return text;
}

// The fields of the state text, each exactly once and in order.
std::optional<std::array<std::string, 5>> StateFields(std::string_view text) {
  static constexpr std::string_view Names[] = {"directory", "file", "count", "values", "data"};
  std::array<std::string, 5> fields;
  std::size_t pos = 0;
  auto nextLine = [&](std::string_view& line) {
    const std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) return false;
    line = text.substr(pos, end - pos);
    pos = end + 1;
    return true;
  };
  std::string_view line;
  if (!nextLine(line) || line != StateMagic) return std::nullopt;
  for (std::size_t i = 0; i < std::size(Names); ++i) {
    if (!nextLine(line) || !line.starts_with(Names[i]) || line.size() <= Names[i].size() ||
        line[Names[i].size()] != ' ')
      return std::nullopt;
    fields[i] = std::string(line.substr(Names[i].size() + 1));
  }
  if (pos != text.size()) return std::nullopt;
  return fields;
}

// A recovery read back whole and consistent, or nothing: a file missing,
// truncated, malformed or edited by hand is never taken for a sound one.
std::optional<Snapshot> ReadRecovery(const Slot& slot, const std::string& directory) {
  const auto dataFile = ReadWhole(slot.Path(DataSuffix), 1 << 20);
  const auto stateText = ReadWhole(slot.Path(StateSuffix), 1 << 16);
  if (!dataFile || !stateText) return std::nullopt;
  const auto fields = StateFields(*stateText);
  if (!fields) return std::nullopt;
  const auto dir = Unhex((*fields)[0]);
  const auto fileName = Unhex((*fields)[1]);
  const auto values = Unhex((*fields)[3]);
  if (!dir || !fileName || !values || fileName->size() > 40 ||
      values->size() != sizeof(Real6) * state::SeriesCapacity || (*fields)[4] != HashText(Fnv1a(*dataFile)))
    return std::nullopt;
  if (slot.keyedByDirectory && *dir != directory) return std::nullopt;
  char* end = nullptr;
  const long count = std::strtol((*fields)[2].c_str(), &end, 10);
  if ((*fields)[2].empty() || *end != '\0' || count < 0 || count > state::SeriesCapacity) return std::nullopt;

  // The data file itself, as any reader would take it.
  const int fd = ::open(slot.Path(DataSuffix).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  io::DataFileContents contents;
  const bool read = io::ReadDataFile(fd, contents);
  ::close(fd);
  if (!read || contents.Count != count) return std::nullopt;

  Snapshot s;
  std::memcpy(s.values.data(), values->data(), values->size());
  s.count = static_cast<std::int16_t>(count);
  s.fileName = *fileName;
  s.experimentName = contents.ExperimentName;
  s.indicatorName = contents.IndicatorName;
  s.unit = contents.Unit;
  return s;
}

// --- the program's recovery

struct Recovery {
  bool enabled = false;  // asked for by the program's entry point
  bool active = false;   // a slot is locked and in use
  Slot slot;
  std::string directory;
  int lockFd = -1;
  Snapshot filed;             // what a data file holds: nothing to lose
  unsigned filedCount = 0;    // io::SeriesFiled when `filed` was taken
  Snapshot written;           // what the recovery file holds
  bool fileThere = false;     // a recovery file of this program exists
  bool foreignThere = false;  // a recovery file found at start-up, not yet taken or set aside
  unsigned long keysAtLook = 0;
  bool waitingForBurst = false;
  long long unsyncedSince = -1;
};
Recovery R;

bool Writable(const std::string& dir) { return ::access(dir.c_str(), W_OK) == 0; }

std::string StateDirectory() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state == '/') return std::string(state) + "/vimo";
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  return std::string(home) + "/.local/state/vimo";
}

bool MakeDirectories(const std::string& path) {
  for (std::size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    const std::string part = path.substr(0, i);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// The slot of this working directory, locked for the program's life.
bool TakeSlot() {
  R.directory = WorkingDirectory();
  Slot slot{".", ".vimo-recovery", false};
  if (!Writable(".")) {
    const std::string dir = StateDirectory();
    if (dir.empty() || R.directory.empty() || !MakeDirectories(dir) || !Writable(dir)) return false;
    slot = {dir, "recovery-" + HashText(Fnv1a(R.directory)), true};
  }
  const int fd = ::open(slot.Path(LockSuffix).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {  // another program works here
    ::close(fd);
    return false;
  }
  R.lockFd = fd;
  R.slot = slot;
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The pair at the slot's main names becomes the backup generation.
void SetAside() {
  ::rename(R.slot.Path(DataSuffix).c_str(), R.slot.Path(BackupDataSuffix).c_str());
  ::rename(R.slot.Path(StateSuffix).c_str(), R.slot.Path(BackupStateSuffix).c_str());
}

// Removes this program's recovery file; one found at start-up and not taken
// is not this program's to remove.
void Remove() {
  if (!R.fileThere) return;
  ::unlink(R.slot.Path(StateSuffix).c_str());
  ::unlink(R.slot.Path(DataSuffix).c_str());
  R.fileThere = false;
  R.unsyncedSince = -1;
}

void SyncNow() {
  Sync(R.slot.Path(DataSuffix));
  Sync(R.slot.Path(StateSuffix));
  Sync(R.slot.dir);
  R.unsyncedSince = -1;
}

// Writes the recovery of the state as it stands. A failure is not reported:
// the program works on, and the next change tries again.
void Write(const Snapshot& now) {
  // A recovery found at start-up and neither taken nor set aside (a damaged
  // one) is kept as the backup rather than overwritten.
  if (R.foreignThere) {
    SetAside();
    R.foreignThere = false;
  }
  state::ExperimentHeaderRec header;
  header.ExperimentName = now.experimentName;
  header.IndicatorName = now.indicatorName;
  header.Unit = now.unit;
  const std::string dataFile = io::WriteDataFile(
      header, std::span<const Real6>(now.values.data(), static_cast<std::size_t>(now.count)));
  // The state first: a data file without its state is never taken as sound.
  if (!Replace(R.slot.Path(StateSuffix), StateText(now, dataFile, R.directory)) ||
      !Replace(R.slot.Path(DataSuffix), dataFile))
    return;
  R.written = now;
  R.fileThere = true;
  if (R.unsyncedSince < 0) R.unsyncedSince = console::NowMs();
}

// What the program holds now against what a data file holds and what the
// recovery file holds; writes, removes or flushes as needed.
void Bring(const Snapshot& now) {
  if (io::SeriesFiled != R.filedCount) {
    R.filedCount = io::SeriesFiled;
    R.filed = now;
  }
  if (now == R.filed) {
    if (R.fileThere) Remove();
    R.written = now;
    return;
  }
  if (!R.fileThere || !(now == R.written)) Write(now);
}

int OnIdle() {
  const Snapshot now = Current();
  const bool settled =
      io::SeriesFiled == R.filedCount && (R.fileThere ? now == R.written : now == R.filed);
  if (!settled) {
    // New keys since the last look: the rest of their burst may be on its way.
    if (console::KeysRead() != R.keysAtLook || !R.waitingForBurst) {
      R.keysAtLook = console::KeysRead();
      R.waitingForBurst = true;
      return BurstMs;
    }
    R.waitingForBurst = false;
    Bring(now);
  }
  if (R.unsyncedSince < 0) return -1;
  const long long left = R.unsyncedSince + SyncMs - console::NowMs();
  if (left > 0) return static_cast<int>(left);
  SyncNow();
  return -1;
}

// Ended by a signal or the loss of the terminal: the state as it stands.
void OnEnding() {
  if (!R.active) return;
  Bring(Current());
  if (R.fileThere) SyncNow();
}

}  // namespace

void EnableRecovery() { R.enabled = true; }
void DisableRecovery() {
  EndRecovery();
  R.enabled = false;
}

void StartRecovery() {
  if (!R.enabled || R.active) return;
  if (!TakeSlot()) return;
  R.active = true;
  R.filed = R.written = Current();
  R.filedCount = io::SeriesFiled;
  R.fileThere = false;
  R.foreignThere = Exists(R.slot.Path(DataSuffix)) || Exists(R.slot.Path(StateSuffix));
  R.keysAtLook = console::KeysRead();
  console::SetIdleHook(OnIdle);
  console::SetEndingHook(OnEnding);
}

bool OfferRecovery() {
  if (!R.active || !R.foreignThere) return false;
  const std::optional<Snapshot> found = ReadRecovery(R.slot, R.directory);
  if (!found) return false;  // damaged: left where it is, and not offered
  // Keys typed ahead (or the rest of the key that closed the title screen)
  // are no answer to a question not yet asked.
  while (console::KeyPressed()) console::ReadKey();
  if (io::AskInBox(RestoreQuestion)) {
    Apply(*found);
    R.written = *found;
    R.fileThere = true;
    R.foreignThere = false;
    ShowGrid();
    return true;
  }
  SetAside();
  R.foreignThere = false;
  return false;
}

void FinishRecovery(bool discard) {
  if (!R.active) return;
  if (discard) {
    Remove();
    return;
  }
  Bring(Current());
  if (R.fileThere) SyncNow();
}

void EndRecovery() {
  if (R.lockFd >= 0) ::close(R.lockFd);
  const bool enabled = R.enabled;
  R = Recovery{};
  R.enabled = enabled;
  console::SetIdleHook(nullptr);
  console::SetEndingHook(nullptr);
}

}  // namespace app
