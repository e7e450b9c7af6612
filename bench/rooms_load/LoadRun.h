#pragma once
// A whole run: members signed in and seated, events raised for the warm-up and the measured
// window, then one summary line. Exit status 0 when nothing was refused or dropped.

#include "LoadOptions.h"

namespace rooms_load {

int run_load(const LoadOptions& options);

}  // namespace rooms_load
