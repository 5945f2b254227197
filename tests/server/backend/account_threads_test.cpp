/*
 * Runs account requests over HTTPS against a live service and checks both the answers and the rows
 * left in its database. Login comes first in these tests, because the token it returns is what the
 * other account calls carry in Outgoing. Time is simulated: the service reads now_, so adding
 * seconds to it moves the service into another day without waiting. The expected dates and day
 * counts follow from the fixture's start of 2026-03-31 23:59:30 UTC.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/server/backend/backend_fixture.h"

namespace backend::testing {
namespace {

using AccountTest = BackendFixture;

// In seconds, the unit of now_.
constexpr int64_t kDay = 86400;

// The device reports GMT-03:00, yet the times come back in UTC: 1775001570 is 23:59:30 UTC, which
// would be 20:59:30 in the device's zone.
TEST_F(AccountTest, NewUserLogsInWithTokenServerTimeAndFirstDay) {
  const nlohmann::json user = Login(*client_, "device-a");
  EXPECT_EQ(user["curTime"], "2026-03-31 23:59:30");
  EXPECT_EQ(user["registerTime"], "2026-03-31 23:59:30");
  EXPECT_EQ(user["userCountry"], "BR");
  EXPECT_EQ(user["timeZone"], "GMT-03:00");
  EXPECT_EQ(user["assToken"].get<std::string>().size(), 32u);
  EXPECT_FALSE(user["userID"].get<std::string>().empty());
  EXPECT_EQ(user["extra"]["activeDays"], "1");
  EXPECT_EQ(user["extra"]["registerDays"], "1");
  EXPECT_EQ(user["extra"]["createTimeStamp"], "1775001570");
  // Only a digest of the token is kept.
  EXPECT_EQ(CountRows("SELECT COUNT(*) FROM tokens WHERE token_hash = '" +
                      user["assToken"].get<std::string>() + "'"),
            0);
}

// Two counters are told apart here: activeDays rises once for a day with a login, registerDays
// follows the calendar from the day of registration, which counts as day 1.
TEST_F(AccountTest, ReturningUserKeepsKeyAndCountsEachNewDayOnce) {
  const nlohmann::json first = Login(*client_, "device-a");
  const nlohmann::json sameDay = Login(*client_, "device-a");
  EXPECT_EQ(sameDay["userID"], first["userID"]);
  EXPECT_EQ(sameDay["userInviteCode"], first["userInviteCode"]);
  EXPECT_EQ(sameDay["extra"]["activeDays"], "1");

  // Thirty seconds before midnight plus 60 gives 00:00:30 on April 1.
  now_ += 60;  // past midnight: a new day
  const nlohmann::json nextDay = Login(*client_, "device-a");
  EXPECT_EQ(nextDay["curTime"], "2026-04-01 00:00:30");
  EXPECT_EQ(nextDay["extra"]["activeDays"], "2");
  EXPECT_EQ(nextDay["extra"]["registerDays"], "2");

  // The clock now stands at April 6. Counting March 31 as day 1 makes that day 7, while the logins
  // fell on three dates only: March 31, April 1 and April 6.
  now_ += 5 * kDay;  // days without a login are not active days
  const nlohmann::json later = Login(*client_, "device-a");
  EXPECT_EQ(later["extra"]["activeDays"], "3");
  EXPECT_EQ(later["extra"]["registerDays"], "7");
  EXPECT_EQ(CountRows("SELECT COUNT(*) FROM users"), 1);
}

TEST_F(AccountTest, NewLoginReplacesTheOldToken) {
  const std::string oldToken = Login(*client_, "device-a")["assToken"];
  const std::string newToken = Login(*client_, "device-a")["assToken"];
  // Were the tokens equal, the two requests below could not show which of them the service
  // accepts, so the test stops here.
  ASSERT_NE(oldToken, newToken);
  Outgoing stale;
  stale.token = oldToken;
  EXPECT_EQ(client_->Get("/user/afId", {{"id", "af-1"}}, stale).code(), 1005);
  Outgoing fresh;
  fresh.token = newToken;
  EXPECT_EQ(client_->Get("/user/afId", {{"id", "af-1"}}, fresh).code(), 0);
}

TEST_F(AccountTest, DevicesAreDistinctUsersAndLoginNeedsADeviceId) {
  EXPECT_NE(Login(*client_, "device-a")["userID"], Login(*client_, "device-b")["userID"]);
  // An empty device id is refused as a missing value instead of creating a user with no id.
  EXPECT_EQ(client_->Post({{"method", "login"}, {"batId", ""}}).code(), 1006);
}

TEST_F(AccountTest, RestartKeepsUsersAndTheCertificate) {
  const nlohmann::json before = Login(*client_, "device-a");
  std::ifstream certificate(server_->certificatePath());
  std::stringstream pem;
  pem << certificate.rdbuf();

  // Stopping also destroys the client. StartServer makes a new one that trusts the certificate
  // found in the same data folder.
  StopServer();
  StartServer();
  const nlohmann::json after = Login(*client_, "device-a");
  EXPECT_EQ(after["userID"], before["userID"]);
  std::ifstream again(server_->certificatePath());
  std::stringstream pemAgain;
  pemAgain << again.rdbuf();
  // The whole PEM text is compared, so a certificate made anew on restart would fail even under
  // the same path.
  EXPECT_EQ(pemAgain.str(), pem.str());
}

TEST_F(AccountTest, PushTokenAppsFlyerIdAndNotificationsAreStoredForTheCaller) {
  Outgoing signedIn;
  signedIn.token = Login(*client_, "device-a")["assToken"];

  EXPECT_EQ(
      client_->Get("/user/fbToken", {{"fbToken", "fcm-1"}, {"fbappID", "app-9"}}, signedIn).code(),
      0);
  EXPECT_EQ(CountRows("SELECT COUNT(*) FROM users WHERE fb_token = 'fcm-1' AND"
                      " fb_app_id = 'app-9'"),
            1);
  EXPECT_EQ(client_->Get("/user/afId", {{"id", "af-77"}}, signedIn).code(), 0);
  EXPECT_EQ(CountRows("SELECT COUNT(*) FROM users WHERE af_id = 'af-77'"), 1);

  const nlohmann::json notification = {{"method", "addNotification"},
                                       {"yndAPPID", "ynd"},
                                       {"fbToken", "fcm-1"},
                                       {"delayTime", 90.5},
                                       {"pushTitle", "t"},
                                       {"pushContent", "c"},
                                       {"pushData", ""},
                                       {"uniqueID", "task-1"}};
  EXPECT_EQ(client_->Post(notification, signedIn).code(), 0);
  // CountRows returns the first column of the first row, so it can read a time as well as a count.
  // The delay of 90.5 s is stored as 91 whole seconds, and now_ has not moved since the request,
  // so the sum is exact.
  EXPECT_EQ(CountRows("SELECT due_at FROM notifications WHERE unique_id = 'task-1'"), now_ + 91);
  EXPECT_EQ(client_->Get("/notification/cancel", {{"fbTaskUniqueID", "task-1"}}, signedIn).code(),
            0);
  EXPECT_EQ(CountRows("SELECT COUNT(*) FROM notifications"), 0);
}

TEST_F(AccountTest, AccountCallsRefuseMissingTokenAndMissingValues) {
  Outgoing signedIn;
  signedIn.token = Login(*client_, "device-a")["assToken"];
  // A default Outgoing has the right secret and digest but an empty token, so the token alone
  // explains the 1005.
  const Outgoing anonymous;
  EXPECT_EQ(client_->Get("/user/fbToken", {{"fbToken", "fcm-1"}}, anonymous).code(), 1005);
  EXPECT_EQ(client_->Get("/user/fbToken", {{"fbToken", ""}}, signedIn).code(), 1006);
  EXPECT_EQ(client_->Get("/user/afId", {{"id", ""}}, signedIn).code(), 1006);
  EXPECT_EQ(client_
                ->Post({{"method", "addNotification"},
                        {"uniqueID", "x"},
                        {"fbToken", "f"},
                        {"delayTime", -1}},
                       signedIn)
                .code(),
            1006);
}

}  // namespace
}  // namespace backend::testing
