// The chat service through the app's chat adapter: private messages between user ids, the own
// status and the status updates of the users one follows.
#include <gtest/gtest.h>

#include "protocol/rooms/Messages.h"
#include "tests/server/rooms/RoomsFixture.h"

namespace rooms_test {
namespace {

// Messages and statuses pile up in order of arrival, so the cases can wait for an exact count and
// then compare the whole list. The channels are replaced by each subscription answer.
class ChatRecorder : public services::ChatListener {
 public:
  void on_chat_connected() override { ++connected; }
  void on_subscribed(const std::vector<std::string>& names) override { channels = names; }
  void on_private_message(const std::string& sender, const std::string& message) override {
    messages.emplace_back(sender, message);
  }
  void on_status_update(const std::string& user, int status) override { statuses.emplace_back(user, status); }
  void on_chat_disconnected() override { ++disconnected; }

  int connected = 0;
  int disconnected = 0;
  std::vector<std::string> channels;
  std::vector<std::pair<std::string, std::string>> messages;
  std::vector<std::pair<std::string, int>> statuses;
};

struct ChatUser {
  std::unique_ptr<net::NetChat> chat;
  ChatRecorder heard;
};

class ChatTest : public RoomsFixture {
 protected:
  void SetUp() override { start(); }

  // The chat keeps a pointer to the recorder beside it, so both live on the heap in one object
  // whose address stays the same when the unique_ptr is returned. Waiting for the connection means
  // a user is online before the case goes on.
  std::unique_ptr<ChatUser> signed_in(const std::string& user) {
    auto chatter = std::make_unique<ChatUser>();
    chatter->chat = chat_client();
    chatter->chat->set_listener(&chatter->heard);
    EXPECT_TRUE(chatter->chat->connect(user, token_for("user:" + user)));
    EXPECT_TRUE(pump_until([&] { return chatter->heard.connected == 1; }));
    return chatter;
  }
  using Status = std::pair<std::string, int>;
};

TEST_F(ChatTest, PrivateMessagesReachTheReceiverAndTheSender) {
  auto ana = signed_in("ana");
  auto bo = signed_in("bo");
  ASSERT_TRUE(bo->chat->send_private_message("ana", "play?"));
  // Ana must have this message before she writes, because the expected order below mixes lines
  // from two connections.
  ASSERT_TRUE(pump_until([&] { return ana->heard.messages.size() == 1; }));
  ASSERT_TRUE(ana->chat->send_private_message("zed", "anyone?"));  // offline: only the own copy
  ASSERT_TRUE(ana->chat->send_private_message("bo", "yes"));
  using Line = std::pair<std::string, std::string>;
  // Ana ends with three lines: the one from bo and her own copies of the two she sent. Bo has two:
  // his own copy and her answer. A copy names its sender but not its receiver, so the line to zed
  // reads as coming from ana.
  ASSERT_TRUE(pump_until([&] { return ana->heard.messages.size() == 3 && bo->heard.messages.size() == 2; }));
  EXPECT_EQ(ana->heard.messages, (std::vector<Line>{{"bo", "play?"}, {"ana", "anyone?"}, {"ana", "yes"}}));
  EXPECT_EQ(bo->heard.messages, (std::vector<Line>{{"bo", "play?"}, {"ana", "yes"}}));

  ASSERT_TRUE(ana->chat->subscribe({"lobby", "contest"}));
  ASSERT_TRUE(pump_until([&] { return ana->heard.channels.size() == 2; }));
  EXPECT_EQ(ana->heard.channels, (std::vector<std::string>{"lobby", "contest"}));
}

TEST_F(ChatTest, FollowersHearTheStatusOfThoseOnlineAndEveryChange) {
  auto ana = signed_in("ana");
  auto bo = signed_in("bo");
  // Cy is not signed in yet, so only bo's status comes back. Nothing is reported for a user who is
  // offline, which is why the wait is for one update.
  ASSERT_TRUE(ana->chat->add_friends({"bo", "cy"}));
  ASSERT_TRUE(pump_until([&] { return ana->heard.statuses.size() == 1; }));
  EXPECT_EQ(ana->heard.statuses[0], Status("bo", protocol::rooms::kChatOnline));

  auto cy = signed_in("cy");
  // The three updates still to come follow the order of these steps: cy signs in, bo sets 5, bo
  // goes offline. Cy's sign-in is awaited first, which keeps it ahead of bo's changes.
  ASSERT_TRUE(bo->chat->set_status(5));
  bo->chat->disconnect();
  // This is checked without pumping, so disconnect has to tell its own listener before it returns.
  EXPECT_EQ(bo->heard.disconnected, 1);
  ASSERT_TRUE(pump_until([&] { return ana->heard.statuses.size() == 4; }));
  EXPECT_EQ(ana->heard.statuses[1], Status("cy", protocol::rooms::kChatOnline));
  EXPECT_EQ(ana->heard.statuses[2], Status("bo", 5));
  EXPECT_EQ(ana->heard.statuses[3], Status("bo", protocol::rooms::kChatOffline));
  // Nobody follows ana: her changes reach no one.
  ASSERT_TRUE(ana->chat->set_status(3));
  pump_a_while();
  EXPECT_TRUE(cy->heard.statuses.empty());

  // A status out of range is refused and changes nothing.
  auto raw = raw_client(protocol::rooms::kChatPath, "dee");
  // The raw client sends the value straight to the service, so the refusal comes from there and
  // not from the app's adapter.
  raw->send(protocol::rooms::request::set_status, {{"status", 300}});
  auto error = next_of(*raw, protocol::rooms::event::error);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->body.at("code").as_string(), "bad_message");
}

}  // namespace
}  // namespace rooms_test
