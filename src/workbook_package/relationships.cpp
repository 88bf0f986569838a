/*
 * Follows a package's relationships from one part to another. A relationships part is looked up in
 * the zip and streamed through a handler that collects its entries in order; workbook_part does
 * this for the package root and resolves the matching target into a part path. The path helpers
 * work on text alone and don't check that a part exists.
 */
#include "workbook_package/relationships.h"

#include "workbook_package/xml_reader.h"

namespace quillmar::workbook_package {
namespace {

constexpr std::string_view kOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";

class RelationshipList : public XmlHandler {
 public:
  std::vector<Relationship> found;

  void start(std::string_view name, XmlAttrs attrs) override {
    if (name != "Relationship") return;
    auto value = [&](const char* key) {
      // A missing attribute becomes an empty string, because building a std::string from null is
      // undefined.
      const char* v = attr(attrs, key);
      return std::string(v ? v : "");
    };
    found.push_back({value("Id"), value("Type"), value("Target")});
  }
  void end(std::string_view) override {}
  void text(std::string_view) override {}
};

}  // namespace

std::string resolve(std::string_view base, std::string_view target) {
  std::string joined;
  if (!target.empty() && target.front() == '/') {
    joined = target.substr(1);
  } else {
    joined = std::string(base) + std::string(target);
  }
  // These views point into `joined`, which must stay unchanged until `out` is built.
  std::vector<std::string_view> segments;
  std::string_view rest = joined;
  while (true) {
    const auto slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    if (segment == "..") {
      // Base "xl/worksheets/" with target "../styles.xml" gives "xl/styles.xml"; a ".." with
      // nothing before it is ignored.
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    // Must come before the remove_prefix: npos + 1 wraps to 0, and the loop would never advance.
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  std::string out;
  for (const auto& segment : segments) {
    if (!out.empty()) out += '/';
    out += segment;
  }
  return out;
}

std::string part_folder(std::string_view part) {
  const auto slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

std::string relationships_part_of(std::string_view part) {
  const std::string folder = part_folder(part);
  return folder + "_rels/" + std::string(part.substr(folder.size())) + ".rels";
}

std::vector<Relationship> read_relationships(const ZipPackage& package, std::string_view path) {
  RelationshipList list;
  if (auto stored = package.find(path)) read_xml_part(package, *stored, list);
  return std::move(list.found);
}

std::string workbook_part(const ZipPackage& package) {
  try {
    for (const auto& relationship : read_relationships(package, "_rels/.rels")) {
      if (relationship.type == kOfficeDocument) return resolve("", relationship.target);
    }
  } catch (const CommandError&) {
    // An unreadable root leaves the usual place.
  }
  return "xl/workbook.xml";
}

}  // namespace quillmar::workbook_package
