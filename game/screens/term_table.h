#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class ContentLocator;
}

namespace game {

// One language's translations: term key -> the text shown for it. Read from a terms document:
//   {"language": "English", "terms": {"Script/Toast/LoadAdFail": "The video is not ready..."}}
// Keys are not empty and every text is a string; any other top-level key is an error, so a
// misspelt one never passes silently.
class TermTable {
 public:
  TermTable() = default;
  explicit TermTable(std::string language, std::map<std::string, std::string, std::less<>> terms);

  // nullopt on malformed text; `error` then says where and why.
  static std::optional<TermTable> Parse(std::string_view text, std::string& error);
  // Reads and parses an address's file; `error` names the address on failure.
  static std::optional<TermTable> Load(const engine::ContentLocator& locator,
                                       std::string_view address, std::string& error);

  // The text of `key`, or null when the table has none.
  const std::string* Find(std::string_view key) const;

  const std::string& language() const { return language_; }
  const std::map<std::string, std::string, std::less<>>& terms() const { return terms_; }
  size_t size() const { return terms_.size(); }

 private:
  std::string language_;
  std::map<std::string, std::string, std::less<>> terms_;
};

}  // namespace game
