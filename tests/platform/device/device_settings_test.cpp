/*
 * Checks how device settings are put together and how a bridge answers the SDK's device calls from
 * them. The sources apply in order, and the later one wins: built-in defaults, the JSON file named
 * by one variable, then a variable for a single setting. FromEnvironment reads variables through a
 * lookup function, so the tests hand it a map and leave the process environment alone.
 */
#include "platform/device/device_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/log/log.h"
#include "platform/device/settings_device_bridge.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

// A fake environment for DeviceSettings::FromEnvironment.
struct FakeEnvironment {
  std::map<std::string, std::string> variables;
  // Like getenv, the function returns null for a name that is not set. It holds the address of
  // this object and returns pointers into the map, so the environment must outlive its use and
  // stay unchanged meanwhile.
  DeviceSettings::Lookup lookup() const {
    return [this](const char* name) -> const char* {
      const auto it = variables.find(name);
      return it == variables.end() ? nullptr : it->second.c_str();
    };
  }
};

TEST(DeviceSettingsTest, DefaultsDescribeAUsableDevice) {
  // The temporary environment lives until the end of this statement, long enough for the lookups
  // made inside FromEnvironment.
  const DeviceSettings settings = DeviceSettings::FromEnvironment(FakeEnvironment{}.lookup());
  for (const char* name : {"advertisingId", "oaid", "idfv", "androidId", "country", "language",
                           "appVersion", "versionCode", "packageName", "userAgent"})
    EXPECT_FALSE(settings.Get(name).empty()) << name;
  EXPECT_EQ(settings.Get("country"), "US");
  EXPECT_EQ(settings.Get("language"), "English");
  EXPECT_FALSE(settings.Flag("emulator"));
  EXPECT_FALSE(settings.HasApp("com.whatsapp"));
  EXPECT_EQ(settings.Get("not a setting"), "");
}

TEST(DeviceSettingsTest, FileThenVariablesOverrideDefaults) {
  const test_support::TempFolder folder("voq-device-settings");
  const auto file = folder / "device-settings.json";
  // The stream is a temporary, so the file is written and closed by the end of the statement. In
  // the text, colour is not a known setting and root has the wrong type; both are skipped with a
  // warning while the entries around them still apply.
  std::ofstream(file) << R"({"country": "BR", "language": "Portuguese", "vpn": true,
                             "versionCode": 42, "installedApps": "com.a,com.whatsapp",
                             "colour": "red", "root": [1]})";
  FakeEnvironment env;
  env.variables["MATCHVAULT_DEVICE_SETTINGS"] = file.string();
  env.variables["MATCHVAULT_DEVICE_COUNTRY"] = "JP";
  env.variables["MATCHVAULT_DEVICE_ADVERTISING_ID"] = "ad-1";

  engine::ScopedLogCapture log;
  const DeviceSettings settings = DeviceSettings::FromEnvironment(env.lookup());

  EXPECT_EQ(settings.Get("country"), "JP");  // the variable wins over the file
  EXPECT_EQ(settings.Get("language"), "Portuguese");
  EXPECT_EQ(settings.Get("advertisingId"), "ad-1");
  // A JSON number is kept as text.
  EXPECT_EQ(settings.Get("versionCode"), "42");
  EXPECT_TRUE(settings.Flag("vpn"));
  EXPECT_FALSE(settings.Flag("root"));
  EXPECT_TRUE(settings.HasApp("com.whatsapp"));
  // Entries of the list are compared whole, so the start of a listed name does not match.
  EXPECT_FALSE(settings.HasApp("com.whats"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "colour"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "root"));
}

TEST(DeviceSettingsTest, UnreadableFileKeepsDefaultsWithAnError) {
  FakeEnvironment env;
  env.variables["MATCHVAULT_DEVICE_SETTINGS"] = "/nonexistent/device.json";
  engine::ScopedLogCapture log;
  EXPECT_EQ(DeviceSettings::FromEnvironment(env.lookup()).Get("country"), "US");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/nonexistent/device.json"));

  DeviceSettings settings;
  // An array is valid JSON but not an object, and the next text is cut off. Both are refused, and
  // the country stays as it was.
  EXPECT_FALSE(settings.ApplyJson("[\"country\", \"BR\"]"));
  EXPECT_FALSE(settings.ApplyJson("{\"country\": "));
  EXPECT_EQ(settings.Get("country"), "US");
}

TEST(DeviceSettingsTest, VariableNamesAreUpperSnakeCase) {
  // An underscore goes in before an inner capital, so advertisingId gets one and oaid gets none.
  EXPECT_EQ(DeviceSettings::VariableName("advertisingId"), "MATCHVAULT_DEVICE_ADVERTISING_ID");
  EXPECT_EQ(DeviceSettings::VariableName("oaid"), "MATCHVAULT_DEVICE_OAID");
}

TEST(SettingsDeviceBridgeTest, AnswersJavaCallsFromSettingsAndRecordsActions) {
  DeviceSettings settings;
  settings.Set("country", "DE");
  settings.Set("emulator", "1");
  SettingsDeviceBridge bridge(settings);

  EXPECT_EQ(bridge.CallString(VOQ::java_device_helper::kGetCountry), "DE");
  EXPECT_TRUE(bridge.CallBool(VOQ::java_device_helper::kIsEmulator));
  EXPECT_FALSE(bridge.CallBool(VOQ::java_device_helper::kIsRoot));
  // An unknown method throws, and so does a known one asked for as the wrong type, as the next
  // line does with the country.
  EXPECT_THROW(bridge.CallString("getSecret"), std::invalid_argument);
  EXPECT_THROW(bridge.CallBool(VOQ::java_device_helper::kGetCountry), std::invalid_argument);

  std::string id;
  // The callback has run by the time the call returns, so id can be read straight away.
  bridge.RequestUniqueId([&](std::string answer) { id = std::move(answer); });
  EXPECT_EQ(id, settings.Get("advertisingId"));

  const VOQ::EngineDeviceFacts facts = bridge.EngineFacts();
  EXPECT_EQ(facts.packageName, "com.matchvault.game");
  EXPECT_EQ(facts.systemLanguage, "English");

  engine::ScopedLogCapture log;
  bridge.ShowToast("hi", 2);
  bridge.OpenUrl("https://example.com");
  ASSERT_EQ(bridge.toasts().size(), 1u);
  EXPECT_EQ(bridge.toasts()[0].content, "hi");
  EXPECT_EQ(bridge.openedUrls(), std::vector<std::string>{"https://example.com"});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "hi"));
}

}  // namespace
}  // namespace platform
