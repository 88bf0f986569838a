/*
 * Opens zip archives through libzip, indexes their entry names and streams entries out in chunks.
 * Both open functions hand a zip_t to an Archive, which owns it from then on, and the constructor
 * builds the name index from it. Callers pass a path to `find` and give the stored name it returns
 * to `read`, which looks entries up by that exact spelling.
 */
#include "workbook_package/zip_package.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "framework/regular_file.h"
#include "framework/utf8.h"
#include "workbook_package/zip_library.h"

namespace quillmar::workbook_package {

struct ZipPackage::Archive {
  zip_t* zip = nullptr;
  ~Archive() {
    // Discarding frees the archive without writing anything back.
    if (zip) libzip::library().zip_discard(zip);
  }
};

namespace {

std::string zip_error_text(int code) {
  const auto& lib = libzip::library();
  zip_error_t error;
  lib.zip_error_init_with_code(&error, code);
  // Copied into a string before zip_error_fini, which may free the text.
  std::string text = lib.zip_error_strerror(&error);
  lib.zip_error_fini(&error);
  return text;
}

[[noreturn]] void refuse_open(int code) {
  // These codes mean the content is at fault; other codes get libzip's own wording.
  if (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS || code == ZIP_ER_READ || code == ZIP_ER_SEEK) {
    throw CommandError("The file is not a valid workbook: it is not a complete zip archive.");
  }
  throw CommandError("Cannot open the file: " + zip_error_text(code));
}

}  // namespace

ZipPackage::ZipPackage(std::unique_ptr<Archive> archive) : archive_(std::move(archive)) {
  const auto& lib = libzip::library();
  const zip_int64_t count = lib.zip_get_num_entries(archive_->zip, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = lib.zip_get_name(archive_->zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    // The key is the lowercased name and the value the stored one: "XL/Workbook.xml" is filed
    // under "xl/workbook.xml". When names differ only in case, emplace keeps the first.
    if (name) parts_.emplace(framework::utf8::ascii_lower(name), name);
  }
}

// Defaulted here because unique_ptr needs the complete Archive type to delete it, and the header
// only declares it.
ZipPackage::ZipPackage(ZipPackage&&) noexcept = default;
ZipPackage& ZipPackage::operator=(ZipPackage&&) noexcept = default;
ZipPackage::~ZipPackage() = default;

ZipPackage ZipPackage::open_file(const std::string& path) {
  const auto& lib = libzip::library();
  // The table is fetched before this, so a failed library load leaves no descriptor open. After
  // release() the descriptor is ours to close until zip_fdopen succeeds and takes it over.
  const int fd = framework::RegularFile(path, "Cannot open the file: ").release();
  int code = 0;
  zip_t* zip = lib.zip_fdopen(fd, ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!zip) {
    ::close(fd);
    refuse_open(code);
  }
  auto archive = std::make_unique<Archive>();
  archive->zip = zip;
  return ZipPackage(std::move(archive));
}

ZipPackage ZipPackage::open_memory(std::string_view bytes) {
  const auto& lib = libzip::library();
  zip_error_t error;
  lib.zip_error_init(&error);
  // The 0 tells libzip not to free the bytes; it reads them in place, so they must outlive the
  // package.
  zip_source_t* source = lib.zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) {
    lib.zip_error_fini(&error);
    throw CommandError("Cannot open the file: out of memory");
  }
  zip_t* zip = lib.zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!zip) {
    const int code = lib.zip_error_code_zip(&error);
    // A successful open takes over the source, but a failed one leaves it to be freed here. The
    // code is read first, while `error` is still valid.
    lib.zip_source_free(source);
    lib.zip_error_fini(&error);
    refuse_open(code);
  }
  lib.zip_error_fini(&error);
  auto archive = std::make_unique<Archive>();
  archive->zip = zip;
  return ZipPackage(std::move(archive));
}

std::optional<std::string> ZipPackage::find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  auto found = parts_.find(framework::utf8::ascii_lower(path));
  if (found == parts_.end()) return std::nullopt;
  return found->second;
}

void ZipPackage::read(const std::string& stored, std::size_t chunk,
                      const std::function<bool(std::string_view)>& sink) const {
  const auto& lib = libzip::library();
  // Closed however the reading ends, a sink that throws included.
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(lib.zip_fopen(archive_->zip, stored.c_str(), ZIP_FL_ENC_RAW),
                                                         lib.zip_fclose);
  if (!file) {
    throw CommandError("The workbook is damaged: “" + stored + "” cannot be unpacked (" +
                       lib.zip_strerror(archive_->zip) + ").");
  }
  std::vector<char> buffer(chunk);
  std::uint64_t total = 0;
  for (;;) {
    const zip_int64_t got = lib.zip_fread(file.get(), buffer.data(), buffer.size());
    if (got < 0) {
      throw CommandError("The workbook is damaged: “" + stored + "” cannot be unpacked (" +
                         lib.zip_file_strerror(file.get()) + ").");
    }
    if (got == 0) break;
    total += static_cast<std::uint64_t>(got);
    // Counts the bytes really unpacked, not the size the archive declares, and checks before the
    // sink sees the chunk. Exactly 1 << 30 bytes still pass.
    if (total > kPartByteLimit) {
      throw CommandError("The workbook is damaged: “" + stored + "” unpacks to more than 1 GB.");
    }
    if (!sink(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) break;
  }
}

}  // namespace quillmar::workbook_package
