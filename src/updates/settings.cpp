/*
 * Builds the updater's settings from the context, or from default values when it is null, then
 * lets a pair of environment variables replace the endpoint and key while the version stays.
 */
#include "updates/settings.h"

#include <cstdlib>
#include <string_view>

namespace quillmar::updates {

framework::updater::UpdaterSettings updater_settings(const framework::Context* context) {
  framework::updater::UpdaterSettings settings;
  if (context) settings = {context->update_endpoint, context->update_pubkey, context->version};
  const char* service = std::getenv("QUILLMAR_TEST_UPDATE_SERVICE");
  const char* key = std::getenv("QUILLMAR_TEST_UPDATE_KEY");
  // The prefix ends in a colon, so an address without a port is ignored.
  if (service && key && std::string_view(service).starts_with("http://127.0.0.1:")) {
    settings.endpoint = std::string(service) + "/update/{{target}}/{{arch}}/{{current_version}}";
    settings.public_key = key;
  }
  return settings;
}

}  // namespace quillmar::updates
