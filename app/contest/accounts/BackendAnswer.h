#pragma once
// One answer of the contest line's web backend, read by its rules: an empty body or "null" is
// no answer at all, anything else must be a JSON object; success is "status" "1", every value is
// read as text.

#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace contest {

class BackendAnswer {
 public:
  // The answer in `body`; none when the body is empty, "null" or not a JSON object.
  static std::optional<BackendAnswer> read(std::string_view body);

  bool succeeded() const;
  std::string message() const { return text(object_, "message"); }
  // A top-level text value; empty when it is absent or not text.
  std::string text(std::string_view key) const { return text(object_, key); }
  // The "data" record; empty when the answer holds none.
  const boost::json::object& data() const { return data_; }
  // The object under a top-level `key`; empty when there is none.
  boost::json::object record(std::string_view key) const;
  // The text of `key` in `record`, numbers written out; empty when absent.
  static std::string text(const boost::json::object& record, std::string_view key);

 private:
  explicit BackendAnswer(boost::json::object object);
  boost::json::object object_;
  boost::json::object data_;
};

}  // namespace contest
