#pragma once
// What the xlsx and xlsb readers share: the package, the workbook part's
// folder and relationships, the sheets with their relationship ids, the cell
// formats, the date system, and the shared strings read when first needed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheets/number_formats.h"
#include "spreadsheets/readers/string_pool.h"
#include "spreadsheets/workbook.h"
#include "workbook_package/relationships.h"
#include "workbook_package/zip_package.h"

namespace quillmar::spreadsheets {

class PackageWorkbook : public Workbook {
 public:
  const std::vector<SheetInfo>& sheets() override { return sheets_; }

 protected:
  explicit PackageWorkbook(workbook_package::ZipPackage package) : package_(std::move(package)) {}

  // Remembers the folder of the workbook part and reads its relationships.
  // Throws CommandError when they are damaged.
  void read_workbook_relationships(const std::string& workbook);
  void add_sheet(SheetInfo info, std::string rel_id);

  // The stored name of the part holding the cells of sheet `name`. Throws
  // CommandError for an unknown sheet or a missing part.
  std::string sheet_part(const std::string& name) const;
  // The part of the first relationship whose type ends in `suffix`, else the
  // part `usual` beside the workbook; nothing when the package lacks it.
  std::optional<std::string> part_of_type(std::string_view suffix, const char* usual) const;

  // The shared strings, read by load_shared_strings on the first call.
  const StringPool& shared_strings();
  virtual void load_shared_strings(StringPool& pool) = 0;

  workbook_package::ZipPackage package_;
  std::string folder_;
  std::vector<NumberFormatKind> formats_;
  bool date1904_ = false;

 private:
  std::vector<workbook_package::Relationship> relationships_;
  std::vector<SheetInfo> sheets_;
  std::vector<std::string> rel_ids_;
  StringPool strings_;
  bool strings_loaded_ = false;
};

}  // namespace quillmar::spreadsheets
