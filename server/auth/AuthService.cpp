/*
 * Assembles the sign-in service and controls its life. open checks the settings, obtains and
 * publishes the keys, and only then constructs the object; start opens the server later. From then
 * on the server passes each HTTP request to the routes, which work on the keys, codes and
 * providers held by the same object. That sharing is by reference, so the order of the members
 * matters.
 */
#include "server/auth/AuthService.h"

#include <fmt/format.h>

#include <chrono>
#include <tuple>
#include <utility>

namespace auth {

std::int64_t system_unix_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

namespace {

std::string phone_metrics(const PhoneCodes::Sizes& sizes) {
  std::string text;
  // Each tuple yields a HELP line, a TYPE line and the sample itself; {0} repeats the metric's
  // name in all three.
  for (const auto& [name, help, value] : {std::tuple{"auth_phone_pending", "Phone verifications under way.", sizes.pending},
                                          std::tuple{"auth_phone_numbers", "Numbers with codes sent in the window.", sizes.numbers},
                                          std::tuple{"auth_phone_clients", "Clients that asked for codes in the window.", sizes.addresses}}) {
    text += fmt::format("# HELP {0} {1}\n# TYPE {0} gauge\n{0} {2}\n", name, help, value);
  }
  return text;
}

}  // namespace

ludo::Result<std::unique_ptr<AuthService>> AuthService::open(AuthSettings settings, UnixClock clock,
                                                             std::unique_ptr<CodeSender> sender) {
  // Settings are checked before the keys are touched, so a bad setting returns before a key file
  // could be made.
  if (const auto why = settings.transport().invalid_setting()) return ludo::error(ludo::ErrorKind::bad_input, *why);
  if (settings.token_lifetime_seconds <= 0) return ludo::error(ludo::ErrorKind::bad_input, "the token lifetime must be positive");
  auto keys = settings.signing_seed.empty() ? SigningKeys::load_or_create(settings.folder())
                                            : SigningKeys::from_seed_text(settings.signing_seed);
  if (!keys) return ludo::error(keys.error_kind(), fmt::format("the signing key: {}", keys.error()));
  if (const auto published = keys->publish(settings.folder()); !published) {
    return ludo::error(published.error_kind(), fmt::format("the public key cannot be published: {}", published.error()));
  }
  if (!sender) sender = std::make_unique<FileCodeSender>(settings.code_file());
  // The constructor is private, which std::make_unique cannot reach, hence the plain new.
  return std::unique_ptr<AuthService>(
      new AuthService(std::move(settings), std::move(keys).value(), std::move(clock), std::move(sender)));
}

// Members are built in declaration order, and routes_ comes last because it keeps references to
// the others. Initialisers read settings_, not the moved-from parameter. The sender must not be
// null here, since it is dereferenced; open fills in the default. The metrics lambda keeps this,
// which stays valid because the object cannot be copied or moved.
AuthService::AuthService(AuthSettings settings, SigningKeys keys, UnixClock clock, std::unique_ptr<CodeSender> sender)
    : settings_(std::move(settings)),
      keys_(keys),
      sender_(std::move(sender)),
      phone_codes_(settings_.phone),
      google_("google", settings_.google_identity),
      facebook_("facebook", settings_.facebook_identity),
      server_(settings_.transport(), no_sockets_),
      routes_(AuthParts{.keys = keys_,
                        .token_lifetime_seconds = settings_.token_lifetime_seconds,
                        .phone_codes = phone_codes_,
                        .sender = *sender_,
                        .google = google_,
                        .facebook = facebook_,
                        .clock = std::move(clock),
                        .metrics = [this] { return server_.metrics_text() + phone_metrics(phone_codes_.sizes()); }}) {
  server_.set_http_handler([this](const transport::socketio::HttpRequest& request) { return routes_.handle(request); });
}

// Stopping comes first because routes_, declared last, is destroyed before server_, whose handler
// still calls into it.
AuthService::~AuthService() { stop(); }

ludo::Result<std::uint16_t> AuthService::start() { return server_.start(); }

void AuthService::stop() { server_.stop(); }

}  // namespace auth
