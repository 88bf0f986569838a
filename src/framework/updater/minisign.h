#pragma once
// Minisign signatures checked with libsodium: the legacy "Ed" form (Ed25519
// over the file) and the prehashed "ED" form (Ed25519 over the file's
// BLAKE2b-512), the key id matched against the public key, and the global
// signature over the signature and its trusted comment.
#include <filesystem>
#include <string>

namespace quillmar::framework::updater {

// Checks `file` against `signature` (the text of a minisign ".sig" file) with
// `public_key`: the key's base64 line, the text of a minisign public key file,
// or that text in base64 as the configuration holds it. Reads the file; the
// file is not changed. Throws CommandError with a text beginning
// "signature: " when the key or the signature cannot be read, the key ids
// differ, or either signature does not verify; or with the system's text
// when the file cannot be read.
void verify_minisign(const std::filesystem::path& file, const std::string& signature, const std::string& public_key);

}  // namespace quillmar::framework::updater
