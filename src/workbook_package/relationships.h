#pragma once
// Package part paths and relationships of an Office Open XML package.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbook_package/zip_package.h"

namespace quillmar::workbook_package {

struct Relationship {
  std::string id;
  std::string type;
  std::string target;
};

// Joins `target` to `base` (a folder ending in "/", or empty); a target
// starting with "/" is taken from the package root. Empty and "." segments are
// dropped and ".." removes the segment before it, so nothing climbs out.
std::string resolve(std::string_view base, std::string_view target);

// The folder of a part path, with its final "/" ("" for a top-level part).
std::string part_folder(std::string_view part);
// Where the relationships of `part` live: xl/workbook.xml → xl/_rels/workbook.xml.rels.
std::string relationships_part_of(std::string_view part);

// Every Relationship element of the relationships part at `path`, in document
// order. Throws CommandError when the part is malformed; empty when missing.
std::vector<Relationship> read_relationships(const ZipPackage& package, std::string_view path);

// The workbook part named by the package's officeDocument relationship, else
// "xl/workbook.xml" (also when "_rels/.rels" is missing or unreadable).
std::string workbook_part(const ZipPackage& package);

}  // namespace quillmar::workbook_package
