/*
 * Writes settings through EncryptedPrefs and checks them from two sides: what the getters give
 * back, and what the row in engine::PlayerPrefs holds once PrefsCipher has decrypted it. An
 * encrypted row has "ENC-" plus the encrypted name as its key, and a type digit followed by cipher
 * text as its value. The cipher key is shared state, so the tests that switch to another one set
 * the default again at their end. Unreadable rows must give the caller's default and log an error.
 */
#include "sdk/core/encrypted_prefs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/math/vec.h"
#include "engine/prefs/prefs.h"
#include "sdk/core/base64.h"
#include "sdk/core/prefs_cipher.h"
#include "tests/sdk/core/temp_prefs.h"
#include "tests/support/allocation_counter.h"

namespace VOQ {

enum class Mode { Classic, Timed };

// An explicit specialization has to stand in a namespace that encloses the primary template, so
// this comes before the unnamed namespace opens.
template <>
struct EnumNames<Mode> {
  // A new enumerator needs both a pair and a larger size here. A size that is too large still
  // compiles and leaves a pair of Classic and an empty name.
  static constexpr std::array<std::pair<Mode, std::string_view>, 2> values{
      {{Mode::Classic, "Classic"}, {Mode::Timed, "Timed"}}};
};

namespace {

struct Progress {
  int level = 0;
  std::string name;
  engine::Vec3 spot;
  std::vector<engine::Vec2> trail;
  // The generated reader fetches each listed member with at(), so JSON that lacks one throws, just
  // as a member of the wrong type does.
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(Progress, level, name, spot, trail)
};

class EncryptedPrefsTest : public ::testing::Test {
 protected:
  // Gives the raw row, type digit included. An absent row reads as "", on which substr(1) throws,
  // so callers must have written the key first.
  std::string Stored(std::string_view key) {
    return engine::PlayerPrefs().GetString(EncryptedPrefs::StoredKey(key), "");
  }

  testing::TempPlayerPrefs prefs;
};

// Each default passed below differs from the value written, so a getter that merely fell back
// would fail the test.
TEST_F(EncryptedPrefsTest, EveryTypeRoundTripsThroughAReopenedStore) {
  EncryptedPrefs::SetEncryptedInt("Cash", -1);
  EncryptedPrefs::SetEncryptedInt("Max", std::numeric_limits<int32_t>::max());
  EncryptedPrefs::SetEncryptedFloat("Rate", -0.375f);
  EncryptedPrefs::SetEncryptedString("Name", "Zoë 的");
  EncryptedPrefs::SetEncryptedString("Empty", "");
  EncryptedPrefs::SetEncryptedBool("Vip", true);
  EncryptedPrefs::SetEncryptedBool("Banned", false);
  prefs.Reopen();

  EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("Cash", 0), -1);
  EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("Max", 0), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(EncryptedPrefs::GetEncryptedFloat("Rate", 0), -0.375f);
  EXPECT_EQ(EncryptedPrefs::GetEncryptedString("Name", ""), "Zoë 的");
  // A stored empty string counts as present and must not turn into the default.
  EXPECT_EQ(EncryptedPrefs::GetEncryptedString("Empty", "fallback"), "");
  EXPECT_TRUE(EncryptedPrefs::GetEncryptedBool("Vip", false));
  EXPECT_FALSE(EncryptedPrefs::GetEncryptedBool("Banned", true));
}

TEST_F(EncryptedPrefsTest, StoredEntryIsAnEncryptedKeyAndATypedCipherText) {
  EncryptedPrefs::SetEncryptedInt("Cash", -1);
  EncryptedPrefs::SetEncryptedFloat("Rate", 1.5f);
  EncryptedPrefs::SetEncryptedString("Name", "x");
  EncryptedPrefs::SetEncryptedBool("Vip", true);

  const std::string key = EncryptedPrefs::StoredKey("Cash");
  // ECB takes no IV, so the same name gives the same cipher text each time; without that an
  // encrypted name could not serve as a lookup key.
  EXPECT_EQ(key, "ENC-" + PrefsCipher::Encrypt("Cash"));
  EXPECT_FALSE(engine::PlayerPrefs().HasKey("Cash"));
  // Numbers are wrapped twice: -1 is the bytes ff ff ff ff, their Base64 text "/////w==" is what
  // gets encrypted, and the cipher bytes are Base64 again.
  EXPECT_EQ(Stored("Cash"), "1" + PrefsCipher::EncryptInt(-1));
  // The leading digit is 0 for float, 1 for int, 2 for string and 3 for bool.
  EXPECT_EQ(Stored("Rate")[0], '0');
  EXPECT_EQ(Stored("Name")[0], '2');
  EXPECT_EQ(Stored("Vip")[0], '3');
  // The inner bytes are the little-endian value.
  EXPECT_EQ(*PrefsCipher::Decrypt(Stored("Cash").substr(1)), Base64Encode("\xff\xff\xff\xff"));
  EXPECT_EQ(*PrefsCipher::Decrypt(Stored("Vip").substr(1)), Base64Encode(std::string(1, '\1')));
}

TEST_F(EncryptedPrefsTest, CipherIsAes256EcbOfTheKeyBytes) {
  // Known answers of AES-256-ECB/PKCS#7 under the default key (from the openssl command line):
  // a change here makes every saved game unreadable.
  ASSERT_TRUE(PrefsCipher::SetKey(PrefsCipher::kDefaultKey));
  EXPECT_EQ(PrefsCipher::Encrypt("Cash"), "XjxwjDKnItXjcemAm0ovug==");
  EXPECT_EQ(PrefsCipher::EncryptInt(-1), "8d3ndNfL4jcm0yrCefVExQ==");
  EXPECT_EQ(PrefsCipher::Decrypt("XjxwjDKnItXjcemAm0ovug=="), "Cash");
  EXPECT_EQ(PrefsCipher::DecryptInt("8d3ndNfL4jcm0yrCefVExQ=="), -1);
  // PKCS#7 pads even a text that fills its block: 16 bytes gain another 16 of padding, hence 32.
  EXPECT_EQ(Base64Decode(PrefsCipher::Encrypt(std::string(16, 'a')))->size(), 32u);
}

TEST_F(EncryptedPrefsTest, AnotherKeyCannotReadTheEntries) {
  EncryptedPrefs::SetEncryptedInt("Cash", 42);
  ASSERT_TRUE(PrefsCipher::SetKey("0123456789abcdef0123456789ABCDEF"));
  EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("Cash", 7), 7);  // the stored key differs now
  {
    engine::ScopedLogCapture log;
    EXPECT_FALSE(PrefsCipher::SetKey("short"));
    // This one has the right length, 31 + 1 = 32, and is refused for its newline alone.
    EXPECT_FALSE(PrefsCipher::SetKey(std::string(31, 'k') + "\n"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  }
  ASSERT_TRUE(PrefsCipher::SetKey(PrefsCipher::kDefaultKey));
  // The read under the other key missed the row but left it in place, so the old key finds it
  // again.
  EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("Cash", 7), 42);
}

TEST_F(EncryptedPrefsTest, StoredKeysFollowTheCipherKey) {
  // Stored keys are kept once computed; each must stay what the cipher gives for it, under every
  // key the cipher is given.
  ASSERT_TRUE(PrefsCipher::SetKey(PrefsCipher::kDefaultKey));
  EXPECT_EQ(EncryptedPrefs::StoredKey("Cash"), "ENC-XjxwjDKnItXjcemAm0ovug==");
  // The names cover one block, two blocks (31 characters pad to 32 bytes) and the empty name,
  // which encrypts to a block of pure padding.
  for (const char* key : {"Cash", "RewardCount", "A key longer than one AES block", ""}) {
    SCOPED_TRACE(key);
    const std::string underDefault = "ENC-" + PrefsCipher::Encrypt(key);
    EXPECT_EQ(EncryptedPrefs::StoredKey(key), underDefault);
    // The second call asks for a name that was just computed, so it covers the kept result as well
    // as the fresh one.
    EXPECT_EQ(EncryptedPrefs::StoredKey(key), underDefault);
    ASSERT_TRUE(PrefsCipher::SetKey("0123456789abcdef0123456789ABCDEF"));
    EXPECT_EQ(EncryptedPrefs::StoredKey(key), "ENC-" + PrefsCipher::Encrypt(key));
    // Guards against a kept result surviving the key change: the old text would point at rows
    // written under the other key.
    EXPECT_NE(EncryptedPrefs::StoredKey(key), underDefault);
    ASSERT_TRUE(PrefsCipher::SetKey(PrefsCipher::kDefaultKey));
    EXPECT_EQ(EncryptedPrefs::StoredKey(key), underDefault);
  }
}

TEST_F(EncryptedPrefsTest, SteadyFramesOfReadsWritesAndBackgroundSavesDoNotAllocate) {
  // What a frame that pays a reward does: a counter read and written back, a money record and a
  // flag replaced, the frame's changes handed to the writer thread; then waiting for the writer,
  // so that every frame finds the rows of the one before it written and free for reuse.
  engine::Prefs& store = engine::PlayerPrefs();
  const auto frame = [&store](int n) {
    EncryptedPrefs::SetEncryptedInt("RewardCount",
                                    EncryptedPrefs::GetEncryptedInt("RewardCount", 0) + 1);
    EncryptedPrefs::SetEncryptedString("Currency", n % 2 ? R"({"0":12.5})" : R"({"0":13.25})");
    // Rate still holds the previous frame's number here, so Vip turns true from frame 3 on, when
    // it reads 2.
    EncryptedPrefs::SetEncryptedBool("Vip", EncryptedPrefs::GetEncryptedFloat("Rate", 0) > 1);
    EncryptedPrefs::SetEncryptedFloat("Rate", static_cast<float>(n));
    store.SaveInBackground();
    store.Save();
  };
  // Four warm-up frames let buffers and rows reach their lasting size, and both Currency texts and
  // both Vip values occur before counting starts.
  for (int n = 0; n < 4; ++n) frame(n);
  // The count is copied out of the scope so that the expectation and the reopening below are not
  // measured.
  size_t allocations = 0;
  {
    engine::testing::AllocationCounter counter(engine::testing::AllocationCounter::Threads::This);
    for (int n = 4; n < 20; ++n) frame(n);
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 0u);

  // Every change reached the file.
  prefs.Reopen();
  // Frames 0 to 19 add one each, giving 20; the last frame is odd, which selects 12.5.
  EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("RewardCount", 0), 20);
  EXPECT_EQ(EncryptedPrefs::GetEncryptedString("Currency", ""), R"({"0":12.5})");
  EXPECT_TRUE(EncryptedPrefs::GetEncryptedBool("Vip", false));
  EXPECT_EQ(EncryptedPrefs::GetEncryptedFloat("Rate", 0), 19.0f);
}

TEST_F(EncryptedPrefsTest, MissingKeysGiveTheDefaultForEveryGetter) {
  EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("none", 5), 5);
  EXPECT_EQ(EncryptedPrefs::GetEncryptedFloat("none", 2.5f), 2.5f);
  EXPECT_EQ(EncryptedPrefs::GetEncryptedString("none", "d"), "d");
  EXPECT_TRUE(EncryptedPrefs::GetEncryptedBool("none", true));
  const auto fallback = EncryptedPrefs::DateTime(EncryptedPrefs::Ticks(123));
  EXPECT_EQ(EncryptedPrefs::GetEncryptedDateTime("none", fallback), fallback);
  EXPECT_EQ(EncryptedPrefs::GetObject<Progress>("none", Progress{3, "d", {}, {}}).level, 3);
  // These two getters look under the plain name, yet follow the same rule for a missing row.
  EXPECT_TRUE(EncryptedPrefs::GetBool("none", true));
  EXPECT_EQ(EncryptedPrefs::GetEnum("none", Mode::Timed), Mode::Timed);
}

TEST_F(EncryptedPrefsTest, SecondWriteReplacesTheFirst) {
  EncryptedPrefs::SetEncryptedInt("Cash", 1);
  // The type is part of the value and not of the key, so a string lands on the int's row instead
  // of beside it.
  EncryptedPrefs::SetEncryptedString("Cash", "two");
  EXPECT_EQ(EncryptedPrefs::GetEncryptedString("Cash", ""), "two");
  EncryptedPrefs::SetEncryptedInt("Cash", 3);
  EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("Cash", 0), 3);
}

TEST_F(EncryptedPrefsTest, CorruptStoredValuesReadAsMissingWithAnError) {
  const std::string intCipher = PrefsCipher::EncryptInt(9);
  const std::string oneByte = PrefsCipher::Encrypt(Base64Encode("\x01"));
  struct Case {
    const char* what;
    std::string stored;
  };
  // Each row carries the int digit and breaks at some stage: outer Base64, block length, padding,
  // inner Base64 or byte count. For the truncated one, 24 characters lose 4, and the remaining 20
  // decode cleanly to 15 bytes, one short of a block.
  const std::vector<Case> cases = {
      {"not Base64", "1@@not base64@@"},
      {"bad padding", "1QUJD=A=="},
      {"not whole blocks", "1" + Base64Encode("0123456789")},
      {"wrong padding bytes", "1" + Base64Encode(std::string(16, '\0'))},
      {"type character only", "1"},
      {"truncated cipher", "1" + intCipher.substr(0, intCipher.size() - 4)},
      {"too few bytes for an int", "1" + oneByte},
      {"inner text not Base64", "1" + PrefsCipher::Encrypt("%%%%")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::ScopedLogCapture log;
    // Written straight to the store, past the encryption, under the key the getters will look up.
    engine::PlayerPrefs().SetString(EncryptedPrefs::StoredKey("Cash"), c.stored);
    EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("Cash", -7), -7);
    EXPECT_EQ(EncryptedPrefs::GetEncryptedFloat("Cash", 0.5f), 0.5f);
    // The message must name the plain key, since the stored one would tell a reader of the log
    // nothing.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Cash\""));
  }
  engine::PlayerPrefs().SetString(EncryptedPrefs::StoredKey("Name"), "2*");
  engine::ScopedLogCapture log;
  EXPECT_EQ(EncryptedPrefs::GetEncryptedString("Name", "fallback"), "fallback");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// The type digit does not stop a different getter; only the number of decoded bytes does.
TEST_F(EncryptedPrefsTest, AnotherGetterDecodesTheBytesAsItsOwnType) {
  EncryptedPrefs::SetEncryptedInt("Cash", 0x3fc00000);  // the bytes of 1.5f
  EXPECT_EQ(EncryptedPrefs::GetEncryptedFloat("Cash", 0), 1.5f);
  // Stored as 00 01 00 00, so the bool getter sees 0 although the int is not zero.
  EncryptedPrefs::SetEncryptedInt("Flag", 256);  // first byte 0
  EXPECT_FALSE(EncryptedPrefs::GetEncryptedBool("Flag", true));
  EncryptedPrefs::SetEncryptedBool("Vip", true);  // one byte: too short for an int
  engine::ScopedLogCapture log;
  EXPECT_EQ(EncryptedPrefs::GetEncryptedInt("Vip", 4), 4);
}

TEST_F(EncryptedPrefsTest, DateTimeRoundTripsInTheRoundTripText) {
  using namespace std::chrono;
  const EncryptedPrefs::DateTime when =
      sys_days(2024y / March / 9) + 23h + 59min + 30s + EncryptedPrefs::Ticks(1234567);
  EncryptedPrefs::SetEncryptedDateTime("QuitDateTime", when);
  // A tick is 100 ns, so 1234567 ticks fill exactly seven decimals. The text is encrypted as it
  // is, without the inner Base64 that numbers get.
  EXPECT_EQ(PrefsCipher::Decrypt(Stored("QuitDateTime").substr(1)), "2024-03-09T23:59:30.1234567Z");
  EXPECT_EQ(EncryptedPrefs::GetEncryptedDateTime("QuitDateTime", {}), when);

  // Lies long before 1970, so the count from the epoch is negative; the year keeps its four digits
  // and the zero fraction is still written out.
  const EncryptedPrefs::DateTime minimum = sys_days(year(1) / January / 1);
  EXPECT_EQ(EncryptedPrefs::FormatDateTime(minimum), "0001-01-01T00:00:00.0000000Z");
  EncryptedPrefs::SetEncryptedDateTime("Min", minimum);
  EXPECT_EQ(EncryptedPrefs::GetEncryptedDateTime("Min", when), minimum);
}

TEST_F(EncryptedPrefsTest, DateTimeTextForms) {
  using namespace std::chrono;
  const EncryptedPrefs::DateTime noon = sys_days(2024y / January / 31) + 12h;
  struct Case {
    const char* text;
    std::optional<EncryptedPrefs::DateTime> value;
  };
  // A text without a zone is taken as UTC, and an offset is subtracted: 14:30 at +02:30 and 07:00
  // at -05:00 are both 12:00. Impossible dates, hour 24, a space for the T, a dot without digits
  // and trailing text are refused.
  const std::vector<Case> cases = {
      {"2024-01-31T12:00:00Z", noon},
      {"2024-01-31T12:00:00", noon},
      {"2024-01-31T12:00:00.5", noon + 500ms},
      {"2024-01-31T14:30:00+02:30", noon},
      {"2024-01-31T07:00:00.0000000-05:00", noon},
      {"2024-02-30T12:00:00Z", std::nullopt},
      {"2024-01-31T24:00:00Z", std::nullopt},
      {"2024-01-31 12:00:00", std::nullopt},
      {"2024-01-31T12:00:00.Z", std::nullopt},
      {"2024-01-31T12:00:00Zjunk", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(EncryptedPrefs::ParseDateTime(c.text), c.value) << c.text;

  // This row decrypts without trouble and fails only when parsed as a date, which must end in the
  // default too.
  EncryptedPrefs::SetEncryptedString("QuitDateTime", "yesterday");
  engine::ScopedLogCapture log;
  EXPECT_EQ(EncryptedPrefs::GetEncryptedDateTime("QuitDateTime", noon), noon);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "QuitDateTime"));
}

TEST_F(EncryptedPrefsTest, ObjectsAreEncryptedJsonWithVectorsAsObjects) {
  const Progress saved{12, "run", {1.5f, -2, 0.1f}, {{1, 2}, {3, 4}}};
  EncryptedPrefs::SetObject("Progress", saved);

  const std::string json = *PrefsCipher::Decrypt(Stored("Progress").substr(1));
  // Widened to double, 0.1f would print as 0.10000000149011612, so the match requires the float's
  // own short text.
  EXPECT_NE(json.find(R"("spot":{"x":1.5,"y":-2.0,"z":0.1})"), std::string::npos) << json;

  const Progress read = EncryptedPrefs::GetObject<Progress>("Progress", {});
  EXPECT_EQ(read.level, 12);
  EXPECT_EQ(read.name, "run");
  EXPECT_EQ(read.spot, saved.spot);
  EXPECT_EQ(read.trail, saved.trail);

  // Valid JSON whose level is a string: the conversion error must become the default and one log
  // entry, not an exception in the caller.
  EncryptedPrefs::SetEncryptedString("Progress", R"({"level":"twelve"})");
  engine::ScopedLogCapture log;
  EXPECT_EQ(EncryptedPrefs::GetObject<Progress>("Progress", Progress{1, "", {}, {}}).level, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(EncryptedPrefsTest, PlainBoolsAndEnumsLiveUnderThePlainKey) {
  EncryptedPrefs::SetBool("Music", false);
  // The default of -1 tells a stored 0 from a missing row.
  EXPECT_EQ(engine::PlayerPrefs().GetInt("Music", -1), 0);
  EXPECT_FALSE(EncryptedPrefs::GetBool("Music", true));
  EncryptedPrefs::SetBool("Music", true);
  EXPECT_TRUE(EncryptedPrefs::GetBool("Music", false));
  // Any nonzero int should read as true, not just the 1 that SetBool(true) stands for.
  engine::PlayerPrefs().SetInt("Odd", 7);
  EXPECT_TRUE(EncryptedPrefs::GetBool("Odd", false));

  EncryptedPrefs::SetEnum("Mode", Mode::Timed);
  EXPECT_EQ(engine::PlayerPrefs().GetString("Mode"), "Timed");
  EXPECT_EQ(EncryptedPrefs::GetEnum("Mode", Mode::Classic), Mode::Timed);

  engine::PlayerPrefs().SetString("Mode", "timed");  // names match exactly
  engine::ScopedLogCapture log;
  EXPECT_EQ(EncryptedPrefs::GetEnum("Mode", Mode::Classic), Mode::Classic);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "timed"));
}

}  // namespace
}  // namespace VOQ
