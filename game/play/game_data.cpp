/*
 * Reads and writes the player's progress without a cache: getters go back to the preferences and
 * setters write through to them. Most values use the encrypted store, while day counters are plain
 * texts that pair a count with the server day and start over when that day changes. Prop counts
 * take their first value from the "gameCommon" section, so it should be loaded before they are
 * needed. Macros generate the simple accessors.
 */
#include "game/play/game_data.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "game/play/game_config_sections.h"

namespace game {
namespace {

using VOQ::EncryptedPrefs;

// Empty until SetServerNow installs a source; GetServerDayText tests for that and uses the system
// clock meanwhile.
GameData::ServerNow& ServerClock() {
  static GameData::ServerNow now;
  return now;
}

// The prop's name is part of the key, so changing what PropTypeName returns would leave counts
// stored under the old key unread.
std::string PropKey(PropType prop) {
  return std::string(GameData::kPropCountPrefix) + std::string(PropTypeName(prop));
}

int FreeCount(const PropConfig& config, PropType prop) {
  switch (prop) {
    case PropType::Back:
      return config.backFreeTime;
    case PropType::Remove:
      return config.removeFreeTime;
    case PropType::Shuffle:
      return config.shuffleFreeTime;
  }
  // Reached only by a value outside the three cases. GetPropCount takes -1 for "not stored", so it
  // would look for a seed again next time.
  return -1;
}

struct DayCount {
  std::string day;
  int count = 0;
};

// "<day>|<count>"; a text without "|" or with a count that is not a number is damaged and reads
// as belonging to no day, so the counter starts over instead of failing.
DayCount ReadDayCount(std::string_view key) {
  // The default for a missing entry parses normally to day "0", which equals no date text, so a
  // new counter starts over without the warning below.
  const std::string text = engine::PlayerPrefs().GetString(key, "0|0");
  const size_t bar = text.find('|');
  DayCount out;
  if (bar != std::string::npos) {
    const char* first = text.data() + bar + 1;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, out.count);
    // Both tests are needed: "3x" parses as 3 but stops before the end, while an empty or too
    // large number sets the error.
    if (error == std::errc() && end == last) {
      out.day = text.substr(0, bar);
      return out;
    }
  }
  engine::LogWarning("Day counter \"" + std::string(key) + "\" is damaged and starts over");
  // A fresh value rather than `out`, whose count may already hold the 3 of "3x".
  return {};
}

void WriteDayCount(std::string_view key, const std::string& day, int count) {
  engine::PlayerPrefs().SetString(key, day + "|" + std::to_string(count));
}

constexpr GameData::DateTime kMinDateTime{};

}  // namespace

void GameData::SetServerNow(ServerNow now) {
  ServerClock() = std::move(now);
}

std::string GameData::GetServerDayText() {
  const DateTime now =
      ServerClock()
          ? ServerClock()()
          : std::chrono::time_point_cast<EncryptedPrefs::Ticks>(std::chrono::system_clock::now());
  // Cuts the time down to its day with no time zone shift, so counters turn over at midnight of
  // the clock in use.
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(now)};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
  return text;
}

int GameData::GetDayCounter(std::string_view key) {
  const DayCount stored = ReadDayCount(key);
  const std::string today = GetServerDayText();
  // Compared for equality only, so a clock that moves back a day starts the counter over too.
  if (stored.day == today) return stored.count;
  // Reading also stores today's date. A Get followed by Set(Get + 1) on a new day thus writes 0,
  // then 1, and the next pair gives 2.
  WriteDayCount(key, today, 0);
  return 0;
}

// Takes the new total, not an increment. If 7 was read before midnight and 8 is written after it,
// 1 is stored.
void GameData::SetDayCounter(std::string_view key, int count) {
  const DayCount stored = ReadDayCount(key);
  const std::string today = GetServerDayText();
  // The first event of a new day counts as one, whatever the caller computed from yesterday.
  WriteDayCount(key, today, stored.day == today ? count : 1);
}

int GameData::GetLevel() {
  return EncryptedPrefs::GetEncryptedInt(kLevel, 1);
}
void GameData::SetLevel(int level) {
  EncryptedPrefs::SetEncryptedInt(kLevel, level);
}

int GameData::GetPropCount(PropType prop) {
  const std::string key = PropKey(prop);
  const int stored = EncryptedPrefs::GetEncryptedInt(key, -1);
  if (stored != -1) return stored;
  const GameCommonConfig* common = GameConfigSections::common();
  // Nothing is stored here, so the free count can still be granted once the section is loaded.
  if (common == nullptr) return 0;
  const int seed = FreeCount(common->propConfig, prop);
  EncryptedPrefs::SetEncryptedInt(key, seed);
  return seed;
}

void GameData::SetPropCount(PropType prop, int count) {
  EncryptedPrefs::SetEncryptedInt(PropKey(prop), count);
}

// Going through GetPropCount seeds an untouched prop first: with 3 free and a delta of -1, it
// stores 3 and then 2.
void GameData::AddPropCount(PropType prop, int delta) {
  SetPropCount(prop, GetPropCount(prop) + delta);
}

// The key constants need no class prefix, since each expansion is a member function body with
// GameData's names in scope.
#define GAME_DATA_INT(Name, key)                    \
  int GameData::Get##Name() {                       \
    return EncryptedPrefs::GetEncryptedInt(key, 0); \
  }                                                 \
  void GameData::Set##Name(int value) {             \
    EncryptedPrefs::SetEncryptedInt(key, value);    \
  }
// The fallback is what a player who never changed the setting gets: music on, vibration off.
#define GAME_DATA_BOOL(Name, key, fallback)                 \
  bool GameData::Get##Name() {                              \
    return EncryptedPrefs::GetEncryptedBool(key, fallback); \
  }                                                         \
  void GameData::Set##Name(bool value) {                    \
    EncryptedPrefs::SetEncryptedBool(key, value);           \
  }
// An unset time reads as the clock's epoch, the same value CanShowInterstitial takes to mean that
// no ad was noted.
#define GAME_DATA_TIME(Name, key)                                   \
  GameData::DateTime GameData::Get##Name() {                        \
    return EncryptedPrefs::GetEncryptedDateTime(key, kMinDateTime); \
  }                                                                 \
  void GameData::Set##Name(DateTime value) {                        \
    EncryptedPrefs::SetEncryptedDateTime(key, value);               \
  }
// Unlike the other getters made here, this one may write, through GetDayCounter.
#define GAME_DATA_DAY(Name, key)        \
  int GameData::Get##Name() {           \
    return GetDayCounter(key);          \
  }                                     \
  void GameData::Set##Name(int value) { \
    SetDayCounter(key, value);          \
  }

// Each line needs a matching Get and Set declared in the class. Accessor name and key constant may
// differ, as with TodayH5EntranceClicks.
GAME_DATA_INT(TotalAdCount, kTotalAdCount)
GAME_DATA_INT(InsAdCount, kInsAdCount)
GAME_DATA_INT(VideoAdCount, kVideoAdCount)
GAME_DATA_DAY(TodayInsAdCount, kTodayInsAdCount)
GAME_DATA_DAY(TodayVideoAdCount, kTodayVideoAdCount)
GAME_DATA_DAY(TodayH5EntranceClicks, kTodayClickH5EntranceCount)
GAME_DATA_INT(TotalOnlineTime, kTotalOnlineTime)
GAME_DATA_TIME(QuitDateTime, kQuitDateTime)
GAME_DATA_TIME(LastPlayAdTime, kLastPlayAdTime)
GAME_DATA_INT(CashChessCount, kCashChessCount)
GAME_DATA_INT(ChestChessCount, kChestChessCount)
GAME_DATA_INT(RewardCount, kRewardCount)
GAME_DATA_INT(AdInsFree, kAdInsFree)
GAME_DATA_INT(PassAdVideoFree, kPassAdVideoFree)
GAME_DATA_INT(ChestAdVideoFree, kChestAdVideoFree)
GAME_DATA_INT(CashChessAdVideoFree, kCashChessAdVideoFree)
GAME_DATA_BOOL(Music, kMusic, true)
GAME_DATA_BOOL(SoundEffects, kSoundEffects, true)
GAME_DATA_BOOL(Vibrate, kVibrate, false)
GAME_DATA_BOOL(GuideGame, kGuideGame, true)
GAME_DATA_BOOL(GuideWithdraw, kGuideWithdraw, true)
GAME_DATA_BOOL(GuideWithdraw1, kGuideWithdraw1, true)

#undef GAME_DATA_INT
#undef GAME_DATA_BOOL
#undef GAME_DATA_TIME
#undef GAME_DATA_DAY

void GameData::SetGuideFillAccount(bool due) {
  EncryptedPrefs::SetEncryptedBool(kGuideFillAccount, due);
}

}  // namespace game
