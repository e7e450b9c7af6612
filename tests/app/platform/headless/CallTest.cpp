/*
 * Checks what the listener of a call hears and when. The device's own join or join error is heard
 * at once, while news of the far side waits for deliver_pending and is dropped if the device
 * leaves first. CallRecorder turns callbacks into text, so one comparison covers both content and
 * order.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/platform/headless/HeadlessCall.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct CallRecorder : services::CallListener {
  void on_joined(const std::string& channel, int uid) override {
    lines.push_back(fmt::format("joined {} as {}", channel, uid));
  }
  void on_user_joined(int uid) override { lines.push_back(fmt::format("user {} joined", uid)); }
  void on_user_left(int uid) override { lines.push_back(fmt::format("user {} left", uid)); }
  // The state is written as its number, so playing from user 3 reads "video 3 1".
  void on_remote_video(int uid, services::RemoteVideo state) override {
    lines.push_back(fmt::format("video {} {}", uid, static_cast<int>(state)));
  }
  void on_left() override { lines.push_back("left"); }
  void on_error(int code, const std::string& message) override {
    lines.push_back(fmt::format("error {} {}", code, message));
  }
  std::vector<std::string> lines;
};

class CallTest : public ::testing::Test {
 protected:
  CallTest() { call.set_listener(&heard); }
  // Declared before call and so destroyed after it, which keeps the listener pointer valid for as
  // long as call exists.
  CallRecorder heard;
  headless::HeadlessCall call;
};

TEST_F(CallTest, TheFarSideIsHeardOnTheNextDeliveryWhileInTheChannel) {
  // User 5 comes before the join and must not show up in any list below.
  call.remote_user_joins(5);
  ASSERT_TRUE(call.join("04711234", "Ann", 2));
  EXPECT_FALSE(call.join("other", "Ann", 2)) << "one channel at a time";
  call.remote_user_joins(3);
  call.remote_video_changes(3, services::RemoteVideo::playing);
  EXPECT_THAT(heard.lines, ElementsAre("joined 04711234 as 2"));
  call.deliver_pending();
  EXPECT_THAT(heard.lines, ElementsAre("joined 04711234 as 2", "user 3 joined", "video 3 1"));

  call.remote_user_leaves(3);
  call.leave();
  call.deliver_pending();
  EXPECT_THAT(heard.lines, ElementsAre("joined 04711234 as 2", "user 3 joined", "video 3 1", "left"))
      << "news of a call left behind is dropped";
  EXPECT_FALSE(call.video_on);
  // The refused second join is not counted.
  EXPECT_EQ(call.joins, 1);
}

TEST_F(CallTest, AJoinErrorLeavesTheDeviceOutside) {
  call.join_error = headless::HeadlessCall::JoinError{110, "invalid token"};
  // An empty channel is refused outright and reports nothing; the named one below returns true and
  // then reports the error.
  EXPECT_FALSE(call.join("", "Ann", 2));
  ASSERT_TRUE(call.join("room", "Ann", 2));
  EXPECT_THAT(heard.lines, ElementsAre("error 110 invalid token"));
  EXPECT_FALSE(call.in_channel());
  call.leave();
  EXPECT_EQ(call.leaves, 0);
}

}  // namespace
