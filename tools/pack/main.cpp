// matchvault-pack: packs readable JSON content into the texts the SDK ships.
//
//   matchvault-pack pack <document.json> [<out>]     JSON -> Base64 of gzip (UTF-8)
//   matchvault-pack unpack <packed.txt> [<out>]      Base64 of gzip -> JSON (indented)
//   matchvault-pack config <source.json> <out.json>  the VOQConfig asset from its source
//
// A configuration source is the asset's JSON object, readable: its "localValueConfig" names a
// network-configuration JSON file (relative to the source's folder) that is packed in its place,
// and its "maxAppKey" holds the plain key, which is encrypted under the source's server address.
// Secret values are never printed.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/storage/atomic_file.h"
#include "sdk/core/encry_util.h"
#include "sdk/core/string_category.h"
#include "sdk/core/voq_config.h"

namespace {

namespace fs = std::filesystem;
using OrderedJson = nlohmann::ordered_json;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteOutput(const std::optional<fs::path>& path, const std::string& text) {
  if (!path) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return;
  }
  // A failed run never leaves a half-written asset.
  if (const engine::Result<void> written = engine::WriteFileAtomically(*path, text); !written)
    throw std::runtime_error(written.error());
}

OrderedJson ParseJson(const std::string& text, const fs::path& from) {
  try {
    return OrderedJson::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    throw std::runtime_error(from.string() + ": " + error.what());
  }
}

std::string Pack(const fs::path& document) {
  return VOQ::StringCategory::Compress(ParseJson(ReadFile(document), document).dump(), true);
}

std::string Unpack(const fs::path& packed) {
  std::string text = ReadFile(packed);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  const std::string json = VOQ::StringCategory::Decompress(text, true);
  return ParseJson(json, packed).dump(2) + "\n";
}

std::string BuildConfigAsset(const fs::path& source_path) {
  OrderedJson source = ParseJson(ReadFile(source_path), source_path);
  std::string error;
  // The source must already be a well-formed record (every member of the right type).
  const std::optional<VOQ::VOQConfig> config = VOQ::VOQConfig::FromJson(source.dump(), &error);
  if (!config) throw std::runtime_error(source_path.string() + ": " + error);

  if (!config->localValueConfig.empty()) {
    const fs::path network = source_path.parent_path() / config->localValueConfig;
    source["localValueConfig"] = Pack(network);
  }
  if (!config->maxAppKey.empty()) {
    const std::string server = VOQ::VOQConfig::WithHttps(config->serverUrl);
    source["maxAppKey"] =
        *VOQ::EncryUtil::EncryData(config->maxAppKey, server, VOQ::EntryType::AES);
  }
  // Check that what was written reads back as the record the SDK expects.
  if (!VOQ::VOQConfig::FromJson(source.dump(), &error))
    throw std::runtime_error("packed configuration does not read back: " + error);
  return source.dump(2) + "\n";
}

int Usage() {
  std::fputs(
      "usage: matchvault-pack pack <document.json> [<out>]\n"
      "       matchvault-pack unpack <packed.txt> [<out>]\n"
      "       matchvault-pack config <source.json> <out.json>\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) return Usage();
  const std::string command = argv[1];
  const fs::path input = argv[2];
  const std::optional<fs::path> output =
      argc == 4 ? std::optional<fs::path>(argv[3]) : std::nullopt;
  try {
    if (command == "pack") {
      WriteOutput(output, Pack(input) + (output ? "" : "\n"));
    } else if (command == "unpack") {
      WriteOutput(output, Unpack(input));
    } else if (command == "config" && output) {
      WriteOutput(output, BuildConfigAsset(input));
    } else {
      return Usage();
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "matchvault-pack: %s\n", error.what());
    return 1;
  }
  return 0;
}
