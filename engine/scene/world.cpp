/*
 * Runs the life of game objects and their components, from creation through the frames to
 * destruction. Tick advances the clock, then interleaves phase hooks with component updates, and
 * at the end destroys the objects queued by Destroy and closes the gaps in the component lists.
 * Callbacks can change these lists while they are being walked, so removal leaves a null slot or a
 * mark instead of shifting entries. Release runs the callbacks of a subtree but does not free it;
 * its callers drop the owning pointers afterwards.
 */
#include "engine/scene/world.h"

#include <algorithm>

namespace engine {

namespace {
// Every live world in order of construction; the last is the current one. Worlds may end in
// any order (a replaced world is built before the old one goes).
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}
}  // namespace

World::World() : active_(std::make_unique<Scene>("Main")) {
  LiveWorlds().push_back(this);
}

World::~World() {
  // Set first, so the OnDisable and OnDestroy callbacks below already see isQuitting(). Both
  // scenes are released before either is cleared, which keeps the active objects in memory while
  // the persistent ones run their callbacks.
  quitting_ = true;
  for (auto& r : active_->roots_) Release(*r);
  for (auto& r : persistent_.roots_) Release(*r);
  active_->roots_.clear();
  persistent_.roots_.clear();
  std::erase(LiveWorlds(), this);
}

World* World::Current() {
  const std::vector<World*>& worlds = LiveWorlds();
  return worlds.empty() ? nullptr : worlds.back();
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
  GameObject& ref = *object;
  if (parent) {
    ref.parent_ = parent;
    // A child joins its parent's scene, so one created under a persistent object also survives
    // scene loads.
    ref.scene_ = parent->scene_;
    parent->children_.push_back(std::move(object));
  } else {
    ref.scene_ = active_.get();
    active_->roots_.push_back(std::move(object));
  }
  return ref;
}

void World::Destroy(GameObject& object) {
  if (object.destroying_) return;
  object.destroying_ = true;
  pendingDestroy_.push_back(object.id_);
}

// The object stays attached while its callbacks run and is freed when `gone` leaves scope, so the
// reference is dead on return.
void World::DestroyImmediate(GameObject& object) {
  Release(object);
  std::unique_ptr<GameObject> gone = Detach(object);
}

void World::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  if (root->scene_ == &persistent_) return;
  std::unique_ptr<GameObject> moved = Detach(*root);
  persistent_.roots_.push_back(std::move(moved));
  struct SetScene {
    static void Apply(GameObject& o, Scene* s) {
      o.scene_ = s;
      for (auto& c : o.children_) Apply(*c, s);
    }
  };
  // Each object holds its own scene pointer, and one left unchanged would dangle once the old
  // scene is replaced. Detach finds the root through the old pointer, so this has to come after
  // it.
  SetScene::Apply(*root, &persistent_);
}

GameObject* World::FindById(uint64_t id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second;
}

Scene& World::ReplaceActiveScene(std::string name) {
  std::unique_ptr<Scene> old = std::move(active_);
  // The new scene is in place before the old objects' callbacks run, so a root object created in
  // an OnDestroy lands in it and is kept.
  active_ = std::make_unique<Scene>(std::move(name));
  for (auto& r : old->roots_) Release(*r);
  old->roots_.clear();
  return *active_;
}

void World::Tick(double unscaledSeconds) {
  time_.unscaledDeltaTime = unscaledSeconds;
  // At a time scale of 0.5, a frame of 0.02 s gives a deltaTime of 0.01 while unscaledTime still
  // advances by 0.02.
  time_.deltaTime = unscaledSeconds * time_.timeScale;
  time_.unscaledTime += unscaledSeconds;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  RunHooks(FramePhase::Input);
  RunUpdates();
  RunHooks(FramePhase::Update);
  RunHooks(FramePhase::Routines);
  RunHooks(FramePhase::Tweens);
  RunHooks(FramePhase::Physics);
  RunLateUpdates();
  RunHooks(FramePhase::LateUpdate);
  RunHooks(FramePhase::Render);
  FlushDestroyed();

  if (updatablesDirty_) CompactComponentLists();
}

// With [A, null, C], C moves from slot 2 to slot 1 and its stored index follows. This must not run
// while one of the lists is being walked by index.
void World::CompactComponentLists() {
  std::erase(updatables_, nullptr);
  for (size_t i = 0; i < updatables_.size(); ++i) updatables_[i]->updateIndex_ = i;
  std::erase(updating_, nullptr);
  for (size_t i = 0; i < updating_.size(); ++i) updating_[i]->frameIndex_ = i;
  std::erase(lateUpdating_, nullptr);
  for (size_t i = 0; i < lateUpdating_.size(); ++i) lateUpdating_[i]->lateIndex_ = i;
  updatablesDirty_ = false;
}

World::HookId World::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  const HookId id = nextHookId_++;
  hooks_[static_cast<int>(phase)].push_back(std::make_unique<Hook>(Hook{id, std::move(hook)}));
  return id;
}

void World::RemovePhaseHook(HookId id) {
  for (auto& list : hooks_)
    for (auto& h : list)
      if (h->id == id) h->removed = true;  // erased after its phase runs
}

World::HookId World::AddDestroyListener(std::function<void(GameObject&)> listener) {
  const HookId id = nextHookId_++;
  destroyListeners_.push_back(
      std::make_unique<DestroyListener>(DestroyListener{id, std::move(listener)}));
  return id;
}

void World::RemoveDestroyListener(HookId id) {
  for (auto& l : destroyListeners_)
    if (l->id == id) l->removed = true;
  if (releaseDepth_ == 0)
    std::erase_if(destroyListeners_, [](const auto& l) { return l->removed; });
}

void World::NotifyPause(bool paused) {
  for (size_t i = 0; i < updatables_.size(); ++i)
    if (updatables_[i]) updatables_[i]->OnApplicationPause(paused);
}

void World::NotifyQuit() {
  quitting_ = true;
  for (size_t i = 0; i < updatables_.size(); ++i)
    if (updatables_[i]) updatables_[i]->OnApplicationQuit();
}

void World::RegisterComponent(Component& c) {
  c.updateIndex_ = updatables_.size();
  updatables_.push_back(&c);
  c.frameIndex_ = updating_.size();
  updating_.push_back(&c);
  c.lateIndex_ = lateUpdating_.size();
  lateUpdating_.push_back(&c);
}

void World::UnregisterComponent(Component& c) {
  auto drop = [this, &c](std::vector<Component*>& list, size_t index) {
    // A component that already left a list keeps its old index for it, which after compaction may
    // lie past the end or name another component's slot; the comparison leaves that slot alone.
    if (index < list.size() && list[index] == &c) {
      list[index] = nullptr;
      updatablesDirty_ = true;
    }
  };
  drop(updatables_, c.updateIndex_);
  drop(updating_, c.frameIndex_);
  drop(lateUpdating_, c.lateIndex_);
}

void World::Enable(Component& c) {
  if (c.live_) return;
  c.live_ = true;
  c.OnEnable();
}

void World::Disable(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  c.OnDisable();
}

void World::Release(GameObject& object) {
  // Disable the whole subtree first, then destroy it, parents before children.
  struct Walk {
    static void Disable(World& w, GameObject& o) {
      o.destroying_ = true;
      for (auto& c : o.components_) w.Disable(*c);
      for (auto& ch : o.children_) Disable(w, *ch);
    }
    static void Destroy(World& w, GameObject& o) {
      for (size_t i = 0; i < w.destroyListeners_.size(); ++i) {
        DestroyListener& listener = *w.destroyListeners_[i];
        if (!listener.removed) listener.fn(o);
      }
      for (auto& c : o.components_) {
        c->OnDestroy();
        w.UnregisterComponent(*c);
      }
      for (auto& ch : o.children_) Destroy(w, *ch);
      w.objects_.erase(o.id_);
    }
  };
  Walk::Disable(*this, object);
  // An OnDestroy may release another object and nest this walk. Only the outermost call erases
  // marked listeners, so no index shifts under an outer loop.
  ++releaseDepth_;
  Walk::Destroy(*this, object);
  if (--releaseDepth_ == 0)
    std::erase_if(destroyListeners_, [](const auto& l) { return l->removed; });
}

void World::RunHooks(FramePhase phase) {
  auto& list = hooks_[static_cast<int>(phase)];
  const size_t n = list.size();  // hooks added while the phase runs start next frame
  bool removed = false;
  for (size_t i = 0; i < n; ++i) {
    Hook& hook = *list[i];
    if (!hook.removed) hook.fn();
    removed |= hook.removed;
  }
  if (removed) std::erase_if(list, [](const auto& h) { return h->removed; });
}

void World::RunUpdates() {
  const size_t n = updating_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updating_[i];
    if (!c || !c->live_) continue;
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      // Start may have destroyed the component, which nulls its slot. The slot is compared first
      // because `c` may then point to freed memory.
      if (updating_[i] != c || !c->live_) continue;
    }
    c->Update();
    if (updating_[i] == c && !c->hasUpdate_) {  // started, and nothing to update
      updating_[i] = nullptr;
      updatablesDirty_ = true;
    }
  }
}

void World::RunLateUpdates() {
  const size_t n = lateUpdating_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = lateUpdating_[i];
    // A component added during RunUpdates has not had its Start yet, so its LateUpdate waits for
    // the next frame as well.
    if (!c || !c->live_ || !c->started_) continue;
    c->LateUpdate();
    if (lateUpdating_[i] == c && !c->hasLateUpdate_) {
      lateUpdating_[i] = nullptr;
      updatablesDirty_ = true;
    }
  }
}

void World::FlushDestroyed() {
  // Ids are queued rather than pointers because an object can go before its turn: with parent 3
  // and child 4 both queued, destroying 3 also erases 4 from objects_, and 4 is then skipped.
  // Objects queued by callbacks meanwhile go in this same flush.
  while (!pendingDestroy_.empty()) {
    const uint64_t id = pendingDestroy_.front();
    pendingDestroy_.erase(pendingDestroy_.begin());
    if (GameObject* o = FindById(id)) DestroyImmediate(*o);
  }
}

std::unique_ptr<GameObject> World::Detach(GameObject& object) {
  auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
  // Moved out before the erase, which would otherwise destroy the object. The object must be in
  // this list, and its scene pointer is left as it was.
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  object.parent_ = nullptr;
  return owned;
}

}  // namespace engine
