#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sdk/analytics/analytics.h"
#include "sdk/analytics/big_data_manager.h"
#include "tests/sdk/analytics/store_fixture.h"

namespace VOQ::testing {

// One stored event, read back from its row.
struct StoredEvent {
  std::string name;
  std::string value;
  int id = 0;
  int status = 0;
  std::string msg;
  nlohmann::ordered_json info;
  bool sentAtOnce = false;
};

// The facade on a store of its own: every event lands in the fake uploader (sent at once) or
// the pending list (queued).
class FacadeTest : public StoreTest {
 protected:
  FacadeTest() {
    BigDataManager::Dispose();
    BigDataManager::UseSettings(Settings());
  }
  ~FacadeTest() override {
    BigDataManager::Dispose();
    BigDataManager::UseSettings({});
    Analytics::SetTrackThrottleSource(nullptr);
  }

  // A fresh store with nothing stored, for the next case of a table.
  void StartOver() {
    BigDataManager::Dispose();
    std::filesystem::remove_all(folder_);
    uploader->sent.clear();
  }

  static StoredEvent Read(const std::string& row, bool sentAtOnce) {
    const std::vector<std::string> c = Columns(row);
    auto text = [&](int column) {
      return c[column] == BigDataRow::kEmptyText ? std::string() : c[column];
    };
    return {text(kEventName),
            text(kEventValue),
            std::stoi(c[kEventId]),
            std::stoi(c[kEventStatus]),
            text(kErrorMsg),
            nlohmann::ordered_json::parse(c[kEventInfo]),
            sentAtOnce};
  }

  // Everything stored so far: sent ones first, then queued ones.
  std::vector<StoredEvent> Stored() const {
    std::vector<StoredEvent> events;
    for (const BigData& sent : uploader->sent) events.push_back(Read(sent.logContent, true));
    for (const BigDataFinalData& row : BigDataManager::getInstance()->PendingRows())
      events.push_back(Read(row.logs, false));
    return events;
  }
};

}  // namespace VOQ::testing
