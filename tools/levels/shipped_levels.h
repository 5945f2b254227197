#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace levels {

// The local network configuration as the content folder keeps it (readable JSON, each module's
// "extraJson" an object), read and written in member order.
nlohmann::ordered_json ReadConfig(const std::filesystem::path& file);
void WriteConfig(const std::filesystem::path& file, const nlohmann::ordered_json& config);

// The "extraJson" of the module `name`; null when there is none.
const nlohmann::ordered_json* FindModule(const nlohmann::ordered_json& config,
                                         std::string_view name);
// The same, for replacing; a missing module is appended.
nlohmann::ordered_json& ModuleForWrite(nlohmann::ordered_json& config, std::string_view name);

}  // namespace levels
