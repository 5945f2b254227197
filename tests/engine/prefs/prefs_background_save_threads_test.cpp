// Saves handed to the store's writer thread, and the end-of-frame autosave that hands them.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_autosave.h"
#include "engine/scene/world.h"
#include "store_fixture.h"

namespace engine {
namespace {

using testing::RawConnection;

using BackgroundSaveTest = testing::StoreFileTest;

// Closing a store finishes what it handed; what it never handed is not saved.
TEST_F(BackgroundSaveTest, HandedChangesReachTheFileInOrder) {
  {
    auto prefs = Reopen();
    prefs->SetInt("level", 1);
    prefs->SetString("gone", "soon");
    prefs->SaveInBackground();
    EXPECT_FALSE(prefs->HasUnsavedChanges());
    for (int level = 2; level <= 40; ++level) {
      prefs->SetInt("level", level);
      prefs->SaveInBackground();
    }
    prefs->DeleteKey("gone");
    prefs->SaveInBackground();
    prefs->SetInt("never handed", 1);
  }
  auto reopened = Reopen();
  EXPECT_EQ(reopened->GetInt("level"), 40);
  EXPECT_FALSE(reopened->HasKey("gone"));
  EXPECT_FALSE(reopened->HasKey("never handed"));
}

TEST_F(BackgroundSaveTest, DeleteAllHandedAfterWritesClearsThem) {
  {
    auto prefs = Reopen();
    prefs->SetInt("old", 1);
    ASSERT_TRUE(prefs->Save());
    prefs->SetInt("new", 2);
    prefs->SaveInBackground();
    prefs->DeleteAll();
    prefs->SetInt("after", 3);
    prefs->SaveInBackground();
  }
  auto reopened = Reopen();
  EXPECT_FALSE(reopened->HasKey("old"));
  EXPECT_FALSE(reopened->HasKey("new"));
  EXPECT_EQ(reopened->GetInt("after"), 3);
}

// A background write that fails is kept and retried with the next changes.
TEST_F(BackgroundSaveTest, AFailedBackgroundWriteIsReportedAndRetried) {
  auto prefs = Reopen();
  {
    RawConnection other(file_);
    other.Exec("BEGIN IMMEDIATE");
    prefs->SetString("cash", "12.50");
    prefs->SaveInBackground();
    ScopedLogCapture log;
    EXPECT_FALSE(prefs->Save());  // waits for the background write, then fails the same way
    EXPECT_TRUE(log.Contains(LogLevel::Error, "saving " + file_.string() + " failed"));
    other.Exec("COMMIT");
  }
  prefs->SetInt("level", 3);
  prefs->SaveInBackground();
  EXPECT_TRUE(prefs->Save());
  auto reopened = Reopen();
  EXPECT_EQ(reopened->GetString("cash"), "12.50");
  EXPECT_EQ(reopened->GetInt("level"), 3);
}

TEST_F(BackgroundSaveTest, AStoreInMemoryOnlyHandsNothingAndSaysNothing) {
  const std::filesystem::path directory = folder_.path() / "a folder";
  std::filesystem::create_directory(directory);
  ScopedLogCapture quiet;
  auto prefs = Prefs::Open(directory);
  ScopedLogCapture log;
  prefs->SetInt("key", 1);
  prefs->SaveInBackground();
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Every frame that changed the preferences ends with them handed to the writer; the frames
// between write nothing.
TEST_F(BackgroundSaveTest, TheAutosaveHandsEachFramesChangesAtItsEnd) {
  SetPlayerPrefs(Reopen());
  {
    World world;
    PrefsAutosave autosave(world);
    bool inFrame = false;
    world.AddPhaseHook(FramePhase::Update, [&] {
      if (!inFrame) return;
      PlayerPrefs().SetInt("level", 7);
      PlayerPrefs().SetString("cash", "3.10");
      EXPECT_TRUE(PlayerPrefs().HasUnsavedChanges());
    });
    world.Tick(1.0 / 60);
    EXPECT_FALSE(PlayerPrefs().HasUnsavedChanges());
    inFrame = true;
    world.Tick(1.0 / 60);
    EXPECT_FALSE(PlayerPrefs().HasUnsavedChanges());
    ASSERT_TRUE(PlayerPrefs().Save());  // waits for the handed write
    RawConnection other(file_);
    EXPECT_EQ(other.QueryInt("SELECT value FROM prefs WHERE key = 'level'"), 7);
  }
  // Once the host is gone, frames of another world no longer save.
  PlayerPrefs().SetInt("level", 8);
  World later;
  later.Tick(1.0 / 60);
  EXPECT_TRUE(PlayerPrefs().HasUnsavedChanges());
  SetPlayerPrefs(nullptr);
}

}  // namespace
}  // namespace engine
