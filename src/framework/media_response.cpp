#include "framework/media_response.h"

namespace quillmar::framework {

MediaResponse answer_media(const MediaScope& /*scope*/, std::string_view /*encoded_path*/,
                           std::optional<std::string_view> /*range_header*/) {
  return {};
}

}  // namespace quillmar::framework
