// Profile pictures, the plain HTTP routes, and what the server pushes on its own schedule.
#include <sodium.h>

#include <boost/json.hpp>
#include <filesystem>

#include "GameFixture.h"
#include "TestPictures.h"
#include "common/Files.h"

namespace game_test {
namespace {

namespace json = boost::json;
using std::chrono::milliseconds;

// Small enough that the cases can build pictures of exactly this size and one byte more.
constexpr std::size_t kMaxPicture = 4096;

std::string base64(const std::string& bytes) {
  // The libsodium length macro counts the closing NUL that sodium_bin2base64 writes, so 3 bytes
  // need 5 places: 4 characters and the NUL.
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  // Drops that NUL, which would otherwise be sent as part of the Base64 text.
  text.pop_back();
  return text;
}

struct HttpAnswer {
  int status = 0;
  std::string type;
  std::string sniffing;  // X-Content-Type-Options
  std::string body;  // as text: bytes that are not UTF-8 arrive replaced
};

// One HTTP GET through the npm peer.
HttpAnswer http_get(const std::string& url) {
  auto peer = interop::NodePeer::start("http-request.js", {"--url", url});
  if (!peer) {
    ADD_FAILURE() << peer.error();
    return {};
  }
  const auto response = (*peer)->wait_event("response", kWait);
  // Without a response the answer keeps status 0, which equals no status the cases expect, so the
  // caller's check fails.
  if (!response) return {};
  return {static_cast<int>(response->at("status").as_int64()), text(*response, "type"),
          text(response->at("headers").as_object(), "x-content-type-options"), text(*response, "body")};
}

class PicturesAndPushes : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    socket_game::GameSettings settings;
    settings.lobby.photo_max_bytes = kMaxPicture;
    // A short period keeps the push cases quick. The withdrawal case relies on it: its 800 ms of
    // silence must span more than one period.
    settings.push_period = milliseconds(300);
    ASSERT_NO_FATAL_FAILURE(start(settings));
  }

  std::size_t stored_pictures() const {
    const auto folder = folder_ / "photos";
    // Iterating over a missing folder would throw, so a folder that does not exist counts as no
    // pictures.
    if (!std::filesystem::exists(folder)) return 0;
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
  }

  std::optional<json::object> upload(Player& p, const std::string& data) {
    return p.client->ask("UPLOAD_USER_PHOTO", {{"userid", p.id}, {"photo_data", data}}, "UPLOAD_USER_PHOTO_RESULT");
  }
};

TEST_F(PicturesAndPushes, APictureIsStoredUnderAServerNameAndServed) {
  auto ana = registered("ana");
  ASSERT_TRUE(ana.client);
  // Exactly at the limit, which applies to the decoded bytes: these 4096 bytes travel as 5464
  // Base64 characters and are still accepted.
  const auto picture = png_picture(8, 8, kMaxPicture);
  ASSERT_EQ(picture.size(), kMaxPicture);
  const auto stored = upload(ana, base64(picture));
  ASSERT_TRUE(stored);
  ASSERT_EQ(text(*stored, "result"), "success") << text(*stored, "message");
  const auto url = text(*stored, "photo");
  // rfind with position 0 can match only at the very start, so this tests the prefix: the server's
  // own address, then the player's id and a dash.
  EXPECT_EQ(url.rfind("http://127.0.0.1:" + std::to_string(server_.port) + "/photos/" + ana.id + "-", 0), 0U) << url;
  EXPECT_EQ(server_.service->accounts().find_by_id(id_of(ana)).value()->photo_url, url);
  const auto served = http_get(url);
  EXPECT_EQ(served.status, 200);
  EXPECT_EQ(served.type, "image/png");
  EXPECT_EQ(served.sniffing, "nosniff");
  // A PNG ends with IEND and the CRC bytes ae 42 60 82. As text, 42 and 60 stay "B`", while ae and
  // 82 are not valid UTF-8 and each arrive as the replacement character ef bf bd. The literal is
  // split before the B because B is a hex digit and would be read as part of the \xbd escape.
  EXPECT_TRUE(served.body.ends_with("IEND\xef\xbf\xbd" "B`\xef\xbf\xbd")) << "not the whole picture";
  const auto name = url.substr(url.rfind('/') + 1);
  // The body fetched over HTTP has lost its non-text bytes, so the exact comparison is made on the
  // stored file.
  EXPECT_EQ(ludo::read_file(folder_ / "photos" / name), picture);

  // A new picture replaces the old file.
  const auto replaced = upload(ana, base64(jpeg_picture(16, 16)));
  ASSERT_TRUE(replaced);
  EXPECT_EQ(text(*replaced, "result"), "success");
  // One file left and the old address gone together show that the new picture got a name of its
  // own and the old file was deleted.
  EXPECT_EQ(stored_pictures(), 1U);
  EXPECT_EQ(http_get(url).status, 404);
}

TEST_F(PicturesAndPushes, BadPicturesAreRefusedAndNothingIsWritten) {
  auto ana = registered("ana");
  ASSERT_TRUE(ana.client);
  // Each entry fails for its own reason: size after decoding, a character outside the alphabet
  // (the star, or the URL-safe underscore and dash), or decoded bytes that are no picture.
  const std::pair<const char*, std::string> cases[] = {
      {"one byte over the limit", base64(png_picture(8, 8, kMaxPicture + 1))},
      {"far over the limit", base64(png_picture(8, 8, kMaxPicture * 10))},
      {"HTML behind the PNG signature", base64("\x89PNG\r\n\x1a\n<html><script>alert(1)</script></html>")},
      {"not Base64", "iVBORw0K*Ggo="},
      {"URL-safe alphabet", "iVBORw0KGgo_-A=="},
      {"not a picture", base64("GIF89a and then some bytes")},
      {"empty", ""},
  };
  for (const auto& [label, data] : cases) {
    SCOPED_TRACE(label);
    const auto answer = upload(ana, data);
    ASSERT_TRUE(answer);
    EXPECT_NE(text(*answer, "result"), "success");
  }
  // Checked once after all the cases, so a file written by even one of them would show here.
  EXPECT_EQ(stored_pictures(), 0U);
  EXPECT_EQ(server_.service->accounts().find_by_id(id_of(ana)).value()->photo_url, "");
}

TEST_F(PicturesAndPushes, HealthMetricsAndUnknownRoutes) {
  const auto base = "http://127.0.0.1:" + std::to_string(server_.port);
  const auto health = http_get(base + "/healthz");
  EXPECT_EQ(health.status, 200);
  // Signed up before the metrics are read and still connected then, so the gauge must show exactly
  // 1; the HTTP requests themselves do not count.
  auto ana = registered("ana");
  const auto metrics = http_get(base + "/metrics");
  EXPECT_EQ(metrics.status, 200);
  EXPECT_NE(metrics.body.find("game_signed_in_connections 1"), std::string::npos) << metrics.body;
  EXPECT_NE(metrics.body.find("sio_"), std::string::npos);
  // None of these is a stored picture: an unknown route, a step out of the photo folder, a name
  // without a player id, and one with an id and a dash that was never stored.
  for (const char* path : {"/nothing", "/photos/../game.db", "/photos/game.db", "/photos/1-0123456789abcdef.gif"}) {
    EXPECT_EQ(http_get(base + path).status, 404) << path;
  }
}

TEST_F(PicturesAndPushes, TournamentsArePushedAtSignInAndPeriodically) {
  auto ana = registered("ana");
  ASSERT_TRUE(ana.client);
  // Nothing was asked for: this waits for a push the server sends by itself after sign-up.
  const auto first = ana.client->answer("GET_TOURNAMENTS_RESULT");
  ASSERT_TRUE(first);
  EXPECT_EQ(text(*first, "result"), "success");
  EXPECT_EQ(integer(*first, "count"), 3);
  const auto& row = first->at("data").as_array().at(0).as_object();
  // The row's values must be JSON strings, numbers included, which is why the time limit is
  // compared with "10".
  for (const char* key : {"time_limit", "tournament_name", "tournament_price", "game_type", "winning_amount"}) {
    EXPECT_TRUE(row.contains(key) && row.at(key).is_string()) << key;
  }
  EXPECT_EQ(text(row, "time_limit"), "10");
  EXPECT_TRUE(ana.client->answer("GET_TOURNAMENTS_RESULT"));  // the next period's push

  ASSERT_TRUE(server_.service->database().execute("UPDATE tournaments SET active = 0"));
  // With no active tournament the push still comes, but with a count of 0 and a result other than
  // success.
  const auto none = ana.client->answer("GET_TOURNAMENTS_RESULT");
  ASSERT_TRUE(none);
  EXPECT_NE(text(*none, "result"), "success");
  EXPECT_EQ(integer(*none, "count"), 0);
}

TEST_F(PicturesAndPushes, ASettledWithdrawalIsToldOnce) {
  auto ana = registered("ana");
  ASSERT_TRUE(ana.client);
  auto& db = server_.service->database();
  // The rows go straight into the database, as if a payout had been settled elsewhere; the server
  // has to find them on its periodic pass.
  ASSERT_TRUE(db.execute("INSERT INTO withdrawals (id, user_id, status, created_at) VALUES (1, ?1, 'failed', 0)",
                         {id_of(ana)}));
  ASSERT_TRUE(db.execute("INSERT INTO withdrawals (id, user_id, status, created_at) VALUES (2, ?1, 'pending', 0)",
                         {id_of(ana)}));
  const auto told = ana.client->answer("GET_WITHDRAWAL_RESULT");
  ASSERT_TRUE(told);
  EXPECT_EQ(text(*told, "result"), "failure");
  // Over 800 ms at least two passes of 300 ms go by, so a repeat of withdrawal 1, or a message
  // about 2 while it is still pending, would turn up here.
  EXPECT_FALSE(ana.client->answer("GET_WITHDRAWAL_RESULT", milliseconds(800)));
  // Settling the second one must bring a message of its own, this time a success.
  ASSERT_TRUE(db.execute("UPDATE withdrawals SET status = 'paid' WHERE id = 2"));
  const auto paid = ana.client->answer("GET_WITHDRAWAL_RESULT");
  ASSERT_TRUE(paid);
  EXPECT_EQ(text(*paid, "result"), "success");
}

}  // namespace
}  // namespace game_test
