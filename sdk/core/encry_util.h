#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace VOQ {

enum class EntryType { AES = 0, Base64 = 1 };

// Encrypts and decrypts the texts the SDK exchanges with its backend. The AES-128-CBC key and IV
// are never stored: both come from the MD5 of the server address's registrable domain (key = the
// first 16 hex digits, IV = the last 16), so client and backend derive the same pair. Each address
// text is hashed once; later calls take the pair from a cache.
class EncryUtil {
 public:
  // UTF-8 text -> AES-128-CBC (PKCS#7) -> standard Base64, under the key of `url` (the configured
  // server address when `url` is empty). Only EntryType::AES encrypts; any other type gives "".
  // Empty content gives nullopt. A cipher failure throws std::runtime_error("加密失败：...").
  static std::optional<std::string> EncryData(std::string_view content, std::string_view url,
                                              EntryType entryType);

  // The reverse of EncryData. A non-AES type gives the content back; empty content gives nullopt.
  // A text that is not Base64 or does not decrypt is written to the engine's error log as
  // "解密失败：<reason>" and comes back unchanged, so texts that were never encrypted pass through.
  static std::optional<std::string> DecrypData(std::string_view content, std::string_view url,
                                               EntryType entryType);

  // The 16-character key and IV texts for `url` (derived and cached on first use).
  static std::string GetPPPP(std::string_view url);
  static std::string GetVVVV(std::string_view url);
  // Derives and caches both for `url`.
  static void InitPV(std::string_view url);

  // The registrable domain of an address ("https://WWW.Api.Example.com/x" -> "example.com"), or
  // "" for an address with a port, a bare IP number or an unknown suffix.
  static std::string GetTopDomainName(std::string_view domain);

  // The suffix of the maker's own, tried last.
  static constexpr std::string_view kOwnSuffix = ".games";
};

}  // namespace VOQ
