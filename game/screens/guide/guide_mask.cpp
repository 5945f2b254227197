/*
 * Leads the player through three board taps, listening to the ray cast event from Awake to
 * OnDestroy. The first two taps are matched to listed tiles; fingerPos and tilePos are tied by
 * index, so marking a tile done also settles which finger point is used up. The tap count alone
 * ends the guide, whatever tiles were matched.
 */
#include "game/screens/guide/guide_mask.h"

#include <cmath>
#include <string>

#include "engine/assets/component_properties.h"
#include "engine/assets/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/play/raycast.h"
#include "sdk/analytics/analytics.h"

namespace game {
namespace {

// Far from every tile, so a retired entry is never the nearest again.
constexpr engine::Vec3 kRetired{1000, 1000, 0};

bool ReadPoints(engine::ComponentProperties& p, const char* key, std::vector<engine::Vec3>& out) {
  const nlohmann::json& list = p.ReadRaw(key);
  // A null value leaves the list empty and is no error.
  if (list.is_null()) return true;
  if (!list.is_array()) return false;
  for (const nlohmann::json& point : list) {
    if (!point.is_array() || point.size() < 2 || point.size() > 3) return false;
    out.push_back({point[0].get<float>(), point[1].get<float>(),
                   point.size() == 3 ? point[2].get<float>() : 0.0f});
  }
  return true;
}

}  // namespace

void GuideMask::Register(engine::ComponentRegistry& registry) {
  registry.Register<GuideMask>("GuideMask", [](GuideMask& guide, engine::ComponentProperties& p) {
    p.ReadReference("parent", [&guide](engine::GameObject& target) -> std::string {
      guide.parent = &target;
      return {};
    });
    p.ReadReference("finger", [&guide](engine::GameObject& target) -> std::string {
      guide.finger = &target;
      return {};
    });
    if (!ReadPoints(p, "fingerPos", guide.fingerPos))
      return p.Fail("fingerPos", "must be a list of [x, y(, z)]");
    if (!ReadPoints(p, "tilePos", guide.tilePos))
      return p.Fail("tilePos", "must be a list of [x, y(, z)]");
    // done_ has kSteps entries and is indexed along both lists, hence the shared length and the
    // limit.
    if (guide.fingerPos.size() != guide.tilePos.size() || guide.tilePos.size() > kSteps)
      p.Fail("tilePos", "must list as many points as fingerPos, at most three");
  });
}

void GuideMask::Awake() {
  token_ = Raycast::RayCastEvent.Add([this](engine::Vec3 hit) { OnTileTapped(hit); });
}

void GuideMask::OnDestroy() {
  Raycast::RayCastEvent.Remove(token_);
}

void GuideMask::OnTileTapped(engine::Vec3 hit) {
  if (++count_ >= kSteps) {
    if (count_ > kSteps) return;  // the guide is on its way out
    VOQ::Analytics::Track("guide_tile_suc");
    world().Destroy(parent ? *parent : gameObject());
    return;
  }
  // With tiles at x 0, 2 and 4 (y 0), a tap at (1.8, 0) is 1.8, 0.2 and 2.2 away, so entry 1 is
  // retired and the finger goes to fingerPos[0]. A tap at (0, 0) then retires entry 0, and the
  // finger goes to fingerPos[2].
  size_t nearest = tilePos.size();
  float best = 100000;
  for (size_t i = 0; i < tilePos.size(); ++i) {
    const float distance = std::hypot(tilePos[i].x - hit.x, tilePos[i].y - hit.y);
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  // An empty tilePos ends here: the tap counts, but the finger stays.
  if (nearest == tilePos.size()) return;
  tilePos[nearest] = kRetired;
  done_[nearest] = true;
  for (size_t j = 0; j < fingerPos.size(); ++j) {
    if (done_[j]) continue;
    if (finger) finger->SetLocalPosition(fingerPos[j]);
    break;
  }
}

}  // namespace game
