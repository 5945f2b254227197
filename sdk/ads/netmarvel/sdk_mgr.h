#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace VOQ {

// The generic base of the bridge's controllers: its start step creates a child object under a
// parent, adds the controller to it and keeps it as the one instance. Main thread.
template <class T>
class BaseController : public engine::Component {
 public:
  static T* Instance() { return instance_; }
  static T& StartUnder(engine::GameObject& parent) {
    engine::GameObject& object = parent.world().CreateObject(std::string(T::kObjectName), &parent);
    T& controller = object.template AddComponent<T>();
    instance_ = &controller;
    return controller;
  }

 protected:
  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline T* instance_ = nullptr;
};

// Holds the handle of the library's static helper class once bound.
class ImpController final : public BaseController<ImpController> {
 public:
  static constexpr std::string_view kObjectName = "ImpController";

  // On the device, binds "o.s.max.adapter.VOQHolo" as the helper class.
  void StartInit();
  // The bound helper class; empty until StartInit ran on the device.
  const std::string& AndroidAdUtils() const { return androidAdUtils_; }

 private:
  std::string androidAdUtils_;
};

// Starts NetMarvel's Java library: one kept object "SdkMgr" with the controller under it, then
// the library's initialisation with the application id. Main thread.
class SdkMgr final : public engine::Component {
 public:
  static constexpr std::string_view kObjectName = "SdkMgr";

  // Once per process: later calls return at once.
  static void Init(const std::string& appId);
  static void InitSDK(const std::string& appId);
  static void SetAdDebug(bool debug);
  static void SetLogDebug(bool debug);
  static bool isInitialized() { return isInitialized_; }
  // Forgets the initialisation (a new process); the object is left to its world.
  static void Reset() { isInitialized_ = false; }

 protected:
  void Start() override;

 private:
  static void CallHelper(std::string_view method, bool flag);

  static inline bool isInitialized_ = false;
};

}  // namespace VOQ
