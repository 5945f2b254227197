/*
 * Turns an animation document into an AnimatorGraph, or into one error text that tells where the
 * document is wrong. LoadAnimatorGraph reads a file and hands its text to ParseAnimatorGraphText,
 * which parses the JSON and passes it to ParseAnimatorGraph. From there the readers walk down from
 * clips to tracks and keys, and from states to transitions, checking the shape of a value before
 * converting it. The first problem throws a ParseFailure, which ParseAnimatorGraph turns into the
 * result's error. Links between states and clips are checked last, by the graph's Validate.
 */
#include "engine/animation/animation_json.h"

#include <array>
#include <utility>

#include "engine/assets/json_text.h"

namespace engine {
namespace {

using nlohmann::json;

// Carries the first problem from any depth of the readers up to ParseAnimatorGraph, the one place
// that catches it.
struct ParseFailure {
  std::string message;
};

std::string Quote(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// Nested places read from the outside in, as in: clip "run": track 0: key 1: keys must be in time
// order. With an empty `where` the separator is left out too, which suits problems of the document
// itself.
[[noreturn]] void Fail(const std::string& where, const std::string& problem) {
  throw ParseFailure{where.empty() ? problem : where + ": " + problem};
}

// Names must match exactly, case included. A new ease needs a row here and a larger array size
// before documents can use it.
constexpr std::array<std::pair<std::string_view, Ease>, 16> kEases{{
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
}};

// The property picked here also decides which shape KeyValue accepts for the keys of the track.
constexpr std::array<std::pair<std::string_view, AnimatedProperty>, 5> kProperties{{
    {"position", AnimatedProperty::LocalPosition},
    {"scale", AnimatedProperty::LocalScale},
    {"rotationZ", AnimatedProperty::RotationZ},
    {"alpha", AnimatedProperty::Alpha},
    {"active", AnimatedProperty::Active},
}};

// Refuses keys outside `allowed`, so a misspelt key never passes silently.
void OnlyKeys(const json& object, std::initializer_list<std::string_view> allowed,
              const std::string& where) {
  // On an array, items() would yield indices as keys, so callers check with Object first.
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (std::string_view a : allowed) known = known || key == a;
    if (!known) Fail(where, "unknown key " + Quote(key));
  }
}

const json& Object(const json& value, const std::string& where) {
  if (!value.is_object()) Fail(where, "must be an object");
  return value;
}

// The pointer leads into the document and lasts only as long as it. A key present with the value
// null still gives a pointer, so "loop": null is refused by the type check instead of counting as
// absent.
const json* Optional(const json& object, std::string_view key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

const json& Required(const json& object, std::string_view key, const std::string& where) {
  const json* value = Optional(object, key);
  if (!value) Fail(where, "needs " + Quote(key));
  return *value;
}

std::string String(const json& value, std::string_view key, const std::string& where,
                   bool mayBeEmpty = false) {
  // The type test must come first: get_ref on a value that is no string throws the JSON library's
  // own exception, which the catch for ParseFailure would not stop.
  if (!value.is_string() || (!mayBeEmpty && value.get_ref<const std::string&>().empty()))
    Fail(where, Quote(key) + " must be a non-empty string");
  return value.get<std::string>();
}

// Takes whole numbers as well as fractions; both end up as float.
float Number(const json& value, std::string_view key, const std::string& where) {
  if (!value.is_number()) Fail(where, Quote(key) + " must be a number");
  return value.get<float>();
}

const json& Array(const json& value, std::string_view key, const std::string& where) {
  if (!value.is_array()) Fail(where, Quote(key) + " must be an array");
  return value;
}

Vec3 KeyValue(const json& value, AnimatedProperty property, const std::string& where) {
  switch (property) {
    case AnimatedProperty::LocalPosition:
    case AnimatedProperty::LocalScale: {
      // Sets the z that a two-number value leaves alone: a scale of [2, 3] keeps the z of
      // Vec3::One(), a position that of a default Vec3.
      Vec3 v = property == AnimatedProperty::LocalScale ? Vec3::One() : Vec3{};
      const bool shape = value.is_array() && (value.size() == 2 || value.size() == 3);
      if (!shape) Fail(where, "\"value\" must be [x, y] or [x, y, z]");
      for (const json& n : value)
        if (!n.is_number()) Fail(where, "\"value\" must be [x, y] or [x, y, z]");
      v.x = value[0].get<float>();
      v.y = value[1].get<float>();
      if (value.size() == 3) v.z = value[2].get<float>();
      return v;
    }
    case AnimatedProperty::RotationZ:
    case AnimatedProperty::Alpha: {
      // A single number fills all three components, so alpha 0.5 is stored as (0.5, 0.5, 0.5),
      // just as ClipBuilder's float overload stores it.
      const float f = Number(value, "value", where);
      return {f, f, f};
    }
    case AnimatedProperty::Active: {
      if (!value.is_boolean()) Fail(where, "\"value\" must be true or false");
      const float f = value.get<bool>() ? 1.0f : 0.0f;
      return {f, f, f};
    }
  }
  // Each property in kProperties has a case above that returns or fails, so this only gives the
  // function a value for an enumerator without a case.
  return {};
}

// Expects `length` to be checked already, since key times are measured against it. A track that is
// returned has at least one key, and its keys are in time order.
AnimationTrack ReadTrack(const json& value, float length, const std::string& where) {
  Object(value, where);
  OnlyKeys(value, {"path", "property", "keys"}, where);
  AnimationTrack track;
  // The path is the one string here that may be empty: the animator takes an empty path as its own
  // object.
  if (const json* path = Optional(value, "path")) track.path = String(*path, "path", where, true);
  // Has to be settled before the keys are read, because KeyValue interprets each "value" by the
  // track's property.
  const std::string property = String(Required(value, "property", where), "property", where);
  bool known = false;
  for (const auto& [name, p] : kProperties)
    if (name == property) {
      track.property = p;
      known = true;
    }
  if (!known) Fail(where, "unknown property " + Quote(property));
  const json& keys = Array(Required(value, "keys", where), "keys", where);
  if (keys.empty()) Fail(where, "\"keys\" must not be empty");
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string at = where + ": key " + std::to_string(i);
    Object(keys[i], at);
    OnlyKeys(keys[i], {"time", "value", "ease"}, at);
    AnimationKey key;
    key.time = Number(Required(keys[i], "time", at), "time", at);
    if (key.time < 0 || key.time > length) Fail(at, "\"time\" must lie within the clip's length");
    // Equal times pass: 0, 0.5, 0.5 is accepted, while 0.5, 0.4 fails at the second key.
    if (!track.keys.empty() && key.time < track.keys.back().time)
      Fail(at, "keys must be in time order");
    key.value = KeyValue(Required(keys[i], "value", at), track.property, at);
    // Without "ease" the key keeps the default of AnimationKey; a name that is given but not in
    // the table is an error, not a fallback.
    if (const json* ease = Optional(keys[i], "ease")) {
      const std::string name = String(*ease, "ease", at);
      bool found = false;
      for (const auto& [n, e] : kEases)
        if (n == name) {
          key.ease = e;
          found = true;
        }
      if (!found) Fail(at, "unknown ease " + Quote(name));
    }
    track.keys.push_back(key);
  }
  return track;
}

AnimationClip ReadClip(const json& value, const std::string& where) {
  Object(value, where);
  OnlyKeys(value, {"name", "length", "loop", "tracks", "events"}, where);
  AnimationClip clip;
  clip.name = String(Required(value, "name", where), "name", where);
  // Until the name is known, errors use the caller's index, as in "clip 2"; from here on they use
  // the name, which is easier to find in the document.
  const std::string at = "clip " + Quote(clip.name);
  clip.length = Number(Required(value, "length", at), "length", at);
  // Written as a negated comparison so that NaN would be refused as well. Zero is allowed, and
  // then every key and event of the clip must be at time 0.
  if (!(clip.length >= 0)) Fail(at, "\"length\" must not be negative");
  if (const json* loop = Optional(value, "loop")) {
    if (!loop->is_boolean()) Fail(at, "\"loop\" must be true or false");
    clip.loop = loop->get<bool>();
  }
  // The loop condition calls Array before the first element is touched, so a value of the wrong
  // type fails there, even when there would be nothing to read.
  if (const json* tracks = Optional(value, "tracks"))
    for (size_t i = 0; i < Array(*tracks, "tracks", at).size(); ++i)
      clip.tracks.push_back(
          ReadTrack((*tracks)[i], clip.length, at + ": track " + std::to_string(i)));
  if (const json* events = Optional(value, "events")) {
    for (size_t i = 0; i < Array(*events, "events", at).size(); ++i) {
      const std::string e = at + ": event " + std::to_string(i);
      const json& item = Object((*events)[i], e);
      OnlyKeys(item, {"time", "name"}, e);
      AnimationEvent event;
      event.time = Number(Required(item, "time", e), "time", e);
      if (event.time < 0 || event.time > clip.length)
        Fail(e, "\"time\" must lie within the clip's length");
      // The animator fires events in stored order without sorting, so the order is enforced here;
      // events at the same time are fine.
      if (!clip.events.empty() && event.time < clip.events.back().time)
        Fail(e, "events must be in time order");
      event.name = String(Required(item, "name", e), "name", e);
      clip.events.push_back(std::move(event));
    }
  }
  return clip;
}

// Only the form is checked here. Whether the clip and the target states exist can't be told until
// the whole document is read.
AnimatorState ReadState(const json& value, const std::string& where) {
  Object(value, where);
  OnlyKeys(value, {"name", "clip", "transitions"}, where);
  AnimatorState state;
  state.name = String(Required(value, "name", where), "name", where);
  const std::string at = "state " + Quote(state.name);
  state.clip = String(Required(value, "clip", at), "clip", at);
  if (const json* transitions = Optional(value, "transitions")) {
    for (size_t i = 0; i < Array(*transitions, "transitions", at).size(); ++i) {
      const std::string t = at + ": transition " + std::to_string(i);
      const json& item = Object((*transitions)[i], t);
      OnlyKeys(item, {"trigger", "to"}, t);
      state.transitions.push_back({String(Required(item, "trigger", t), "trigger", t),
                                   String(Required(item, "to", t), "to", t)});
    }
  }
  return state;
}

}  // namespace

// Either returns a graph that passed Validate with an empty error, or no graph and a message
// starting with the source. A half-read graph is never handed out.
AnimatorGraphResult ParseAnimatorGraph(const json& document, std::string_view source) {
  const std::string prefix = "animations " + Quote(source) + ": ";
  try {
    Object(document, "document");
    OnlyKeys(document, {"clips", "states", "defaultState"}, "");
    auto graph = std::make_shared<AnimatorGraph>();
    const json& clips = Array(Required(document, "clips", ""), "clips", "");
    for (size_t i = 0; i < clips.size(); ++i)
      graph->clips.push_back(ReadClip(clips[i], "clip " + std::to_string(i)));
    const json& states = Array(Required(document, "states", ""), "states", "");
    for (size_t i = 0; i < states.size(); ++i)
      graph->states.push_back(ReadState(states[i], "state " + std::to_string(i)));
    graph->defaultState = String(Required(document, "defaultState", ""), "defaultState", "");
    // Runs after everything is read, so a transition may name a state that comes later in the
    // document.
    if (std::string problem = graph->Validate(); !problem.empty()) Fail("", problem);
    return {std::move(graph), {}};
  } catch (const ParseFailure& failure) {
    return {nullptr, prefix + failure.message};
  }
}

AnimatorGraphResult ParseAnimatorGraphText(std::string_view text, std::string_view source) {
  std::string error;
  const json document = ParseJsonText(text, error);
  // Must be looked at before the document is used, since a failed parse is reported only through
  // `error`.
  if (!error.empty()) return {nullptr, "animations " + Quote(source) + ": " + error};
  return ParseAnimatorGraph(document, source);
}

AnimatorGraphResult LoadAnimatorGraph(const ContentLocator& locator, std::string_view address) {
  const TextFile file = locator.ReadText(address);
  // The locator's error is passed on as it is; the prefix with the source is added only to errors
  // found in the text.
  if (!file.ok()) return {nullptr, file.error};
  return ParseAnimatorGraphText(file.text, file.path.string());
}

}  // namespace engine
