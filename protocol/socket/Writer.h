#pragma once
// Builds a message from a record's fields(), key by key in the same order the reader uses: text
// keys as JSON strings (integers as decimal text), number keys as JSON integers.

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace protocol::socket {

class Writer {
 public:
  void text(std::string_view key, const std::string& value) { message_[key] = value; }
  void optional_text(std::string_view key, const std::string& value) { message_[key] = value; }
  void text_integer(std::string_view key, int value) { message_[key] = std::to_string(value); }
  // The empty text for `if_empty`, decimal text otherwise.
  void text_integer_or(std::string_view key, int value, int if_empty) {
    message_[key] = value == if_empty ? std::string() : std::to_string(value);
  }
  void number(std::string_view key, int value) { message_[key] = value; }

  template <class M>
  void object(std::string_view key, const M& value) {
    message_[key] = write(value);
  }

  template <class M>
  void array(std::string_view key, const std::vector<M>& values) {
    boost::json::array items;
    items.reserve(values.size());
    for (const auto& value : values) items.emplace_back(write(value));
    message_[key] = std::move(items);
  }

  boost::json::object take() { return std::move(message_); }

  template <class M>
  static boost::json::object write(const M& value) {
    Writer writer;
    M::fields(value, writer);
    return writer.take();
  }

 private:
  boost::json::object message_;
};

}  // namespace protocol::socket
