#pragma once
// Real folders for the track-files tests: a temporary tree anyone may read
// (so a test can drop root's rights to meet permission errors), files made in
// it, and a guard that runs a block as an unprivileged user.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace quillmar::track_files::testing {

class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::string path(const std::string& relative) const { return (root_ / relative).string(); }
  // Creates the file (and its folders) with `contents`; answers its path.
  std::string file(const std::string& relative, const std::string& contents = "") const;
  std::string folder(const std::string& relative) const;

 private:
  std::filesystem::path root_;
};

// While alive, the process runs with the rights of "nobody" when it started as
// root, so that folders without permission really cannot be read.
class Unprivileged {
 public:
  Unprivileged();
  ~Unprivileged();
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;

 private:
  bool dropped_ = false;
};

// Runs a shell command; true when it exits 0.
bool run(const std::string& command);
// The standard output of a shell command.
std::string output_of(const std::string& command);
// The text quoted for a POSIX shell.
std::string quoted(const std::string& text);

}  // namespace quillmar::track_files::testing
