#pragma once
// What the contest line keeps of its player between runs, in the device's stored preferences:
// the remembered user id and its session token (the proof the backend asks for, never logged),
// a guest's secret, the verified phone number and Google e-mail, and how the player signed in.

#include <string>
#include <string_view>

namespace engine {
class Preferences;
}

namespace contest {

class StoredAccount {
 public:
  static constexpr char kUserId[] = "user_ID";
  static constexpr char kSessionToken[] = "sessionToken";
  static constexpr char kGuestSecret[] = "guestSecret";
  static constexpr char kPhoneNumber[] = "phoneNumber";
  static constexpr char kUserEmail[] = "userEmail";
  static constexpr char kLoggedType[] = "LoggedType";
  static constexpr char kFirstLoad[] = "FirstLoad";

  explicit StoredAccount(engine::Preferences& prefs) : prefs_(prefs) {}

  // The remembered player: a user id with the session token that proves it.
  bool remembered() const;
  std::string user_id() const;
  std::string session_token() const;
  // Keeps `user_id` as the remembered player with its session token.
  void Remember(const std::string& user_id, const std::string& session_token);
  // A renewed token for the same player.
  void RenewSession(const std::string& session_token);
  // Signing out or a refused session: the id and its token go, everything else stays.
  void Forget();

  // A guest's secret, kept for the guest id it was handed out with.
  std::string guest_secret(std::string_view guest_id) const;
  void RememberGuestSecret(std::string_view guest_id, const std::string& secret);

 private:
  engine::Preferences& prefs_;
};

}  // namespace contest
