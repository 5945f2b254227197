#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/game_object.h"

namespace engine {

// Fills a reference from the object it names; returns empty, or what is wrong with the object
// (it lacks the component the property needs).
using ReferenceResolver = std::function<std::string(GameObject& target)>;

// A reference read from a property, resolved once the whole tree is built.
struct PendingReference {
  std::string componentType;
  std::string property;
  std::string path;   // relative to the tree's root; "" is the root itself
  std::string owner;  // path of the object holding the property, for messages
  ReferenceResolver resolve;
};

// The properties of one component in an object tree file, read by the component's factory.
// Each Read fills its target only when the key is present and of the right kind; a wrong kind,
// a factory's own Fail, or a key nobody read is an error, so a typo in a file never passes
// silently.
class ComponentProperties {
 public:
  // `properties` must outlive the reader; a null value reads as no properties.
  ComponentProperties(std::string_view componentType, const nlohmann::json& properties);

  bool Has(std::string_view key) const;
  void Read(std::string_view key, bool& out);
  void Read(std::string_view key, int& out);
  void Read(std::string_view key, float& out);
  void Read(std::string_view key, double& out);
  void Read(std::string_view key, std::string& out);
  void Read(std::string_view key, Vec2& out);   // [x, y]
  void Read(std::string_view key, Vec3& out);   // [x, y] (z kept) or [x, y, z]
  void Read(std::string_view key, Color& out);  // [r, g, b] or [r, g, b, a]
  // Any JSON value, for a property with its own structure; null when absent.
  const nlohmann::json& ReadRaw(std::string_view key);

  // A property naming another object of the tree, {"ref": "Path/To/Child"}. `resolve` runs
  // with that object after the whole tree is built and before it is activated.
  void ReadReference(std::string_view key, ReferenceResolver resolve);
  // The usual case: the named object's component T (`typeName` for messages) is handed to `set`.
  template <class T>
  void ReadReference(std::string_view key, std::string_view typeName, std::function<void(T&)> set) {
    ReadReference(key,
                  [typeName = std::string(typeName),
                   set = std::move(set)](GameObject& target) -> std::string {
                    T* component = target.GetComponent<T>();
                    if (!component) return "has no " + typeName;
                    set(*component);
                    return {};
                  });
  }
  // The references read so far, handed over to whoever resolves them.
  std::vector<PendingReference> TakeReferences() { return std::move(references_); }

  // Records a problem the factory found with a property's value.
  void Fail(std::string_view key, std::string_view problem);

  // The first problem, with any unread keys counted as unknown; empty when all is well.
  std::string Finish() const;

 private:
  const nlohmann::json* Find(std::string_view key);
  void WrongKind(std::string_view key, std::string_view expected);

  std::string type_;
  const nlohmann::json& properties_;
  std::set<std::string, std::less<>> read_;
  std::vector<PendingReference> references_;
  std::string error_;
};

// Finds the object `reference` names below `root` (whose path in messages is `rootPath`) and
// hands it over; empty on success, otherwise a message naming the component, the property and
// the path.
std::string ResolveReference(const PendingReference& reference, const GameObject& root,
                             std::string_view rootPath);

// Reads [x, y] or [x, y, z] into `out`, keeping its z when only two numbers are given; false
// (and `out` unchanged) when the value is not such an array.
bool ReadVec3(const nlohmann::json& value, Vec3& out);

}  // namespace engine
