/*
 * Reads a terms file into a lookup table in two stages: Load fetches the text, and Parse checks
 * the document and fills the map. The table is constructed only after the last check has passed,
 * so a caller gets a complete table or nullopt with a message, never a partly filled one.
 */
#include "game/screens/term_table.h"

#include <utility>

#include "engine/assets/content_locator.h"
#include "engine/assets/json_text.h"

namespace game {

TermTable::TermTable(std::string language, std::map<std::string, std::string, std::less<>> terms)
    : language_(std::move(language)), terms_(std::move(terms)) {}

std::optional<TermTable> TermTable::Parse(std::string_view text, std::string& error) {
  // Success of the JSON step is judged by this string staying empty, so a message left from an
  // earlier call has to go first.
  error.clear();
  const nlohmann::json document = engine::ParseJsonText(text, error);
  if (!error.empty()) return std::nullopt;
  if (!document.is_object()) {
    error = "a terms document must be a JSON object";
    return std::nullopt;
  }
  // Unknown keys are rejected before the required ones are looked up, so a misspelt "term" is
  // reported by its own name and not as a missing "terms".
  for (const auto& [key, value] : document.items()) {
    if (key != "language" && key != "terms") {
      error = "unknown key \"" + key + "\"";
      return std::nullopt;
    }
  }
  const auto language = document.find("language");
  if (language == document.end() || !language->is_string() ||
      language->get_ref<const std::string&>().empty()) {
    error = "\"language\" must be a text that is not empty";
    return std::nullopt;
  }
  const auto terms = document.find("terms");
  if (terms == document.end() || !terms->is_object()) {
    error = "\"terms\" must be an object of term key -> text";
    return std::nullopt;
  }
  std::map<std::string, std::string, std::less<>> table;
  for (const auto& [key, value] : terms->items()) {
    if (key.empty()) {
      error = "a term key must not be empty";
      return std::nullopt;
    }
    if (!value.is_string()) {
      error = "term \"" + key + "\" must be a text";
      return std::nullopt;
    }
    table.emplace(key, value.get<std::string>());
  }
  return TermTable(language->get<std::string>(), std::move(table));
}

std::optional<TermTable> TermTable::Load(const engine::ContentLocator& locator,
                                         std::string_view address, std::string& error) {
  const engine::TextFile file = locator.ReadText(address);
  if (!file.ok()) {
    error = file.error;
    return std::nullopt;
  }
  std::optional<TermTable> table = Parse(file.text, error);
  if (!table) {
    // Parse knows nothing of where its text came from, so the address and file path are put around
    // its message here.
    error = "terms \"" + std::string(address) + "\" (" + file.path.string() + "): " + error;
  }
  return table;
}

// The map's std::less<> lets a string_view be looked up without building a string. The pointer
// refers into this table and must not be used after the table is gone.
const std::string* TermTable::Find(std::string_view key) const {
  const auto found = terms_.find(key);
  return found == terms_.end() ? nullptr : &found->second;
}

}  // namespace game
