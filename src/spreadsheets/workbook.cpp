/*
 * Chooses a reader by file extension and hands it its input: xls and xla as bytes held in memory,
 * the other formats as an opened zip package. Looking up a sheet by name, with the error shown
 * when it is absent, is also done here.
 */
#include "spreadsheets/workbook.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "framework/regular_file.h"
#include "framework/system_text.h"
#include "spreadsheets/readers/ods_reader.h"
#include "spreadsheets/readers/xls_reader.h"
#include "spreadsheets/readers/xlsb_reader.h"
#include "spreadsheets/readers/xlsx_reader.h"

namespace quillmar::spreadsheets {
namespace {

// An xls file is read whole; none real comes near this.
constexpr std::uint64_t kXlsByteLimit = 1ull << 30;

// Only A to Z are lowered, so "Book.XLSX" gives "xlsx". A name without a dot gives an empty text,
// which matches no reader.
std::string extension_of(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return "";
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension;
}

// Reads the whole file; throws CommandError with the system's text.
std::string read_whole_file(const std::string& path) {
  // The descriptor is released from its owner, so each return and throw statement below has to be
  // preceded by a close.
  const int fd = framework::RegularFile(path, "Cannot open the file: ").release();
  struct stat info {};
  if (::fstat(fd, &info) != 0 || static_cast<std::uint64_t>(info.st_size) > kXlsByteLimit) {
    ::close(fd);
    throw CommandError("Cannot open the file: it is larger than 1 GB.");
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before it delivered anything, so it is simply tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Saved first because close may overwrite errno.
      const int error = errno;
      ::close(fd);
      throw CommandError("Cannot read the file: " + framework::system_text(error));
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    // The file can grow after its size was taken, so the limit is checked again on what was really
    // read. Exactly 1 GB still passes.
    if (bytes.size() > kXlsByteLimit) {
      ::close(fd);
      throw CommandError("Cannot open the file: it is larger than 1 GB.");
    }
  }
  ::close(fd);
  return bytes;
}

// Lets the zip-based formats share one opening step; the package is a temporary, handed straight
// to the reader's open function.
template <class Open>
std::unique_ptr<Workbook> from_package(const std::string& path, Open open) {
  return open(workbook_package::ZipPackage::open_file(path));
}

}  // namespace

void throw_no_such_sheet(const std::string& name) {
  throw CommandError("There is no sheet named “" + name + "” in this workbook.");
}

// Names must match exactly, case included, and the first of two equal names wins. Nothing is
// returned after the loop because the throwing helper never returns.
std::size_t sheet_index(const std::vector<SheetInfo>& sheets, const std::string& name) {
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    if (sheets[i].name == name) return i;
  }
  throw_no_such_sheet(name);
}

std::unique_ptr<Workbook> open_xlsx_workbook(const std::string& path) { return from_package(path, open_xlsx_package); }

std::unique_ptr<Workbook> open_workbook_by_extension(const std::string& path) {
  const std::string extension = extension_of(path);
  if (extension == "xls" || extension == "xla") return open_xls_bytes(read_whole_file(path));
  // is_xlsx_family leaves out xlam, so read_sheet reaches the xlsx reader for it through this
  // branch, without filling merges or counting links and colours.
  if (extension == "xlsx" || extension == "xlsm" || extension == "xlam") return open_xlsx_workbook(path);
  if (extension == "xlsb") return from_package(path, open_xlsb_package);
  if (extension == "ods") return from_package(path, open_ods_package);
  throw CommandError("Cannot detect file format");
}

}  // namespace quillmar::spreadsheets
