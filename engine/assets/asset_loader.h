#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/content_locator.h"
#include "engine/assets/prefab.h"
#include "engine/scene/world.h"

namespace engine {

// The outcome of one load: the asset, or why it failed (naming the address and the file).
template <class T>
struct AssetLoadResult {
  const T* asset = nullptr;
  std::string error;
  bool ok() const { return asset != nullptr; }
};

// Loads assets by address, as the world's asset service. A load completes in a later frame,
// during the Update phase, through its callback. Each successful load takes a reference;
// Release gives one back and the asset is freed when the last one goes. Loading an address
// that is loaded (or being loaded) shares the one asset.
class AssetLoader {
 public:
  template <class T>
  using Callback = std::function<void(const AssetLoadResult<T>&)>;

  AssetLoader(World& world, const ComponentRegistry& registry,
              ContentRoots roots = ContentRoots::Default());
  ~AssetLoader();
  AssetLoader(const AssetLoader&) = delete;
  AssetLoader& operator=(const AssetLoader&) = delete;

  void LoadText(std::string address, Callback<TextAsset> done);
  void LoadPrefab(std::string address, Callback<PrefabAsset> done);
  // Gives back one reference taken by a load. Releasing an asset that holds no reference
  // (already freed, or never loaded here) logs an error and changes nothing; it is looked up
  // by pointer only, so a freed asset is never read.
  void Release(const Asset* asset);

  // Builds the asset's object tree under `parent` (nullptr: a root of the active scene). On a
  // bad component property it logs the error and returns nullptr.
  GameObject* Instantiate(const PrefabAsset& prefab, GameObject* parent = nullptr) const;

  // References held on an address of a kind (0 when not loaded).
  int ReferenceCount(AssetKind kind, std::string_view address) const;
  const ContentLocator& locator() const { return locator_; }
  const ComponentRegistry& registry() const { return registry_; }

 private:
  using Key = std::pair<AssetKind, std::string>;
  struct Entry {
    std::unique_ptr<Asset> asset;
    int references = 0;
  };
  struct Request {
    AssetKind kind;
    std::string address;
    std::function<void(const Asset*, const std::string&)> done;
  };

  void Enqueue(AssetKind kind, std::string address,
               std::function<void(const Asset*, const std::string&)> done);
  void CompletePending();
  // The loaded asset with one more reference, or nullptr with `error` set.
  const Asset* Acquire(AssetKind kind, const std::string& address, std::string& error);
  std::unique_ptr<Asset> ReadAsset(AssetKind kind, const std::string& address,
                                   std::string& error) const;

  World& world_;
  const ComponentRegistry& registry_;
  ContentLocator locator_;
  World::HookId hook_;
  std::map<Key, Entry> loaded_;
  std::vector<Request> pending_;
  std::vector<Request> completing_;
};

}  // namespace engine
