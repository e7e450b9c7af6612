#pragma once
// The contest line's screens inside "MenuScene": the signed-in player with name, avatar and
// coins, table choice against the computer, offline play, sign-out and user switch, the rating
// prompt and the no-network cover. It opens over the classic lobby when the menu starts with a
// contest player signed in; "Classic Ludo" leaves it for the lobby below.

namespace engine {
class Node;
}

namespace scenes {

engine::Node& build_contest_menu(engine::Node& camera);

}  // namespace scenes
