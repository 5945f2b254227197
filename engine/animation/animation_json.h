#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/animation/animator_graph.h"
#include "engine/assets/content_locator.h"

namespace engine {

struct AnimatorGraphResult {
  std::shared_ptr<const AnimatorGraph> graph;  // null on failure
  std::string error;                           // names the source and the place on failure
  bool ok() const { return error.empty(); }
};

// Reads an animation document (clips, states, default state; see docs/content-formats.md).
// `source` names the document in error messages (its file, or "inline").
AnimatorGraphResult ParseAnimatorGraph(const nlohmann::json& document, std::string_view source);
AnimatorGraphResult ParseAnimatorGraphText(std::string_view text, std::string_view source);
// Reads the document at a content address, at once.
AnimatorGraphResult LoadAnimatorGraph(const ContentLocator& locator, std::string_view address);

}  // namespace engine
