#include "server/store.h"

#include <sqlite3.h>

#include <string_view>
#include <utility>

#include "engine/log/log.h"
#include "engine/storage/sqlite_statement.h"
#include "server/payout_digest.h"
#include "server/server_clock.h"

namespace backend {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users (
  id INTEGER PRIMARY KEY,
  user_key TEXT NOT NULL UNIQUE,
  device_key TEXT NOT NULL UNIQUE,
  invite_code TEXT NOT NULL,
  country TEXT NOT NULL,
  time_zone TEXT NOT NULL,
  registered_at INTEGER NOT NULL,
  active_days INTEGER NOT NULL,
  last_active_day INTEGER NOT NULL,
  fb_token TEXT NOT NULL DEFAULT '',
  fb_app_id TEXT NOT NULL DEFAULT '',
  af_id TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS tokens (
  token_hash TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id),
  issued_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS notifications (
  user_id INTEGER NOT NULL REFERENCES users(id),
  unique_id TEXT NOT NULL,
  title TEXT NOT NULL,
  content TEXT NOT NULL,
  data TEXT NOT NULL,
  fb_token TEXT NOT NULL,
  due_at INTEGER NOT NULL,
  PRIMARY KEY (user_id, unique_id)
);
CREATE TABLE IF NOT EXISTS event_rows (
  id INTEGER PRIMARY KEY,
  user_id INTEGER REFERENCES users(id),
  table_name TEXT NOT NULL,
  version_code INTEGER NOT NULL,
  request_id TEXT,
  row_text TEXT NOT NULL,
  received_at INTEGER NOT NULL,
  UNIQUE (table_name, request_id)
);
CREATE TABLE IF NOT EXISTS payouts (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id),
  request_id TEXT NOT NULL,
  asset_type INTEGER NOT NULL,
  payout_kind INTEGER NOT NULL,
  payment_type TEXT NOT NULL,
  account TEXT NOT NULL,
  receiver_name TEXT NOT NULL,
  external_account_type TEXT NOT NULL,
  personal_id TEXT NOT NULL,
  amount REAL NOT NULL,
  status INTEGER NOT NULL DEFAULT 0,
  requested_at INTEGER NOT NULL,
  body_digest TEXT NOT NULL DEFAULT '',
  UNIQUE (user_id, request_id)
);
)sql";

// A prepared statement whose preparing failure is logged as the store's.
class Statement : public engine::SqliteStatement {
 public:
  Statement(sqlite3* db, const char* sql) : SqliteStatement(db, sql) {
    if (!ok()) engine::LogError("backend store: " + error());
  }
};

// Rolls back unless committed.
class Transaction {
 public:
  explicit Transaction(sqlite3* db) : db_(db) {
    begun_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~Transaction() {
    if (begun_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  bool begun() const { return begun_; }
  bool Commit() {
    if (!begun_) return false;
    begun_ = false;
    return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  }

 private:
  sqlite3* db_;
  bool begun_ = false;
};

UserRecord ReadUser(const Statement& row) {
  UserRecord user;
  user.id = row.Integer(0);
  user.userKey = row.Text(1);
  user.inviteCode = row.Text(2);
  user.country = row.Text(3);
  user.timeZone = row.Text(4);
  user.registeredAt = row.Integer(5);
  user.activeDays = static_cast<int>(row.Integer(6));
  return user;
}

}  // namespace

engine::Result<std::unique_ptr<Store>> Store::Open(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    engine::Failure failure{"cannot open " + file.string() + ": " + sqlite3_errmsg(db)};
    sqlite3_close(db);
    return failure;
  }
  sqlite3_busy_timeout(db, 5000);
  std::unique_ptr<Store> store(new Store(db));
  if (!store->Execute("PRAGMA journal_mode=WAL") || !store->Execute("PRAGMA foreign_keys=ON") ||
      !store->Execute(kSchema) || !store->AddPayoutDigests()) {
    return engine::Failure{"cannot prepare " + file.string() + ": " + sqlite3_errmsg(db)};
  }
  return store;
}

Store::Store(sqlite3* db) : db_(db) {}

Store::~Store() {
  sqlite3_close(db_);
}

bool Store::Execute(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<UserRecord> Store::Login(const LoginInput& input) {
  std::lock_guard lock(mutex_);
  Transaction transaction(db_);
  if (!transaction.begun()) return std::nullopt;
  const int64_t today = DayNumber(input.now);

  Statement find(db_, "SELECT id, last_active_day FROM users WHERE device_key = ?1");
  find.Bind(1, input.deviceKey);
  const int found = find.Step();
  if (found == SQLITE_ROW) {
    const int64_t id = find.Integer(0);
    const bool newDay = find.Integer(1) != today;
    Statement update(db_,
                     "UPDATE users SET active_days = active_days + ?2, last_active_day = ?3,"
                     " country = CASE WHEN ?4 = '' THEN country ELSE ?4 END,"
                     " time_zone = CASE WHEN ?5 = '' THEN time_zone ELSE ?5 END WHERE id = ?1");
    update.Bind(1, id).Bind(2, int64_t{newDay ? 1 : 0}).Bind(3, today).Bind(4, input.country);
    if (!update.Bind(5, input.timeZone).Run()) return std::nullopt;
  } else if (found == SQLITE_DONE) {
    Statement insert(db_,
                     "INSERT INTO users (user_key, device_key, invite_code, country, time_zone,"
                     " registered_at, active_days, last_active_day)"
                     " VALUES (?1, ?2, ?3, ?4, ?5, ?6, 1, ?7)");
    insert.Bind(1, input.newUserKey).Bind(2, input.deviceKey).Bind(3, input.newInviteCode);
    insert.Bind(4, input.country).Bind(5, input.timeZone).Bind(6, input.now).Bind(7, today);
    if (!insert.Run()) return std::nullopt;
  } else {
    return std::nullopt;
  }

  Statement read(db_,
                 "SELECT id, user_key, invite_code, country, time_zone, registered_at,"
                 " active_days FROM users WHERE device_key = ?1");
  read.Bind(1, input.deviceKey);
  if (read.Step() != SQLITE_ROW) return std::nullopt;
  UserRecord user = ReadUser(read);

  Statement revoke(db_, "DELETE FROM tokens WHERE user_id = ?1");
  if (!revoke.Bind(1, user.id).Run()) return std::nullopt;
  Statement issue(db_, "INSERT INTO tokens (token_hash, user_id, issued_at) VALUES (?1, ?2, ?3)");
  if (!issue.Bind(1, input.tokenHash).Bind(2, user.id).Bind(3, input.now).Run())
    return std::nullopt;
  if (!transaction.Commit()) return std::nullopt;
  return user;
}

std::optional<int64_t> Store::UserForToken(const std::string& tokenHash) {
  std::lock_guard lock(mutex_);
  Statement find(db_, "SELECT user_id FROM tokens WHERE token_hash = ?1");
  if (find.Bind(1, tokenHash).Step() != SQLITE_ROW) return std::nullopt;
  return find.Integer(0);
}

bool Store::SetPushToken(int64_t userId, const std::string& fbToken, const std::string& fbAppId) {
  std::lock_guard lock(mutex_);
  Statement update(db_, "UPDATE users SET fb_token = ?2, fb_app_id = ?3 WHERE id = ?1");
  return update.Bind(1, userId).Bind(2, fbToken).Bind(3, fbAppId).Run();
}

bool Store::SetAppsFlyerId(int64_t userId, const std::string& id) {
  std::lock_guard lock(mutex_);
  Statement update(db_, "UPDATE users SET af_id = ?2 WHERE id = ?1");
  return update.Bind(1, userId).Bind(2, id).Run();
}

bool Store::AddNotification(int64_t userId, const std::string& uniqueId, const std::string& title,
                            const std::string& content, const std::string& data,
                            const std::string& fbToken, int64_t dueAt) {
  std::lock_guard lock(mutex_);
  Statement insert(db_,
                   "INSERT OR REPLACE INTO notifications (user_id, unique_id, title, content,"
                   " data, fb_token, due_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  insert.Bind(1, userId).Bind(2, uniqueId).Bind(3, title).Bind(4, content).Bind(5, data);
  return insert.Bind(6, fbToken).Bind(7, dueAt).Run();
}

bool Store::RemoveNotification(int64_t userId, const std::string& uniqueId) {
  std::lock_guard lock(mutex_);
  Statement remove(db_, "DELETE FROM notifications WHERE user_id = ?1 AND unique_id = ?2");
  return remove.Bind(1, userId).Bind(2, uniqueId).Run();
}

std::optional<size_t> Store::AddEventRows(std::optional<int64_t> userId,
                                          const std::string& tableName, int64_t versionCode,
                                          const std::vector<EventRow>& rows, int64_t receivedAt) {
  std::lock_guard lock(mutex_);
  Transaction transaction(db_);
  if (!transaction.begun()) return std::nullopt;
  size_t stored = 0;
  for (const EventRow& row : rows) {
    Statement insert(db_,
                     "INSERT INTO event_rows (user_id, table_name, version_code, request_id,"
                     " row_text, received_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"
                     " ON CONFLICT (table_name, request_id) DO NOTHING");
    if (userId)
      insert.Bind(1, *userId);
    else
      insert.BindNull(1);
    insert.Bind(2, tableName).Bind(3, versionCode);
    if (row.requestId)
      insert.Bind(4, *row.requestId);
    else
      insert.BindNull(4);
    if (!insert.Bind(5, row.text).Bind(6, receivedAt).Run()) return std::nullopt;
    stored += static_cast<size_t>(sqlite3_changes(db_));
  }
  if (!transaction.Commit()) return std::nullopt;
  return stored;
}

bool Store::AddPayoutDigests() {
  Statement columns(db_,
                    "SELECT COUNT(*) FROM pragma_table_info('payouts')"
                    " WHERE name = 'body_digest'");
  if (columns.Step() != SQLITE_ROW) return false;
  if (columns.Integer(0) == 1) return true;
  Transaction transaction(db_);
  if (!transaction.begun() ||
      !Execute("ALTER TABLE payouts ADD COLUMN body_digest TEXT NOT NULL DEFAULT ''"))
    return false;
  Statement rows(db_,
                 "SELECT id, asset_type, payout_kind, payment_type, account, receiver_name,"
                 " external_account_type, personal_id, amount FROM payouts");
  int step;
  while ((step = rows.Step()) == SQLITE_ROW) {
    PayoutRequest stored;
    stored.assetType = static_cast<int>(rows.Integer(1));
    stored.payoutKind = static_cast<int>(rows.Integer(2));
    stored.paymentType = rows.Text(3);
    stored.account = rows.Text(4);
    stored.receiverName = rows.Text(5);
    stored.externalAccountType = rows.Text(6);
    stored.personalId = rows.Text(7);
    stored.amount = rows.Real(8);
    Statement update(db_, "UPDATE payouts SET body_digest = ?2 WHERE id = ?1");
    if (!update.Bind(1, rows.Integer(0)).Bind(2, PayoutDigest(stored)).Run()) return false;
  }
  return step == SQLITE_DONE && transaction.Commit();
}

PayoutStored Store::MatchPayoutLocked(int64_t userId, const PayoutRequest& request) {
  Statement find(db_, "SELECT body_digest FROM payouts WHERE user_id = ?1 AND request_id = ?2");
  const int step = find.Bind(1, userId).Bind(2, request.requestId).Step();
  if (step == SQLITE_DONE) return PayoutStored::kNew;
  if (step != SQLITE_ROW) return PayoutStored::kFailed;
  return find.Text(0) == PayoutDigest(request) ? PayoutStored::kReplay : PayoutStored::kConflict;
}

PayoutStored Store::MatchPayout(int64_t userId, const PayoutRequest& request) {
  std::lock_guard lock(mutex_);
  return MatchPayoutLocked(userId, request);
}

PayoutStored Store::AddPayout(int64_t userId, const PayoutRequest& request) {
  std::lock_guard lock(mutex_);
  Transaction transaction(db_);
  if (!transaction.begun()) return PayoutStored::kFailed;
  const PayoutStored match = MatchPayoutLocked(userId, request);
  if (match != PayoutStored::kNew) return match;
  Statement insert(db_,
                   "INSERT INTO payouts (user_id, request_id, asset_type, payout_kind,"
                   " payment_type, account, receiver_name, external_account_type, personal_id,"
                   " amount, requested_at, body_digest)"
                   " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
  insert.Bind(1, userId).Bind(2, request.requestId).Bind(3, int64_t{request.assetType});
  insert.Bind(4, int64_t{request.payoutKind}).Bind(5, request.paymentType);
  insert.Bind(6, request.account).Bind(7, request.receiverName);
  insert.Bind(8, request.externalAccountType).Bind(9, request.personalId);
  insert.Bind(10, request.amount).Bind(11, request.requestedAt).Bind(12, PayoutDigest(request));
  if (!insert.Run() || !transaction.Commit()) return PayoutStored::kFailed;
  return PayoutStored::kNew;
}

std::optional<std::vector<PayoutRecord>> Store::Payouts(int64_t userId, int assetType,
                                                        int payoutKind) {
  std::lock_guard lock(mutex_);
  Statement select(db_,
                   "SELECT id, asset_type, payment_type, amount, status, requested_at"
                   " FROM payouts WHERE user_id = ?1 AND asset_type = ?2 AND payout_kind = ?3"
                   " ORDER BY id");
  select.Bind(1, userId).Bind(2, int64_t{assetType}).Bind(3, int64_t{payoutKind});
  std::vector<PayoutRecord> records;
  int step;
  while ((step = select.Step()) == SQLITE_ROW) {
    PayoutRecord record;
    record.id = select.Integer(0);
    record.assetType = static_cast<int>(select.Integer(1));
    record.paymentType = select.Text(2);
    record.amount = select.Real(3);
    record.status = static_cast<int>(select.Integer(4));
    record.requestedAt = select.Integer(5);
    records.push_back(std::move(record));
  }
  if (step != SQLITE_DONE) return std::nullopt;
  return records;
}

}  // namespace backend
