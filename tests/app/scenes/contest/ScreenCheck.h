#pragma once
// One contest screen checked the way a player looks at it: its layout findings fail the case,
// named after `screen`; with LUDO_SCREENS_OUT naming a folder, the screen is drawn there too, as
// "contest_<screen>.png".

#include <string>

#include "tests/support/LayoutAudit.h"

namespace engine {
class App;
}

namespace contest_screens {

void expect_clean(const engine::App& app, const layout_audit::PictureExists& pictures, const std::string& screen);

}  // namespace contest_screens
