/*
 * Decodes a form body into a map of unique names, which get then reads by copy.
 */
#include "server/auth/FormFields.h"

#include <boost/url/parse_query.hpp>

#include <algorithm>

namespace auth {

ludo::Result<FormFields> FormFields::parse(std::string_view body) {
  FormFields form;
  if (body.empty()) return form;
  std::string query(body);
  // This must happen before percent-decoding, so that an encoded plus survives: "a+b%2Bc" ends as
  // "a b+c".
  std::replace(query.begin(), query.end(), '+', ' ');
  // A literal blank is not valid percent-encoding: put it back as one.
  std::string encoded;
  encoded.reserve(query.size());
  for (const char c : query) encoded += c == ' ' ? std::string("%20") : std::string(1, c);
  const auto params = boost::urls::parse_query(encoded);
  if (!params) return ludo::error(ludo::ErrorKind::bad_input, "the body is not form encoded");
  for (const auto& param : *params) {
    std::string key = param.key.decode();
    // Names are compared after decoding, so "a" and "%61" count as the same field.
    if (form.fields_.contains(key)) return ludo::error(ludo::ErrorKind::bad_input, "a field is repeated");
    // A name without "=" is stored with empty text: has finds it, while get cannot tell it from an
    // absent one.
    form.fields_.emplace(std::move(key), param.has_value ? param.value.decode() : std::string());
  }
  return form;
}

std::string FormFields::get(const std::string& name) const {
  const auto it = fields_.find(name);
  return it == fields_.end() ? std::string() : it->second;
}

}  // namespace auth
