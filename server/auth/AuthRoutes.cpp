/*
 * Turns one HTTP request into one response by matching its path and method, without touching a
 * socket. POST bodies are parsed into form fields first, then passed to the phone or provider
 * handler the path names. Both ways of signing in end in signed_in, which signs the claims and
 * builds the same answer for each. The lasting state, such as pending codes and the chosen
 * identities, lives in the objects that AuthParts refers to, so those must outlive the routes.
 */
#include "server/auth/AuthRoutes.h"

#include <boost/json/serialize.hpp>

#include "common/Log.h"
#include "server/auth/FormFields.h"
#include "server/auth/IdentityToken.h"
#include "server/auth/Sodium.h"
#include "server/auth/StandInPage.h"

namespace auth {

namespace {

using transport::socketio::HttpResponse;

constexpr const char* kJson = "application/json";
// Counted in bytes of the decoded text; a field of exactly 200 still passes.
constexpr std::size_t kMaxField = 200;

HttpResponse json_answer(unsigned status, const boost::json::object& body) {
  return {status, kJson, boost::json::serialize(body)};
}

HttpResponse refused(unsigned status, const std::string& why) { return json_answer(status, {{"error", why}}); }

HttpResponse page(const std::string& html) { return {200, "text/html; charset=utf-8", html}; }

// A refused sign-in is one that is not authenticated.
unsigned status_of(ludo::ErrorKind kind) {
  // The refused kind leaves the switch and shares the final 401 with a value outside the listed
  // cases.
  switch (kind) {
    case ludo::ErrorKind::bad_input: return 400;
    case ludo::ErrorKind::not_found: return 404;
    case ludo::ErrorKind::conflict: return 409;
    case ludo::ErrorKind::unavailable: return 503;
    case ludo::ErrorKind::refused: break;
  }
  return 401;
}

HttpResponse refused(const ludo::Error& why) { return refused(status_of(why.kind), why.message); }

unsigned status_of(PhoneCodes::Refusal why) {
  switch (why) {
    case PhoneCodes::Refusal::bad_number: return 400;
    case PhoneCodes::Refusal::rate_limited:
    case PhoneCodes::Refusal::busy: return 429;
    // A refusal without a case of its own counts as a failed sign-in.
    default: return 401;
  }
}

// Bounded fields, before any of them reaches the rules.
bool fields_fit(const FormFields& form, std::initializer_list<const char*> names) {
  // An absent field reads as empty text and so passes; this bounds length only, not presence.
  for (const char* name : names) {
    if (form.get(name).size() > kMaxField) return false;
  }
  return true;
}

}  // namespace

HttpResponse AuthRoutes::handle(const transport::socketio::HttpRequest& request) const {
  // Without a '?' find returns npos and substr keeps the whole target; "/google?x=1" becomes
  // "/google". The view points into request.target and must not outlive the request.
  const std::string_view path = std::string_view(request.target).substr(0, request.target.find('?'));
  // Every route is an absolute path; a target such as "?x" or "*" names none of them.
  if (!path.starts_with('/')) return refused(404, "not found");
  // POST branches off before the GET paths are compared, so a POST to "/healthz" ends as 404 in
  // post, while a method such as PUT gets 405 on an absolute path.
  if (request.method == "POST") return post(path, request.body);
  if (request.method != "GET") return refused(405, "only GET and POST");
  if (path == "/healthz") return {200, "text/plain; charset=utf-8", "ok\n"};
  if (path == "/metrics") return {200, "text/plain; version=0.0.4; charset=utf-8", parts_.metrics()};
  if (path == "/public-key") {
    const auto& key = parts_.keys.public_key;
    // The key is raw bytes that may include zeros, so its length is passed along instead of
    // relying on a terminator.
    return {200, "text/plain; charset=utf-8",
            to_base64(std::string_view(reinterpret_cast<const char*>(key.data()), key.size())) + "\n"};
  }
  // The check for a leading slash guarantees that substr(1) is in range. A bare "/" leaves an
  // empty name, which matches no provider and falls through to 404.
  if (auto* provider = provider_named(path.substr(1))) return page(stand_in_page(provider->provider(), provider->current(), ""));
  return refused(404, "not found");
}

// Returns a pointer to the object owned outside the routes, so an identity chosen through it is
// seen by later requests; null means the name is unknown.
SocialStandIn* AuthRoutes::provider_named(std::string_view name) const {
  if (name == "google") return &parts_.google;
  if (name == "facebook") return &parts_.facebook;
  return nullptr;
}

HttpResponse AuthRoutes::post(std::string_view path, const std::string& body) const {
  const auto form = FormFields::parse(body);
  if (!form) return refused(form.failure());
  if (path == "/phone/send-code") return send_code(*form);
  if (path == "/phone/sign-in") return phone_sign_in(*form);
  // The search starts after the leading slash. For "/google/choose" it finds index 7, so the name
  // is the six characters "google" and the action is "choose".
  const auto slash = path.find('/', 1);
  if (slash != std::string_view::npos) {
    if (auto* provider = provider_named(path.substr(1, slash - 1))) return provider_post(*provider, path.substr(slash + 1), *form);
  }
  return refused(404, "not found");
}

HttpResponse AuthRoutes::send_code(const FormFields& form) const {
  if (!fields_fit(form, {"phone_number", "resend_token"})) return refused(400, "a field is too long");
  const std::string number = form.get("phone_number");
  const auto issued = parts_.phone_codes.issue(number, form.get("resend_token"), parts_.clock());
  // The variant holds either a refusal or an issued code; returning here is what makes the
  // std::get below valid.
  if (const auto* no = std::get_if<PhoneCodes::Refused>(&issued)) return refused(status_of(no->why), no->message);
  const auto& code = std::get<PhoneCodes::Issued>(issued);
  // The code travels only through the sender. The answer carries the verification_id that
  // phone_sign_in needs together with that code.
  parts_.sender.send(number, code.code);
  return json_answer(200, {{"verification_id", code.verification_id}, {"resend_token", code.resend_token}});
}

HttpResponse AuthRoutes::phone_sign_in(const FormFields& form) const {
  if (!fields_fit(form, {"verification_id", "code"})) return refused(400, "a field is too long");
  // One clock reading serves the check and both token times, so the lifetime counts from the
  // moment of verification: at 1000 with a lifetime of 3600, the token expires at 4600.
  const auto now = parts_.clock();
  const auto verified = parts_.phone_codes.verify(form.get("verification_id"), form.get("code"), now);
  if (const auto* no = std::get_if<PhoneCodes::Refused>(&verified)) return refused(status_of(no->why), no->message);
  const auto& number = std::get<std::string>(verified);
  // The "phone:" prefix keeps phone subjects apart from provider subjects, which start with the
  // provider's name.
  return signed_in({.subject = "phone:" + number, .route = "phone", .name = number, .email = "", .phone = number,
                    .issued_at = now, .expires_at = now + parts_.token_lifetime_seconds});
}

HttpResponse AuthRoutes::provider_post(SocialStandIn& provider, std::string_view action, const FormFields& form) const {
  if (!fields_fit(form, {"id", "name", "email", "picture_url", "credential"})) return refused(400, "a field is too long");
  const auto now = parts_.clock();
  if (action == "choose") {
    TestIdentity identity{form.get("id"), form.get("name"), form.get("email"), form.get("picture_url")};
    // A refused identity is reported inside the page, with status 200, and the earlier choice
    // stays current because choose has not run yet.
    if (const auto why = TestIdentity::refusal(identity)) return page(stand_in_page(provider.provider(), provider.current(), *why));
    provider.choose(std::move(identity));
    return page(stand_in_page(provider.provider(), provider.current(), "chosen"));
  }
  if (action == "authorize") {
    // Needs an earlier choice or an identity from the settings; the credential granted here is
    // what the "sign-in" action later redeems.
    const auto grant = provider.authorize(now);
    if (!grant) return refused(409, "no test identity is chosen: the sign-in is cancelled");
    const auto& who = grant->identity;
    return json_answer(200, {{"user_id", who.id}, {"display_name", who.name}, {"email", who.email},
                             {"picture_url", who.picture_url}, {"credential", grant->credential}});
  }
  if (action == "sign-in") {
    const auto identity = provider.redeem(form.get("credential"), now);
    if (!identity) return refused(identity.failure());
    // The claims come from the redeemed identity, not from the form, so a posted name or email has
    // no effect on the token.
    return signed_in({.subject = provider.provider() + ":" + identity->id, .route = provider.provider(),
                      .name = identity->name, .email = identity->email, .phone = "", .issued_at = now,
                      .expires_at = now + parts_.token_lifetime_seconds});
  }
  return refused(404, "not found");
}

HttpResponse AuthRoutes::signed_in(const IdentityClaims& claims) const {
  ludo::logf("auth: {} signed in", claims.subject);
  // The profile fields repeat the signed claims in plain JSON, so a client can show them without
  // decoding the token; user_id equals the token's subject.
  return json_answer(200, {{"user_id", claims.subject}, {"identity_token", IdentityToken::sign(claims, parts_.keys.secret)},
                           {"display_name", claims.name}, {"email", claims.email}, {"phone_number", claims.phone}});
}

}  // namespace auth
