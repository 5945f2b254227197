/*
 * Fills a component registry with readers that turn the properties of an object tree file into
 * setter calls on live components. Most readers follow one pattern: start from the component's
 * current value, let the property overwrite it if the file gives one, check the range and write
 * the result back, so an omitted property keeps the component's default. Bad values are reported
 * through Fail under the property's key, and links to other components go through ReadReference
 * with a callback that makes the link. Registration itself builds no component; the readers run
 * later, so the texture and font services they point to must still exist then.
 */
#include "engine/content/register_engine_components.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/pool/object_pool.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/hole_filter.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace engine {
namespace {

// Pairs the spelling used in files with its enum value. The tables passed to ReadEnum are
// temporaries that live until the call returns, which is enough because ReadEnum copies the value
// out and keeps no pointer into them.
template <class E>
struct EnumName {
  const char* name;
  E value;
};

// Reads a string property that must be one of `names`.
template <class E, size_t N>
void ReadEnum(ComponentProperties& props, std::string_view key,
              const std::array<EnumName<E>, N>& names, E& out) {
  // An absent property leaves `out` as the caller set it, which is how the component's current
  // value survives.
  if (!props.Has(key)) return;
  std::string name;
  props.Read(key, name);
  std::string choices;
  for (const EnumName<E>& entry : names) {
    // The match is exact and case-sensitive: "left" does not select "Left". The list of choices
    // grows as entries fail to match, so it is complete only when the loop runs out, just when the
    // error needs it.
    if (name == entry.name) {
      out = entry.value;
      return;
    }
    // The separator is skipped for the first entry, so the two fill methods give "Horizontal",
    // "Vertical" with one comma between them.
    choices += choices.empty() ? "" : ", ";
    choices += "\"" + std::string(entry.name) + "\"";
  }
  props.Fail(key, "must be one of " + choices);
}

// A sprite by its path under the content folder; false when the property is absent or bad.
bool ReadSprite(ComponentProperties& props, std::string_view key, Textures& textures, Sprite& out) {
  if (!props.Has(key)) return false;
  std::string path;
  props.Read(key, path);
  // The property is present by now, so an empty path is an error and not a way to ask for no
  // sprite. `out` is written only on success, and callers set a sprite only when this answers
  // true.
  if (path.empty()) {
    props.Fail(key, "must be a sprite path under the content folder");
    return false;
  }
  const Sprite* sprite = textures.Load(path);
  if (!sprite) {
    props.Fail(key, "names \"" + path + "\", which cannot be loaded");
    return false;
  }
  out = *sprite;
  return true;
}

// Replaces `out` with the sprites of a JSON array of paths, in file order, so a sprite's index is
// its place in the array. An absent property or a value that is not an array leaves `out`
// untouched; a bad element ends the reading, and `out` then holds the sprites before it.
void ReadSpriteList(ComponentProperties& props, std::string_view key, Textures& textures,
                    std::vector<Sprite>& out) {
  if (!props.Has(key)) return;
  const nlohmann::json& paths = props.ReadRaw(key);
  if (!paths.is_array()) {
    props.Fail(key, "must be an array of sprite paths");
    return;
  }
  out.clear();
  for (const nlohmann::json& path : paths) {
    // The type is tested first because get<std::string>() throws on a JSON value that is not a
    // string. Both a wrong type and a failed load end up as nullptr and share one error.
    const Sprite* sprite = path.is_string() ? textures.Load(path.get<std::string>()) : nullptr;
    if (!sprite) {
      // dump() writes any JSON value as text, so an element 7 is reported as: holds 7, which is
      // not a sprite path that can be loaded.
      props.Fail(key, "holds " + path.dump() + ", which is not a sprite path that can be loaded");
      return;
    }
    out.push_back(*sprite);
  }
}

// The state colours and flags every control shares.
void ReadSelectable(ui::Selectable& control, ComponentProperties& props) {
  // This flag goes through a local and its setter, while the three colours are public fields that
  // Read fills directly.
  bool interactable = control.interactable();
  props.Read("interactable", interactable);
  control.SetInteractable(interactable);
  props.Read("normalColor", control.normalColor);
  props.Read("pressedColor", control.pressedColor);
  props.Read("disabledColor", control.disabledColor);
  // The callback holds the control by reference, so the control must stay at the same address
  // until the callback has run.
  props.ReadReference<ui::Graphic>("targetGraphic", "Graphic", [&control](ui::Graphic& graphic) {
    control.SetTargetGraphic(&graphic);
  });
}

// This registration takes the whole object instead of a ready component, so the reader itself can
// decide between reusing a RectTransform and adding one.
void RegisterRectTransform(ComponentRegistry& registry) {
  // A graphic added earlier on the same object brings its rectangle along; the file's
  // RectTransform then configures that one.
  registry.Register("RectTransform", [](GameObject& object, ComponentProperties& props) {
    auto* rt = object.GetComponent<ui::RectTransform>();
    if (!rt) rt = &object.AddComponent<ui::RectTransform>();
    // One local serves all the vector properties in turn. It is reloaded from the component before
    // each of the next reads, or an absent property would take over the value of the one before
    // it.
    Vec2 v = rt->anchorMin();
    props.Read("anchorMin", v);
    rt->SetAnchorMin(v);
    v = rt->anchorMax();
    props.Read("anchorMax", v);
    rt->SetAnchorMax(v);
    v = rt->pivot();
    props.Read("pivot", v);
    rt->SetPivot(v);
    v = rt->sizeDelta();
    props.Read("sizeDelta", v);
    rt->SetSizeDelta(v);
    // `v` still holds the size here, so the check matters: without it, a file that gives no
    // anchoredPosition would have its size written as its position.
    if (props.Has("anchoredPosition")) {
      props.Read("anchoredPosition", v);
      rt->SetAnchoredPosition(v);
    }
    // The offsets are applied after anchors, pivot, size and position, and only when given. Each
    // starts from the rectangle as the earlier setters left it, so offsetMax is fetched after
    // offsetMin has been applied.
    if (props.Has("offsetMin")) {
      v = rt->offsetMin();
      props.Read("offsetMin", v);
      rt->SetOffsetMin(v);
    }
    if (props.Has("offsetMax")) {
      v = rt->offsetMax();
      props.Read("offsetMax", v);
      rt->SetOffsetMax(v);
    }
  });
}

void RegisterGraphics(ComponentRegistry& registry, const EngineComponentServices& services) {
  // The readers outlive this call, so they capture pointers to the services themselves and not a
  // reference to the `services` struct, which may be a temporary of the caller.
  Textures* textures = &services.textures;
  GlyphSource* font = &services.font;

  registry.Register<ui::Image>("Image", [textures](ui::Image& image, ComponentProperties& props) {
    Sprite sprite;
    if (ReadSprite(props, "sprite", *textures, sprite)) image.SetSprite(sprite);
    Color color = image.color();
    props.Read("color", color);
    image.SetColor(color);
    bool raycast = image.raycastTarget();
    props.Read("raycastTarget", raycast);
    image.SetRaycastTarget(raycast);

    using Type = ui::Image::Type;
    Type type = image.type();
    ReadEnum(props, "type",
             std::array<EnumName<Type>, 3>{
                 {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}}},
             type);
    image.SetType(type);
    if (props.Has("border")) {
      const nlohmann::json& b = props.ReadRaw("border");
      // The size is checked before any element is indexed, and each element's type before
      // get<int>(). The loop stops at the first bad one: [4, 4, -1, 4] ends at index 2, [4, 4, 4]
      // never enters the loop, and 1.5 fails because it is not an integer.
      bool ok = b.is_array() && b.size() == 4;
      for (size_t i = 0; ok && i < 4; ++i) ok = b[i].is_number_integer() && b[i].get<int>() >= 0;
      if (ok)
        image.SetBorder({b[0].get<int>(), b[1].get<int>(), b[2].get<int>(), b[3].get<int>()});
      else
        props.Fail("border", "must be [left, bottom, right, top] in whole texels, none negative");
    }
    using Method = ui::Image::FillMethod;
    Method method = image.fillMethod();
    ReadEnum(props, "fillMethod",
             std::array<EnumName<Method>, 2>{
                 {{"Horizontal", Method::Horizontal}, {"Vertical", Method::Vertical}}},
             method);
    image.SetFillMethod(method);
    using Origin = ui::Image::FillOrigin;
    Origin origin = image.fillOrigin();
    ReadEnum(props, "fillOrigin",
             std::array<EnumName<Origin>, 4>{{{"Left", Origin::Left},
                                              {"Right", Origin::Right},
                                              {"Bottom", Origin::Bottom},
                                              {"Top", Origin::Top}}},
             origin);
    image.SetFillOrigin(origin);
    float fill = image.fillAmount();
    props.Read("fillAmount", fill);
    // Both ends are allowed: 0 and 1 pass, 1.01 is reported.
    if (fill < 0 || fill > 1) props.Fail("fillAmount", "must lie between 0 and 1");
    image.SetFillAmount(fill);
  });

  registry.Register<ui::Text>("Text", [textures, font](ui::Text& text, ComponentProperties& props) {
    text.SetFont(font);
    // Starts empty instead of from the component, so a file without "text" sets an empty string.
    // The sprite list below works the same way.
    std::string value;
    props.Read("text", value);
    text.SetText(value);
    float size = text.fontSize();
    props.Read("fontSize", size);
    // Written as a negated range so that a NaN, for which every comparison is false, is reported
    // too. 0 fails, 512 passes and 512.5 fails.
    if (!(size > 0 && size <= 512)) props.Fail("fontSize", "must be above 0 and at most 512");
    text.SetFontSize(size);
    Color color = text.color();
    props.Read("color", color);
    text.SetColor(color);
    TextAlign align = text.alignment();
    ReadEnum(props, "alignment",
             std::array<EnumName<TextAlign>, 3>{{{"Left", TextAlign::Left},
                                                 {"Center", TextAlign::Center},
                                                 {"Right", TextAlign::Right}}},
             align);
    text.SetAlignment(align);
    TextVerticalAlign vertical = text.verticalAlignment();
    ReadEnum(props, "verticalAlignment",
             std::array<EnumName<TextVerticalAlign>, 3>{{{"Top", TextVerticalAlign::Top},
                                                         {"Middle", TextVerticalAlign::Middle},
                                                         {"Bottom", TextVerticalAlign::Bottom}}},
             vertical);
    text.SetVerticalAlignment(vertical);
    bool wrap = text.wrap();
    props.Read("wrap", wrap);
    text.SetWrap(wrap);
    float spacing = text.lineSpacing();
    props.Read("lineSpacing", spacing);
    if (!(spacing > 0)) props.Fail("lineSpacing", "must be above 0");
    text.SetLineSpacing(spacing);
    std::vector<Sprite> sprites;
    ReadSpriteList(props, "sprites", *textures, sprites);
    text.SetSprites(std::move(sprites));
    bool raycast = text.raycastTarget();
    props.Read("raycastTarget", raycast);
    text.SetRaycastTarget(raycast);
  });

  registry.Register<SpriteRenderer>(
      "SpriteRenderer", [textures](SpriteRenderer& renderer, ComponentProperties& props) {
        Sprite sprite;
        // Without a usable sprite the renderer keeps the one it has; colour and sorting are still
        // read.
        if (ReadSprite(props, "sprite", *textures, sprite)) renderer.SetSprite(sprite);
        Color color = renderer.color();
        props.Read("color", color);
        renderer.SetColor(color);
        std::string layer = renderer.sortingLayerName();
        props.Read("sortingLayer", layer);
        renderer.SetSortingLayerName(std::move(layer));
        int order = renderer.sortingOrder();
        props.Read("sortingOrder", order);
        renderer.SetSortingOrder(order);
      });
}

void RegisterControls(ComponentRegistry& registry) {
  // A button has no file properties beyond those shared by all controls.
  registry.Register<ui::Button>("Button", [](ui::Button& button, ComponentProperties& props) {
    ReadSelectable(button, props);
  });

  registry.Register<ui::Toggle>("Toggle", [](ui::Toggle& toggle, ComponentProperties& props) {
    ReadSelectable(toggle, props);
    bool on = toggle.isOn();
    props.Read("isOn", on);
    // The state from the file is initial state, not a change made by a player, so it goes in
    // through the setter that does not notify.
    toggle.SetIsOnWithoutNotify(on);
    props.ReadReference<ui::ToggleGroup>("group", "ToggleGroup",
                                         [&toggle](ui::ToggleGroup& g) { toggle.SetGroup(&g); });
    props.ReadReference<ui::Graphic>("graphic", "Graphic", [&toggle](ui::Graphic& graphic) {
      toggle.SetCheckGraphic(&graphic);
    });
  });

  registry.Register<ui::ToggleGroup>("ToggleGroup",
                                     [](ui::ToggleGroup& group, ComponentProperties& props) {
                                       bool allow = group.allowSwitchOff();
                                       props.Read("allowSwitchOff", allow);
                                       group.SetAllowSwitchOff(allow);
                                     });

  registry.Register<ui::InputField>(
      "InputField", [](ui::InputField& field, ComponentProperties& props) {
        ReadSelectable(field, props);
        // The limit is set before the text, so the field already has its limit when the text
        // arrives.
        int limit = field.characterLimit();
        props.Read("characterLimit", limit);
        if (limit < 0) props.Fail("characterLimit", "must not be negative");
        field.SetCharacterLimit(limit);
        std::string text;
        props.Read("text", text);
        field.SetTextWithoutNotify(text);
        props.ReadReference<ui::Text>(
            "textComponent", "Text", [&field](ui::Text& shown) { field.SetTextComponent(&shown); });
      });

  registry.Register<ui::CanvasGroup>("CanvasGroup",
                                     [](ui::CanvasGroup& group, ComponentProperties& props) {
                                       float alpha = group.alpha();
                                       props.Read("alpha", alpha);
                                       if (alpha < 0 || alpha > 1)
                                         props.Fail("alpha", "must lie between 0 and 1");
                                       group.SetAlpha(alpha);
                                       bool on = group.interactable();
                                       props.Read("interactable", on);
                                       group.SetInteractable(on);
                                       // Reloaded because `on` still holds the interactable flag,
                                       // which an absent blocksRaycasts would otherwise inherit.
                                       on = group.blocksRaycasts();
                                       props.Read("blocksRaycasts", on);
                                       group.SetBlocksRaycasts(on);
                                     });

  registry.Register<ui::HoleFilter>(
      "HoleFilter", [](ui::HoleFilter& filter, ComponentProperties& props) {
        if (props.Has("holeRect")) {
          const nlohmann::json& r = props.ReadRaw("holeRect");
          bool ok = r.is_array() && r.size() == 4;
          for (size_t i = 0; ok && i < 4; ++i) ok = r[i].is_number();
          // `ok` comes first so that get<float>() runs only on four proven numbers. Position may
          // be negative, width and height may not: [10, -5, 0, 20] passes, [10, 5, -1, 20] is
          // reported.
          if (ok && r[2].get<float>() >= 0 && r[3].get<float>() >= 0)
            filter.SetHoleRect(
                {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()});
          else
            props.Fail("holeRect", "must be [x, y, width, height] in canvas pixels");
        }
        // The hole is either a fixed rectangle or follows another object's rectangle. Giving both
        // is an error even when each would be valid alone.
        if (props.Has("holeTarget") && props.Has("holeRect"))
          props.Fail("holeTarget", "cannot be given with \"holeRect\"");
        props.ReadReference<ui::RectTransform>(
            "holeTarget", "RectTransform",
            [&filter](ui::RectTransform& target) { filter.SetHoleTarget(target); });
      });
}

void RegisterScene(ComponentRegistry& registry) {
  registry.Register<Canvas>("Canvas", [](Canvas& canvas, ComponentProperties& props) {
    int order = canvas.sortingOrder();
    props.Read("sortingOrder", order);
    canvas.SetSortingOrder(order);
  });

  registry.Register<Camera>("Camera", [](Camera& camera, ComponentProperties& props) {
    float size = camera.orthographicSize();
    props.Read("orthographicSize", size);
    // Zero is refused as well as negative sizes, and the negated form also catches NaN.
    if (!(size > 0)) props.Fail("orthographicSize", "must be above 0");
    camera.SetOrthographicSize(size);
    Color background = camera.backgroundColor();
    props.Read("backgroundColor", background);
    camera.SetBackgroundColor(background);
  });

  registry.Register<BoxCollider2D>("BoxCollider2D",
                                   [](BoxCollider2D& box, ComponentProperties& props) {
                                     Vec2 v = box.size();
                                     props.Read("size", v);
                                     // One negative side is enough to fail, as in (2, -1); a size
                                     // of zero is accepted.
                                     if (v.x < 0 || v.y < 0)
                                       props.Fail("size", "must not be negative");
                                     box.SetSize(v);
                                     v = box.offset();
                                     props.Read("offset", v);
                                     box.SetOffset(v);
                                     bool trigger = box.isTrigger();
                                     props.Read("isTrigger", trigger);
                                     box.SetIsTrigger(trigger);
                                   });
}

}  // namespace

// Adds the readers defined here, then lets the pool, animator and particle types register
// themselves. Animator alone receives the locator, through which it finds its documents.
void RegisterEngineComponents(ComponentRegistry& registry,
                              const EngineComponentServices& services) {
  RegisterRectTransform(registry);
  RegisterGraphics(registry, services);
  RegisterControls(registry);
  RegisterScene(registry);
  ObjectPool::Register(registry);
  Animator::Register(registry, services.locator);
  ParticleSystem::Register(registry);
}

}  // namespace engine
