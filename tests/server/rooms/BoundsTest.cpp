// Every bound of the service breaks with a clear answer, never a silent drop; a malformed or
// oversized message is answered and the connection kept, or closed cleanly past the hard limit.
#include <gtest/gtest.h>

#include "app/platform/net/HttpClient.h"
#include "protocol/rooms/Messages.h"
#include "tests/server/rooms/RoomsFixture.h"

namespace rooms_test {
namespace {

namespace wire = protocol::rooms;
namespace request = wire::request;
namespace event = wire::event;

// The bounds are set so low that a handful of messages reaches each of them. The numbers in the
// cases below depend on these values, so change them together.
class BoundsTest : public RoomsFixture {
 protected:
  void SetUp() override {
    start([](rooms_server::RoomsSettings& settings) {
      settings.limits.max_content_bytes = 64;
      settings.limits.max_cached_events = 3;
      // With a burst of 5 and a refill of one per second, a client can raise five events at once
      // and is then refused until time has passed. The case that counts on this has to send its
      // events quickly.
      settings.limits.events_per_second = 1;
      settings.limits.event_burst = 5;
      settings.limits.max_rooms = 2;
      settings.max_message_bytes = 1024;  // a sign-in with its token fits
    });
  }

  // The code of the next error the client got, for the request named.
  std::string next_error(RawClient& client, std::string_view request_type) {
    // If no error comes, a readable text is returned instead of a code, so the caller's comparison
    // fails and shows the reason. The request named in the error is checked as well, so an error
    // about some other request cannot pass for the expected one.
    auto error = next_of(client, event::error);
    if (!error) return "no error came";
    EXPECT_EQ(error->body.at("request").as_string(), request_type);
    EXPECT_FALSE(error->body.at("message").as_string().empty());
    return std::string(error->body.at("code").as_string());
  }

  // Failed creates and joins are answered with join_failed and not with the general error event,
  // so they need a reader of their own.
  std::string next_join_failure(RawClient& client) {
    auto failed = next_of(client, event::join_failed);
    return failed ? std::string(failed->body.at("code").as_string()) : "no join_failed came";
  }
};

TEST_F(BoundsTest, EventBoundsAnswerTheSenderAndDeliverNothing) {
  auto a = raw_client(wire::kRoomsPath, "a");
  auto b = raw_client(wire::kRoomsPath, "b");
  a->send(request::create_room, {{"name", "r"}, {"max_players", 2}});
  ASSERT_TRUE(next_of(*a, event::joined));
  b->send(request::join_room, {{"name", "r"}});
  ASSERT_TRUE(next_of(*b, event::joined));
  // The room holds two and a's creation took the first place, so c is the third to ask.
  auto c = raw_client(wire::kRoomsPath, "c");
  c->send(request::join_room, {{"name", "r"}});
  EXPECT_EQ(next_join_failure(*c), "full");

  const auto raise = [&](int code, boost::json::value content, std::string_view cache) {
    a->send(request::raise_event, {{"code", code}, {"content", std::move(content)}, {"cache", cache}});
  };
  // The next two are refused for their code and for their content, 100 characters against a bound
  // of 64 bytes. Neither may use up the event budget, or the count further down would not come
  // out.
  raise(250, 1, "none");
  EXPECT_EQ(next_error(*a, request::raise_event), "invalid");
  raise(1, boost::json::string(std::string(100, 'x')), "none");
  EXPECT_EQ(next_error(*a, request::raise_event), "too_large");
  // Codes 10, 11 and 12 fill the cache of three. Code 13 is the fourth, and it is refused
  // outright: it is not passed on to b without being cached.
  for (int code = 10; code < 13; ++code) raise(code, code, "room");
  raise(13, 13, "room");
  EXPECT_EQ(next_error(*a, request::raise_event), "cache_full");
  // The budget of five: three spent on the cached ones, two left.
  raise(20, 20, "none");
  raise(21, 21, "none");
  raise(22, 22, "none");
  EXPECT_EQ(next_error(*a, request::raise_event), "rate_limited");
  // The budget is spent by now, yet the answer is bad_message and not rate_limited, so an unknown
  // cache mode is noticed before the rate is looked at.
  raise(1, 1, "sometimes");
  EXPECT_EQ(next_error(*a, request::raise_event), "bad_message");

  std::vector<std::int64_t> delivered;
  // b also receives other kinds of events, such as those about members, so each one is taken off
  // the queue and only the codes of room events are kept.
  ASSERT_TRUE(pump_until([&] {
    while (!b->received.empty()) {
      if (b->received.front().type == event::room_event)
        delivered.push_back(b->received.front().body.at("code").as_int64());
      b->received.pop_front();
    }
    return delivered.size() >= 5;
  }));
  pump_a_while();
  EXPECT_EQ(delivered, (std::vector<std::int64_t>{10, 11, 12, 20, 21}));
  EXPECT_EQ(live_.service().metrics().refusals("rate_limited"), 1u);
  EXPECT_EQ(live_.service().metrics().refusals("cache_full"), 1u);
  // Five events went to one receiver, which makes five sent. The refused ones and the sender's own
  // do not count.
  EXPECT_NE(live_.service().metrics().render().find("rooms_events_out_total 5\n"), std::string::npos);
}

TEST_F(BoundsTest, MalformedAndOversizedMessagesAreAnsweredAndTheConnectionKept) {
  auto a = raw_client(wire::kRoomsPath, "a");
  struct Case {
    std::string frame;
    std::string code;
  };
  // The first four cannot be understood: broken JSON, an array instead of an object, an unknown
  // type, and a field of the wrong type. The next two are well formed but come at the wrong
  // moment. As "open":"yes" gives bad_message although a is in no room, fields are checked before
  // membership. The last, with 1100 characters of padding, exceeds the 1024 bytes allowed.
  const Case cases[] = {
      {"{nope", "bad_message"},
      {"[1,2]", "bad_message"},
      {R"({"type":"fly_away"})", "bad_message"},
      {R"({"type":"set_open","open":"yes"})", "bad_message"},
      {R"({"type":"set_open","open":true})", "not_in_room"},
      {R"({"type":"authenticate","user_id":"a","token":"x"})", "already_authenticated"},
      {R"({"type":"join_lobby","pad":")" + std::string(1100, 'p') + "\"}", "message_too_large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame.substr(0, 60));
    a->send_text(c.frame);
    auto error = next_of(*a, event::error);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->body.at("code").as_string(), c.code);
  }
  // A join with a field of the wrong type is a failed join, so the device waiting for it hears.
  a->send_text(R"({"type":"join_room","name":5})");
  EXPECT_EQ(next_join_failure(*a), "bad_message");

  // Still signed in and served.
  a->send(request::join_lobby, {});
  EXPECT_TRUE(next_of(*a, event::room_list).has_value());
  EXPECT_FALSE(a->closed);

  // Past the hard limit the WebSocket layer closes the connection; the service stays up.
  a->send_text(R"({"type":"join_lobby","pad":")" + std::string(5000, 'p') + "\"}");
  ASSERT_TRUE(pump_until([&] { return a->closed; }));
  // Both oversized messages are counted under the same reason: the one with 1100 characters of
  // padding that was answered, and the one with 5000 that closed the connection.
  EXPECT_EQ(live_.service().metrics().refusals("message_too_large"), 2u);
  auto b = raw_client(wire::kRoomsPath, "b");
  b->send(request::join_lobby, {});
  EXPECT_TRUE(next_of(*b, event::joined_lobby).has_value());
}

TEST_F(BoundsTest, RequestsBeforeSignInAndPastTheRoomCountAreRefused) {
  // The empty name leaves this client connected without signing in.
  auto stranger = raw_client(wire::kRoomsPath, "");
  stranger->send(request::join_lobby, {});
  EXPECT_EQ(next_error(*stranger, request::join_lobby), "not_authenticated");

  auto a = raw_client(wire::kRoomsPath, "a");
  auto b = raw_client(wire::kRoomsPath, "b");
  auto c = raw_client(wire::kRoomsPath, "c");
  // A refused create must not take up one of the two rooms allowed, since a and b both still have
  // to get theirs.
  c->send(request::create_room, {{"max_players", 300}});
  EXPECT_EQ(next_join_failure(*c), "invalid");
  a->send(request::create_room, {{"max_players", 2}});
  ASSERT_TRUE(next_of(*a, event::joined));
  b->send(request::create_room, {{"max_players", 2}});
  ASSERT_TRUE(next_of(*b, event::joined));
  c->send(request::create_room, {{"max_players", 2}});
  EXPECT_EQ(next_join_failure(*c), "too_many_rooms");

  // What was refused shows in /metrics, by reason; /healthz answers.
  net::HttpClient http([this](std::function<void()> job) { queue_.post(std::move(job)); });
  // A status of 0 means that no answer has come yet, which is what the wait below goes by.
  services::HttpResponse metrics, health;
  http.get(fmt::format("http://127.0.0.1:{}/metrics", live_.port()), [&](const services::HttpResponse& r) { metrics = r; });
  http.get(fmt::format("http://127.0.0.1:{}/healthz", live_.port()), [&](const services::HttpResponse& r) { health = r; });
  ASSERT_TRUE(pump_until([&] { return metrics.status != 0 && health.status != 0; }));
  EXPECT_EQ(health.status, 200);
  EXPECT_NE(metrics.body.find("rooms_refusals_total{reason=\"too_many_rooms\"} 1\n"), std::string::npos)
      << metrics.body;
  // The gauges count what exists and not what was asked for: a and b each sit alone in a room,
  // which makes two rooms and two members, and c adds to neither.
  EXPECT_NE(metrics.body.find("rooms_rooms 2\n"), std::string::npos);
  EXPECT_NE(metrics.body.find("rooms_members 2\n"), std::string::npos);
}

TEST_F(BoundsTest, AClientPastTheServiceBoundIsToldAndClosed) {
  // SetUp has already started a service with its own bounds, so that one has to stop before
  // another starts with a different limit.
  live_.stop();
  start([](rooms_server::RoomsSettings& settings) { settings.max_clients = 2; });
  // One client on the rooms path and one on the chat path fill the two places, so the bound covers
  // both kinds together. The third has not signed in and is turned away all the same.
  auto a = raw_client(wire::kRoomsPath, "a");
  auto b = raw_client(wire::kChatPath, "b");
  auto c = raw_client(wire::kRoomsPath, "");
  // The reason has to arrive before the connection closes, otherwise the client could not tell a
  // full service from a network failure.
  auto told = next_of(*c, event::disconnected);
  ASSERT_TRUE(told.has_value());
  EXPECT_EQ(told->body.at("reason").as_string(), "service_full");
  ASSERT_TRUE(pump_until([&] { return c->closed; }));
  EXPECT_FALSE(a->closed);
}

}  // namespace
}  // namespace rooms_test
