#include "sdk/analytics/big_data_manager.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/log/log.h"
#include "engine/net/network_reachability.h"
#include "engine/scene/world.h"
#include "engine/storage/data_directory.h"
#include "engine/storage/move_aside.h"
#include "sdk/core/encry_util.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/core/voq_config.h"
#include "sdk/core/voq_device_mgr.h"
#include "sdk/core/voq_log.h"
#include "sdk/net/attribution_facts.h"

namespace VOQ {
namespace {

constexpr auto kRowLifetime = std::chrono::hours(24);

// Sends through the statistics service of the SDK object; fails at once when there is none.
class HttpStatUploader final : public BigDataUploader {
 public:
  void Send(BigData record, std::function<void(bool)> done) override {
    HttpStat* service = HttpStat::Instance();
    if (!service) {
      VOQLog::LogError("BigData: no statistics service; the upload failed");
      done(false);
      return;
    }
    service->SendEvent(std::move(record), std::move(done));
  }
};

// The configuration's app key, or "" without a configuration (its accessors would throw).
std::string ConfiguredAppKey() {
  const std::shared_ptr<VOQConfig> config = VOQConfig::Instance();
  return config ? config->appKey : std::string();
}

// The columns the event row and the user row share: times, versions, the device's
// identifiers and flags, and the app key. `serviceVersion` is the row's own name for its
// service version column.
template <class Row>
void FillSharedColumns(Row& row, int Row::*serviceVersion, int version, Utils::UtcTime utc,
                       iDeviceInfo& device) {
  row.log_time = BigDataTime::Stamp(utc);
  row.create_date = BigDataTime::Day(utc);
  row.sdk_version_code = VOQConfig::SDKVersionCode;
  row.sdk_version_name = VOQConfig::SDKVersionName;
  row.product_version_code = device.VersionCode();
  row.product_version_name = device.VersionName();
  row.*serviceVersion = version;
  row.data_version = version;
  row.imei_id = device.imei();
  row.android_id = device.androidId();
  row.google_id = device.gaid();
  row.bat_id = device.privateId();
  row.appkey = ConfiguredAppKey();
  row.idfa = device.idfa();
  row.idfv = device.idfv();
  row.ivpn = device.isVpn() ? 1 : 0;
  row.ivm = device.isEmulator() ? 1 : 0;
  row.iagent = device.isNetAgency() ? 1 : 0;
  row.iroot = device.isRoot() ? 1 : 0;
}

// The log line of a queued event, written only when the log is on. It names the event only: the
// row carries the device's identifiers.
struct EventLogLine {
  std::string_view name;
  std::string_view info;
  std::string ToString() const {
    std::string text = "BigData event ";
    text.append(name).append(" ").append(info);
    return text;
  }
};

BigDataSettings WithDefaults(BigDataSettings s) {
  if (s.file.empty())
    s.file = engine::DataDirectory() / BigDataManager::kFolder / BigDataManager::kFileName;
  if (!s.uploader) s.uploader = std::make_shared<HttpStatUploader>();
  if (!s.now) s.now = [] { return Utils::LocalNow(); };
  if (!s.device) {
    s.device = []() -> iDeviceInfo* {
      return engine::World::Current() ? &VOQDeviceMgr::Instance() : nullptr;
    };
  }
  if (!s.post)
    s.post = [](std::function<void()> action) { MainThreadDispatcher::Enqueue(std::move(action)); };
  if (!s.attribution) {
    s.attribution = [] {
      return BigDataAttribution{AttributionFacts::Current().channel, "", VOQDeviceMgr::afInfo()};
    };
  }
  return s;
}

BigDataSettings& NextSettings() {
  static BigDataSettings settings;
  return settings;
}

}  // namespace

void BigDataManager::UseSettings(BigDataSettings settings) {
  NextSettings() = std::move(settings);
}

BigDataManager::BigDataManager() : BigDataManager(NextSettings()) {}

BigDataManager::BigDataManager(BigDataSettings settings)
    : settings_(WithDefaults(std::move(settings))), file_(settings_.file) {
  // The cipher key is settled here: the worker never reads the configuration.
  const std::shared_ptr<VOQConfig> config = VOQConfig::Instance();
  writer_ = std::make_unique<PendingFileWriter>(file_, config ? VOQConfig::ServerUrl() : "",
                                                settings_.post);
  Load();
  if (settings_.cycles) StartCycles();
}

BigDataManager::~BigDataManager() {
  if (dirty()) Save();
}

// The cycles repeat one kept call each, so a cycle that finds nothing to do allocates nothing and
// a quiet game's frames stay allocation-free. They end with the store.
void BigDataManager::StartCycles() {
  std::weak_ptr<BigDataManager* const> alive = alive_;
  Repeat(static_cast<float>(kSaveSeconds), [alive] {
    const auto store = alive.lock();
    if (store) (*store)->SaveLater();
    return store != nullptr;
  });
  Wait(0.0f, [alive] {
    const auto store = alive.lock();
    if (!store) return;
    (*store)->UploadBatch();
    (*store)->ScheduleUpload();
  });
}

void BigDataManager::ScheduleUpload() {
  std::weak_ptr<BigDataManager* const> alive = alive_;
  Repeat(static_cast<float>(uploadInterval_), [alive] {
    const auto store = alive.lock();
    if (store) (*store)->UploadBatch();
    return store != nullptr;
  });
}

void BigDataManager::UpdateStrategyId(std::string_view id) {
  if (strategyId_ == kDefaultStrategyId) strategyId_ = std::string(id);
}

// ---- events ----

void BigDataManager::Enqueue(std::string_view name, std::string_view value, int id, int status,
                             std::string_view msg, const std::map<std::string, std::string>* info,
                             bool immediate) {
  EventInfoText text;
  if (info)
    for (const auto& [key, member] : *info) text.Add(key, member);
  Enqueue(name, value, id, status, msg, std::move(text), immediate);
}

void BigDataManager::Enqueue(std::string_view name, std::string_view value, int id, int status,
                             std::string_view msg, EventInfoText info, bool immediate) {
  Accept({std::string(name), id, std::string(value), std::string(msg), status,
          std::move(info).Finish(kStrategyKey, strategyId_)},
         immediate);
}

void BigDataManager::Enqueue(std::string_view name, std::string_view value, int id, int status,
                             std::string_view msg, std::string_view infoJson, bool immediate) {
  Accept({std::string(name), id, std::string(value), std::string(msg), status,
          InfoWithStrategy(infoJson)},
         immediate);
}

void BigDataManager::Accept(BigDataSaveData event, bool immediate) {
  if (!engine::IsNetworkReachable()) {
    if (waiting_.size() > kOfflineLimit) waiting_.pop_front();
    waiting_.push_back(std::move(event));
    return;
  }
  if (NoDeviceId()) {
    waiting_.push_back(std::move(event));
    return;
  }
  while (!waiting_.empty()) {
    BigDataSaveData held = std::move(waiting_.front());
    waiting_.pop_front();
    Build(std::move(held), immediate);
  }
  Build(std::move(event), immediate);
}

std::string BigDataManager::InfoWithStrategy(std::string_view infoJson) const {
  if (infoJson.empty()) return EventInfoText().Finish(kStrategyKey, strategyId_);
  std::optional<std::string> info = EventInfoText::WithMember(infoJson, kStrategyKey, strategyId_);
  if (!info) {
    VOQLog::LogWarning("BigData: event info is not a JSON object; kept as it is");
    return std::string(infoJson);
  }
  return std::move(*info);
}

bool BigDataManager::NoDeviceId() {
  iDeviceInfo* device = settings_.device();
  return !device ||
         (device->gaid().empty() && device->privateId().empty() && device->idfv().empty());
}

void BigDataManager::Build(BigDataSaveData event, bool immediate) {
  iDeviceInfo& device = *settings_.device();  // present: NoDeviceId() was false
  const Utils::LocalTime now = settings_.now();
  const Utils::UtcTime utc = rowClock_.RowTime(now);

  BigDataEventInfo info;
  FillSharedColumns(info, &BigDataEventInfo::service_version, kEventVersion, utc, device);
  info.event_name = std::move(event.name);
  info.event_info = std::move(event.info);
  info.event_value = std::move(event.value);
  info.event_status = event.status;
  info.error_msg = std::move(event.msg);
  info.event_id = event.id;
  info.request_id = requestIds_.Next();
  info.od_id = device.oaid();
  std::string row = info.ToRow();

  const EventLogLine logLine{info.event_name, info.event_info};
  if (info.event_name == kAlwaysImmediateEvent || immediate) {
    BigData record;
    record.tableName = kEventTable;
    record.versioncode = kEventVersion;
    record.logContent = row;
    std::weak_ptr<BigDataManager* const> alive = alive_;
    settings_.uploader->Send(
        std::move(record),
        [this, alive, row = std::move(row), logText = logLine.ToString()](bool success) mutable {
          if (!alive.lock()) return;
          if (success) {
            VOQLog::Log(logText + " sent");
            return;
          }
          // Offline, every immediate event fails alike: the batch's own warning tells the
          // player once, each event only goes into the log.
          VOQLog::Log(logText + " not sent; kept for the next batch");
          AddPending(std::move(row), 1, settings_.now());
          SaveLater();
        });
    return;
  }
  AddPending(std::move(row), 0, now);
  VOQLog::Log(logLine);
}

void BigDataManager::AddPending(std::string row, int times, Utils::LocalTime createdAt) {
  pending_.push_back({nextRowId_++, std::make_shared<const BigDataFinalData>(BigDataFinalData{
                                        std::move(row), BigDataTime::Stamp(createdAt), times})});
  Changed();
}

// ---- batches ----

void BigDataManager::UploadBatch() {
  // A batch still in flight may yet be stored: its rows are not sent again before its answer.
  if (inFlight_ || pending_.empty()) return;

  const size_t count = std::min(kBatchRows, pending_.size());
  Batch batch{nextBatch_++, {}};
  batch.rowIds.reserve(count);
  BigData record;
  record.tableName = kEventTable;
  record.versioncode = kEventVersion;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) record.logContent.append(BigDataRow::kRowSeparator);
    record.logContent.append(pending_[i].data->logs);
    batch.rowIds.push_back(pending_[i].id);
  }
  const uint64_t number = batch.number;
  inFlight_ = std::move(batch);
  std::weak_ptr<BigDataManager* const> alive = alive_;
  settings_.uploader->Send(std::move(record), [this, alive, number](bool success) {
    if (alive.lock()) OnBatchAnswer(number, success);
  });
}

void BigDataManager::OnBatchAnswer(uint64_t batchNumber, bool success) {
  if (!inFlight_ || inFlight_->number != batchNumber) {
    VOQLog::LogWarning("BigData: repeated answer to batch " + std::to_string(batchNumber) +
                       "; ignored");
    return;
  }
  const Batch batch = std::move(*inFlight_);
  inFlight_.reset();
  if (success) {
    SettleSuccess(batch.rowIds);
  } else {
    VOQLog::LogWarning("BigData: batch upload failed");
    SettleFailure(batch.rowIds);
  }
  SaveLater();
}

void BigDataManager::SettleSuccess(const std::vector<uint64_t>& rowIds) {
  std::erase_if(pending_, [&](const PendingRow& row) {
    return std::binary_search(rowIds.begin(), rowIds.end(), row.id);
  });
  Changed();
}

void BigDataManager::SettleFailure(const std::vector<uint64_t>& rowIds) {
  const Utils::LocalTime now = settings_.now();
  for (auto id = rowIds.rbegin(); id != rowIds.rend(); ++id) {
    auto row = std::find_if(pending_.begin(), pending_.end(),
                            [&](const PendingRow& r) { return r.id == *id; });
    if (row == pending_.end()) continue;
    const std::optional<Utils::LocalTime> created = BigDataTime::ParseStamp(row->data->createDate);
    if (!created) VOQLog::LogError("BigData: unreadable row date " + row->data->createDate);
    const bool expired = created && now - *created > kRowLifetime;
    if (expired || row->data->times > kMaxRetriedTimes) {
      pending_.erase(row);
    } else {
      // Rows are shared with saves in progress: a changed row is a new one.
      BigDataFinalData retried = *row->data;
      ++retried.times;
      row->data = std::make_shared<const BigDataFinalData>(std::move(retried));
    }
  }
  Changed();
}

std::vector<BigDataFinalData> BigDataManager::PendingRows() const {
  std::vector<BigDataFinalData> rows;
  rows.reserve(pending_.size());
  for (const PendingRow& row : pending_) rows.push_back(*row.data);
  return rows;
}

PendingSnapshot BigDataManager::Snapshot() const {
  PendingSnapshot rows;
  rows.reserve(pending_.size());
  for (const PendingRow& row : pending_) rows.push_back(row.data);
  return rows;
}

// ---- the pending file ----

bool BigDataManager::Save() {
  std::string error;
  const bool ok = writer_->WriteNow(Snapshot(), generation_, &error);
  OnSaved(generation_, ok, error);
  return ok;
}

void BigDataManager::SaveLater() {
  if (!dirty() || queuedGeneration_ == generation_) return;
  queuedGeneration_ = generation_;
  std::weak_ptr<BigDataManager* const> alive = alive_;
  writer_->WriteLater(Snapshot(), generation_,
                      [this, alive](uint64_t generation, bool ok, const std::string& error) {
                        if (alive.lock()) OnSaved(generation, ok, error);
                      });
}

void BigDataManager::OnSaved(uint64_t generation, bool ok, const std::string& error) {
  if (!ok) {
    engine::LogError("BigData: the pending rows were not saved: " + error);
    // The next cycle tries again.
    if (queuedGeneration_ == generation) queuedGeneration_ = 0;
    return;
  }
  if (generation > savedGeneration_) savedGeneration_ = generation;
}

void BigDataManager::Load() {
  pending_.clear();
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::string line;
  std::getline(in, line);
  if (line.empty()) return;  // written with no rows
  std::optional<std::string> text;
  try {
    text = EncryUtil::DecrypData(line, "", EntryType::AES);
  } catch (const std::exception& e) {
    MoveAside(e.what());
    return;
  }
  const nlohmann::json list = nlohmann::json::parse(text.value_or(""), nullptr, false);
  if (!list.is_array()) {
    MoveAside("not an encrypted list of rows");
    return;
  }
  std::deque<PendingRow> rows;
  for (const nlohmann::json& entry : list) {
    if (!entry.is_object() || !entry.value("logs", nlohmann::json()).is_string() ||
        !entry.value("createDate", nlohmann::json()).is_string() ||
        !entry.value("times", nlohmann::json()).is_number_integer()) {
      MoveAside("a row is malformed");
      return;
    }
    rows.push_back(
        {nextRowId_++, std::make_shared<const BigDataFinalData>(BigDataFinalData{
                           entry["logs"].get<std::string>(), entry["createDate"].get<std::string>(),
                           entry["times"].get<int>()})});
  }
  pending_ = std::move(rows);
}

void BigDataManager::MoveAside(std::string_view reason) {
  const engine::Result<std::filesystem::path> aside = engine::MoveCorruptFileAside(file_);
  if (!aside) {
    engine::LogError("BigData: corrupt pending file " + file_.string() + " (" +
                     std::string(reason) + ") could not be moved aside: " + aside.error());
    return;
  }
  engine::LogError("BigData: corrupt pending file (" + std::string(reason) + ") moved to " +
                   aside.value().string());
}

// ---- the user row ----

void BigDataManager::SendUserInfo(std::string userId) {
  if (NoDeviceId()) return;
  SendUserRow(UserRow(), std::move(userId));
}

std::string BigDataManager::UserRow() {
  iDeviceInfo& device = *settings_.device();  // present: NoDeviceId() was false
  const Utils::UtcTime utc = rowClock_.RowTime(settings_.now());
  const BigDataAttribution attribution = settings_.attribution();

  BigDataUserInfo info;
  FillSharedColumns(info, &BigDataUserInfo::service_sersion, kUserVersion, utc, device);
  info.channel_code = attribution.channel;
  info.country_code_client = device.country();
  info.languange = device.language();
  info.brand = device.brand();
  info.model = device.deviceModel();
  info.model_type = device.isIpad() ? 2 : 1;
  info.network_type = device.getNetworkType();
  info.resolution = device.getPhoneScreen();
  info.operators = device.getOperator();
  info.platform = 1;  // this build runs the Android path
  info.os_version_code = device.getOsVersionCode();
  info.os_version_name = device.getOsVersionName();
  info.oa_id = device.oaid();
  info.request_id = requestIds_.Next();
  info.installer = device.afInstaller();
  info.mac = device.getMac();
  info.agency = attribution.agency;
  info.extend_data = attribution.conversionData;
  return info.ToRow();
}

// A retry sends the same row, request id included: should the failed send have been stored after
// all, the backend keeps one.
void BigDataManager::SendUserRow(std::string row, std::string userId) {
  BigData record;
  record.tableName = kUserTable;
  record.versioncode = kUserVersion;
  record.logContent = row;
  std::weak_ptr<BigDataManager* const> alive = alive_;
  settings_.uploader->Send(std::move(record), [this, alive, row, userId](bool success) {
    if (!alive.lock()) return;
    if (success) {
      VOQLog::Log("BigData user row sent");
      return;
    }
    VOQLog::LogWarning("BigData user row not sent; retrying in 30 s");
    Wait(static_cast<float>(kUserInfoRetrySeconds), [this, alive, row, userId] {
      if (alive.lock()) SendUserRow(row, userId);
    });
  });
}

}  // namespace VOQ
