/*
 * Searches the tree under a root for texts that begin with the label prefix and uses each whole
 * text, prefix included, as the translation key. Other texts stay untouched.
 */
#include "game/screens/screen_labels.h"

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/screens/localization.h"

namespace game {

namespace {
constexpr std::string_view kLabelPrefix = "Screen/";
}  // namespace

void ApplyScreenLabels(engine::GameObject& root) {
  std::vector<engine::ui::Text*> texts;
  root.GetComponentsInChildren(texts, true);
  for (engine::ui::Text* text : texts) {
    if (!text->text().starts_with(kLabelPrefix)) continue;
    // Kept as a copy, since SetText overwrites the label that held the key.
    const std::string key = text->text();
    text->SetText(Localization::GetTranslation(key));
  }
}

}  // namespace game
