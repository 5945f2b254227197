#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/lifetime.h"
#include "engine/scene/component.h"
#include "game/play/prop_type.h"

namespace engine {
class ComponentRegistry;
class GameObject;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class PrefabBinder;

// One prop of the in-game bar. With a count left, a tap uses the prop through the game scene and
// spends one only when the prop acted; at zero the button shows an ad badge and a tap offers a
// rewarded video that refills the count by the "gameCommon" prop section's amount. Its object
// carries a binder of "Btn", "TMP_Count", "GameObj_Image_Count" and "GameObj_Image_Ad"; the
// layout sets "propType" ("Back", "Remove" or "Shuffle").
class PropButton : public engine::Component {
 public:
  using Callback = std::function<void()>;
  // What a tap reaches outside the button; each defaults to the game's own.
  struct Actions {
    // The game scene's prop; true when it acted.
    std::function<bool(PropType)> useProp;
    // A rewarded video for a placement: at most one of the two callbacks runs.
    std::function<void(const std::string& placement, Callback onRewarded, Callback onFailed)>
        playVideo;
    // Analytics: the event with ("level", current level).
    std::function<void(std::string_view event, int level)> track;
    // A toast of `text` for `seconds`.
    std::function<void(const std::string& text, float seconds)> showToast;
  };
  static Actions GameActions();

  // Registers "PropButton" for layout files.
  static bool Register(engine::ComponentRegistry& registry);

  // The video placement, the refill amount and the analytics event of a prop.
  static std::string_view VideoPlacement(PropType prop);
  static int RefillAmount(PropType prop);
  static std::string_view UseEvent(PropType prop);

  // Binds the widgets (once) and refreshes.
  void Init();
  // Shows the count or the ad badge; true when a count is left.
  bool CheckUseable();
  void SetActions(Actions actions) { actions_ = std::move(actions); }

  // What a tap on "Btn" does.
  void OnPropClicked();
  bool videoPending() const { return videoPending_; }

  PropType propType = PropType::Back;

 protected:
  void OnDestroy() override;

 private:
  void RequestVideo();

  PrefabBinder* binder_ = nullptr;
  engine::GameObject* countBadge_ = nullptr;
  engine::GameObject* adBadge_ = nullptr;
  engine::ui::Text* countText_ = nullptr;
  Actions actions_ = GameActions();
  bool videoPending_ = false;
  // Video callbacks hold it weakly: one arriving after the button went does nothing.
  engine::Lifetime lifetime_;
};

}  // namespace game
