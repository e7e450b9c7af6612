#include "server/auth/StandInPage.h"

#include <fmt/format.h>

namespace auth {

std::string html_escaped(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      // One pass over the input means the & of an added entity is not escaped again: "a<b" becomes
      // "a&lt;b".
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string stand_in_page(const std::string& provider, const std::optional<TestIdentity>& current,
                          const std::string& notice) {
  const std::string who =
      current ? fmt::format("<p>Signing in as <b>{}</b> (id {}, {})</p>", html_escaped(current->name),
                            html_escaped(current->id), html_escaped(current->email))
              : std::string("<p>No test identity chosen: sign-ins are cancelled.</p>");
  const std::string shown_notice = notice.empty() ? std::string() : "<p><i>" + html_escaped(notice) + "</i></p>";
  // The name also lands inside the quoted action attribute, so the escaping of quotes matters
  // here.
  const std::string p = html_escaped(provider);
  // The prepared pieces go in as arguments, so braces in a name or notice are printed and not read
  // as format fields.
  return fmt::format(
      "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>{0} sign-in (test)</title></head><body>\n"
      "<h1>{0} sign-in (test stand-in)</h1>\n{1}{2}"
      "<form method=\"post\" action=\"/{0}/choose\">\n"
      "<label>Id <input name=\"id\" required></label>\n"
      "<label>Name <input name=\"name\" required></label>\n"
      "<label>E-mail <input name=\"email\"></label>\n"
      "<label>Picture URL <input name=\"picture_url\"></label>\n"
      "<button type=\"submit\">Sign in as this identity</button>\n</form>\n</body></html>\n",
      p, who, shown_notice);
}

}  // namespace auth
