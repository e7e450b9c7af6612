/*
 * Sets up a picture factory with both board plans and hands it out as a function that tells
 * whether a name yields a picture.
 */
#include "tests/support/GeneratedPictures.h"

#include <map>
#include <memory>
#include <string>

#include "app/platform/sdl/FontSet.h"
#include "app/platform/sdl/LayoutPlan.h"
#include "app/platform/sdl/PictureFactory.h"
#include "rules/socket/BoardLayout.h"

namespace testing_support {
namespace {

struct Generator {
  // Must stay above the factory, which is constructed from it.
  sdl::FontSet fonts;
  sdl::PictureFactory factory{fonts, 0.25f};
  std::map<std::string, bool> known;

  Generator() {
    factory.set_board_plan(sdl::BoardKind::FourSeat, sdl::plan_of(rules::socket::BoardLayout::fourSeat()));
    factory.set_board_plan(sdl::BoardKind::SixSeat, sdl::plan_of(rules::socket::BoardLayout::sixSeat()));
  }

  bool makes(const std::string& name) {
    const auto found = known.find(name);
    if (found != known.end()) return found->second;
    // Failures are remembered too, so a name is tried once.
    return known[name] = factory.make(name) != nullptr;
  }
};

}  // namespace

layout_audit::PictureExists generated_pictures() {
  // Copies of the returned function share this generator and its answers.
  auto generator = std::make_shared<Generator>();
  return [generator](const std::string& name) { return generator->makes(name); };
}

}  // namespace testing_support
