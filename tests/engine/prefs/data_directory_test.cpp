/*
 * Checks where the engine keeps its data and that PlayerPrefs() opens its store there. A directory
 * given to SetDataDirectory wins; without one, DataDirectory works through the environment
 * variables, and the directory it answers exists afterwards. The chosen directory and the
 * installed store outlive a test, so the fixture resets both in TearDown, while ScopedEnv restores
 * the variables.
 */
#include "engine/storage/data_directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/prefs/prefs.h"
#include "store_fixture.h"

namespace engine {
namespace {

using testing::TempFolder;

// Puts an environment variable back as it was when the test ends.
class ScopedEnv {
 public:
  // Keeps the pointer to the name, so pass a literal. The value is copied, because a later setenv
  // may invalidate what getenv returned; an unset variable leaves saved_ without a value, which
  // differs from one set to "".
  explicit ScopedEnv(const char* name) : name_(name) {
    if (const char* value = getenv(name)) saved_ = value;
  }
  ~ScopedEnv() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  void Set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

class DataDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDataDirectory({}); }
  void TearDown() override {
    SetDataDirectory({});
    SetPlayerPrefs(nullptr);
  }

  TempFolder folder_;
  ScopedEnv data_dir_{"MATCHVAULT_DATA_DIR"};
  ScopedEnv xdg_{"XDG_DATA_HOME"};
  ScopedEnv home_{"HOME"};
};

TEST_F(DataDirectoryTest, EnvironmentPrecedence) {
  const std::string root = folder_.path().string();
  struct Case {
    const char* name;
    std::optional<std::string> data_dir, xdg, home;
    std::filesystem::path expected;
  };
  // nullopt unsets a variable while "" sets it to nothing; the third case expects both to be
  // passed over alike.
  const Case cases[] = {
      {"own variable first", root + "/own", root + "/xdg", root + "/home", root + "/own"},
      {"then XDG", std::nullopt, root + "/xdg", root + "/home", root + "/xdg/matchvault"},
      {"empty own variable is unset", "", root + "/xdg", root + "/home", root + "/xdg/matchvault"},
      {"then home", std::nullopt, std::nullopt, root + "/home",
       root + "/home/.local/share/matchvault"},
      {"relative XDG is ignored", std::nullopt, "relative", root + "/home",
       root + "/home/.local/share/matchvault"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data_dir_.Set(c.data_dir);
    xdg_.Set(c.xdg);
    home_.Set(c.home);
    // Nothing is reset between cases, so the answer has to follow the variables at each call.
    EXPECT_EQ(DataDirectory(), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
  }
}

TEST_F(DataDirectoryTest, ChosenDirectoryWinsUntilCleared) {
  data_dir_.Set(folder_.path().string() + "/env");
  SetDataDirectory(folder_.path() / "chosen");
  EXPECT_EQ(DataDirectory(), folder_.path() / "chosen");
  EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / "chosen"));
  SetDataDirectory({});
  EXPECT_EQ(DataDirectory(), folder_.path() / "env");
}

TEST_F(DataDirectoryTest, PlayerPrefsOpensLazilyInTheDataDirectory) {
  SetDataDirectory(folder_.path());
  SetPlayerPrefs(nullptr);
  EXPECT_EQ(PlayerPrefs().file(), folder_.path() / "prefs.db");
  PlayerPrefs().SetInt("level", 4);
  ASSERT_TRUE(PlayerPrefs().Save());

  auto own = Prefs::Open(folder_.path() / "other.db");
  // Taken before the move empties `own`, to compare identities afterwards.
  Prefs* installed = own.get();
  SetPlayerPrefs(std::move(own));
  EXPECT_EQ(&PlayerPrefs(), installed);
  EXPECT_FALSE(PlayerPrefs().HasKey("level"));

  SetPlayerPrefs(nullptr);
  // With the other store dropped, this call opens prefs.db again and finds the 4 saved above.
  EXPECT_EQ(PlayerPrefs().GetInt("level"), 4);
}

}  // namespace
}  // namespace engine
