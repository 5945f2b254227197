#include "sdk/core/encry_util.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "sdk/core/aes_cbc.h"
#include "sdk/core/base64.h"
#include "sdk/core/utils.h"
#include "sdk/core/voq_config.h"

namespace VOQ {
namespace {

constexpr std::string_view kEncryptFailed = "加密失败：";
constexpr std::string_view kDecryptFailed = "解密失败：";

// Registrable-domain suffixes in the order they are tried; the backend keeps the same list.
constexpr std::string_view kSuffixes =
    ".com.cn|.gov.cn|.cn|.com|.net|.org|.so|.co|.mobi|.tel|.biz|.info|.name|.me|.cc|.tv|.asiz|"
    ".hk|.xyz|.top|.vip|.club|.online|.live|.nl|.la|";

struct KeyPair {
  std::string key;
  std::string iv;
};

// Derived pairs by address text exactly as passed. The mutex keeps the map sound off the main
// thread (the event store's writer encrypts on its own); the hashing happens once per address.
// Never destroyed: that writer may still be encrypting while the process exits.
struct KeyCache {
  std::mutex mutex;
  std::map<std::string, KeyPair, std::less<>> pairs;
};

KeyCache& Cache() {
  static KeyCache* const cache = new KeyCache;
  return *cache;
}

std::vector<std::string> SuffixList() {
  std::vector<std::string> list;
  std::string_view rest = kSuffixes;
  for (size_t bar; (bar = rest.find('|')) != std::string_view::npos; rest.remove_prefix(bar + 1))
    list.emplace_back(rest.substr(0, bar));
  list.emplace_back(EncryUtil::kOwnSuffix);
  return list;
}

void RemoveAll(std::string& text, std::string_view what) {
  if (what.empty()) return;
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0;;) {
    const size_t found = text.find(what, at);
    out.append(text, at, found == std::string::npos ? std::string::npos : found - at);
    if (found == std::string::npos) break;
    at = found + what.size();
  }
  text = std::move(out);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

const KeyPair& PairFor(std::string_view url) {
  KeyCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  if (auto found = cache.pairs.find(url); found != cache.pairs.end()) return found->second;
  const std::string hash = Utils::MD5String(EncryUtil::GetTopDomainName(url));
  // Nodes of a std::map stay put, so the reference outlives the lock.
  return cache.pairs.emplace(std::string(url), KeyPair{hash.substr(0, 16), hash.substr(16, 16)})
      .first->second;
}

std::string ResolveUrl(std::string_view url) {
  return url.empty() ? VOQConfig::ServerUrl() : std::string(url);
}

}  // namespace

std::optional<std::string> EncryUtil::EncryData(std::string_view content, std::string_view url,
                                                EntryType entryType) {
  const std::string address = ResolveUrl(url);
  if (entryType != EntryType::AES) return std::string();
  if (content.empty()) return std::nullopt;
  try {
    const KeyPair& pair = PairFor(address);
    return Base64Encode(AesCbcEncrypt(content, pair.key, pair.iv));
  } catch (const std::exception& failure) {
    throw std::runtime_error(std::string(kEncryptFailed) + failure.what());
  }
}

std::optional<std::string> EncryUtil::DecrypData(std::string_view content, std::string_view url,
                                                 EntryType entryType) {
  const std::string address = ResolveUrl(url);
  if (entryType != EntryType::AES) return std::string(content);
  if (content.empty()) return std::nullopt;
  auto fail = [&](std::string_view reason) {
    engine::LogError(std::string(kDecryptFailed) + std::string(reason));
    return std::string(content);
  };
  const std::optional<std::string> cipher = Base64Decode(content);
  if (!cipher) return fail("the input is not a valid Base64 text");
  const KeyPair& pair = PairFor(address);
  std::optional<std::string> plain = AesCbcDecrypt(*cipher, pair.key, pair.iv);
  if (!plain) return fail("the data does not decrypt (length or padding is wrong)");
  return plain;
}

std::string EncryUtil::GetPPPP(std::string_view url) {
  return PairFor(url).key;
}

std::string EncryUtil::GetVVVV(std::string_view url) {
  return PairFor(url).iv;
}

void EncryUtil::InitPV(std::string_view url) {
  PairFor(url);
}

std::string EncryUtil::GetTopDomainName(std::string_view domain) {
  while (!domain.empty() && std::isspace(static_cast<unsigned char>(domain.front())))
    domain.remove_prefix(1);
  while (!domain.empty() && std::isspace(static_cast<unsigned char>(domain.back())))
    domain.remove_suffix(1);
  std::string s(domain);
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });

  if (StartsWith(s, "http://")) RemoveAll(s, "http://");
  if (StartsWith(s, "https://")) RemoveAll(s, "https://");
  if (StartsWith(s, "www.")) RemoveAll(s, "www.");
  if (const size_t slash = s.find('/'); slash != std::string::npos && slash > 0) s.resize(slash);

  static const std::vector<std::string>& suffixes = *new const std::vector(SuffixList());
  for (const std::string& suffix : suffixes) {
    if (!EndsWith(s, suffix)) continue;
    std::string t = s;
    RemoveAll(t, suffix);
    if (const size_t dot = t.rfind('.'); dot != std::string::npos && dot > 0) {
      const std::string labels = t.substr(0, dot + 1);
      RemoveAll(t, labels);
    }
    return t + suffix;
  }
  return std::string();
}

}  // namespace VOQ
