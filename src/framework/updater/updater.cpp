/*
 * Builds the address an update check goes to, reads the service's answer, fetches the archive and
 * swaps the unpacked folder in for the installed one. Control runs from endpoint_address through
 * check_for_update and download_update to install_update, with the Update object carrying address
 * and signature from the check to the later steps. No state is kept between calls. The signature
 * is checked in install_update and not during the download, so a downloaded file must not be used
 * before that step.
 */
#include "framework/updater/updater.h"

#include <unistd.h>

#include <fcntl.h>

#include <cerrno>

#include "framework/command.h"
#include "framework/json.h"
#include "framework/release_version.h"
#include "framework/replace_file.h"
#include "framework/system.h"
#include "framework/system_text.h"
#include "framework/updater/archive.h"
#include "framework/updater/http.h"
#include "framework/updater/minisign.h"

namespace quillmar::framework::updater {
namespace {

namespace fs = std::filesystem;

constexpr long kCheckSeconds = 30;
// 1 << 20 is 1,048,576 bytes; an answer of exactly that size still passes.
constexpr std::size_t kMaxAnswer = 1 << 20;
constexpr const char* kProgram = "quillmar";

void replace_all(std::string& text, std::string_view from, const std::string& to) {
  // The search resumes behind the inserted text, so a value that itself contains `from` is not
  // expanded again and the loop ends.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

[[noreturn]] void unreadable_answer() { throw CommandError("the update service’s answer can’t be read"); }

std::string text_of(const Json& answer, const char* key) {
  if (!answer.contains(key) || !answer[key].is_string()) unreadable_answer();
  return answer[key].get<std::string>();
}

}  // namespace

std::string update_target() { return "linux"; }

std::string update_arch() { return machine_architecture(); }

std::string endpoint_address(const UpdaterSettings& settings) {
  std::string address = settings.endpoint;
  replace_all(address, "{{target}}", update_target());
  replace_all(address, "{{arch}}", update_arch());
  replace_all(address, "{{current_version}}", settings.current_version);
  return address;
}

std::string service_base(const std::string& endpoint) {
  // The first "/update/" counts: "a/update/b/update/c" gives "a". An endpoint without that part
  // comes back whole.
  const auto at = endpoint.find("/update/");
  return at == std::string::npos ? endpoint : endpoint.substr(0, at);
}

std::optional<Update> check_for_update(const std::string& address, const std::string& current_version) {
  long status = 0;
  std::string body;
  http_get(
      {address, "application/json", kCheckSeconds}, [&](const HttpHead& head) { status = head.status; },
      [&](std::string_view chunk) {
        // Checked before appending, so the body in memory stays within the limit however much the
        // service sends.
        if (body.size() + chunk.size() > kMaxAnswer) unreadable_answer();
        body.append(chunk);
      });
  if (status == 204) return std::nullopt;
  if (status != 200) throw CommandError("the update service answered " + std::to_string(status));
  const Json answer = parse_bounded_or_discarded(body);
  if (!answer.is_object()) unreadable_answer();
  Update update;
  update.version = text_of(answer, "version");
  if (!read_release_version(update.version)) unreadable_answer();
  // Unlike the required texts, a date or notes of the wrong type is dropped and does not fail the
  // check.
  if (answer.contains("date") && answer["date"].is_string()) update.date = answer["date"].get<std::string>();
  if (answer.contains("notes") && answer["notes"].is_string()) update.notes = answer["notes"].get<std::string>();
  update.url = text_of(answer, "url");
  update.signature = text_of(answer, "signature");
  // Compared only after all required fields were read, so a malformed answer is an error even when
  // the version it offers is old.
  if (!is_newer_release(update.version, current_version)) return std::nullopt;
  return update;
}

void download_update(const Update& update, const fs::path& file,
                     const std::function<void(std::uint64_t, std::optional<std::uint64_t>)>& progress) {
  // O_TRUNC drops what an earlier, broken download left. The mode 0600 applies only when the file
  // is created here.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw CommandError(system_text(errno));
  std::uint64_t done = 0;
  std::optional<std::uint64_t> total;
  try {
    http_get(
        {update.url, "application/octet-stream", 0},
        [&](const HttpHead& head) {
          // Throws on the head, because an error page's body is not an archive and should not be
          // reported as progress.
          if (head.status < 200 || head.status > 299) {
            throw CommandError("Download request failed with status: " + std::to_string(head.status));
          }
          total = head.total;
        },
        [&](std::string_view chunk) {
          write_all(fd, chunk);
          done += chunk.size();
          progress(done, total);
        });
    // A write can succeed into the cache and fail on its way to disk, so the download counts as
    // done only after the flush.
    if (::fsync(fd) != 0) throw CommandError(system_text(errno));
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

fs::path old_bundle_of(const fs::path& bundle) {
  return bundle.parent_path() / ("." + bundle.filename().string() + "-old");
}

fs::path install_update(const Update& update, const fs::path& archive, const fs::path& bundle,
                        const std::string& public_key) {
  // Comes before anything on disk is changed: an archive that fails the check is never unpacked.
  verify_minisign(archive, update.signature, public_key);
  // The staging folder shares the bundle's parent because rename works only within one file
  // system. For "/opt/quillmar" the two names are "/opt/.quillmar-new" and "/opt/.quillmar-old".
  const fs::path staging = bundle.parent_path() / ("." + bundle.filename().string() + "-new");
  const fs::path old = old_bundle_of(bundle);
  std::error_code ignored;
  // A leftover staging folder would make create_directory answer false below and mix old files
  // into the new bundle.
  fs::remove_all(staging, ignored);
  auto fail = [&](const std::string& text) -> void {
    fs::remove_all(staging, ignored);
    throw CommandError(text);
  };
  if (!fs::create_directory(staging, ignored)) fail("couldn’t make a folder beside " + bundle.string());
  try {
    unpack_archive(archive, staging);
  } catch (const CommandError& e) {
    fail(e.what());
  }
  const fs::path program = staging / kProgram;
  // symlink_status does not follow links, so a link named like the program is refused even when
  // its target could run.
  if (!fs::is_regular_file(fs::symlink_status(program, ignored)) || ::access(program.c_str(), X_OK) != 0) {
    fail("the update holds no quillmar program");
  }
  // Rename cannot replace a folder that holds files, so an older set-aside copy has to go first.
  fs::remove_all(old, ignored);
  if (::rename(bundle.c_str(), old.c_str()) != 0) fail(system_text(errno));
  if (::rename(staging.c_str(), bundle.c_str()) != 0) {
    // Saved before the bundle is renamed back, since that call may overwrite errno and the message
    // would name the wrong error.
    const int error = errno;
    ::rename(old.c_str(), bundle.c_str());
    fail(system_text(error));
  }
  sync_folder(bundle.parent_path());
  return bundle / kProgram;
}

}  // namespace quillmar::framework::updater
