#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Shows a screen's static labels in the current language. A layout writes a label's text as
// its term key (Screen/<View>/<Child>); every text in the tree whose text is such a key is
// replaced by the term's text, once, when the screen opens.
void ApplyScreenLabels(engine::GameObject& root);

}  // namespace game
