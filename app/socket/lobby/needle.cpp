/*
 * Watches the wheel at the fixed step and, once it has stopped, reads the prize from the name of
 * the sector nearest the top. The contact counter lets one payout through: it starts at 0 when a
 * spin is due and at 1 otherwise, and rises on every step at rest.
 */
#include "app/socket/lobby/needle.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

#include "app/platform/engine/App.h"
#include "app/platform/ui/Label.h"
#include "app/socket/lobby/RoomManager.h"
#include "app/socket/lobby/spinner.h"
#include "app/socket/session/PlayerAccount.h"

namespace offlineplay {
namespace {

// How far a direction is from the top, in degrees (0 to 180).
float from_top(float degrees) { return std::fabs(std::remainder(degrees, 360.0f)); }

}  // namespace

void needle::on_enable() {
  if (account_.spin_due) {
    index = 0;
    return;
  }
  index = 1;
  if (prf) prf(false, 0);
}

void needle::on_disable() {
  if (coincrash_effect != nullptr) coincrash_effect->set_active(false);
}

engine::Node* needle::TouchedSector() const {
  if (_spinner == nullptr) return nullptr;
  const engine::Node& wheel = _spinner->node();
  engine::Node* nearest = nullptr;
  for (const auto& sector : wheel.children()) {
    // Wheel and sector rotations add up before comparing: 100 and 250 make 350, which is 10 from
    // the top. On a tie the earlier child stays.
    if (nearest == nullptr ||
        from_top(wheel.rotation() + sector->rotation()) < from_top(wheel.rotation() + nearest->rotation())) {
      nearest = sector.get();
    }
  }
  return nearest;
}

void needle::fixed_update(double) {
  if (_spinner == nullptr || !_spinner->isStoped) return;
  engine::Node* sector = TouchedSector();
  if (sector == nullptr) return;
  if (index == 0) {
    const std::string& name = sector->name();
    int prize = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), prize);
    // The whole name must be a number of 0 or more: "50" pays 50, while "50x" or "-5" is logged
    // and pays 0.
    if (ec != std::errc() || end != name.data() + name.size() || prize < 0) {
      app().log(fmt::format("the wheel's sector \"{}\" names no prize", name));
      prize = 0;
    }
    if (scoretext != nullptr) scoretext->text = fmt::format("You won {} coins", prize);
    // The spin is used up here, so the wheel's Reset refuses another until one is due again.
    account_.spin_due = false;
    account_.points += prize;
    if (roommanager != nullptr) roommanager->UpdateUserInfo();
    if (coincrash_effect != nullptr) coincrash_effect->set_active(true);
    if (prf) prf(true, prize);
  }
  ++index;
}

}  // namespace offlineplay
