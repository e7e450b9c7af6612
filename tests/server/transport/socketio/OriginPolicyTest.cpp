/*
 * Checks which web pages a server lets in, by running a table of Origin and Host values through
 * OriginPolicy. Each row builds a policy from its own allowed list, has it judge one request, and
 * compares both the verdict and the response headers. A separate test passes a verdict on to
 * preflight and checks the complete answer.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "server/transport/socketio/OriginPolicy.h"

namespace {

using transport::socketio::OriginPolicy;

// The rows fill these fields by position, so their order matters. An empty optional means the
// request lacks that header, and empty headers mean that the policy adds none, whether it admits
// or refuses.
struct Case {
  const char* name;
  std::vector<std::string> allowed;
  std::optional<std::string> origin;
  std::optional<std::string> host;
  bool admitted;
  OriginPolicy::Headers headers;
};

// The answer to a page listed by name: its origin is repeated and credentials are allowed, which
// browsers do not accept together with "*". Vary tells caches that the answer depends on Origin.
const OriginPolicy::Headers kNamed{{"Access-Control-Allow-Origin", "https://game.example"},
                                   {"Access-Control-Allow-Credentials", "true"},
                                   {"Vary", "Origin"}};

class OriginPolicyCases : public testing::TestWithParam<Case> {};

TEST_P(OriginPolicyCases, AdmitsAndSaysSo) {
  const Case& c = GetParam();
  const OriginPolicy policy(c.allowed);
  const auto verdict = policy.judge(c.origin, c.host);
  EXPECT_EQ(verdict.admitted, c.admitted);
  // Compares the whole set, so a header too many fails as well as one missing.
  EXPECT_EQ(verdict.headers, c.headers);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, OriginPolicyCases,
    testing::Values(
        // The app and Node.js clients send no Origin; nor does a browser for a same-origin GET.
        Case{"no_origin", {}, std::nullopt, "127.0.0.1:5000", true, {}},
        Case{"same_origin", {}, "http://127.0.0.1:5000", "127.0.0.1:5000", true, {}},
        Case{"same_origin_in_other_case", {}, "HTTP://Game.Example", "game.example", true, {}},
        Case{"another_port_is_another_origin", {}, "http://127.0.0.1:8080", "127.0.0.1:5000", false, {}},
        Case{"another_page_by_default", {}, "https://evil.example", "game.example", false, {}},
        Case{"a_sandboxed_page", {"*"}, "null", "game.example", false, {}},
        Case{"no_host_header", {}, "http://game.example", std::nullopt, false, {}},
        Case{"a_listed_page", {"https://game.example"}, "https://game.example", "api.example", true, kNamed},
        Case{"a_listed_page_by_case",
             {"https://Game.Example"},
             "https://game.example",
             "api.example",
             true,
             kNamed},
        Case{"another_scheme_is_another_origin",
             {"https://game.example"},
             "http://game.example",
             "api.example",
             false,
             {}},
        Case{"any_page",
             {"*"},
             "https://anyone.example",
             "api.example",
             true,
             {{"Access-Control-Allow-Origin", "*"}}},
        Case{"a_listed_page_among_any",
             {"*", "https://game.example"},
             "https://game.example",
             "api.example",
             true,
             kNamed}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The verdict's own header must survive in the answer, with the preflight ones added to it. Status
// 204 means there is no body, and a browser may reuse the answer for 600 seconds, ten minutes.
TEST(OriginPolicy, PreflightNamesTheMethodsAndHeadersPollingUses) {
  const auto answer = OriginPolicy::preflight(OriginPolicy({"*"}).judge("https://a.example", "b.example"));
  EXPECT_EQ(answer.status, 204U);
  const OriginPolicy::Headers expected{{"Access-Control-Allow-Origin", "*"},
                                       {"Access-Control-Allow-Methods", "GET, POST, OPTIONS"},
                                       {"Access-Control-Allow-Headers", "Content-Type"},
                                       {"Access-Control-Max-Age", "600"}};
  EXPECT_EQ(answer.headers, expected);
}

}  // namespace
