#pragma once
// Profile pictures sent in Base64, kept as files in one folder under names the server chooses
// ("<user id>-<16 hex digits>.png" or ".jpg"), so no client text ever reaches a path.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/Result.h"

namespace socket_game {

class PhotoStore {
 public:
  PhotoStore(std::filesystem::path folder, std::size_t max_bytes);

  // Decodes standard Base64, checks the size limit and that the bytes are one whole PNG or JPEG
  // picture (check_picture), and writes them under a new name, which is returned. An error naming the fault otherwise;
  // nothing is written then.
  ludo::Result<std::string> save(std::int64_t user_id, std::string_view base64) const;

  // The file of a name this store writes, for serving it; nothing for any other name.
  std::optional<std::filesystem::path> path_of(std::string_view name) const;

  // Deletes the file a photo URL ends in, when it is one of ours.
  void remove_for_url(std::string_view url) const;

  // The picture's content type by its name's extension.
  static std::string_view content_type(std::string_view name);

 private:
  std::filesystem::path folder_;
  std::size_t max_bytes_;
};

}  // namespace socket_game
