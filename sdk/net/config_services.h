#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sdk/net/base_http.h"
#include "sdk/net/config_records.h"

namespace VOQ {

struct GameConfigRequestBean : BaseRequestBean {
  std::string pVersionName, channel, bizCode, site_id;
};
struct GameConfigResponse : BaseResponseBean {
  std::vector<GameConfig> list;  // JSON "data": {"list": [...]}
};
struct OrbRequestBean : BaseRequestBean {
  std::string bizCode, goID, anID, o, i, idfa, idfv, packageName, sdkVersion, pdVersionName,
      pdVersionCode, country, pinpai, model, yuyan;
  nlohmann::ordered_json extra = nlohmann::ordered_json::object();
};
struct OrbResponseBean : BaseResponseBean {
  std::optional<std::vector<OrbData>> data;
};

void to_json(nlohmann::ordered_json& j, const GameConfigRequestBean& r);
void to_json(nlohmann::ordered_json& j, const OrbRequestBean& r);
void from_json(const nlohmann::json& j, GameConfigResponse& r);
void from_json(const nlohmann::json& j, OrbResponseBean& r);

// What the strategy request tells of the SDK's user record, when there is one.
struct StrategyUserFacts {
  double createTimeStamp = 0;
  int registerDays = 0;
  int activeDays = 0;
};

using OnGameConfigCompleted = std::function<void(bool success, std::vector<GameConfig> list)>;
using OnStrategyCompleted = std::function<void(bool success, std::vector<OrbData> list)>;

// Game-configuration entries by business code. Success needs at least one entry.
class HttpGame : public BaseHttp<HttpGame> {
 public:
  void Init() override;
  void FetchConfig(const std::string& bizCodes, OnGameConfigCompleted done);
};

// Strategy entries by business code, chosen by the server from the device and user profile.
// An empty list is a success.
class HttpStrategy : public BaseHttp<HttpStrategy> {
 public:
  void Init() override;
  void Fetch(const std::string& bizCodes, OnStrategyCompleted done);
  // The "extra" profile map of a strategy request.
  static nlohmann::ordered_json ExtraProfile(const std::optional<StrategyUserFacts>& user);
  // Set by the start-up once the user record exists.
  static inline std::optional<StrategyUserFacts> UserFacts;
};

}  // namespace VOQ
