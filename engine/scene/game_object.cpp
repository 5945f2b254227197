/*
 * Implements the scene tree, in which a node owns its components and children, and a scene owns
 * its roots. SetActive and SetParent note whether the node was active before the change and hand
 * that to PropagateActive, which walks the subtree if the effective state flipped. Transforms are
 * stored as local values; world values are computed through the parents on each call, and world
 * setters convert back to local ones.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), id_(world.nextObjectId_++), name_(std::move(name)) {
  world.objects_[id_] = this;
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  PropagateActive(wasActive);
}

void GameObject::PropagateActive(bool wasActive) {
  // A child under an inactive parent is inactive before and after its own flag changes, so nothing
  // is called.
  if (destroying_ || wasActive == activeInHierarchy()) return;
  // Refresh every component of the subtree: enable what is now active and enabled, disable
  // the rest. Enable/Disable are idempotent, so unchanged components are left alone.
  struct Walker {
    static void Apply(GameObject& o, bool parentActive) {
      const bool active = parentActive && o.activeSelf_;
      // Indexed because a hook may add components, as starting a routine in OnEnable adds a guard,
      // which would invalidate iterators.
      for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (active && c.enabled_)
          o.world_->Enable(c);
        else
          o.world_->Disable(c);
      }
      for (size_t i = 0; i < o.children_.size(); ++i) Apply(*o.children_[i], active);
    }
  };
  Walker::Apply(*this, parent_ ? parent_->activeInHierarchy() : true);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // cannot move under its own descendant
  // Read through the old parent, so all of this must come before Detach.
  const bool wasActive = activeInHierarchy();
  const Vec3 worldPos = position();
  const Vec3 worldEuler = eulerAngles();
  const Vec3 worldScale = lossyScale();

  // Detach hands over ownership; self must reach one of the lists below or the object is deleted
  // on return.
  std::unique_ptr<GameObject> self = world_->Detach(*this);
  // Unparented objects stay in their scene: a part of a persistent object remains persistent.
  Scene* target = parent ? parent->scene_ : scene_;
  parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(self));
  else
    target->roots_.push_back(std::move(self));
  struct SetScene {
    static void Apply(GameObject& o, Scene* s) {
      o.scene_ = s;
      for (auto& c : o.children_) Apply(*c, s);
    }
  };
  SetScene::Apply(*this, target);

  if (keepWorldPosition) {
    SetPosition(worldPos);
    SetEulerAngles(worldEuler);
    const Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
    // World scale 6 under a parent scale of 2 gives 3; under 0, where division is impossible, the
    // world value is kept.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  // The scale was written directly, and without keepWorldPosition no setter ran.
  TransformChanged();
  // Last, so OnEnable and OnDisable hooks see the new parent, scene and transform.
  PropagateActive(wasActive);
}

// Each part names a direct child, and the first match in sibling order is taken without
// backtracking. "arm/hand" takes two rounds, "arm/" finds the same as "arm", and an empty path
// gives null.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& c : current->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return current == this ? nullptr : const_cast<GameObject*>(current);
}

GameObject* GameObject::FindInDescendants(std::string_view name) {
  if (name_ == name) return this;
  for (auto& c : children_)
    if (GameObject* found = c->FindInDescendants(name)) return found;
  return nullptr;
}

int GameObject::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  const int from = SiblingIndex();
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from < 0 || from == to) return;
  auto it = list.begin();
  // With a, b, c, d, moving index 0 to 2 gives b, c, a, d; moving 3 to 1 gives a, d, b, c.
  if (from < to)
    std::rotate(it + from, it + from + 1, it + to + 1);
  else
    std::rotate(it + to, it + from, it + from + 1);
}

Affine2D GameObject::LocalMatrix() const {
  return Affine2D::Compose(localPosition_, localEuler_.z, localScale_);
}

Affine2D GameObject::WorldMatrix() const {
  const Affine2D local = LocalMatrix();
  return parent_ ? parent_->WorldMatrix() * local : local;
}

Vec3 GameObject::position() const {
  const Affine2D m = WorldMatrix();
  return {m.tx, m.ty, m.tz};
}

void GameObject::SetPosition(Vec3 worldPosition) {
  SetLocalPosition(parent_ ? parent_->WorldMatrix().Inverse().Apply(worldPosition) : worldPosition);
}

// Angles are summed per axis without wrapping: 350 under a parent at 20 gives 370. SetEulerAngles
// subtracts the same parent sum.
Vec3 GameObject::eulerAngles() const {
  return parent_ ? parent_->eulerAngles() + localEuler_ : localEuler_;
}

void GameObject::SetEulerAngles(Vec3 worldEuler) {
  SetLocalEulerAngles(parent_ ? worldEuler - parent_->eulerAngles() : worldEuler);
}

void GameObject::TransformChanged() {
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->notifyTransform_) components_[i]->OnTransformChanged();
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->TransformChanged();
}

Vec3 GameObject::lossyScale() const {
  if (!parent_) return localScale_;
  const Vec3 p = parent_->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  // Matches the exact simple type name, so a derived component isn't found under its base's name.
  for (const auto& c : components_)
    if (c->typeName_ == typeName) return c.get();
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component, const char* mangledType) {
  Component& c = *component;
  c.owner_ = this;
  c.typeName_ = SimpleTypeName(mangledType);
  components_.push_back(std::move(component));
  world_->RegisterComponent(c);
  c.awake_ = true;
  c.Awake();
  // Tested after Awake, which may have disabled the component or switched the object off.
  if (activeInHierarchy() && c.enabled_ && !destroying_) world_->Enable(c);
}

void GameObject::RemoveComponent(Component& component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const auto& c) { return c.get() == &component; });
  if (it == components_.end()) return;
  // Disabled first so OnDisable comes before OnDestroy; the component is unregistered while it
  // still exists, as erase deletes it.
  world_->Disable(component);
  component.OnDestroy();
  world_->UnregisterComponent(component);
  components_.erase(it);
}

}  // namespace engine
