#pragma once

#include <memory>
#include <mutex>

namespace VOQ {

// Lazily created process-wide instance of a plain game manager that derives from this base:
//
//   class WithdrawManager : public GameSingleton<WithdrawManager> {
//     friend class GameSingleton<WithdrawManager>;
//     WithdrawManager() = default;
//     void OnSingletonInit() override;
//   };
//
// The constructor may be private when the base is a friend. OnSingletonInit runs once, right after
// creation and still under the lock, so it may itself read Instance().
template <class T>
class GameSingleton {
 public:
  virtual ~GameSingleton() = default;
  GameSingleton(const GameSingleton&) = delete;
  GameSingleton& operator=(const GameSingleton&) = delete;

  static std::shared_ptr<T> Instance() {
    std::lock_guard lock(mutex_);
    if (!instance_) {
      instance_ = std::shared_ptr<T>(new T());
      static_cast<GameSingleton*>(instance_.get())->OnSingletonInit();
    }
    return instance_;
  }

  // Forgets the instance; the next Instance() creates a new one. Holders keep theirs alive.
  virtual void clear() {
    std::shared_ptr<T> gone;  // released after the lock (it may be this very object)
    std::lock_guard lock(mutex_);
    gone = std::move(instance_);
  }

 protected:
  GameSingleton() = default;
  virtual void OnSingletonInit() {}

 private:
  static inline std::recursive_mutex mutex_;
  static inline std::shared_ptr<T> instance_;
};

}  // namespace VOQ
