/*
 * Feeds a zip entry to Expat as it is unpacked and passes the events on to an XmlHandler. The C
 * callbacks share a ParseState that lives on read_xml_part's stack and records why parsing was
 * halted. When XML_Parse then reports an error, `feed` uses that record to choose between
 * rethrowing, refusing the part and ending quietly.
 */
#include "workbook_package/xml_reader.h"

#include <expat.h>

#include <exception>
#include <memory>

namespace quillmar::workbook_package {
namespace {

struct ParseState {
  XML_Parser parser;
  XmlHandler& handler;
  std::exception_ptr failure;
  bool doctype = false;
};

void after_event(ParseState& state) {
  // XML_FALSE makes the stop final: XML_Parse returns an error with code XML_ERROR_ABORTED, which
  // `feed` takes as a normal end.
  if (state.handler.stopped()) XML_StopParser(state.parser, XML_FALSE);
}

template <class F>
void guarded(void* data, F&& call) {
  auto& state = *static_cast<ParseState*>(data);
  // Expat can still deliver an event after being stopped; dropping it keeps the first exception.
  if (state.failure) return;
  try {
    call(state.handler);
  } catch (...) {
    // An exception must not unwind through Expat's C frames, so it is parked here and rethrown
    // once XML_Parse has returned.
    state.failure = std::current_exception();
    XML_StopParser(state.parser, XML_FALSE);
    return;
  }
  after_event(state);
}

void XMLCALL on_start(void* data, const XML_Char* name, const XML_Char** attrs) {
  guarded(data, [&](XmlHandler& h) { h.start(local_name(name), attrs); });
}

void XMLCALL on_end(void* data, const XML_Char* name) {
  guarded(data, [&](XmlHandler& h) { h.end(local_name(name)); });
}

void XMLCALL on_text(void* data, const XML_Char* text, int length) {
  guarded(data, [&](XmlHandler& h) { h.text(std::string_view(text, static_cast<std::size_t>(length))); });
}

void XMLCALL on_doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  auto& state = *static_cast<ParseState*>(data);
  // Stopping at the start of the declaration comes before any entity it declares is read.
  state.doctype = true;
  XML_StopParser(state.parser, XML_FALSE);
}

struct ParserFree {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

}  // namespace

std::string_view local_name(std::string_view qualified) {
  const auto colon = qualified.rfind(':');
  return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

const char* attr(XmlAttrs attrs, std::string_view name) {
  for (std::size_t i = 0; attrs[i]; i += 2) {
    if (name == attrs[i]) return attrs[i + 1];
  }
  return nullptr;
}

const char* rel_id_attr(XmlAttrs attrs) {
  for (std::size_t i = 0; attrs[i]; i += 2) {
    const std::string_view qualified = attrs[i];
    const auto colon = qualified.find(':');
    // Any prefix will do, so "r:id" and "rel:id" both match, but a plain "id" or ":id" doesn't.
    if (colon != std::string_view::npos && colon > 0 && qualified.substr(colon + 1) == "id") return attrs[i + 1];
  }
  return nullptr;
}

void read_xml_part(const ZipPackage& package, const std::string& stored, XmlHandler& handler) {
  std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
  if (!parser) throw CommandError("Out of memory while reading “" + stored + "”.");
  ParseState state{parser.get(), handler, nullptr};
  XML_SetUserData(parser.get(), &state);
  XML_SetElementHandler(parser.get(), on_start, on_end);
  XML_SetCharacterDataHandler(parser.get(), on_text);
  XML_SetStartDoctypeDeclHandler(parser.get(), on_doctype);

  bool finished = false;
  auto feed = [&](const char* bytes, std::size_t size, bool last) {
    if (XML_Parse(parser.get(), bytes, static_cast<int>(size), last) != XML_STATUS_ERROR) return true;
    // A parked exception and a doctype also end in XML_ERROR_ABORTED, so both must be ruled out
    // before that code can mean a requested stop.
    if (state.failure) std::rethrow_exception(state.failure);
    if (state.doctype) {
      throw CommandError("The workbook is damaged: “" + stored + "” declares a document type, which workbooks never do.");
    }
    if (XML_GetErrorCode(parser.get()) == XML_ERROR_ABORTED) {
      finished = true;
      return false;
    }
    throw CommandError("The workbook is damaged: “" + stored + "” is not well-formed XML (line " +
                       std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
                       XML_ErrorString(XML_GetErrorCode(parser.get())) + ").");
  };
  package.read(stored, kXmlChunk, [&](std::string_view chunk) { return feed(chunk.data(), chunk.size(), false); });
  // The empty last call tells Expat that the input is over, which is how a truncated or empty part
  // gets reported.
  if (!finished) feed("", 0, true);
}

}  // namespace quillmar::workbook_package
