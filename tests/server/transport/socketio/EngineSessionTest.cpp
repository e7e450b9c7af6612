// The Engine.IO and Socket.IO session without sockets: each case is a script of inputs, each
// input with every action it must lead to, in order (see SessionScript.h for the notation).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/server/transport/socketio/SessionScript.h"

namespace session_test {
namespace {

using transport::socketio::ServerConfig;
using Lines = std::vector<std::string>;

// One input and its full result. The order of the actions matters, and an empty list asserts that
// the input leads to no action at all.
struct Step {
  std::string input;
  Lines actions;
};

// The steps share one session, so a step's expected actions depend on the steps before it. The
// members are filled by position, which is why a script that sets rules but needs no configuration
// still passes an empty lambda.
struct Script {
  // Becomes the test's name through the generator at the end of each suite, so it must be unique
  // within its suite and hold only letters, digits and underscores.
  const char* name;
  std::vector<Step> steps;
  // Runs before the session is made. The default does nothing rather than being empty, because
  // calling an empty std::function would throw.
  std::function<void(ServerConfig&)> configure = [](ServerConfig&) {};
  // Steers how the scripted handler answers. With refuse_without_token, a connect without a token
  // gets a 44 packet; with welcome, an accepted connect is followed by a WELCOME event.
  HandlerRules rules{};
};

// The open packet under the default configuration. Its upgrades list is empty because a session
// that starts on a WebSocket has nothing to move to. maxPayload follows max_frame_bytes, so the
// script that sets that limit to 16 has to spell out its own open packet.
const std::string kWsOpen =
    R"(ws< 0{"sid":"SID","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})";
// Differs from kWsOpen in offering the websocket upgrade, which the Upgrade scripts then take.
const std::string kPollOpen =
    R"(poll< 0{"sid":"SID","upgrades":["websocket"],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})";
// The first ping is due after the pingInterval of 25000, and the client has 10000 to connect to a
// namespace. This must stay above kStartWs and kStartPolling: constants in one source file are
// initialized in the order they are written, and those two copy it.
const Lines kTimersAtStart{"timer heartbeat 25000", "timer handshake 10000"};
// The end of a session cancels both timers, even when a connect has already cancelled the
// handshake one, so "cancel handshake" appears twice in many scripts. These lines usually come
// before the handler's disconnect; when the server disconnects the last socket, they come after
// it.
const Lines kEnd{"cancel heartbeat", "cancel handshake"};

// Lets a step mix its own lines with shared lists such as kEnd. The parts are appended in the
// order given, which matters because the comparison is ordered: join({{"a"}, kEnd}) gives "a",
// "cancel heartbeat", "cancel handshake".
Lines join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The open packet goes out before the timers are set, without waiting for anything from the
// client.
const Step kStartWs{"start ws", join({{kWsOpen}, kTimersAtStart})};
// The request that starts a polling session is itself answered with the open packet, so no poll is
// left waiting after this step.
const Step kStartPolling{"start polling", join({{kPollOpen}, kTimersAtStart})};
// The handler is asked first, and the handshake timer is cancelled only once it has accepted. A
// refused connect therefore leaves that timer running. The "*" takes the place of the socket's own
// sid, which is not the SID of the open packet.
const Step kConnectWs{"ws 40", {"connect / {}", "cancel handshake", R"(ws< 40{"sid":"*"})"}};
// Over polling the connect comes in a POST, and its answer with the next poll.
const Step kConnectPolling{"post 40", {"connect / {}", "cancel handshake", "post 200 ok"}};
// Collects the answer that kConnectPolling left in the queue. A script that skips this step finds
// the 40 packet in its next poll instead.
const Step kFirstPoll{"poll", {R"(poll< 40{"sid":"*"})"}};

class EngineSessionScripts : public testing::TestWithParam<Script> {};

// Runs a script from start to end on one session, so timers, queues and connected namespaces carry
// over from step to step.
TEST_P(EngineSessionScripts, LeadToTheseActions) {
  ServerConfig config;
  // Must come before the SessionScript is built, since the configuration is handed to its
  // constructor.
  GetParam().configure(config);
  SessionScript script(config, GetParam().rules);
  for (const auto& step : GetParam().steps) {
    // Names the input in a failure message; without it a mismatch would not tell which step of the
    // script went wrong.
    SCOPED_TRACE(step.input);
    // EXPECT rather than ASSERT lets the later steps run after a mismatch. As they share the
    // session, the first failure reported is the one to look at.
    EXPECT_EQ(script.run(step.input), step.actions);
  }
}

// Every run ends the session: the open-connection gauge is back where it started.
TEST(EngineSession, CountsEachSessionAndEachRefusedConnect) {
  // Default configuration and handler rules: the main namespace exists and /nowhere does not.
  SessionScript script({}, {});
  script.run("start ws");
  // The refusal is counted but does not end the session, so the connect that follows on the same
  // session still succeeds.
  script.run("ws 40/nowhere,");
  script.run("ws 40");
  // The gauge counts sessions, not namespace connects: one session has made two attempts here and
  // the value is 1.
  EXPECT_EQ(script.metrics().snapshot().connections_open, 1U);
  EXPECT_EQ(script.metrics().snapshot().connects_refused, 1U);
  script.run("shutdown");
  // Taken after the shutdown, so the checks below read one and the same set of counts.
  const auto counts = script.metrics().snapshot();
  EXPECT_EQ(counts.connections_open, 0U);
  EXPECT_EQ(counts.closes_by(transport::socketio::CloseCause::shutdown), 1U);
  // The two ws inputs are the frames; starting and shutting down add none.
  EXPECT_EQ(counts.frames_in, 2U);
}

// The first script walks the heartbeat through both outcomes. When the timer fires, a ping (2) is
// sent and the timer is set to the 20000 of pingTimeout; a pong (3) puts it back to 25000. If it
// fires again while the ping is unanswered, the session ends with a ping timeout. In the binary
// script, 452- announces two attachments: the event is held after the first and delivered after
// the second, and an empty attachment counts, hence "bytes 3 0".
INSTANTIATE_TEST_SUITE_P(
    WebSocket, EngineSessionScripts,
    testing::Values(
        Script{
            "events_acks_and_the_heartbeat",
            {kStartWs,
             kConnectWs,
             {R"(ws 42["ECHO",{"a":"b"}])",
              {R"(event / ECHO [{"a":"b"}])", R"(ws< 42["ECHO_RESULT",{"a":"b"}])"}},
             {R"(ws 427["ASK",1])", {"event / ASK [1] ack 7", "ws< 437[1]"}},
             {"timer heartbeat", {"ws< 2", "timer heartbeat 20000"}},
             {"ws 3", {"timer heartbeat 25000"}},
             {"ws 3", {}},  // a pong nobody asked for changes nothing
             {"ws 2", {"ws< 3"}},
             {"ws 6", {}},
             {"timer heartbeat", {"ws< 2", "timer heartbeat 20000"}},
             {"timer heartbeat", join({kEnd, {"disconnect / ping timeout", "ws close 1008 ping timeout"}})}}},
        Script{"connect_must_come_before_the_handshake_time_out",
               {kStartWs, {"timer handshake", join({kEnd, {"ws close 1008 handshake timeout"}})}}},
        Script{"unknown_namespaces_are_refused_in_any_order",
               {kStartWs,
                {"ws 40/admin,", {R"(ws< 44/admin,{"message":"Invalid namespace"})"}},
                kConnectWs,
                {"ws 40/nowhere", {R"(ws< 44/nowhere,{"message":"Invalid namespace"})"}},
                {"ws 40/admin,{\"token\":\"t\"}", {R"(ws< 44/admin,{"message":"Invalid namespace"})"}},
                {R"(ws 42/admin,["X"])", {}},
                {R"(ws 42["X"])", {"event / X []"}}}},
        Script{"several_namespaces_and_a_namespace_disconnect_that_keeps_the_session",
               {kStartWs,
                {"ws 40/chat", {"connect /chat {}", "cancel handshake", R"(ws< 40/chat,{"sid":"*"})"}},
                {R"(ws 40{"k":1})", {R"(connect / {"k":1})", R"(ws< 40{"sid":"*"})"}},
                {R"(ws 42/chat,["M",1])", {"event /chat M [1]"}},
                {"emit /chat NEWS", {R"(ws< 42/chat,["NEWS",{}])"}},
                {"ws 41/chat,", {"disconnect /chat client namespace disconnect"}},
                {R"(ws 42/chat,["M",2])", {}},
                {"ws 41", {"disconnect / client namespace disconnect"}},
                {"ws 40", {"connect / {}", R"(ws< 40{"sid":"*"})"}},
                {"timer handshake", {}},
                {"ws 1", join({kEnd, {"disconnect / transport close", "ws close 1000"}})}},
               [](ServerConfig& c) {
                 // Without this, /chat would be refused as an invalid namespace. The first
                 // connect, to /chat, already cancels the handshake timer, so the one to / does
                 // not cancel it again. A client may leave both namespaces and the session stays
                 // open: it can connect to / again.
                 c.namespaces = {"/", "/chat"};
               }},
        Script{"a_refused_connect_sends_nothing_emitted_and_leaves_the_session_open",
               {kStartWs,
                {"ws 40", {"connect / {}", R"(ws< 44{"message":"not signed in"})"}},
                {R"(ws 42["X"])", {}},
                {R"(ws 40{"token":"t"})",
                 {R"(connect / {"token":"t"})", "cancel handshake", R"(ws< 40{"sid":"*"})",
                  R"(ws< 42["WELCOME",{}])"}}},
               [](ServerConfig&) {},
               {.refuse_without_token = true, .welcome = true}},
        Script{
            "binary_events_wait_for_their_attachments",
            {kStartWs,
             kConnectWs,
             {R"(ws 452-["PHOTO",{"a":{"_placeholder":true,"num":0}},{"_placeholder":true,"num":1}])", {}},
             {"wsb abc", {}},
             {"wsb ",
              {R"(binary / PHOTO [{"a":{"_placeholder":true,"num":0}},{"_placeholder":true,"num":1}] bytes 3 0)"}},
             {R"(ws 461-9[{"_placeholder":true,"num":0}])", {}},
             {"wsb x", {}},  // the answer to an ack we never asked for is read and dropped
             {R"(ws 42["X"])", {"event / X []"}}}},
        Script{"the_server_disconnects_the_last_socket",
               {kStartWs,
                kConnectWs,
                {"disconnect /",
                 join({{"ws< 41", "disconnect / server namespace disconnect"}, kEnd, {"ws close 1000"}})},
                {R"(ws 42["X"])", {}},
                {"emit / LATE", {"emit refused"}}}},
        Script{"the_server_disconnects_one_of_two_sockets",
               {kStartWs,
                kConnectWs,
                {"ws 40/chat,", {"connect /chat {}", R"(ws< 40/chat,{"sid":"*"})"}},
                {"disconnect /chat", {"ws< 41/chat,", "disconnect /chat server namespace disconnect"}},
                {R"(ws 42["X"])", {"event / X []"}}},
               [](ServerConfig& c) {
                 // The counterpart of the script before it. While / is still connected, a server
                 // disconnect of /chat sends 41 and goes no further; when the server disconnects
                 // the last socket, the session closes with 1000.
                 c.namespaces = {"/", "/chat"};
               }},
        Script{"the_websocket_ends_and_the_server_stops",
               {kStartWs,
                kConnectWs,
                {"ws ended", join({kEnd, {"disconnect / transport close", "ws close 1000"}})},
                {"shutdown", {}}}},
        Script{
            "shutdown",
            {kStartWs,
             kConnectWs,
             {"shutdown",
              join({kEnd, {"disconnect / server shutting down", "ws close 1001 server shutting down"}})}}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Each way a client breaks the rules ends the session with its own cause and close code.
INSTANTIATE_TEST_SUITE_P(
    Failures, EngineSessionScripts,
    testing::Values(
        Script{"garbage",
               {kStartWs,
                kConnectWs,
                {"ws hello",
                 join({kEnd,
                       {"disconnect / parse error", "ws close 1007 unknown Engine.IO packet type 'h'"}})}}},
        Script{
            "bad_json",
            {kStartWs,
             kConnectWs,
             {R"(ws 42["X",{])", join({kEnd,
                                       {"disconnect / parse error",
                                        "ws close 1007 EVENT payload is not valid JSON (syntax error)"}})}}},
        Script{
            "too_large",
            {{"start ws",
              join(
                  {{R"(ws< 0{"sid":"SID","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":16})"},
                   kTimersAtStart})},
             {R"(ws 42["X","0123456789"])",
              join({kEnd,
                    {"ws close 1009 frame too large: frame of 20 bytes exceeds the limit of 16 bytes"}})}},
            [](ServerConfig& c) { c.max_frame_bytes = 16; }},
        Script{
            "base64_binary_over_websocket",
            {kStartWs,
             {"ws bAQID", join({kEnd, {"ws close 1003 base64 binary packets belong in polling payloads"}})}}},
        Script{"a_stray_attachment",
               {kStartWs,
                kConnectWs,
                {"wsb x", join({kEnd,
                                {"disconnect / parse error",
                                 "ws close 1007 a binary message came that no packet announced"}})}}},
        Script{
            "text_while_attachments_are_due",
            {kStartWs,
             kConnectWs,
             {R"(ws 451-["P",{"_placeholder":true,"num":0}])", {}},
             {R"(ws 42["X"])",
              join({kEnd,
                    {"disconnect / parse error",
                     "ws close 1007 a text packet came while a binary packet awaited its attachments"}})}}},
        Script{
            "an_upgrade_packet_on_the_websocket",
            {kStartWs, {"ws 5", join({kEnd, {"ws close 1002 unexpected Engine.IO packet from a client"}})}}},
        Script{"a_connect_error_from_a_client",
               {kStartWs,
                {R"(ws 44{"message":"x"})",
                 join({kEnd, {"ws close 1002 CONNECT_ERROR from a client (namespace /)"}})}}},
        Script{"a_handler_that_throws",
               {kStartWs,
                kConnectWs,
                {R"(ws 42["THROW"])", join({{"event / THROW []"},
                                            kEnd,
                                            {"disconnect / server error", "ws close 1011 server error"}})}}},
        Script{"a_flood",
               {kStartWs,
                kConnectWs,
                {"ws 6", {}},
                {"ws 6", join({kEnd, {"disconnect / rate limit", "ws close 1008 rate limit"}})}},
               [](ServerConfig& c) {
                 // Kept low so that refill does not make up for the packets that the script sends
                 // back to back.
                 c.events_per_second = 1;
                 // The connect takes the first place in the burst and the first noop (6) the
                 // second, so the second noop is one too many. Packets that lead to no action
                 // count as well.
                 c.event_burst = 2;
               }},
        Script{
            "a_client_that_stops_reading",
            {kStartWs,
             kConnectWs,
             {"stall writer", {}},
             {"emit / A", {}},
             {"emit / B", {}},
             {"emit / C",
              join({kEnd, {"disconnect / queue overflow", "ws close 1008 queue overflow", "emit refused"}})},
             {"timer heartbeat", {}}},
            [](ServerConfig& c) { c.max_queued_frames = 2; }}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A poll with nothing to send is held, and the next packet answers it; packets queued in the
// meantime go out together in one answer, with '|' between them. A post is answered after its
// packets have been handled. A session that ends gives a waiting poll its close packet (1) at
// once. If the server disconnects while no poll waits, the session lingers for 10000 so that the
// next poll can fetch "41|1", and is released after that poll or when the timer fires.
INSTANTIATE_TEST_SUITE_P(
    Polling, EngineSessionScripts,
    testing::Values(
        Script{"the_handshake_then_polls_and_posts",
               {kStartPolling,
                kConnectPolling,
                kFirstPoll,
                {"poll", {}},  // held: nothing to send
                {"timer heartbeat", {"poll< 2", "timer heartbeat 20000"}},
                {R"(post 3|42["ECHO",1]|42["ECHO",2])",
                 {"timer heartbeat 25000", "event / ECHO [1]", "event / ECHO [2]", "post 200 ok"}},
                {"poll", {R"(poll< 42["ECHO_RESULT",1]|42["ECHO_RESULT",2])"}},
                {"poll", {}},
                {"emit / PUSH", {R"(poll< 42["PUSH",{}])"}}}},
        Script{"binary_attachments_in_a_post",
               {kStartPolling,
                kConnectPolling,
                {R"(post 451-["P",{"_placeholder":true,"num":0}]|bAQID)",
                 {R"(binary / P [{"_placeholder":true,"num":0}] bytes 3)", "post 200 ok"}}}},
        Script{"overlapping_polls_end_the_session",
               {kStartPolling,
                {"poll", {}},
                {"poll", join({kEnd,
                               {"poll< 1", "release",
                                R"(refused 400 {"code":3,"message":"Bad request: overlapping polls"})"}})},
                {"poll", {R"(refused 400 {"code":1,"message":"Session ID unknown"})"}},
                {"post 40", {R"(post 400 {"code":1,"message":"Session ID unknown"})"}}}},
        Script{
            "a_broken_post",
            {kStartPolling,
             {"poll", {}},
             // The connect answer goes to the waiting poll before the broken packet is read.
             {"post 40||3",
              join(
                  {{"connect / {}", "cancel handshake", R"(poll< 40{"sid":"*"})"},
                   kEnd,
                   {"disconnect / parse error", "release",
                    R"(post 400 {"code":3,"message":"Bad request: empty packet in a polling payload"})"}})}}},
        Script{"the_client_closes_while_a_poll_waits",
               {kStartPolling,
                kConnectPolling,
                kFirstPoll,
                {"poll", {}},
                {"post 1",
                 join({kEnd, {"disconnect / transport close", "poll< 1", "release", "post 200 ok"}})}}},
        Script{"a_server_disconnect_waits_for_the_next_poll",
               {kStartPolling,
                kConnectPolling,
                kFirstPoll,
                {"disconnect /",
                 join({{"disconnect / server namespace disconnect"}, kEnd, {"timer linger 10000"}})},
                {"poll", {"cancel linger", "poll< 41|1", "release"}}}},
        Script{"a_closed_session_not_polled_again_goes_after_a_while",
               {kStartPolling,
                kConnectPolling,
                kFirstPoll,
                {"disconnect /",
                 join({{"disconnect / server namespace disconnect"}, kEnd, {"timer linger 10000"}})},
                {"timer linger", {"release"}}}},
        Script{"shutdown_answers_the_poll_that_waits",
               {kStartPolling, {"poll", {}}, {"shutdown", join({kEnd, {"poll< 1", "release"}})}}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The probe's 2probe is answered with 3probe, and a held poll is let go with a noop (6) so that
// the client can stop polling. From then until the upgrade packet (5), events are queued: WAITING
// goes out only once the probe is adopted, and on the WebSocket. One probe is allowed at a time.
// If it fails, closes or times out, the session stays on polling and polls are held again, even
// when 3probe had already been sent.
INSTANTIATE_TEST_SUITE_P(
    Upgrade, EngineSessionScripts,
    testing::Values(
        Script{"polling_moves_to_the_probe",
               {kStartPolling,
                kConnectPolling,
                kFirstPoll,
                {"poll", {}},
                {"probe", {"timer upgrade 10000", "probe attached"}},
                {"probe", {"probe refused"}},
                {"probe 2probe", {"probe< 3probe", "poll< 6"}},
                // Paused: a poll now comes back at once, so the client can switch.
                {"poll", {"poll< 6"}},
                {"emit / WAITING", {}},
                {"probe 5", {"cancel upgrade", "adopt probe", R"(ws< 42["WAITING",{}])"}},
                {R"(ws 42["X"])", {"event / X []"}},
                {"emit / NOW", {R"(ws< 42["NOW",{}])"}},
                {"poll", {R"(refused 400 {"code":3,"message":"Bad request: the session has left polling"})"}},
                {"probe", {"probe refused"}},
                {"timer heartbeat", {"ws< 2", "timer heartbeat 20000"}}}},
        Script{"a_probe_that_says_something_else_is_closed",
               {kStartPolling,
                {"probe", {"timer upgrade 10000", "probe attached"}},
                {"probe 5", {"cancel upgrade", "probe close 1002 not an upgrade probe"}},
                {"probe", {"timer upgrade 10000", "probe attached"}},
                {"probe binary", {"cancel upgrade", "probe close 1002 not an upgrade probe"}},
                {"probe", {"timer upgrade 10000", "probe attached"}},
                {"probe ended", {"cancel upgrade"}},
                {"poll", {}}}},
        Script{"a_probe_that_never_upgrades_times_out",
               {kStartPolling,
                {"probe", {"timer upgrade 10000", "probe attached"}},
                {"probe 2probe", {"probe< 3probe"}},
                {"timer upgrade", {"probe close 1008 upgrade timeout"}},
                {"poll", {}}}},
        Script{"no_probe_for_a_websocket_session", {kStartWs, {"probe", {"probe refused"}}}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace session_test
