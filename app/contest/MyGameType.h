#pragma once
// The kinds of contest table the menu offers.

namespace contest {

enum class MyGameType { TwoPlayer = 0, ThreePlayer = 1, FourPlayer = 2, Private = 3, comp = 4, challenge = 5 };

}  // namespace contest
