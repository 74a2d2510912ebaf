// tallowmere-iofloor: the least a cleaning run could cost. It reads and
// writes every module of a project as many times as the stages do, line by
// line, building each new text in memory as a stage does, and does nothing
// else. The benchmark compares the real run with it.
#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "line_reader.h"
#include "project_modules.h"

namespace {

namespace fs = std::filesystem;
using tallowmere::floor::LineReader;

// The stages that read and rewrite a module: first cleaning, the Dim,
// Private and Public analyses, the formatter, the error handlers.
constexpr int kPasses = 6;
constexpr int kPublicPass = 3;

struct Tally {
  long long reads = 0, writes = 0, bytesRead = 0, bytesWritten = 0, lines = 0;
};

void WriteWhole(const std::string& path, const std::string& text, Tally& tally) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot write " + path);
  std::size_t put = 0;
  while (put < text.size()) {
    ssize_t n = ::write(fd, text.data() + put, text.size() - put);
    if (n <= 0) {
      ::close(fd);
      throw std::runtime_error("cannot write " + path);
    }
    put += static_cast<std::size_t>(n);
  }
  ::close(fd);
  ++tally.writes;
  tally.bytesWritten += static_cast<long long>(text.size());
}

// One pass of a stage: every line read and appended to the new text, which
// is then written back. Tells whether a line holds "Public " or "Static ",
// that is whether the Public analysis of the module would read the others.
bool RewritePass(const std::string& path, Tally& tally, std::string& text) {
  LineReader reader(path);
  text.clear();
  bool declares = false;
  std::string_view line;
  while (reader.Next(line)) {
    declares = declares || line.find("Public ") != std::string_view::npos ||
               line.find("Static ") != std::string_view::npos;
    text.append(line);
    text.append("\r\n");
    ++tally.lines;
  }
  ++tally.reads;
  tally.bytesRead += reader.Bytes();
  WriteWhole(path, text, tally);
  return declares;
}

void ReadPass(const std::string& path, Tally& tally) {
  LineReader reader(path);
  std::string_view line;
  while (reader.Next(line)) ++tally.lines;
  ++tally.reads;
  tally.bytesRead += reader.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Reads and writes a project's modules as often as a cleaning run does",
               "tallowmere-iofloor"};
  std::string project;
  std::string publicReads = "plain";
  app.add_option("PROJECT", project, "the project file (.vbp)")->required();
  app.add_option("--public-reads", publicReads,
                 "plain: each module with a Public or Static line reads every other module "
                 "once, as the Public analysis does; none: no such reads")
      ->check(CLI::IsMember({"plain", "none"}));
  CLI11_PARSE(app, argc, argv);
  try {
    const auto start = std::chrono::steady_clock::now();
    const fs::path folder = fs::absolute(project).parent_path();
    const std::string work = (folder / ("Floor_" + folder.filename().string())).string();
    fs::create_directories(work);
    Tally tally;
    std::vector<std::string> paths;
    std::string text;
    for (const std::string& entry : tallowmere::floor::ProjectModules(project)) {
      // Opening copies each module into the working folder.
      const std::string source = tallowmere::floor::EntryPath(folder.string(), entry);
      LineReader whole(source);
      text.assign(whole.All());
      ++tally.reads;
      tally.bytesRead += static_cast<long long>(text.size());
      paths.push_back(work + "/" + tallowmere::floor::BareName(entry));
      WriteWhole(paths.back(), text, tally);
    }
    long long publicModules = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
      bool declares = false;
      for (int pass = 0; pass < kPasses; ++pass) {
        if (pass == kPublicPass && declares && publicReads == "plain") {
          ++publicModules;
          for (std::size_t k = 0; k < paths.size(); ++k) {
            if (k != i) ReadPass(paths[k], tally);
          }
        }
        const bool found = RewritePass(paths[i], tally, text);
        if (pass == 0) declares = found;
      }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "io floor: %zu modules; 1 copy + %d read/write passes each (first cleaning, Dim, "
        "Private, Public, format, error handlers); Public reads: %s (%lld modules with Public "
        "or Static lines read the other modules)\n",
        paths.size(), kPasses, publicReads.c_str(), publicModules);
    std::printf(
        "io floor: %lld file reads (%lld bytes, %lld lines), %lld writes (%lld bytes) "
        "in %.3f s\n",
        tally.reads, tally.bytesRead, tally.lines, tally.writes, tally.bytesWritten, seconds);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tallowmere-iofloor: %s\n", error.what());
    return 1;
  }
  return 0;
}
