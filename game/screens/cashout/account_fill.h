#pragma once

#include "engine/scene/component.h"
#include "sdk/core/delegate.h"

namespace engine {
class ComponentRegistry;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// The cash-out screen's account line: the selected payment type's picture and account, and a
// button that opens the account form. Its object carries a binder of "Image_TypeIcon",
// "TMP_Account" and "Button_Enter"; it refreshes when the account changes (AccountChangedEvent).
class AccountFill : public engine::Component {
 public:
  static bool Register(engine::ComponentRegistry& registry);

  void Refresh();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnEnterClicked();

  engine::ui::Image* icon_ = nullptr;
  engine::ui::Text* account_ = nullptr;
  VOQ::Delegate<> refresh_ = VOQ::Delegate<>::Bind<&AccountFill::Refresh>(this);
  bool listening_ = false;
};

}  // namespace game
