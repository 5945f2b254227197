#pragma once

#include <string>
#include <string_view>

namespace VOQ {

// The installation's two ids, kept in the player preferences by every device provider.
namespace installation_ids {

inline constexpr std::string_view kUniqueIdKey = "VOQ_UniqueId";
inline constexpr std::string_view kPrivateIdKey = "VOQ_PrivateId";

std::string StoredUniqueId();
void StoreUniqueId(std::string_view id);
// `cache` when set; else the stored private id; else a new GUID text, stored. Fills `cache`.
std::string PrivateId(std::string& cache);

}  // namespace installation_ids
}  // namespace VOQ
