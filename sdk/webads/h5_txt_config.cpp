/*
 * Tells whether a set of page texts serves a given code and moves the set to and from JSON. The
 * texts are carried as they are, with no check that any is filled in.
 */
#include "sdk/webads/h5_txt_config.h"

#include "sdk/webads/json_member.h"

namespace VOQ {

// Unlike UrlsOrderConfig::ContainsName, an empty list is no wildcard: it matches only an empty
// name. Spaces count as well, so "en, fr" serves "en" but not "fr".
bool H5TxtConfig::Serves(std::string_view name) const {
  std::string_view rest = code;
  while (true) {
    const size_t comma = rest.find(',');
    // After the last comma find gives npos, and substr then takes the whole rest.
    if (rest.substr(0, comma) == name) return true;
    if (comma == std::string_view::npos) return false;
    rest.remove_prefix(comma + 1);
  }
}

void to_json(nlohmann::json& j, const H5TxtConfig& v) {
  j = nlohmann::json{{"code", v.code},
                     {"h5Title", v.h5Title},
                     {"stayTitle", v.stayTitle},
                     {"stayContent", v.stayContent},
                     {"stayBtnContent", v.stayBtnContent},
                     {"doubleTitle", v.doubleTitle},
                     {"doubleContent", v.doubleContent},
                     {"doubleGiveUpText", v.doubleGiveUpText},
                     {"doubleGoText", v.doubleGoText}};
}

void from_json(const nlohmann::json& j, H5TxtConfig& v) {
  ReadMember(j, "code", v.code);
  ReadMember(j, "h5Title", v.h5Title);
  ReadMember(j, "stayTitle", v.stayTitle);
  ReadMember(j, "stayContent", v.stayContent);
  ReadMember(j, "stayBtnContent", v.stayBtnContent);
  ReadMember(j, "doubleTitle", v.doubleTitle);
  ReadMember(j, "doubleContent", v.doubleContent);
  ReadMember(j, "doubleGiveUpText", v.doubleGiveUpText);
  ReadMember(j, "doubleGoText", v.doubleGoText);
}

}  // namespace VOQ
