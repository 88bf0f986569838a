#pragma once
// Answers one request of the asset protocol: the path after "/asset/" is the
// percent-encoded absolute path of a local file, served only inside the media
// scope, with byte ranges so that players can seek.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/media_scope.h"
#include "framework/regular_file.h"

namespace quillmar::framework {

struct MediaResponse {
  int status = 403;                 // 200, 206, 403, 404 or 416
  // The opened file to send from when status is 200 or 206: the very file
  // that was checked, so its name cannot be swapped meanwhile.
  std::shared_ptr<const RegularFile> file;
  std::uint64_t offset = 0;         // first byte to send
  std::uint64_t length = 0;         // bytes to send
  std::vector<std::pair<std::string, std::string>> headers;  // Content-Type, Content-Range, Accept-Ranges, ...
};

// Never reads outside the scope: a path that does not decode, or that resolves
// (after "..", percent-encoded dots and symbolic links) outside the scope, is
// 403; a permitted path that is no readable regular file is 404 (403 when
// reading it is denied). The file is opened once, without waiting and without
// following a link in its last part, and the opened file itself must be a
// regular file whose real place is in the scope (403 when it is not). A single byte range ("bytes=A-B", "bytes=A-",
// "bytes=-N") is answered 206, or 416 when it starts past the end; other
// range forms are ignored and the whole file is sent.
MediaResponse answer_media(const MediaScope& scope, std::string_view encoded_path,
                           std::optional<std::string_view> range_header);

}  // namespace quillmar::framework
