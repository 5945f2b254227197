/*
 * Reads and writes the configuration file and finds modules by name inside its "moduleConfigs"
 * array. The two lookups return access into the caller's document, so edits made through
 * ModuleForWrite reach the file once WriteConfig is called.
 */
#include "tools/levels/shipped_levels.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/storage/atomic_file.h"

namespace levels {

// Throws when the file cannot be opened or is not valid JSON.
nlohmann::ordered_json ReadConfig(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return nlohmann::ordered_json::parse(
      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

void WriteConfig(const std::filesystem::path& file, const nlohmann::ordered_json& config) {
  // A failed run never leaves half a file.
  if (const engine::Result<void> written = engine::WriteFileAtomically(file, config.dump(2) + "\n");
      !written)
    throw std::runtime_error(written.error());
}

const nlohmann::ordered_json* FindModule(const nlohmann::ordered_json& config,
                                         std::string_view name) {
  const auto modules = config.find("moduleConfigs");
  if (modules == config.end() || !modules->is_array()) return nullptr;
  // An entry with the right name but no "extraJson" is passed over, and the search goes on.
  for (const auto& module : *modules)
    if (module.value("name", "") == name && module.contains("extraJson"))
      return &module["extraJson"];
  return nullptr;
}

nlohmann::ordered_json& ModuleForWrite(nlohmann::ordered_json& config, std::string_view name) {
  // Creates the member as null when absent; the append below then turns it into an array. That
  // append may move the other modules, so use a returned reference before asking for another.
  nlohmann::ordered_json& modules = config["moduleConfigs"];
  for (auto& module : modules)
    if (module.value("name", "") == name) return module["extraJson"];
  modules.push_back({{"name", name}, {"extraJson", nlohmann::ordered_json::object()}});
  return modules.back()["extraJson"];
}

}  // namespace levels
