/*
 * Implements the scene tree, where each node owns its children and components and points back at
 * its parent. Visibility is worked out by walking up to the root, and a change is then pushed down
 * to the components below. Destruction has two stages: destroy hides the node and queues it, and
 * App::flush_destroyed later calls run_destroy and frees it. World values are computed from the
 * parent chain on each call, so moving a parent needs no update of its children.
 */
#include "app/platform/engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/platform/engine/App.h"

namespace engine {

Node::Node(App& app, Node* parent, std::string name) : app_(&app), parent_(parent), name_(std::move(name)) {}

Node::~Node() = default;

Node& Node::add_child(std::string name) {
  children_.push_back(std::make_unique<Node>(*app_, this, std::move(name)));
  return *children_.back();
}

std::size_t Node::sibling_index() const {
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  const auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& n) { return n.get() == this; });
  return static_cast<std::size_t>(it - siblings.begin());
}

// Searches depth first, a child's whole subtree before its next sibling; the node itself is not
// tested.
Node* Node::find(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->destroyed_) continue;
    if (child->name_ == name) return child.get();
    if (Node* found = child->find(name)) return found;
  }
  return nullptr;
}

// For "A/B" this takes the first live child A, then B below it, and does not try a second A if
// that fails. An empty path gives the node itself.
Node* Node::find_path(std::string_view path) const {
  const Node* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const auto& kids = at->children_;
    const auto it = std::find_if(kids.begin(), kids.end(), [step](const auto& n) { return !n->destroyed_ && n->name_ == step; });
    if (it == kids.end()) return nullptr;
    at = it->get();
  }
  return const_cast<Node*>(at);
}

bool Node::active_in_hierarchy() const {
  for (const Node* n = this; n != nullptr; n = n->parent_) {
    if (!n->active_ || n->destroyed_) return false;
  }
  return true;
}

void Node::set_active(bool active) {
  if (active_ == active || destroyed_) return;
  const bool was = active_in_hierarchy();
  active_ = active;
  // Under a hidden parent the flag changes but the effective state does not, so no component is
  // told.
  if (was != active_in_hierarchy()) propagate_activation();
}

void Node::propagate_activation() {
  // Index loops: a lifecycle call may add components or children.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->handle_activation();
  for (std::size_t i = 0; i < children_.size(); ++i) {
    // A child hidden by its own flag was inactive before and stays so.
    if (children_[i]->active_) children_[i]->propagate_activation();
  }
}

void Node::destroy() {
  if (destroyed_) return;
  const bool was = active_in_hierarchy();
  destroyed_ = true;
  if (was) propagate_activation();  // hidden at once: no more updates, no more sequences
  app_->queue_destroy(*this);
}

void Node::run_destroy() {
  destroyed_ = true;
  // Children go first, so a node's on_destroy calls run after those of its descendants.
  for (auto& child : children_) child->run_destroy();
  for (auto& component : components_) {
    component->handle_destroy();
    app_->unregister_component(*component);
  }
}

std::unique_ptr<Node> Node::detach_child(Node& child) {
  const auto it = std::find_if(children_.begin(), children_.end(), [&child](const auto& n) { return n.get() == &child; });
  if (it == children_.end()) return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  return owned;
}

namespace {

Vec2 rotated(Vec2 v, float degrees) {
  const double radians = degrees * std::numbers::pi / 180.0;
  const auto c = static_cast<float>(std::cos(radians));
  const auto s = static_cast<float>(std::sin(radians));
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float world_rotation(const Node* node) {
  float total = 0;
  for (; node != nullptr; node = node->parent()) total += node->rotation();
  return total;
}

}  // namespace

Vec2 Node::world_position() const {
  if (parent_ == nullptr) return position_;
  // With a root parent at (100, 0), scale 2 and rotation 90, a child at (10, 0) scales to (20, 0),
  // turns to (0, 20) and lands at (100, 20).
  return parent_->world_position() + rotated(position_ * parent_->world_scale(), world_rotation(parent_));
}

void Node::set_world_position(Vec2 p) {
  if (parent_ == nullptr) {
    position_ = p;
    return;
  }
  // Undoes world_position in reverse order, turning back before dividing by the scale. An axis
  // scaled to zero cannot be inverted and gets 0.
  const Vec2 offset = rotated(p - parent_->world_position(), -world_rotation(parent_));
  const Vec2 s = parent_->world_scale();
  position_ = {s.x != 0 ? offset.x / s.x : 0, s.y != 0 ? offset.y / s.y : 0};
}

Vec2 Node::world_scale() const { return parent_ == nullptr ? scale_ : parent_->world_scale() * scale_; }

float Node::world_opacity() const { return parent_ == nullptr ? opacity_ : parent_->world_opacity() * opacity_; }

void Node::adopt(std::unique_ptr<Component> component) {
  // Attaching comes first because activation reads the node; registering before activation lists
  // this component ahead of those its awake adds.
  Component& c = *component;
  c.attach(*this);
  components_.push_back(std::move(component));
  app_->register_component(c);
  c.handle_activation();
}

}  // namespace engine
