/*
 * Changes the player's picture, either to a built-in one or to a file from the platform's picker.
 * Both ways update the account and the two views first and talk to the server last, so the new
 * picture shows even without a name or a socket. A file must pass a size check and a signature
 * check before anything is changed. The upload result is only logged.
 */
#include "app/socket/lobby/ImagePicker.h"

#include <fmt/format.h>

#include <array>
#include <filesystem>

#include "app/platform/engine/App.h"
#include "app/platform/ui/Sprite.h"
#include "app/socket/lobby/SocketManager.h"
#include "app/socket/session/PlayerAccount.h"
#include "app/socket/session/PlayerRecord.h"
#include "common/Files.h"
#include "protocol/socket/Events.h"
#include "protocol/socket/LobbyRequests.h"

namespace offlineplay {

namespace {

// Packs three bytes into 24 bits and writes them as four 6-bit letters, padding a short last group
// with '='. "Ma" gives 0x4D6100, whose parts 19, 22 and 4 are T, W and E, so the text is "TWE=".
std::string base64(const std::string& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  // Rounds up to whole groups: 4 bytes make (4 + 2) / 3 = 2 groups, or 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    // A plain char may be signed; without the cast a byte such as 0xFF would widen to a value with
    // all its high bits set and spoil the triple.
    const unsigned a = static_cast<unsigned char>(bytes[i]);
    const unsigned b = left > 1 ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    const unsigned c = left > 2 ? static_cast<unsigned char>(bytes[i + 2]) : 0;
    const unsigned triple = (a << 16) | (b << 8) | c;
    text += kAlphabet[(triple >> 18) & 63];
    text += kAlphabet[(triple >> 12) & 63];
    text += left > 1 ? kAlphabet[(triple >> 6) & 63] : '=';
    text += left > 2 ? kAlphabet[triple & 63] : '=';
  }
  return text;
}

// The picture formats the engine's decoder reads, told by their first bytes.
bool is_picture(const std::string& bytes) {
  // The views take their length from the literals, which works because none of these signatures
  // contains a zero byte.
  const std::array<std::string_view, 4> signatures{"\x89PNG\r\n\x1a\n", "\xff\xd8\xff", "GIF8", "BM"};
  for (const auto signature : signatures) {
    if (bytes.starts_with(signature)) return true;
  }
  return false;
}

}  // namespace

void ImagePicker::awake() {
  if (auto* holder = app().instances().get<SocketManager>()) socket = holder->GetSocketClient();
  if (socket == nullptr) return;
  handler_ = socket->on(protocol::socket::event::UPLOAD_USER_PHOTO_RESULT,
                        [this](const std::string&, const boost::json::object&) { app().log("Photo upload success!"); });
}

void ImagePicker::on_destroy() {
  auto* holder = app().instances().get<SocketManager>();
  // Unregisters only while the holder still has the same client, since after a change the old
  // pointer may no longer be valid. The handler captures `this`, so it must not stay on a living
  // client.
  if (socket != nullptr && holder != nullptr && holder->GetSocketClient() == socket) {
    socket->off(protocol::socket::event::UPLOAD_USER_PHOTO_RESULT, handler_);
  }
  socket = nullptr;
}

void ImagePicker::PUTImage() {
  if (launch_picker) launch_picker();
}

void ImagePicker::ChooseBuiltIn(const std::string& picture) {
  account_.avatar_image = picture;
  account_.avatar_url.clear();
  for (ui::Sprite* view : {view1, view2}) {
    if (view != nullptr) view->picture = picture;
  }
  // The server keeps the choice, so that the other players' devices show it too.
  if (account_.name.empty() || socket == nullptr) return;
  app().log(fmt::format("{} <== Event Called (avatar {})", protocol::socket::event::REQ_UPDATE_USERINFO, picture));
  socket->emit(protocol::socket::event::REQ_UPDATE_USERINFO, protocol::socket::to_payload(PlayerRecord(account_)));
}

void ImagePicker::OnImageReceived(const std::string& path) {
  // With the error code, a missing file is reported instead of thrown. The size is checked before
  // reading, so an oversized file is never loaded; exactly 4194304 bytes still pass.
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxPictureBytes) {
    app().log(fmt::format("ImagePicker: {} is missing or too large", path));
    return;
  }
  const auto bytes = ludo::read_file(path);
  if (!bytes || !is_picture(*bytes)) {
    app().log(fmt::format("ImagePicker: {} is not a picture", path));
    return;
  }
  // Pictures are drawn by name; a chosen file is named by its path.
  account_.avatar_image = path;
  for (ui::Sprite* view : {view1, view2}) {
    if (view != nullptr) view->picture = path;
  }
  if (account_.name.empty()) return;
  const auto data = protocol::socket::to_payload(protocol::socket::UploadPhotoRequest{account_.id, base64(*bytes)});
  // Logs the byte count instead of the data, which would put the whole picture in the log.
  app().log(fmt::format("{} <== Event Called ({} bytes)", protocol::socket::event::UPLOAD_USER_PHOTO, bytes->size()));
  if (socket != nullptr) socket->emit(protocol::socket::event::UPLOAD_USER_PHOTO, data);
}

}  // namespace offlineplay
