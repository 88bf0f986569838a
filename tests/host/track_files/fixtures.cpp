/*
 * Gives the tests of this folder a temporary file tree, a way to act as an ordinary user, and
 * helpers for running shell commands. TempTree creates its folder on construction and removes it
 * on destruction, so returned paths are valid only while the tree lives. Unprivileged changes the
 * user of the whole process for its lifetime, so it belongs in the smallest possible scope and
 * must end before the tree it is used with.
 */
#include "track_files/fixtures.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace quillmar::track_files::testing {

TempTree::TempTree() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quillmar-files-XXXXXX").string();
  // mkdtemp writes the chosen name over the X characters, so it needs a string it can change.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  // mkdtemp makes the folder for its owner alone. Others need to pass through it, or a test under
  // Unprivileged would be refused here and not at the folder it locked.
  std::filesystem::permissions(root_, std::filesystem::perms(0755));
}

TempTree::~TempTree() {
  std::error_code ignored;
  // Folders a test locked must be opened again before they can be removed.
  for (auto it = std::filesystem::recursive_directory_iterator(
           root_, std::filesystem::directory_options::skip_permission_denied, ignored);
       !ignored && it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // is_directory follows links, so links are ruled out separately; otherwise the change of mode
    // could reach a folder outside the tree. The mode is changed before the iterator steps into
    // the folder.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms(0755), ignored);
    }
  }
  std::filesystem::remove_all(root_, ignored);
}

std::string TempTree::file(const std::string& relative, const std::string& contents) const {
  const auto target = root_ / relative;
  std::filesystem::create_directories(target.parent_path());
  // The temporary stream closes at the end of this statement, so the content is written before the
  // path is returned.
  std::ofstream(target, std::ios::binary) << contents;
  return target.string();
}

std::string TempTree::folder(const std::string& relative) const {
  const auto target = root_ / relative;
  std::filesystem::create_directories(target);
  return target.string();
}

Unprivileged::Unprivileged() {
  if (geteuid() != 0) return;
  constexpr uid_t kNobody = 65534;
  // The group goes first, because it can no longer be changed once the user is not root. The
  // destructor takes the opposite order for the same reason.
  if (setegid(kNobody) != 0 || seteuid(kNobody) != 0) throw std::runtime_error("cannot drop privileges");
  dropped_ = true;
}

Unprivileged::~Unprivileged() {
  if (!dropped_) return;
  // Carrying on as the wrong user would upset later tests, and a destructor must not throw, so the
  // process stops.
  if (seteuid(0) != 0 || setegid(0) != 0) std::abort();
}

bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

std::string output_of(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  // A command that cannot be started gives the same empty text as one that prints nothing.
  if (!pipe) return out;
  std::array<char, 4096> buffer{};
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

// Wraps text as one shell word. A single quote inside closes the word, adds an escaped quote and
// opens it again, so it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace quillmar::track_files::testing
