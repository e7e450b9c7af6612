#pragma once
// The figures of a player's profile, each under a caption, named as the profile screens find
// them: "ID" on its own row, then "Points" and "Level", then the game records in pairs.

namespace engine {
class Node;
}

namespace scenes {

// Adds the figures to `screen`, their first row (the id) at height `top`.
void add_profile_figures(engine::Node& screen, float top);

}  // namespace scenes
