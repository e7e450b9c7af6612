#pragma once
// The window's own picture generator asked whether it makes a picture of a given name, for
// layout checks that must find no placeholder on screen.

#include "tests/support/LayoutAudit.h"

namespace testing_support {

// Answers from the generator (boards planned from the rules' layouts); remembers each answer.
layout_audit::PictureExists generated_pictures();

}  // namespace testing_support
