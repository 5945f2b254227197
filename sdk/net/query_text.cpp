#include "sdk/net/query_text.h"

#include "sdk/net/config_records.h"
#include "sdk/net/http_wire.h"

namespace VOQ {

std::string QueryText(const nlohmann::ordered_json& members) {
  std::string query;
  for (auto it = members.begin(); it != members.end(); ++it) {
    query += it.key();
    query += wire::kPairSeparator;
    query += JsonText(nlohmann::json(it.value()));
    query += wire::kEntryTerminator;
  }
  return query;
}

std::optional<std::string> FindQueryBreakingMember(const nlohmann::ordered_json& members) {
  for (auto it = members.begin(); it != members.end(); ++it) {
    const std::string text = JsonText(nlohmann::json(it.value()));
    if (text.find(wire::kPairSeparator) != std::string::npos ||
        text.find(wire::kEntryTerminator) != std::string::npos)
      return it.key();
  }
  return std::nullopt;
}

}  // namespace VOQ
