/*
 * Checks that an event name and its JSON argument become one ready Socket.IO text frame, and that
 * a reserved name gives an error instead.
 */
#include "server/transport/socketio/EventFrame.h"

#include <gtest/gtest.h>

namespace {

TEST(EventFrame, EncodesTheEventOnceAsTheFrameEveryMemberGets) {
  const transport::socketio::EventFrame frame("REQ_TURNUSER_RESULT", boost::json::object{{"user", "ann"}, {"die", 6}});
  // Stops the test here on a refusal, since the next line reads the value.
  ASSERT_TRUE(frame.frame());
  EXPECT_EQ(frame.frame().value(), R"(42["REQ_TURNUSER_RESULT",{"user":"ann","die":6}])");
  EXPECT_EQ(frame.event(), "REQ_TURNUSER_RESULT");
}

TEST(EventFrame, AReservedNameIsRefusedWithAReason) {
  const transport::socketio::EventFrame frame("disconnect", boost::json::object{});
  ASSERT_FALSE(frame.frame());
  EXPECT_FALSE(frame.frame().error().message.empty());
}

}  // namespace
