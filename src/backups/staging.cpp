/*
 * Copies a chosen file to its staged name, then checks it there. Both steps clear the staged files
 * when they fail, so a staged file that outlasts them is complete and checked.
 */
#include "backups/staging.h"

#include "backups/files.h"
#include "backups/header_check.h"
#include "backups/locations.h"
#include "backups/usable.h"
#include "framework/command.h"

namespace quillmar::backups {

void remove_stage(const std::filesystem::path& staged) {
  std::error_code ignored;
  for (const auto& path : {staged, journal_of(staged), shared_memory_of(staged)}) std::filesystem::remove(path, ignored);
}

void copy_to_stage(const std::filesystem::path& chosen, const std::filesystem::path& staged) {
  // A journal left by an earlier attempt would otherwise be read as part of the new copy.
  remove_stage(staged);
  try {
    copy_file_atomically(chosen, staged);
    if (is_non_empty_file(journal_of(chosen))) copy_file_atomically(journal_of(chosen), journal_of(staged));
  } catch (...) {
    remove_stage(staged);
    throw;
  }
}

void check_stage(const std::filesystem::path& staged) {
  const auto verdict = judge_catalogue(staged);
  // Handled outside the try below, so this message is not wrapped as a damaged copy.
  if (verdict.fault == Fault::NewerVersion) {
    remove_stage(staged);
    throw framework::CommandError("The copy was made by a newer version of quillmar, so this one can’t open it: " +
                                  verdict.problem);
  }
  try {
    if (verdict.fault == Fault::Damaged) throw framework::CommandError(verdict.problem);
    // Read only after judge_catalogue has folded the journal in, which may have changed the
    // header.
    check_header(staged);
    sync_file(staged);
  } catch (const std::exception& e) {
    remove_stage(staged);
    throw framework::CommandError(std::string("The copy is damaged: ") + e.what());
  }
}

}  // namespace quillmar::backups
