#pragma once
// The fields of an application/x-www-form-urlencoded body (what HTML forms and the app's HTTP
// client post), "+" read as a blank as browsers mean it.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/Result.h"

namespace auth {

class FormFields {
 public:
  // The fields of `body`; an error for a body that is not form encoding or repeats a field.
  static ludo::Result<FormFields> parse(std::string_view body);

  // The field's text; empty when absent.
  std::string get(const std::string& name) const;
  bool has(const std::string& name) const { return fields_.contains(name); }
  std::size_t size() const { return fields_.size(); }

 private:
  std::map<std::string, std::string> fields_;
};

}  // namespace auth
