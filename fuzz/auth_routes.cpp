// Raw HTTP bytes, parsed as the server parses them, through the sign-in service's routes: one or
// more requests in a row against a fresh service, as a client on one connection sends them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/HttpRequests.h"
#include "server/auth/AuthRoutes.h"
#include "server/auth/AuthSettings.h"

namespace {

// The service reads bodies of at most this size.
constexpr std::size_t kMaxBodyBytes = 64 * 1024;

class NoSender final : public auth::CodeSender {
 public:
  void send(const std::string&, const std::string&) override {}
};

const auth::SigningKeys& keys() {
  static const auth::SigningKeys made =
      auth::SigningKeys::from_seed_text("AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=").value();
  return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auth::AuthSettings settings;
  auth::PhoneCodes phone_codes(settings.phone);
  NoSender sender;
  auth::SocialStandIn google("google", settings.google_identity);
  auth::SocialStandIn facebook("facebook", settings.facebook_identity);
  std::int64_t now = 1'750'000'000;
  const auth::AuthRoutes routes(auth::AuthParts{.keys = keys(), .token_lifetime_seconds = 3600,
                                                .phone_codes = phone_codes, .sender = sender, .google = google,
                                                .facebook = facebook, .clock = [&now] { return now++; },
                                                .metrics = [] { return std::string(); }});
  std::string_view raw(reinterpret_cast<const char*>(data), size);
  while (const auto request = fuzzing::next_request(raw, kMaxBodyBytes)) (void)routes.handle(*request);
  return 0;
}
