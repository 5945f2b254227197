#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "sdk/net/base_http.h"

namespace VOQ {

// One upload of the event store: a table name, its version code and the rows.
struct BigData : BaseRequestBean {
  static constexpr std::string_view kCst = "voq";
  std::string cst{kCst};
  std::string tableName;
  int versioncode = 0;
  std::string logContent;
};
void to_json(nlohmann::ordered_json& j, const BigData& r);

// Posts the event store's batches to the statistics address (the server address when none is
// configured), encrypted under that address's domain key.
class HttpStat : public BaseHttp<HttpStat> {
 public:
  void Init() override;
  void SendEvent(BigData record, std::function<void(bool done)> done);
};

}  // namespace VOQ
