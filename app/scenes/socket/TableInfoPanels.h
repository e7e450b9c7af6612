#pragma once
// The contents of the table's settings and rules panels.

namespace engine {
class Node;
}

namespace scenes {

// A title and a sound, a music and a vibration switch, each with its icon and name.
void build_table_settings(engine::Node& panel);
// A title and the variant's rules, filled in when the table starts.
void build_table_rules(engine::Node& panel);

}  // namespace scenes
