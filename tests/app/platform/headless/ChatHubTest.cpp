/*
 * Runs several chat devices against one shared hub and checks what each of them hears. A request
 * goes in through HeadlessChat, the hub passes its effects to the devices concerned, and news()
 * delivers what is waiting and returns the lines recorded since the last look. Sign-in answers and
 * news from other devices wait for that delivery, so a test must call news() on the receiving
 * device.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/platform/headless/HeadlessChat.h"
#include "app/platform/headless/HeadlessChatHub.h"

namespace {

using headless::HeadlessChat;
using testing::ElementsAre;
using testing::IsEmpty;

struct ChatRecorder : services::ChatListener {
  void on_chat_connected() override { lines.push_back("connected"); }
  void on_subscribed(const std::vector<std::string>& channels) override {
    lines.push_back(fmt::format("subscribed {}", fmt::join(channels, ",")));
  }
  void on_private_message(const std::string& sender, const std::string& message) override {
    lines.push_back(fmt::format("message from {}: {}", sender, message));
  }
  void on_status_update(const std::string& user, int status) override {
    lines.push_back(fmt::format("status {} {}", user, status));
  }
  void on_chat_disconnected() override { lines.push_back("disconnected"); }
  // Leaves the list empty, so the next look shows only newer lines.
  std::vector<std::string> take() { return std::exchange(lines, {}); }
  std::vector<std::string> lines;
};

// heard is declared before chat and so outlives it, which keeps the listener pointer valid.
struct ChatDevice {
  ChatDevice(headless::HeadlessChatHub& hub, std::string user) : id(std::move(user)), chat(hub) {
    chat.set_listener(&heard);
  }
  std::vector<std::string> news() {
    chat.deliver_pending();
    return heard.take();
  }
  std::string id;
  ChatRecorder heard;
  HeadlessChat chat;
};

class ChatHubTest : public ::testing::Test {
 protected:
  // The device must have no unread lines, since the check before delivery expects silence. It also
  // takes the "connected" line, so later checks start from an empty list.
  void sign_in(ChatDevice& d) {
    ASSERT_TRUE(d.chat.connect(d.id, "token-" + d.id));
    EXPECT_THAT(d.heard.lines, IsEmpty());
    EXPECT_THAT(d.news(), ElementsAre("connected"));
  }
  // Declared before the devices, because they are built on it and must be destroyed first.
  headless::HeadlessChatHub hub;
  ChatDevice ann{hub, "ann"};
  ChatDevice bob{hub, "bob"};
};

TEST_F(ChatHubTest, PrivateMessagesReachTheAddresseeAndEchoToTheSender) {
  sign_in(ann);
  sign_in(bob);
  ASSERT_TRUE(ann.chat.subscribe({"invitationsChannel"}));
  ASSERT_TRUE(ann.chat.send_private_message("bob", "INVITE_TO_PLAY_PRIVATE;Ann;10;04711234"));
  EXPECT_THAT(ann.news(),
              ElementsAre("subscribed invitationsChannel", "message from ann: INVITE_TO_PLAY_PRIVATE;Ann;10;04711234"));
  EXPECT_THAT(bob.news(), ElementsAre("message from ann: INVITE_TO_PLAY_PRIVATE;Ann;10;04711234"));

  // To someone offline the message is lost, not kept for later.
  bob.chat.disconnect();
  EXPECT_THAT(bob.news(), ElementsAre("disconnected"));
  ASSERT_TRUE(ann.chat.send_private_message("bob", "hello?"));
  ann.news();
  sign_in(bob);
  // sign_in has already taken "connected", so a stored message would be the only thing left to
  // appear.
  EXPECT_THAT(bob.news(), IsEmpty());
  EXPECT_FALSE(ChatDevice(hub, "carl").chat.send_private_message("ann", "x")) << "not connected";
}

TEST_F(ChatHubTest, WatchersFollowTheStatusOfTheirFriends) {
  sign_in(ann);
  ASSERT_TRUE(ann.chat.add_friends({"bob"}));
  EXPECT_THAT(ann.news(), IsEmpty()) << "bob is offline";
  sign_in(bob);
  // Signing in alone gives status 2; set_status then makes it 3, and a lost connection makes it 0.
  EXPECT_THAT(ann.news(), ElementsAre("status bob 2"));
  ASSERT_TRUE(bob.chat.set_status(3));
  EXPECT_THAT(ann.news(), ElementsAre("status bob 3"));

  bob.chat.lose_connection();
  EXPECT_THAT(ann.news(), ElementsAre("status bob 0"));
  EXPECT_THAT(bob.news(), ElementsAre("disconnected"));
  EXPECT_EQ(hub.status_of("bob"), services::kChatOffline);

  // A friend added while online reports its status at once.
  sign_in(bob);
  ann.news();
  ASSERT_TRUE(bob.chat.add_friends({"ann"}));
  // Read without a delivery: the status of a friend who is already online arrives during
  // add_friends itself.
  EXPECT_THAT(bob.heard.take(), ElementsAre("status ann 2"));
}

TEST_F(ChatHubTest, RefusedSignInIsReportedOnTheNextDelivery) {
  hub.accept_login = [](const std::string& user, const std::string& token) { return token == "token-" + user; };
  // True means only that the attempt has started; the refusal comes later as "disconnected".
  ASSERT_TRUE(ann.chat.connect("ann", "wrong"));
  EXPECT_FALSE(ann.chat.connect("ann", "wrong")) << "already connecting";
  EXPECT_THAT(ann.news(), ElementsAre("disconnected"));
  EXPECT_FALSE(ann.chat.is_connected());
  // A refused device can connect again, this time with the token that accept_login expects,
  // "token-ann".
  sign_in(ann);
}

}  // namespace
