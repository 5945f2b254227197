#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/big_data_records.h"
#include "sdk/analytics/event_info_text.h"
#include "sdk/analytics/pending_file_writer.h"
#include "sdk/analytics/request_ids.h"
#include "sdk/analytics/row_clock.h"
#include "sdk/core/device_info.h"
#include "sdk/core/singletion.h"
#include "sdk/core/utils.h"
#include "sdk/net/http_stat.h"

namespace VOQ {

// Sends one upload body to the statistics service and answers whether it was stored. The answer
// comes on the main thread, later or inside the call.
class BigDataUploader {
 public:
  virtual ~BigDataUploader() = default;
  virtual void Send(BigData record, std::function<void(bool success)> done) = 0;
};

// What the user row takes from the install's attribution.
struct BigDataAttribution {
  std::string channel;
  std::string agency;
  std::string conversionData;  // the raw conversion data text
};

// Where the store finds what it needs; every empty member takes the running game's own.
struct BigDataSettings {
  // The pending file; empty: engine::DataDirectory() / kFolder / kFileName.
  std::filesystem::path file;
  // Empty: the statistics service (HttpStat); without one every upload fails.
  std::shared_ptr<BigDataUploader> uploader;
  // Empty: Utils::LocalNow.
  std::function<Utils::LocalTime()> now;
  // Null while the device facts cannot be had; such events wait like those of a device without
  // ids. Empty: VOQDeviceMgr::Instance() of the current world.
  std::function<iDeviceInfo*()> device;
  // Empty: the channel of AttributionFacts and the conversion text kept by VOQDeviceMgr.
  std::function<BigDataAttribution()> attribution;
  // Runs the save and upload cycles on the current world; off, the owner calls Save and
  // UploadBatch itself.
  bool cycles = true;
  // Where the outcomes of background saves go to reach the main thread. Empty: the main-thread
  // queue (MainThreadDispatcher).
  PendingFileWriter::Post post;
};

// The SDK's own event store. Every event becomes one row; rows wait in a pending list that is
// saved encrypted every 10 seconds and uploaded in batches of up to 100 every 30 seconds, or are
// sent at once when asked. Events raised offline or before the device has any id wait in memory.
//
// Only one batch is in flight at a time, and an answer settles exactly the rows of its own batch:
// a repeated answer changes nothing. A batch waits for its answer however many upload cycles pass
// (the request pipeline always answers, by its own real-time time-out at the latest), so no row is
// sent again while an earlier send of it may still be stored. The rows of an answered batch leave
// the pending file with the answer.
//
// The periodic saves and the saves after answers are written by a worker thread (serialised,
// encrypted and written atomically there), their outcomes handed back through the main-thread
// queue; Save writes at once, for pause, quit and the end of the store. Main thread.
class BigDataManager : public Singletion<BigDataManager> {
 public:
  static constexpr std::string_view kFolder = "voq";
  static constexpr std::string_view kFileName = "bigdata.dat";
  static constexpr std::string_view kDefaultStrategyId = "0";
  static constexpr std::string_view kStrategyKey = "strategy_id";
  // Events of this name are always sent at once.
  static constexpr std::string_view kAlwaysImmediateEvent = "app_start";
  static constexpr std::string_view kEventTable = "event_log";
  static constexpr std::string_view kUserTable = "user_info";
  static constexpr int kEventVersion = 13;
  static constexpr int kUserVersion = 15;
  static constexpr size_t kBatchRows = 100;
  static constexpr size_t kOfflineLimit = 10000;
  static constexpr double kSaveSeconds = 10;
  static constexpr double kUserInfoRetrySeconds = 30;
  static constexpr int kMaxRetriedTimes = 4;

  // The running game's store (what getInstance creates): the settings given to UseSettings, the
  // game's own for the rest. Loads the pending file and starts both cycles, with an upload on the
  // next frame.
  BigDataManager();
  explicit BigDataManager(BigDataSettings settings);
  // Saves rows not yet on disk.
  ~BigDataManager();
  BigDataManager(const BigDataManager&) = delete;
  BigDataManager& operator=(const BigDataManager&) = delete;

  // The settings of the instances created by getInstance from now on.
  static void UseSettings(BigDataSettings settings);

  void Enqueue(std::string_view name, std::string_view value, int id, int status,
               std::string_view msg, std::string_view infoJson, bool immediate);
  // The info as a map, written as a JSON object (none when null).
  void Enqueue(std::string_view name, std::string_view value, int id, int status,
               std::string_view msg, const std::map<std::string, std::string>* info,
               bool immediate);
  // The info as written by the caller; the store adds its strategy id.
  void Enqueue(std::string_view name, std::string_view value, int id, int status,
               std::string_view msg, EventInfoText info, bool immediate);
  void SendUserInfo(std::string userId);

  const std::string& strategyId() const { return strategyId_; }
  // Takes `id` only while the strategy id is still the default.
  void UpdateStrategyId(std::string_view id);

  // One upload cycle (the timer runs it every uploadInterval seconds).
  void UploadBatch();
  // Writes the pending list now; false (with an error logged) when the file could not be written.
  bool Save();
  // Hands the pending list to the worker when it changed since the last save; the periodic save
  // and the answers call it.
  void SaveLater();
  // A background save is queued or being written.
  bool savingInBackground() const { return writer_->busy(); }

  std::vector<BigDataFinalData> PendingRows() const;
  size_t pendingCount() const { return pending_.size(); }
  size_t waitingCount() const { return waiting_.size(); }
  bool uploadInFlight() const { return inFlight_.has_value(); }
  const std::filesystem::path& file() const { return file_; }
  int64_t uploadInterval() const { return uploadInterval_; }

 private:
  struct PendingRow {
    uint64_t id;
    std::shared_ptr<const BigDataFinalData> data;
  };
  struct Batch {
    uint64_t number;
    std::vector<uint64_t> rowIds;
  };

  void StartCycles();
  void ScheduleUpload();
  void Load();
  void MoveAside(std::string_view reason);
  void Accept(BigDataSaveData event, bool immediate);
  void Build(BigDataSaveData event, bool immediate);
  void AddPending(std::string row, int times, Utils::LocalTime createdAt);
  void OnBatchAnswer(uint64_t batchNumber, bool success);
  void SettleSuccess(const std::vector<uint64_t>& rowIds);
  void SettleFailure(const std::vector<uint64_t>& rowIds);
  void Changed() { ++generation_; }
  bool dirty() const { return generation_ != savedGeneration_; }
  PendingSnapshot Snapshot() const;
  void OnSaved(uint64_t generation, bool ok, const std::string& error);
  std::string InfoWithStrategy(std::string_view infoJson) const;
  bool NoDeviceId();
  std::string UserRow();
  void SendUserRow(std::string row, std::string userId);

  std::string strategyId_{kDefaultStrategyId};
  std::deque<PendingRow> pending_;
  int64_t uploadInterval_ = 30;
  std::deque<BigDataSaveData> waiting_;
  RequestIds requestIds_;
  RowClock rowClock_;

  BigDataSettings settings_;
  std::filesystem::path file_;
  uint64_t nextRowId_ = 1;
  uint64_t nextBatch_ = 1;
  std::optional<Batch> inFlight_;
  // Changes of the pending list, counted; the file holds savedGeneration_.
  uint64_t generation_ = 0;
  uint64_t savedGeneration_ = 0;
  uint64_t queuedGeneration_ = 0;
  // Delayed calls, answers and save outcomes hold it weakly: they do nothing once the store is
  // gone.
  std::shared_ptr<BigDataManager* const> alive_ = std::make_shared<BigDataManager* const>(this);
  // Last: it finishes its writes before the rest of the store goes.
  std::unique_ptr<PendingFileWriter> writer_;
};

}  // namespace VOQ
