#pragma once
// The seat order the master client sends when a game starts: four lists of text in seat order,
// the master first. On the wire it is a JSON object {"ids": [...], "name": [...], "avatar":
// [...], "photonid": [...]} of UTF-8 strings, the room service's own message format.

#include <boost/json/value.hpp>
#include <string>
#include <vector>

namespace contest {

struct StartRecord {
  std::vector<std::string> ids;       // backend ids; bots "_BOT" + slot
  std::vector<std::string> name;
  std::vector<std::string> avatar;    // a built-in avatar code or a picture link
  std::vector<std::string> photonid;  // actor numbers as text; "0" for bots

  boost::json::value Encode() const;
  // The seats for which all four lists have a text entry; empty for content of another shape.
  static StartRecord Decode(const boost::json::value& content);
  std::size_t seats() const { return ids.size(); }
};

}  // namespace contest
