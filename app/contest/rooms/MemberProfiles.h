#pragma once
// Where the display name and avatar of a room member come from. Until accounts live on the
// backend ("user/user_byid"), the device answers from what it knows: the profiles it was told of
// (its own, those the sign-in service handed it), and nothing for anyone else.

#include <functional>
#include <map>
#include <string>

namespace contest {

struct MemberProfile {
  std::string name;
  std::string avatar;  // a built-in avatar code or a picture link
};

class MemberProfiles {
 public:
  // The answer, or an error text; it may come at once or on a later frame.
  using Answer = std::function<void(const MemberProfile* profile, const std::string& error)>;
  virtual ~MemberProfiles() = default;
  virtual void Fetch(const std::string& userId, Answer answer) = 0;
};

class KnownProfiles : public MemberProfiles {
 public:
  void Fetch(const std::string& userId, Answer answer) override;
  std::map<std::string, MemberProfile> known;
};

}  // namespace contest
