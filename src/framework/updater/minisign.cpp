/*
 * Decides whether a downloaded file matches its minisign signature, returning quietly on success
 * and throwing otherwise. The key and signature texts are parsed first, and their key ids compared
 * before the file is opened. The file's signature is then checked, over a digest or over the whole
 * contents as the signature's algorithm letters say. The global signature comes last, covering the
 * file signature together with the trusted comment. All cryptography and base64 decoding goes
 * through the loaded libsodium functions.
 */
#include "framework/updater/minisign.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/command.h"
#include "framework/system_text.h"
#include "framework/updater/sodium_library.h"

namespace quillmar::framework::updater {
namespace {

// Key and signature blobs share a layout: two algorithm letters, this id, then the key or
// signature bytes.
constexpr std::size_t kKeyIdBytes = 8;
constexpr std::string_view kTrustedPrefix = "trusted comment: ";

struct PublicKey {
  std::array<unsigned char, kKeyIdBytes> id;
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> key;
};

// The parsed form of the four-line signature text. The trusted comment is kept without its prefix,
// because the global signature covers only the text after it.
struct Signature {
  bool prehashed;
  std::array<unsigned char, kKeyIdBytes> key_id;
  std::array<unsigned char, crypto_sign_BYTES> signature;
  std::string trusted_comment;
  std::array<unsigned char, crypto_sign_BYTES> global_signature;
};

// Gives parse and verification failures their common "signature: " beginning.
[[noreturn]] void fail(const std::string& what) { throw CommandError("signature: " + what); }

// libsodium, its failure to load worded as a signature failure.
const sodium::Library& sodium_functions() {
  try {
    return sodium::library();
  } catch (const CommandError& e) {
    fail(e.what());
  }
}

// Decoded bytes never outnumber the characters, so the text's size is enough room. Whitespace is
// skipped; with no end pointer passed, libsodium reports any other leftover text as an error.
std::optional<std::vector<unsigned char>> from_base64(std::string_view text) {
  std::vector<unsigned char> bytes(text.size());
  std::size_t length = 0;
  if (sodium_functions().sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), " \r\n\t", &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

// Blank lines are dropped and a trailing carriage return removed, so files with Windows line
// endings parse alike. The views point into the caller's text, which must outlive them.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty()) lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

PublicKey read_public_key(const std::string& configured) {
  std::string text = configured;
  // The configuration holds the whole key file in base64.
  if (text.find('\n') == std::string::npos) {
    // Text on one line is either the bare key or an encoded key file, and the decoded size tells
    // which. A bare key decodes to 2 + 8 + 32 = 42 bytes and is left as it is; another size is
    // taken as the key file's text.
    if (auto decoded = from_base64(text); decoded && decoded->size() != 2 + kKeyIdBytes + crypto_sign_PUBLICKEYBYTES) {
      text.assign(decoded->begin(), decoded->end());
    }
  }
  const auto lines = lines_of(text);
  if (lines.empty()) fail("the update key can’t be read");
  // The key is the last line, so a comment line above it is accepted but not needed.
  const auto bytes = from_base64(lines.back());
  if (!bytes || bytes->size() != 2 + kKeyIdBytes + crypto_sign_PUBLICKEYBYTES || (*bytes)[0] != 'E' ||
      (*bytes)[1] != 'd') {
    fail("the update key can’t be read");
  }
  PublicKey key;
  std::copy_n(bytes->begin() + 2, kKeyIdBytes, key.id.begin());
  std::copy_n(bytes->begin() + 2 + kKeyIdBytes, key.key.size(), key.key.begin());
  return key;
}

Signature read_signature(const std::string& text) {
  // Exactly four non-blank lines are required, in this order.
  const auto lines = lines_of(text);
  // untrusted comment, signature, trusted comment, global signature
  if (lines.size() != 4 || !lines[0].starts_with("untrusted comment:") || !lines[2].starts_with(kTrustedPrefix)) {
    fail("the update’s signature can’t be read");
  }
  const auto bytes = from_base64(lines[1]);
  const auto global = from_base64(lines[3]);
  // The file signature blob is 2 + 8 + 64 = 74 bytes and the global signature 64. The sizes are
  // checked before the fixed-size copies below, which rely on them.
  if (!bytes || bytes->size() != 2 + kKeyIdBytes + crypto_sign_BYTES || !global || global->size() != crypto_sign_BYTES ||
      (*bytes)[0] != 'E') {
    fail("the update’s signature can’t be read");
  }
  Signature signature;
  // The second letter selects what was signed: "d" the file's bytes, "D" their BLAKE2b digest.
  if ((*bytes)[1] == 'd') {
    signature.prehashed = false;
  } else if ((*bytes)[1] == 'D') {
    signature.prehashed = true;
  } else {
    fail("the update’s signature uses an unknown algorithm");
  }
  std::copy_n(bytes->begin() + 2, kKeyIdBytes, signature.key_id.begin());
  std::copy_n(bytes->begin() + 2 + kKeyIdBytes, crypto_sign_BYTES, signature.signature.begin());
  signature.trusted_comment = std::string(lines[2].substr(kTrustedPrefix.size()));
  std::copy(global->begin(), global->end(), signature.global_signature.begin());
  return signature;
}

// Reads the file in pieces into `take`.
template <class Take>
void read_file(const std::filesystem::path& file, Take&& take) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw CommandError(system_text(errno));
  std::array<unsigned char, 1 << 16> buffer;
  while (true) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    // A signal interrupted the read before any data came, so it is simply tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // close may change errno, so the read's error is saved first.
      const int error = errno;
      ::close(fd);
      throw CommandError(system_text(error));
    }
    if (got == 0) break;
    take(buffer.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
}

}  // namespace

void verify_minisign(const std::filesystem::path& file, const std::string& signature_text,
                     const std::string& public_key) {
  const sodium::Library& lib = sodium_functions();
  const PublicKey key = read_public_key(public_key);
  const Signature signature = read_signature(signature_text);
  // Gives a clearer message than a failed verification would. The id is only a label; the proof
  // lies in the checks below.
  if (signature.key_id != key.id) fail("the update was signed with another key");

  bool valid = false;
  if (signature.prehashed) {
    crypto_generichash_state state;
    // No key and the maximum output of 64 bytes make this plain BLAKE2b-512, which must match the
    // signer's digest exactly. Hashing piece by piece keeps memory use constant whatever the
    // file's size.
    lib.crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
    read_file(file, [&](const unsigned char* data, std::size_t size) { lib.crypto_generichash_update(&state, data, size); });
    std::array<unsigned char, crypto_generichash_BYTES_MAX> digest;
    lib.crypto_generichash_final(&state, digest.data(), digest.size());
    valid = lib.crypto_sign_verify_detached(signature.signature.data(), digest.data(), digest.size(), key.key.data()) == 0;
  } else {
    // This form signs the file itself and the verifying call needs it in one piece, so the whole
    // file is held in memory.
    std::vector<unsigned char> contents;
    read_file(file, [&](const unsigned char* data, std::size_t size) { contents.insert(contents.end(), data, data + size); });
    valid = lib.crypto_sign_verify_detached(signature.signature.data(), contents.data(), contents.size(), key.key.data()) == 0;
  }
  if (!valid) fail("the download doesn’t match its signature");

  // The signed message is the 64 signature bytes followed directly by the comment text, which ties
  // the comment to this one signature. A changed comment therefore fails here even when the file
  // itself verified.
  std::vector<unsigned char> signed_comment(signature.signature.begin(), signature.signature.end());
  signed_comment.insert(signed_comment.end(), signature.trusted_comment.begin(), signature.trusted_comment.end());
  if (lib.crypto_sign_verify_detached(signature.global_signature.data(), signed_comment.data(), signed_comment.size(),
                                  key.key.data()) != 0) {
    fail("the signature’s trusted comment doesn’t match");
  }
}

}  // namespace quillmar::framework::updater
