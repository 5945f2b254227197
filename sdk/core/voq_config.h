#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace VOQ {

// The SDK's build-time configuration: backend addresses, app identifiers and keys, default ad
// unit ids, the local network-configuration switches and the debug and log switches. It is read
// once from the configuration asset "VOQConfig" (a JSON object whose members are the fields
// below) and its string values can be overwritten from a JSON text with InitByJson.
//
// The static accessors read Instance(); they throw std::runtime_error when the asset is missing.
// Configuration is a main-thread affair; only the switches are read from other threads.
class VOQConfig {
 public:
  static constexpr std::string_view SDKVersionName = "2.8.3";
  static constexpr std::string_view SDKVersionCode = "5";
  // The asset's address in the content catalog.
  static constexpr std::string_view kAssetAddress = "VOQConfig";
  // What ToString writes in place of the secret values.
  static constexpr std::string_view kMask = "******";

  // Serialised fields, in asset order.
  std::string serverUrl;
  std::string statUrl;
  std::string appKey;
  std::string appSecret;
  std::string yndAppId;
  std::string afDevKey;
  std::string iosAppId;
  std::string oneLinkID;
  bool useLocalValueConfig = false;
  bool forceLocalValueConfig = false;
  // The packed (Base64 of gzip) local copy of the remote network configuration.
  std::string localValueConfig;
  // AppLovin MAX SDK key, encrypted under the server address.
  std::string maxAppKey;
  std::string insUnitId;
  std::string videoUnitId;
  std::string bannerUnitId;
  std::string openUnitId;
  bool debug = false;
  bool printLog = false;

  // Reads a configuration from the asset's JSON text. Missing members keep their defaults;
  // malformed JSON or a member of the wrong type gives nullopt and, when `error` is given, the
  // reason.
  static std::optional<VOQConfig> FromJson(std::string_view json, std::string* error = nullptr);

  // The process-wide configuration: loaded from the asset on first read (null when the asset is
  // missing or malformed, with an error logged). SetInstance replaces it (null forgets it, so the
  // next read loads the asset again).
  static std::shared_ptr<VOQConfig> Instance();
  static void SetInstance(std::shared_ptr<VOQConfig> config);

  // Addresses with "https://" forced (see WithHttps).
  static std::string ServerUrl();
  static std::string StatUrl();
  // The MAX key decrypted with the key derived from ServerUrl(); the stored text when it does not
  // decrypt.
  static std::string MaxAppKey();
  static std::string AppKey();
  static std::string AppSecret();
  static std::string YndAppId();
  static std::string AfDevKey();
  static std::string IOSAppId();
  static std::string OneLinkID();
  static std::string InsUnitId();
  static std::string VideoUnitId();
  static std::string BannerUnitId();
  static std::string OpenUnitId();
  static std::string LocalValueConfig();
  static bool IsDebug();
  static bool IsPrintLog();
  static bool UseLocalValueConfig();
  static bool ForceLocalValueConfig();

  // Overwrites the thirteen string fields (not the switches nor localValueConfig) from a JSON
  // object text; members missing from it become "". Returns false, leaving the record as it
  // was, when the text is not a JSON object of strings.
  bool InitByJson(std::string_view json);

  // The description logged at start-up. The app secret and the AppsFlyer and MAX keys are masked.
  std::string ToString() const;

  // An address without a scheme gets "https://" in front; "http://" becomes "https://".
  static std::string WithHttps(const std::string& address);
};

}  // namespace VOQ
