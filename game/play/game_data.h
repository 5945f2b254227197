#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/play/prop_type.h"
#include "sdk/core/encrypted_prefs.h"

namespace game {

// The game's saved progress: level, prop counts, ad and popup counters, online time, switches and
// tutorial flags. Holds nothing in memory: every read goes to the preferences and every write goes
// there at once. Values are encrypted (EncryptedPrefs) except the three day counters, which are
// plain texts "<server day>|<count>" that reset on the first read or write of a new server day.
// Main thread only.
class GameData {
 public:
  using DateTime = VOQ::EncryptedPrefs::DateTime;
  using ServerNow = std::function<DateTime()>;

  // Key names, some of them used by other parts of the game.
  static constexpr std::string_view kLevel = "Level";
  static constexpr std::string_view kPropCountPrefix = "PropCount_";
  static constexpr std::string_view kTotalAdCount = "TotalAdCount";
  static constexpr std::string_view kInsAdCount = "InsAdCount";
  static constexpr std::string_view kVideoAdCount = "VideoAdCount";
  static constexpr std::string_view kTodayInsAdCount = "TodayInsAdCount";
  static constexpr std::string_view kTodayVideoAdCount = "TodayVideoAdCount";
  static constexpr std::string_view kTodayClickH5EntranceCount = "TodayClickH5EntranceCount";
  static constexpr std::string_view kTotalOnlineTime = "TotalOnlineTime";
  static constexpr std::string_view kQuitDateTime = "QuitDateTime";
  static constexpr std::string_view kLastPlayAdTime = "LastPlayAdTime";
  static constexpr std::string_view kCashChessCount = "CashChessCount";
  static constexpr std::string_view kChestChessCount = "ChestChessCount";
  static constexpr std::string_view kRewardCount = "RewardCount";
  static constexpr std::string_view kAdInsFree = "AdInsFree";
  static constexpr std::string_view kPassAdVideoFree = "PassAdVideoFree";
  static constexpr std::string_view kChestAdVideoFree = "ChestAdVideoFree";
  static constexpr std::string_view kCashChessAdVideoFree = "CashChessAdVideoFree";
  static constexpr std::string_view kMusic = "Music";
  static constexpr std::string_view kSoundEffects = "SoundEffects";
  static constexpr std::string_view kVibrate = "Vibrate";
  static constexpr std::string_view kGuideGame = "Guide_Game";
  static constexpr std::string_view kGuideWithdraw = "Guide_Withdraw";
  static constexpr std::string_view kGuideWithdraw1 = "Guide_Withdraw1";
  static constexpr std::string_view kGuideFillAccount = "Guide_FillAccount";
  static constexpr std::string_view kTotalCurrency = "TotalCurrency";
  static constexpr std::string_view kIsVerificationCode = "IsVerificationCode";

  // The server-corrected clock the day counters follow. Until one is installed (the server time
  // service does so), the system clock.
  static void SetServerNow(ServerNow now);
  // The server day as text ("2024-05-01"): equal for two moments of one server day.
  static std::string GetServerDayText();

  static int GetLevel();
  static void SetLevel(int level);

  // A prop never stored starts with the free count of the "gameCommon" prop section (stored on
  // first read); 0, not stored, while that section is not loaded.
  static int GetPropCount(PropType prop);
  static void SetPropCount(PropType prop, int count);
  static void AddPropCount(PropType prop, int delta);

  static int GetTotalAdCount();
  static void SetTotalAdCount(int count);
  static int GetInsAdCount();
  static void SetInsAdCount(int count);
  static int GetVideoAdCount();
  static void SetVideoAdCount(int count);

  static int GetTodayInsAdCount();
  static void SetTodayInsAdCount(int count);
  static int GetTodayVideoAdCount();
  static void SetTodayVideoAdCount(int count);
  static int GetTodayH5EntranceClicks();
  static void SetTodayH5EntranceClicks(int count);

  static int GetTotalOnlineTime();
  static void SetTotalOnlineTime(int seconds);
  // Never written: the minimum date-time.
  static DateTime GetQuitDateTime();
  static void SetQuitDateTime(DateTime time);
  static DateTime GetLastPlayAdTime();
  static void SetLastPlayAdTime(DateTime time);

  static int GetCashChessCount();
  static void SetCashChessCount(int count);
  static int GetChestChessCount();
  static void SetChestChessCount(int count);
  static int GetRewardCount();
  static void SetRewardCount(int count);
  static int GetAdInsFree();
  static void SetAdInsFree(int count);
  static int GetPassAdVideoFree();
  static void SetPassAdVideoFree(int count);
  static int GetChestAdVideoFree();
  static void SetChestAdVideoFree(int count);
  static int GetCashChessAdVideoFree();
  static void SetCashChessAdVideoFree(int count);

  static bool GetMusic();
  static void SetMusic(bool on);
  static bool GetSoundEffects();
  static void SetSoundEffects(bool on);
  static bool GetVibrate();
  static void SetVibrate(bool on);
  static bool GetGuideGame();
  static void SetGuideGame(bool due);
  static bool GetGuideWithdraw();
  static void SetGuideWithdraw(bool due);
  static bool GetGuideWithdraw1();
  static void SetGuideWithdraw1(bool due);
  static void SetGuideFillAccount(bool due);

 private:
  static int GetDayCounter(std::string_view key);
  static void SetDayCounter(std::string_view key, int count);
};

}  // namespace game
