/*
 * Checks the component that fetches a seat photo once its node is switched on, keeps the bytes in
 * the app's picture store under their address and points the sprite at that address. The fixture
 * fills in address and indicator while the photo is off; load() then switches it on and runs three
 * frames. Answers are planted in the headless HTTP service by address, and its list of requests
 * tells a refused address from a failed download.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/platform/engine/App.h"
#include "app/platform/headless/HeadlessServices.h"
#include "app/platform/ui/Sprite.h"
#include "app/socket/lobby/SocketManager.h"
#include "app/socket/table/ImageDownload.h"
#include "tests/support/TestApp.h"

namespace {

constexpr const char* kAddress = "http://127.0.0.1:9/photos/7.png";

// A seat photo with its loading indicator, switched on once the address is set, on a device that
// plays on the game server at 127.0.0.1:9.
struct ImageDownloadTest : ::testing::Test {
  std::unique_ptr<engine::App> app = testing_support::make_app(testing_support::fresh_folder("image-download"));
  // Declared after the app, so it is destroyed first and never outlives the app it refers to.
  engine::App::Scope scope{*app};
  offlineplay::SocketManager& server =
      app->create_root("Socket").add_component<offlineplay::SocketManager>(offlineplay::ServerSettings{.host = "127.0.0.1", .port = 9, .join_photo_url = ""});
  engine::Node& photo = app->create_root("Photo");
  engine::Node& loading = app->create_root("Loading");
  ui::Sprite& sprite = photo.add_component<ui::Sprite>("Avatar3");
  offlineplay::ImageDownload* loader = nullptr;

  void SetUp() override {
    sprite.size = {90, 90};
    // Switched off before the loader is added, so the loader does not become active while its
    // address is still unset.
    photo.set_active(false);
    loader = &photo.add_component<offlineplay::ImageDownload>();
    loader->url = kAddress;
    loader->loading = &loading;
    loading.set_active(false);
  }

  void load() {
    photo.set_active(true);
    testing_support::tick_frames(*app, 3);
  }
};

TEST_F(ImageDownloadTest, ReceivedBytesAreKeptUnderTheAddressTheSpriteNowShows) {
  // The length of 22 takes in the literal's closing zero after its 21 characters, so the
  // comparisons also cover a zero byte in the data.
  const std::string bytes("\x89PNG\r\n\x1a\n and the rest", 22);
  headless::http(*app).responses[kAddress] = {200, bytes};
  load();
  const engine::DownloadedPictures::Picture* kept = app->downloaded_pictures().find(kAddress);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->bytes, bytes);
  EXPECT_EQ(loader->mTex, bytes);
  EXPECT_EQ(sprite.picture, kAddress);
  EXPECT_EQ(sprite.size, (engine::Vec2{}));  // pixel-perfect: the photo's own size
  EXPECT_FALSE(loading.active_self());
}

TEST_F(ImageDownloadTest, AFailedDownloadKeepsNothingAndLeavesTheOldPicture) {
  // A picture needs both status 200 and a body: the first answer has only the body, the second
  // only the status, the third neither.
  const services::HttpResponse answers[] = {{404, "not found"}, {200, ""}, {0, ""}};
  for (const services::HttpResponse& answer : answers) {
    SCOPED_TRACE(answer.status);
    headless::http(*app).responses[kAddress] = answer;
    // The photo is still on from the pass before, and load() starts a download only by switching
    // it on again.
    photo.set_active(false);
    load();
    EXPECT_EQ(app->downloaded_pictures().find(kAddress), nullptr);
    EXPECT_EQ(app->downloaded_pictures().count(), 0u);
    EXPECT_EQ(sprite.picture, "Avatar3");
    EXPECT_TRUE(loading.active_self());
  }
  EXPECT_EQ(headless::http(*app).requested.size(), 3u);  // each one was asked for
}

TEST_F(ImageDownloadTest, AddressesOffTheGameServerAreNeverAskedFor) {
  const char* const elsewhere[] = {
      "http://evil.example/photos/7.png", "http://127.0.0.1:9@evil.example/photos/7.png",
      "http://127.0.0.1:90/photos/7.png", "https://127.0.0.1:9/photos/7.png",
      "http://127.0.0.1:9",               "http://127.0.0.10:9/photos/7.png",
      "file:///etc/passwd",
  };
  for (const char* address : elsewhere) {
    SCOPED_TRACE(address);
    // A good answer waits at each address, so an unchanged sprite means that the address was
    // refused and not that the download failed.
    headless::http(*app).responses[address] = {200, "\x89PNG\r\n\x1a\n"};
    loader->url = address;
    photo.set_active(false);
    load();
    EXPECT_EQ(sprite.picture, "Avatar3");
  }
  EXPECT_TRUE(headless::http(*app).requested.empty());
  EXPECT_EQ(app->downloaded_pictures().count(), 0u);
  EXPECT_NE(std::find_if(app->recent_log().begin(), app->recent_log().end(),
                         [](const std::string& line) { return line.find("off the game server") != std::string::npos; }),
            app->recent_log().end());
}

}  // namespace
