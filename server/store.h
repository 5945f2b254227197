#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.h"

struct sqlite3;

namespace backend {

struct UserRecord {
  int64_t id = 0;
  std::string userKey;
  std::string inviteCode;
  std::string country;
  std::string timeZone;
  int64_t registeredAt = 0;  // Unix seconds
  int activeDays = 0;
};

struct LoginInput {
  std::string deviceKey;
  std::string country;
  std::string timeZone;
  int64_t now = 0;  // Unix seconds
  std::string tokenHash;
  // Used only when the device is new.
  std::string newUserKey;
  std::string newInviteCode;
};

struct PayoutRequest {
  std::string requestId;
  int assetType = 0;
  int payoutKind = 0;
  std::string paymentType;
  std::string account;
  std::string receiverName;
  std::string externalAccountType;
  std::string personalId;
  double amount = 0;
  int64_t requestedAt = 0;
};

struct PayoutRecord {
  int64_t id = 0;
  int assetType = 0;
  std::string paymentType;
  double amount = 0;
  int status = 0;
  int64_t requestedAt = 0;
};

// How a payout request meets the stored ones of its user: new (no request with its id), a
// replay (the same id with the same payout, see PayoutDigest), a conflict (the same id with
// another payout), or a storage failure.
enum class PayoutStored { kNew, kReplay, kConflict, kFailed };

// One statistics row: its text and, when it has one, the request id that names it.
struct EventRow {
  std::optional<std::string> requestId;
  std::string text;
};

// The service's state in one SQLite database (WAL): users, login tokens (as digests), push and
// AppsFlyer ids, scheduled notifications, statistics rows and payout requests. Every
// statement is prepared with bound parameters. One connection, serialised by a mutex, so the
// store may be used from every request thread.
class Store {
 public:
  // The store in `file`, made with its schema when new; or why it cannot be used.
  static engine::Result<std::unique_ptr<Store>> Open(const std::filesystem::path& file);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Finds or creates the device's user, counts a new active day, replaces the user's tokens with
  // the new one; all in one transaction.
  std::optional<UserRecord> Login(const LoginInput& input);
  std::optional<int64_t> UserForToken(const std::string& tokenHash);

  bool SetPushToken(int64_t userId, const std::string& fbToken, const std::string& fbAppId);
  bool SetAppsFlyerId(int64_t userId, const std::string& id);
  bool AddNotification(int64_t userId, const std::string& uniqueId, const std::string& title,
                       const std::string& content, const std::string& data,
                       const std::string& fbToken, int64_t dueAt);
  bool RemoveNotification(int64_t userId, const std::string& uniqueId);

  // Stores the rows of one batch in one transaction; a row whose request id the table already
  // holds is skipped, so a batch sent again stores nothing twice. Answers how many rows were new,
  // or nullopt when storing failed (nothing is stored then).
  std::optional<size_t> AddEventRows(std::optional<int64_t> userId, const std::string& tableName,
                                     int64_t versionCode, const std::vector<EventRow>& rows,
                                     int64_t receivedAt);

  // Stores the request with its digest, in one transaction, unless the user already sent one
  // with the same request id (then a replay or a conflict, and nothing is stored).
  PayoutStored AddPayout(int64_t userId, const PayoutRequest& request);
  // How the request meets the stored ones, storing nothing (kNew: no request with its id).
  PayoutStored MatchPayout(int64_t userId, const PayoutRequest& request);
  std::optional<std::vector<PayoutRecord>> Payouts(int64_t userId, int assetType, int payoutKind);

 private:
  explicit Store(sqlite3* db);
  bool Execute(const char* sql);
  // Adds the payouts' digest column to a database made before it existed, and fills it.
  bool AddPayoutDigests();
  PayoutStored MatchPayoutLocked(int64_t userId, const PayoutRequest& request);

  std::mutex mutex_;
  sqlite3* db_;
};

}  // namespace backend
