// What the real-terminal tests need beyond plain shell, so that they call no
// interpreter a bare Debian lacks.
//
//   term_helper cells            reads `tmux capture-pane -e` on stdin and
//                                prints every cell, one line each:
//                                "row col fg=.. bg=.. bold=0|1 reverse=0|1 char"
//   term_helper hold-pipe FIFO   a printer that stops taking bytes: opens FIFO
//                                for reading with a pipe buffer of 4 KB, reads
//                                nothing until the file "drain" appears beside
//                                FIFO, then takes what the pipe holds into
//                                "printed" (written whole, by a rename)
//   term_helper terminal COLS ROWS FIFO PROGRAM [ARG...]
//                                a terminal of COLS x ROWS for PROGRAM (a tmux
//                                client): what is written into FIFO reaches it
//                                as typed (the bytes of a click, say), what it
//                                shows is dropped; ends when PROGRAM does
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// --- cells

struct Style {
  std::string fg = "39", bg = "49";
  int bold = 0, reverse = 0;
};

// The parameters of an SGR sequence, each with its sub-parameters (38:5:n).
std::vector<std::vector<int>> SgrParameters(std::string_view text) {
  std::vector<std::vector<int>> params(1, std::vector<int>(1, 0));
  for (char c : text) {
    if (c == ';') {
      params.emplace_back(1, 0);
    } else if (c == ':') {
      params.back().push_back(0);
    } else {
      int& n = params.back().back();
      n = n * 10 + (c - '0');
    }
  }
  return params;
}

// Colours as SGR numbers; 256 colours as "38:N", direct ones as "38:R,G,B".
void ApplySgr(std::string_view text, Style& s) {
  const auto params = SgrParameters(text);
  for (std::size_t i = 0; i < params.size(); ++i) {
    const std::vector<int>& p = params[i];
    const int n = p[0];
    if (n == 0) {
      s = Style{};
    } else if (n == 1) {
      s.bold = 1;
    } else if (n == 22) {
      s.bold = 0;
    } else if (n == 7) {
      s.reverse = 1;
    } else if (n == 27) {
      s.reverse = 0;
    } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97) || n == 39) {
      s.fg = std::to_string(n);
    } else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107) || n == 49) {
      s.bg = std::to_string(n);
    } else if (n == 38 || n == 48) {
      // Either sub-parameters (38:5:n) or the following parameters (38;5;n).
      std::vector<int> rest(p.begin() + 1, p.end());
      if (rest.empty()) {
        for (std::size_t j = i + 1; j < params.size(); ++j) rest.push_back(params[j][0]);
      }
      std::string value;
      std::size_t used = 0;
      if (!rest.empty() && rest[0] == 5 && rest.size() >= 2) {
        value = std::to_string(rest[1]);
        used = 2;
      } else if (!rest.empty() && rest[0] == 2 && rest.size() >= 4) {
        value = std::to_string(rest[1]) + "," + std::to_string(rest[2]) + "," + std::to_string(rest[3]);
        used = 4;
      }
      if (p.size() == 1) i += used;
      (n == 38 ? s.fg : s.bg) = std::to_string(n) + ":" + value;
    }
  }
}

// The length of the UTF-8 sequence that begins with this byte.
std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

// tmux carries the attributes over from one captured line to the next.
int Cells() {
  Style s;
  std::string line;
  for (int row = 1; std::getline(std::cin, line); ++row) {
    int col = 0;
    std::size_t i = 0;
    while (i < line.size()) {
      if (line[i] == '\x1b') {
        std::size_t j = i + 1;
        if (j < line.size() && line[j] == '[') {
          std::size_t k = j + 1;
          while (k < line.size() && (std::isdigit(static_cast<unsigned char>(line[k])) || line[k] == ';' ||
                                     line[k] == ':'))
            ++k;
          if (k < line.size() && line[k] == 'm') {
            ApplySgr(std::string_view(line).substr(j + 1, k - j - 1), s);
            i = k + 1;
            continue;
          }
        }
        // Any other escape sequence: up to its final letter.
        while (j < line.size() && !std::isalpha(static_cast<unsigned char>(line[j]))) ++j;
        i = j < line.size() ? j + 1 : j;
        continue;
      }
      const std::size_t n = std::min(Utf8Length(static_cast<unsigned char>(line[i])), line.size() - i);
      ++col;
      std::cout << row << ' ' << col << " fg=" << s.fg << " bg=" << s.bg << " bold=" << s.bold
                << " reverse=" << s.reverse << ' ' << line.substr(i, n) << '\n';
      i += n;
    }
  }
  return 0;
}

// --- hold-pipe

int Fail(const char* what) {
  std::fprintf(stderr, "term_helper: %s: %s\n", what, std::strerror(errno));
  return 1;
}

int HoldPipe(const std::filesystem::path& fifo) {
  const std::filesystem::path dir = fifo.parent_path().empty() ? "." : fifo.parent_path();
  const int fd = ::open(fifo.c_str(), O_RDONLY);
  if (fd < 0) return Fail("open");
  if (::fcntl(fd, F_SETPIPE_SZ, 4096) < 0) return Fail("F_SETPIPE_SZ");
  while (!std::filesystem::exists(dir / "drain")) ::usleep(50000);
  if (::fcntl(fd, F_SETFL, O_NONBLOCK) < 0) return Fail("F_SETFL");
  std::string all;
  char buf[65536];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) all.append(buf, static_cast<std::size_t>(n));
  const std::filesystem::path part = dir / "printed.part";
  std::FILE* out = std::fopen(part.c_str(), "wb");
  if (out == nullptr) return Fail("printed.part");
  std::fwrite(all.data(), 1, all.size(), out);
  if (std::fclose(out) != 0) return Fail("printed.part");
  std::filesystem::rename(part, dir / "printed");
  return 0;
}

// --- count-moves

int CountMoves(const std::string& dir, const std::string& name, const std::string& out) {
  const int fd = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (fd < 0 || ::inotify_add_watch(fd, dir.c_str(), IN_MOVED_TO) < 0) return Fail("inotify");
  // Watching from here on: the caller waits for this file before it acts.
  if (std::FILE* ready = std::fopen((out + ".ready").c_str(), "w")) std::fclose(ready);
  long count = 0;
  alignas(inotify_event) char buf[4096];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, 50);
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) {
      for (char* q = buf; q < buf + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(q);
        if (e->len > 0 && name == e->name) ++count;
        q += sizeof(inotify_event) + e->len;
      }
    }
    if (std::filesystem::exists(out + ".stop")) break;
  }
  std::FILE* f = std::fopen(out.c_str(), "w");
  if (f == nullptr) return Fail("count file");
  std::fprintf(f, "%ld\n", count);
  std::fclose(f);
  return 0;
}

// --- terminal

int Terminal(int cols, int rows, const char* fifo, char** program) {
  // Read and written: the writers' ends come and go without an end of file.
  const int input = ::open(fifo, O_RDWR | O_CLOEXEC);
  if (input < 0) return Fail("open the fifo");
  winsize size{};
  size.ws_col = static_cast<unsigned short>(cols);
  size.ws_row = static_cast<unsigned short>(rows);
  int master = -1;
  const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return Fail("forkpty");
  if (child == 0) {
    ::execvp(program[0], program);
    std::_Exit(127);
  }
  char buf[4096];
  for (;;) {
    pollfd fds[2] = {{master, POLLIN, 0}, {input, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return Fail("poll");
    }
    if (fds[0].revents) {
      if (::read(master, buf, sizeof buf) <= 0) break;  // the program has ended
    }
    if (fds[1].revents & POLLIN) {
      const ssize_t n = ::read(input, buf, sizeof buf);
      for (ssize_t done = 0; done < n;) {
        const ssize_t w = ::write(master, buf + done, static_cast<std::size_t>(n - done));
        if (w <= 0) break;
        done += w;
      }
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "cells" && argc == 2) return Cells();
  if (command == "hold-pipe" && argc == 3) return HoldPipe(argv[2]);
  if (command == "count-moves" && argc == 5) return CountMoves(argv[2], argv[3], argv[4]);
  if (command == "terminal" && argc >= 6) return Terminal(std::atoi(argv[2]), std::atoi(argv[3]), argv[4], argv + 5);
  std::fprintf(stderr,
               "usage: term_helper cells | hold-pipe FIFO | count-moves DIR NAME OUT"
               " | terminal COLS ROWS FIFO PROGRAM [ARG...]\n");
  return 2;
}
