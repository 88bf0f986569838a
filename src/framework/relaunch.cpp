/*
 * Carries the command line, port and token from this process to its successor. The port travels as
 * an argument and the token through the environment, both taken from one kept value that must be
 * set beforehand.
 */
#include "framework/relaunch.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace quillmar::framework {
namespace {

struct Kept {
  unsigned port = 0;
  std::string token;
};

// Written once on the main thread before anything reads it.
Kept& kept() {
  static Kept value;
  return value;
}

constexpr std::size_t kTokenLength = 48;

bool is_token(const std::string& text) {
  if (text.size() != kTokenLength) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

void keep_address_on_relaunch(unsigned port, const std::string& token) { kept() = {port, token}; }

// Each argument ends in a zero byte, so "prog\0--port\080\0" gives "--port", "80" once the
// program's name is dropped. Empty arguments survive as empty strings.
std::vector<std::string> own_arguments() {
  std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
  const std::string raw((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
  std::vector<std::string> parts;
  std::string current;
  for (char c : raw) {
    if (c == '\0') {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!parts.empty()) parts.erase(parts.begin());
  return parts;
}

std::vector<std::string> relaunch_arguments(const std::vector<std::string>& own) {
  // Port 0 means no address was kept.
  if (kept().port == 0) return own;
  std::vector<std::string> out;
  for (std::size_t i = 0; i < own.size(); ++i) {
    if (own[i] == "--port") {  // with its value, when it has one
      ++i;
      continue;
    }
    out.push_back(own[i]);
  }
  // The old pair is dropped before the new one is added, so with port 9000 kept, "--port 80 x"
  // becomes "x --port 9000".
  out.push_back("--port");
  out.push_back(std::to_string(kept().port));
  return out;
}

void pass_token_on_relaunch() {
  if (!kept().token.empty()) ::setenv(kRelaunchTokenVariable, kept().token.c_str(), 1);
}

std::optional<std::string> take_relaunch_token() {
  const char* value = std::getenv(kRelaunchTokenVariable);
  std::optional<std::string> token;
  // Copied before unsetenv, since value points into the environment. Uppercase digits are refused.
  if (value && is_token(value)) token = value;
  ::unsetenv(kRelaunchTokenVariable);
  return token;
}

}  // namespace quillmar::framework
