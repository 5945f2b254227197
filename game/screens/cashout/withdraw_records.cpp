#include "game/screens/cashout/withdraw_records.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "game/play/json_fields.h"
#include "sdk/core/encrypted_prefs.h"

namespace game {
namespace {

// The two fields of a stored record the state question needs; the others are left unread.
struct RecordState {
  int id = 0;
  WithdrawState state = WithdrawState::Condition;
};

void from_json(const nlohmann::json& j, RecordState& record) {
  ReadIfPresent(j, "id", record.id);
  ReadIfPresent(j, "state", record.state);
}

}  // namespace

WithdrawState WithdrawRecords::StateOf(int id) {
  const auto records = VOQ::EncryptedPrefs::GetObject<std::vector<RecordState>>(kRecordsKey, {});
  for (const RecordState& record : records)
    if (record.id == id) return record.state;
  return WithdrawState::Condition;
}

}  // namespace game
