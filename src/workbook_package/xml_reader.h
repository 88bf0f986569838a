#pragma once
// Streaming XML over one package part: start and end of elements by local
// name, attributes by qualified name, character data. No DOM is built.
#include <cstddef>
#include <string>
#include <string_view>

#include "workbook_package/zip_package.h"

namespace quillmar::workbook_package {

// Expat's attribute list: name, value, name, value, …, null.
using XmlAttrs = const char**;

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // `name` is the local name (the text after any prefix). An empty element
  // arrives as start followed at once by end.
  virtual void start(std::string_view name, XmlAttrs attrs) = 0;
  virtual void end(std::string_view name) = 0;
  // Character data, CDATA content and resolved entity references, in pieces.
  virtual void text(std::string_view data) = 0;

  // Asks the reader to stop after the current event.
  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }

 private:
  bool stopped_ = false;
};

// Part buffers: every part streams through this many bytes at a time.
inline constexpr std::size_t kXmlChunk = 64 * 1024;

// Streams the entry `stored` of `package` into `handler`. Throws CommandError
// when the part cannot be unpacked or is not well-formed XML (the text names
// the part and the line), or declares a document type: package parts never do,
// and refusing them shuts out entity expansion. Exceptions thrown by the
// handler pass through unchanged.
void read_xml_part(const ZipPackage& package, const std::string& stored, XmlHandler& handler);

// The value of the attribute whose qualified name is exactly `name`, or null.
const char* attr(XmlAttrs attrs, std::string_view name);
// The value of the first prefixed attribute with local name "id" (r:id), or null.
const char* rel_id_attr(XmlAttrs attrs);
// The text after the last ":" of a qualified name.
std::string_view local_name(std::string_view qualified);

}  // namespace quillmar::workbook_package
