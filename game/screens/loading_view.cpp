/*
 * Drives the loading bar from Update in one-second cycles, each started by BeginCycle and ended by
 * EndCycle. Whether loading is done is read from a static flag only at a cycle's end, so the bar
 * is full whenever the view closes itself.
 */
#include "game/screens/loading_view.h"

#include <algorithm>
#include <utility>

#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/screen_labels.h"
#include "game/screens/text_terms.h"
#include "game/ui/prefab_binder.h"

namespace game {

void VOQLoadingView::Awake() {
  // The flag is shared by all loading views; a value left from an earlier load would close this
  // one after its first cycle.
  LoadingCompeleted = false;
}

void VOQLoadingView::Init(ViewRoot& root, uint32_t serialId, std::string addressName,
                          ViewStatusHandler handler) {
  GGView::Init(root, serialId, std::move(addressName), std::move(handler));
  ApplyScreenLabels(gameObject());
  if (PrefabBinder* binder = Binder()) {
    fillImage_ = binder->GetObj<engine::ui::Image>("Image_Fill");
    tipText_ = binder->GetObj<engine::ui::Text>("TMP_LoadingTips");
  }
  using Tips = TextTerms::LoadingUI;
  tips_ = {Tips::LoadingTip1(), Tips::LoadingTip2(), Tips::LoadingTip3(), Tips::LoadingTip4(),
           Tips::LoadingTip5(), Tips::LoadingTip6(), Tips::LoadingTip7(), Tips::LoadingTip8(),
           Tips::LoadingTip9(), Tips::LoadingTip10()};
  nextTip_ = 0;
  cycling_ = true;
  BeginCycle();
}

void VOQLoadingView::BeginCycle() {
  shownTip_ = nextTip_;
  if (tipText_) tipText_->SetText(tips_[shownTip_]);
  // Stops at index 9, the last of the ten tips, which then repeats.
  nextTip_ = std::min(nextTip_ + 1, kTipCount - 1);
  // Time beyond the second is dropped: a cycle ending at 1.2 s starts the next at 0, not 0.2.
  elapsed_ = 0;
  fill_ = 0;
  if (fillImage_) fillImage_->SetFillAmount(fill_);
}

void VOQLoadingView::Update() {
  if (!cycling_ || !IsOpen()) return;
  elapsed_ += world().time().deltaTime;
  // A cycle of frames that add up to one second ends on its last frame, whatever the rounding.
  const bool ended = elapsed_ >= kCycleSeconds - 1e-6;
  fill_ = ended ? 1.0f : static_cast<float>(elapsed_ / kCycleSeconds);
  if (fillImage_) fillImage_->SetFillAmount(fill_);
  if (ended) EndCycle();
}

void VOQLoadingView::EndCycle() {
  engine::LogInfo(std::string("LoadingCompeleted") + (LoadingCompeleted ? "True" : "False"));
  if (LoadingCompeleted) {
    // Cleared before closing, so Update starts no further cycle on this view.
    cycling_ = false;
    Close();
  } else {
    BeginCycle();
  }
}

}  // namespace game
