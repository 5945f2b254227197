#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace VOQ {

// The info of one event: a JSON object of text members, in the order they were added, written
// exactly as the JSON writer writes it (compact, invalid UTF-8 replaced). Members of plain text
// (printable ASCII without quote or backslash, the usual case) are written straight into the
// text with no JSON value built; the first other member moves the object to the JSON library.
class EventInfoText {
 public:
  EventInfoText();

  // Adds the member unless the object has `key` already; false when it had.
  bool Add(std::string_view key, std::string_view value);
  bool Has(std::string_view key) const;

  // The object's text, with `key` set to `value` at its end when it is missing.
  std::string Finish(std::string_view key, std::string_view value) &&;

  // Text the JSON writer writes as it stands inside quotes.
  static bool IsPlain(std::string_view text);
  // A JSON text in its compact form, with `key` set to `value` at its end when it is an object
  // without it; any other text is kept as it is (nullopt when it is not a JSON object).
  static std::optional<std::string> WithMember(std::string_view json, std::string_view key,
                                               std::string_view value);

 private:
  void MoveToJson();
  // A plain member, known to be new.
  void Append(std::string_view key, std::string_view value);

  // The plain members' text, open at its end: "{" then "\"key\":\"value\"" joined by commas.
  std::string text_;
  std::optional<nlohmann::ordered_json> json_;
};

}  // namespace VOQ
