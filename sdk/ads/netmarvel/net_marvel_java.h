#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace VOQ {

// The Java side of NetMarvel as the bridge reaches it: the maker's Android adapter library,
// reached by class and method names. The platform layer provides it (SdkPlatform::netMarvel). Its
// ad objects call their listener on a Java thread of their own.

// The classes the bridge names.
inline constexpr std::string_view kNetMarvelUtilsClass = "o.s.max.adapter.VOQHolo";
inline constexpr std::string_view kNetMarvelVideoClass = "com.VOQ.wob.VOQ.VOQVideoAdapter";
inline constexpr std::string_view kNetMarvelInterstitialClass =
    "com.VOQ.wob.VOQ.VOQInterstitiaAdapter";
inline constexpr std::string_view kNetMarvelListenerInterface = "com.VOQ.wob.VOQ.VOQAdListener";

// A Java proxy implementing the listener interface "com.VOQ.wob.VOQ.VOQAdListener": Java calls
// its methods by these names, on a Java thread.
class JavaAdListenerProxy {
 public:
  virtual ~JavaAdListenerProxy() = default;
  virtual void onAdLoaded(double ecpm) = 0;
  virtual void onAdLoadFailed(int code, const std::string& msg) = 0;
  virtual void onAdShow() = 0;
  virtual void onAdShowFailed(int code, const std::string& msg) = 0;
  virtual void onAdClicked() = 0;
  virtual void onAdClosed() = 0;
  virtual void onReward() = 0;
};

// One Java adapter object. Any thread.
class NetMarvelJavaObject {
 public:
  virtual ~NetMarvelJavaObject() = default;
  // A method without arguments or result ("load", "show").
  virtual void Call(std::string_view method) = 0;
  // A method without arguments answering a boolean ("isReady").
  virtual bool CallBool(std::string_view method) = 0;
  // "setListener": the object holds the proxy until it is destroyed.
  virtual void CallSetListener(std::shared_ptr<JavaAdListenerProxy> listener) = 0;
};

class NetMarvelJava {
 public:
  using Argument = std::variant<std::string, bool>;

  virtual ~NetMarvelJava() = default;
  // A static method of a class with one argument ("init", "setAdDebug", "setLogDebug").
  virtual void CallStatic(std::string_view className, std::string_view method,
                          const Argument& argument) = 0;
  // A new object of the class, constructed from a placement id; null when the library has no
  // such class.
  virtual std::shared_ptr<NetMarvelJavaObject> NewObject(std::string_view className,
                                                         const std::string& placementId) = 0;
};

}  // namespace VOQ
