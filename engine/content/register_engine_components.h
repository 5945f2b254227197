#pragma once

#include "engine/assets/component_registry.h"
#include "engine/assets/content_locator.h"
#include "engine/render/text_layout.h"
#include "engine/render/textures.h"

namespace engine {

// What the engine's component types need to turn file properties into live objects: sprites
// by content path, the font texts draw with, and the catalog that animation documents are
// found through. The services must outlive every object built through the registry.
struct EngineComponentServices {
  Textures& textures;
  GlyphSource& font;
  ContentLocator locator;
};

// Registers every engine component type for object tree files: RectTransform, Canvas, Image,
// Text, Button, Toggle, ToggleGroup, InputField, CanvasGroup, HoleFilter, SpriteRenderer,
// Camera, BoxCollider2D, Animator, ParticleSystem and ObjectPool.
void RegisterEngineComponents(ComponentRegistry& registry, const EngineComponentServices& services);

}  // namespace engine
