/*
 * Builds the engine's systems around one world and takes them down again. Construction follows the
 * member order in the header, so a system can be handed the ones made before it. The destructor
 * empties the world first, and fatal errors are stored for the runners to poll between frames.
 */
#include "app/engine_host.h"

#include <utility>
#include <vector>

#include "engine/content/register_engine_components.h"
#include "engine/log/log.h"
#include "engine/render/sorting_layers.h"

namespace app {
namespace {

engine::ComponentRegistry& WithEngineComponents(engine::ComponentRegistry& registry,
                                                engine::Textures& textures,
                                                engine::GlyphSource& font,
                                                const engine::ContentRoots& roots) {
  // Registration happens inside the initializer list, so the asset loader receives a registry that
  // already knows the engine's components.
  engine::RegisterEngineComponents(registry, {textures, font, engine::ContentLocator(roots)});
  return registry;
}

}  // namespace

EngineHost::EngineHost(engine::Renderer& renderer, engine::ContentRoots roots)
    : input_(world_),
      routines_(world_),
      tweens_(world_),
      physics_(world_),
      render_(world_, renderer, engine::SortingLayers::LoadDefault()),
      ui_(world_),
      events_(world_, input_),
      textures_(renderer, roots.content),
      font_(renderer),
      assets_(world_, WithEngineComponents(registry_, textures_, font_, roots), roots),
      autosave_(world_) {
  world_.SetTargetFrameRate(kFrameRate);
}

EngineHost::~EngineHost() {
  // Objects go while the systems, textures and font they use still exist.
  world_.ReplaceActiveScene("Shutdown");
  // Collected first, because destroying a root during ForEachRoot would change the set being
  // walked.
  std::vector<engine::GameObject*> persistent;
  world_.ForEachRoot([&](engine::GameObject& root) { persistent.push_back(&root); });
  for (engine::GameObject* root : persistent) world_.DestroyImmediate(*root);
}

void EngineHost::ReportFatal(std::string message) {
  engine::LogError(message);
  // The first message wins; later ones are only logged.
  if (fatalError_.empty()) fatalError_ = std::move(message);
}

}  // namespace app
