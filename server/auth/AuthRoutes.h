#pragma once
// The sign-in service's HTTP routes as a plain function of the request. Requests are form posts,
// answers JSON ({"error": "..."} with a 4xx status when refused):
//   POST /phone/send-code   phone_number, resend_token?  -> verification_id, resend_token
//   POST /phone/sign-in     verification_id, code        -> the signed-in user
//   GET  /google, /facebook                               the stand-in's page (HTML)
//   POST /<provider>/choose id, name, email?, picture_url? -> the page, with that identity chosen
//   POST /<provider>/authorize                           -> the identity and a one-use credential
//   POST /<provider>/sign-in credential                  -> the signed-in user
//   GET  /public-key (Base64 text), /healthz, /metrics
// A signed-in user is {"user_id", "identity_token", "display_name", "email", "phone_number"}.

#include <cstdint>
#include <functional>
#include <string>

#include "server/auth/CodeSender.h"
#include "server/auth/PhoneCodes.h"
#include "server/auth/SigningKeys.h"
#include "server/auth/SocialStandIn.h"
#include "server/transport/socketio/HttpMessage.h"

namespace auth {

class FormFields;
struct IdentityClaims;

struct AuthParts {
  const SigningKeys& keys;
  std::int64_t token_lifetime_seconds;
  PhoneCodes& phone_codes;
  CodeSender& sender;
  SocialStandIn& google;
  SocialStandIn& facebook;
  std::function<std::int64_t()> clock;
  std::function<std::string()> metrics;
};

class AuthRoutes {
 public:
  explicit AuthRoutes(AuthParts parts) : parts_(std::move(parts)) {}

  transport::socketio::HttpResponse handle(const transport::socketio::HttpRequest& request) const;

 private:
  transport::socketio::HttpResponse post(std::string_view path, const transport::socketio::HttpRequest& request) const;
  transport::socketio::HttpResponse send_code(const FormFields& form, const std::string& address) const;
  transport::socketio::HttpResponse phone_sign_in(const FormFields& form) const;
  transport::socketio::HttpResponse provider_post(SocialStandIn& provider, std::string_view action,
                                         const FormFields& form) const;
  transport::socketio::HttpResponse signed_in(const IdentityClaims& claims) const;
  SocialStandIn* provider_named(std::string_view name) const;

  AuthParts parts_;
};

}  // namespace auth
