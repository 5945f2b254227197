#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace VOQ {

// AES-128-CBC with PKCS#7 padding over OpenSSL EVP; key and IV are 16 bytes each.
// Encryption throws std::runtime_error when the cipher fails; decryption gives nullopt for data
// that is not whole blocks or whose padding is wrong.
std::string AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::optional<std::string> AesCbcDecrypt(std::string_view cipher, std::string_view key,
                                         std::string_view iv);

}  // namespace VOQ
