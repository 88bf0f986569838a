#include "spreadsheets/readers/package_workbook.h"

namespace quillmar::spreadsheets {

void PackageWorkbook::read_workbook_relationships(const std::string& workbook) {
  folder_ = workbook_package::part_folder(workbook);
  relationships_ = workbook_package::read_relationships(package_, workbook_package::relationships_part_of(workbook));
}

void PackageWorkbook::add_sheet(SheetInfo info, std::string rel_id) {
  sheets_.push_back(std::move(info));
  rel_ids_.push_back(std::move(rel_id));
}

std::string PackageWorkbook::sheet_part(const std::string& name) const {
  const std::size_t index = sheet_index(sheets_, name);
  for (const auto& relationship : relationships_) {
    if (relationship.id != rel_ids_[index]) continue;
    if (auto stored = package_.find(workbook_package::resolve(folder_, relationship.target))) return *stored;
    break;
  }
  throw CommandError("The workbook is damaged: the cells of sheet “" + name + "” are missing.");
}

std::optional<std::string> PackageWorkbook::part_of_type(std::string_view suffix, const char* usual) const {
  for (const auto& relationship : relationships_) {
    const std::string_view type = relationship.type;
    if (type.size() >= suffix.size() && type.substr(type.size() - suffix.size()) == suffix) {
      return package_.find(workbook_package::resolve(folder_, relationship.target));
    }
  }
  return package_.find(folder_ + usual);
}

const StringPool& PackageWorkbook::shared_strings() {
  if (!strings_loaded_) {
    strings_loaded_ = true;
    load_shared_strings(strings_);
  }
  return strings_;
}

}  // namespace quillmar::spreadsheets
