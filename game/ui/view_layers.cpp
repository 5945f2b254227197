/*
 * Creates the three layer roots and adds a sound to requests made on the popup layer. The popup
 * overrides pass the request to ViewRoot unchanged and then play the sound, whatever becomes of
 * the load.
 */
#include "game/ui/view_layers.h"

#include <utility>

#include "engine/audio/audio_player.h"
#include "engine/render/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

constexpr const char* kPopupSound = "popup";

template <class R>
R& CreateLayer(engine::World& world, const char* name, int baseSortOrder) {
  engine::GameObject& object = world.CreateObject(name);
  object.AddComponent<engine::ui::RectTransform>();
  object.AddComponent<engine::Canvas>().SetSortingOrder(baseSortOrder);
  R& root = object.AddComponent<R>();
  // Must be set before the root opens a view, because view depths are counted up from it.
  root.SetBaseSortOrder(baseSortOrder);
  return root;
}

}  // namespace

void NiceBase::OpenView(std::string addressName, std::optional<int> order, ViewCallback onDidShow,
                        ViewStatusHandler handler) {
  ViewRoot::OpenView(std::move(addressName), order, std::move(onDidShow), std::move(handler));
  engine::SharedAudio().PlaySound(kPopupSound);
}

void NiceBase::QueueView(std::string addressName, ViewCallback onOpened,
                         ViewStatusHandler handler) {
  ViewRoot::QueueView(std::move(addressName), std::move(onOpened), std::move(handler));
  // A view that has to wait sounds now and not when its turn comes, since OpenNextQueuedView does
  // not pass through here.
  engine::SharedAudio().PlaySound(kPopupSound);
}

ViewLayers CreateViewLayers(engine::World& world) {
  return {CreateLayer<GameBase>(world, "GameBase", kGameBaseSortOrder),
          CreateLayer<NiceBase>(world, "NiceBase", kNiceBaseSortOrder),
          CreateLayer<ToastBase>(world, "ToastBase", kToastBaseSortOrder)};
}

}  // namespace game
