/*
 * Loads text and prefab assets on request, shares them by kind and address, and counts their
 * references. Load calls only queue a request; a hook in the Update phase completes it through
 * Acquire, which reads the file on first use, and then calls back. Each successful load adds one
 * reference that needs its own Release, and the last one destroys the asset.
 */
#include "engine/assets/asset_loader.h"

#include "engine/assets/instantiate.h"
#include "engine/assets/json_text.h"
#include "engine/log/log.h"

namespace engine {
namespace {

// Wraps a typed callback so that requests of both kinds fit one queue. The cast holds because each
// Load function pairs its kind with the type ReadAsset creates for it. An empty callback is
// allowed: the load still takes its reference.
template <class T>
std::function<void(const Asset*, const std::string&)> Typed(AssetLoader::Callback<T> done) {
  return [done = std::move(done)](const Asset* asset, const std::string& error) {
    if (done) done(AssetLoadResult<T>{static_cast<const T*>(asset), error});
  };
}

}  // namespace

AssetLoader::AssetLoader(World& world, const ComponentRegistry& registry, ContentRoots roots)
    : world_(world), registry_(registry), locator_(std::move(roots)) {
  hook_ = world_.AddPhaseHook(FramePhase::Update, [this] { CompletePending(); });
  world_.RegisterService<AssetLoader>(this);
}

// The hook captures `this`, so it must go before the loader does. Requests still waiting are
// dropped without a callback.
AssetLoader::~AssetLoader() {
  world_.UnregisterService<AssetLoader>(this);
  world_.RemovePhaseHook(hook_);
}

void AssetLoader::LoadText(std::string address, Callback<TextAsset> done) {
  Enqueue(AssetKind::Text, std::move(address), Typed(std::move(done)));
}

void AssetLoader::LoadPrefab(std::string address, Callback<PrefabAsset> done) {
  Enqueue(AssetKind::Prefab, std::move(address), Typed(std::move(done)));
}

void AssetLoader::Enqueue(AssetKind kind, std::string address,
                          std::function<void(const Asset*, const std::string&)> done) {
  pending_.push_back({kind, std::move(address), std::move(done)});
}

void AssetLoader::CompletePending() {
  // Loads asked for by a completion callback wait for the next frame.
  completing_.swap(pending_);
  // Callbacks add to pending_, not to the list being walked, so the loop's iterators stay valid.
  for (Request& request : completing_) {
    std::string error;
    const Asset* asset = Acquire(request.kind, request.address, error);
    if (!asset) LogError(error);
    request.done(asset, error);
  }
  completing_.clear();
}

// The kind is part of the key, so one address loaded as text and as prefab gives two assets with
// separate counts. A failed read is not stored; the next request tries the file again.
const Asset* AssetLoader::Acquire(AssetKind kind, const std::string& address, std::string& error) {
  Key key{kind, address};
  auto it = loaded_.find(key);
  if (it == loaded_.end()) {
    std::unique_ptr<Asset> asset = ReadAsset(kind, address, error);
    if (!asset) return nullptr;
    it = loaded_.emplace(std::move(key), Entry{std::move(asset), 0}).first;
  }
  ++it->second.references;
  return it->second.asset.get();
}

// Expects `error` to be empty on entry. Text is handed over unparsed, even if it holds JSON, while
// a prefab is parsed and read into its nodes here.
std::unique_ptr<Asset> AssetLoader::ReadAsset(AssetKind kind, const std::string& address,
                                              std::string& error) const {
  TextFile file = locator_.ReadText(address);
  if (!file.ok()) {
    error = std::move(file.error);
    return nullptr;
  }
  if (kind == AssetKind::Text) {
    auto text = std::make_unique<TextAsset>();
    text->kind = kind;
    text->address = address;
    text->path = std::move(file.path);
    text->text = std::move(file.text);
    return text;
  }
  // Built while file.path still holds its value, which is moved into the asset at the end.
  const std::string where = "asset \"" + address + "\" (" + file.path.string() + "): ";
  const nlohmann::json json = ParseJsonText(file.text, error);
  if (!error.empty()) {
    error = where + error;
    return nullptr;
  }
  auto prefab = std::make_unique<PrefabAsset>();
  if (!ReadPrefabNode(json, registry_, prefab->root, error)) {
    error = where + error;
    return nullptr;
  }
  prefab->kind = kind;
  prefab->address = address;
  prefab->path = std::move(file.path);
  return prefab;
}

// Finds the entry by comparing pointers, without looking into the asset. Null matches no entry,
// since only assets that were read are stored, and is logged.
void AssetLoader::Release(const Asset* asset) {
  for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
    if (it->second.asset.get() != asset) continue;
    if (--it->second.references == 0) loaded_.erase(it);
    return;
  }
  LogError("asset released that holds no reference");
}

GameObject* AssetLoader::Instantiate(const PrefabAsset& prefab, GameObject* parent) const {
  std::string error;
  GameObject* root = InstantiatePrefab(world_, registry_, prefab, parent, error);
  if (!root) LogError(error);
  return root;
}

int AssetLoader::ReferenceCount(AssetKind kind, std::string_view address) const {
  const auto it = loaded_.find(Key{kind, std::string(address)});
  return it == loaded_.end() ? 0 : it->second.references;
}

}  // namespace engine
