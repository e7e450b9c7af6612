#pragma once
// A stand-in for one outside sign-in provider (Google or Facebook) on a machine that cannot reach
// it: the identity that signs in is a test identity, set by a setting or chosen on the provider's
// small HTML page. Authorising hands out a one-use credential for that identity, as the
// provider's SDK would hand the phone one; the sign-in service redeems it. Thread-safe.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "common/Result.h"

namespace auth {

struct TestIdentity {
  std::string id;  // the provider's user id
  std::string name;
  std::string email;
  std::string picture_url;

  // "id,name[,email[,picture]]" (a setting's form); an error for an empty id or name.
  static ludo::Result<TestIdentity> parse(const std::string& text);
  // Why the fields cannot be an identity (empty id or name, control characters, too long).
  static std::optional<std::string> refusal(const TestIdentity& identity);
};

class SocialStandIn {
 public:
  static constexpr std::int64_t kCredentialLifetime = 600;
  static constexpr std::size_t kMaxCredentials = 10'000;

  SocialStandIn(std::string provider, std::optional<TestIdentity> configured);

  const std::string& provider() const { return provider_; }
  // Replaces the identity that signs in from now on.
  void choose(TestIdentity identity);
  std::optional<TestIdentity> current() const;

  struct Grant {
    TestIdentity identity;
    std::string credential;
  };
  // A fresh credential for the current identity; nothing when none is set (the player cancels).
  std::optional<Grant> authorize(std::int64_t now);
  // The identity a credential was made for; each credential works once, until it expires.
  ludo::Result<TestIdentity> redeem(const std::string& credential, std::int64_t now);

 private:
  struct Issued {
    TestIdentity identity;
    std::int64_t expires_at = 0;
  };

  const std::string provider_;
  mutable std::mutex mutex_;
  std::optional<TestIdentity> current_;
  std::map<std::string, Issued> credentials_;
};

}  // namespace auth
