/*
 * Keeps a single strip for the banner shown last. shownUnit_ says which unit wants it and viewId_
 * which object draws it; the two are separate so that a banner shown before the layout arrives can
 * be drawn by OnLayoutLoaded, and one hidden by then is not.
 */
#include "platform/ads/simulated_banner_strip.h"

#include <utility>

#include "engine/assets/asset_loader.h"
#include "engine/log/log.h"
#include "engine/ui/text.h"
#include "platform/views/stand_in_layout.h"

namespace platform {
namespace {

constexpr std::string_view kLabelPath = "Image_Strip/TMP_Label";

}  // namespace

SimulatedBannerStrip::SimulatedBannerStrip(engine::World& world, std::string networkLabel)
    : world_(world),
      networkLabel_(std::move(networkLabel)),
      loading_(std::make_shared<Loading>(Loading{this})) {
  LoadStandInLayout(world_, std::string(kViewAddress), "simulated ads: the banner cannot be shown",
                    loading_,
                    [this](const engine::PrefabAsset* layout) { OnLayoutLoaded(layout); });
}

// The strip is destroyed before the layout it was made from is released.
SimulatedBannerStrip::~SimulatedBannerStrip() {
  if (engine::GameObject* strip = view()) world_.Destroy(*strip);
  if (engine::AssetLoader* loader = world_.Service<engine::AssetLoader>(); loader && layout_)
    loader->Release(layout_);
}

void SimulatedBannerStrip::BannerShown(const std::string& unitId) {
  shownUnit_ = unitId;
  // The label names only the network, so a second unit takes over the strip on screen without a
  // rebuild.
  if (!view()) Build();
}

void SimulatedBannerStrip::BannerHidden(const std::string& unitId) {
  // Only the current unit can take the strip away: after showing A and then B, hiding A leaves the
  // strip and hiding B removes it.
  if (unitId != shownUnit_) return;
  shownUnit_.clear();
  if (engine::GameObject* strip = view()) world_.Destroy(*strip);
  viewId_ = 0;
}

engine::GameObject* SimulatedBannerStrip::view() const {
  return viewId_ ? world_.FindById(viewId_) : nullptr;
}

void SimulatedBannerStrip::OnLayoutLoaded(const engine::PrefabAsset* layout) {
  layout_ = layout;
  // A banner shown while the layout was loading is drawn now.
  if (!shownUnit_.empty() && !view()) Build();
}

// On failure viewId_ stays as it was and shownUnit_ is kept, so a later BannerShown or the
// layout's arrival tries again.
void SimulatedBannerStrip::Build() {
  engine::GameObject* strip = InstantiateStandInView(world_, layout_, kSortingOrder);
  if (!strip) return;
  if (engine::GameObject* label = strip->Find(kLabelPath))
    if (auto* text = label->GetComponent<engine::ui::Text>())
      text->SetText(networkLabel_ + " banner");
  viewId_ = strip->id();
}

}  // namespace platform
