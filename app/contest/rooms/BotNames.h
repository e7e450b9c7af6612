#pragma once
// The display names bots take at public tables (first names, some repeated, as players choose them).

#include <string>
#include <vector>

namespace contest {

std::vector<std::string> DefaultBotNames();

}  // namespace contest
