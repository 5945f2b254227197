/*
 * Exercises payout requests where repeats matter most: a client that lost an answer sends the same
 * request again and must not be paid twice. The nonce header serves as the request id, and
 * together with the user it identifies one stored payout. Sending the same payout under a known id
 * succeeds without a new row, while a different payout under that id gets 2002. The tests repeat
 * this across threads, restarts, payout modes and an older table layout, and they compare the
 * answers with the rows in the database.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>
#include <vector>

#include "tests/server/backend/backend_fixture.h"

namespace backend::testing {
namespace {

// Begins with device-a logged in. signedIn_ keeps the nonce "nonce-1" until a test changes it, so
// two posts in a row count as the same request.
class PayoutTest : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    signedIn_.token = Login(*client_, "device-a")["assToken"];
  }

  // Restarts the service with the payout mode; the login survives the restart.
  void RestartWith(PayoutMode mode) {
    // Only stored here; StartServer applies it to the new options. The restart also replaces
    // client_, so a read timeout set before it is lost.
    configure_ = [mode](BackendOptions& options) { options.payoutMode = mode; };
    StopServer();
    StartServer();
  }

  // A request the service accepts as it stands. Tests change one member of it, so that member
  // explains the outcome.
  static nlohmann::json Payout(const std::string& paymentType, double total) {
    return {{"method", "withdraw"},
            {"new", "1"},
            {"random", "7"},
            {"zichanleixing", 8},
            {"total", total},
            {"zhifufangshi", paymentType},
            {"shoukuanzhanghao", "player@example.com"},
            {"shoukuanren", ""},
            {"tixianleixing", 7},
            {"disanfangzhanghuleixing", ""},
            {"gerenshibiehao", ""}};
  }

  Reply Records(const Outgoing& outgoing) {
    return client_->Get("/withdraw/records",
                        {{"zichanleixing", "8"}, {"tixianleixing", "7"}, {"random", "3"}},
                        outgoing);
  }

  Outgoing signedIn_;
};

TEST_F(PayoutTest, RequestIsStoredAndListedInTheRecords) {
  ASSERT_EQ(client_->Post(Payout("Paypal", 0.5), signedIn_).code(), 0);
  // Without a new nonce the second payout would be a different one under a used id and get 2002.
  signedIn_.nonce = "nonce-2";
  // One hour later is 00:59:30 on April 1, which shows that a record keeps the time of its own
  // request.
  now_ += 3600;
  ASSERT_EQ(client_->Post(Payout("QlWl", 1.25), signedIn_).code(), 0);

  const Reply records = Records(signedIn_);
  ASSERT_EQ(records.code(), 0) << records.envelope.dump();
  const nlohmann::json& data = records.data();
  EXPECT_DOUBLE_EQ(data["total"].get<double>(), 1.75);
  ASSERT_EQ(data["list"].size(), 2u);
  EXPECT_EQ(data["list"][0]["zhifufangshi"], "Paypal");
  EXPECT_EQ(data["list"][0]["status"], 0);
  EXPECT_EQ(data["list"][0]["zichanleixing"], 8);
  EXPECT_EQ(data["list"][0]["tixianshijian"], "2026-03-31 23:59:30");
  EXPECT_EQ(data["list"][1]["tixianshijian"], "2026-04-01 00:59:30");
  EXPECT_TRUE(data["zhanghuyue"].is_array());
}

// Covers repeats one after another and repeats that race. The race needs a fresh nonce, or the row
// stored before it would already settle the outcome.
TEST_F(PayoutTest, SameRequestIdIsStoredOnceEvenWhenSentConcurrently) {
  ASSERT_EQ(client_->Post(Payout("Paypal", 0.5), signedIn_).code(), 0);
  EXPECT_EQ(client_->Post(Payout("Paypal", 0.5), signedIn_).code(), 0);

  signedIn_.nonce = "nonce-race";
  std::vector<std::thread> senders;
  // Sized before the threads start, so each one writes its own element and the vector does not
  // move. The -1 shows a sender that never got a code.
  std::vector<int> codes(6, -1);
  for (size_t i = 0; i < codes.size(); ++i) {
    senders.emplace_back([this, i, &codes] {
      // Each thread has its own client and connection, so the requests can reach the service at
      // the same time.
      WireClient own(*server_);
      codes[i] = own.Post(Payout("Paypal", 0.5), signedIn_).code();
    });
  }
  // The codes may be read only after all senders are joined.
  for (std::thread& sender : senders) sender.join();
  for (const int code : codes) EXPECT_EQ(code, 0);
  // One row for nonce-1 and one for nonce-race, although eight requests were sent.
  EXPECT_EQ(CountRows("SELECT COUNT(*) FROM payouts"), 2);
  EXPECT_EQ(Records(signedIn_).data()["list"].size(), 2u);
}

TEST_F(PayoutTest, ReusedRequestIdWithAnotherPayoutIsRefusedAndStoredNowhere) {
  ASSERT_EQ(client_->Post(Payout("Paypal", 0.5), signedIn_).code(), 0);
  // Sent again: only the random member differs, so it is the same payout.
  nlohmann::json resent = Payout("Paypal", 0.5);
  // A resend may carry a new random value, so that member must not take part in the comparison.
  resent["random"] = "99";
  EXPECT_EQ(client_->Post(resent, signedIn_).code(), 0);

  nlohmann::json otherAccount = Payout("Paypal", 0.5);
  otherAccount["shoukuanzhanghao"] = "thief@example.com";
  nlohmann::json amountAsText = Payout("Paypal", 0.5);
  amountAsText["total"] = "0.5";
  const std::pair<const char*, nlohmann::json> others[] = {
      {"another amount", Payout("Paypal", 5)},
      {"another payment type", Payout("QlWl", 0.5)},
      {"another account", otherAccount},
  };
  for (const auto& [what, body] : others) {
    const Reply reply = client_->Post(body, signedIn_);
    EXPECT_EQ(reply.code(), 2002) << what << ": " << reply.envelope.dump();
  }
  // The number 0.5 and the text "0.5" count as the same amount, so payouts are compared by what
  // they mean and not by the bytes of the body.
  EXPECT_EQ(client_->Post(amountAsText, signedIn_).code(), 0) << "the same amount written as text";

  EXPECT_EQ(CountRows("SELECT COUNT(*) FROM payouts"), 1);
  const Reply records = Records(signedIn_);
  ASSERT_EQ(records.data()["list"].size(), 1u);
  EXPECT_DOUBLE_EQ(records.data()["total"].get<double>(), 0.5);
}

TEST_F(PayoutTest, DatabaseFromBeforeDigestsKeepsItsPayoutsOnce) {
  // The service must let go of the database before the table under it is dropped.
  StopServer();
  // Recreate the payouts table as it was made before it held digests, with one stored payout.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dataDir_ / "backend.sqlite").c_str(), &db), SQLITE_OK);
  // The inserted row equals what Payout("Paypal", 0.5) asks for under nonce-1, with user_id 1 for
  // the one user logged in by SetUp. It has no digest, so a repeat has to be recognised without
  // one.
  ASSERT_EQ(sqlite3_exec(db,
                         "DROP TABLE payouts;"
                         "CREATE TABLE payouts (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL,"
                         " request_id TEXT NOT NULL, asset_type INTEGER NOT NULL,"
                         " payout_kind INTEGER NOT NULL, payment_type TEXT NOT NULL,"
                         " account TEXT NOT NULL, receiver_name TEXT NOT NULL,"
                         " external_account_type TEXT NOT NULL, personal_id TEXT NOT NULL,"
                         " amount REAL NOT NULL, status INTEGER NOT NULL DEFAULT 0,"
                         " requested_at INTEGER NOT NULL, UNIQUE (user_id, request_id));"
                         "INSERT INTO payouts (user_id, request_id, asset_type, payout_kind,"
                         " payment_type, account, receiver_name, external_account_type,"
                         " personal_id, amount, requested_at) VALUES (1, 'nonce-1', 8, 7,"
                         " 'Paypal', 'player@example.com', '', '', '', 0.5, 1775001570);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  StartServer();

  EXPECT_EQ(client_->Post(Payout("Paypal", 0.5), signedIn_).code(), 0);
  // The old row is still compared by content: 7 is not the stored 0.5.
  EXPECT_EQ(client_->Post(Payout("Paypal", 7), signedIn_).code(), 2002);
  EXPECT_EQ(CountRows("SELECT COUNT(*) FROM payouts"), 1);
}

TEST_F(PayoutTest, RefusingServiceStoresNothingNewButStandsByWhatItStored) {
  // Stored while the service still pays, so that there is a known request when it begins to
  // refuse.
  ASSERT_EQ(client_->Post(Payout("Paypal", 0.5), signedIn_).code(), 0);
  RestartWith(PayoutMode::kRefuse);

  EXPECT_EQ(client_->Post(Payout("Paypal", 0.5), signedIn_).code(), 0) << "a stored request";
  // 2002 rather than 2001: a known request id is judged against its stored payout before the
  // refusing mode has a say.
  EXPECT_EQ(client_->Post(Payout("Paypal", 9), signedIn_).code(), 2002);
  // A new id makes the same payout a new request, and that is what this mode refuses.
  signedIn_.nonce = "nonce-2";
  const Reply refused = client_->Post(Payout("Paypal", 0.5), signedIn_);
  EXPECT_EQ(refused.code(), 2001);
  EXPECT_EQ(refused.envelope.value("msg", ""), "payouts are refused by this service");
  EXPECT_EQ(CountRows("SELECT COUNT(*) FROM payouts"), 1);
}

TEST_F(PayoutTest, StallingServiceStoresThePayoutAndAnswersTooLate) {
  RestartWith(PayoutMode::kStall);
  // Set after the restart, which made a new client with the default 10 s. Half a second makes the
  // client give up while the service holds its answer.
  client_->SetReadTimeout(std::chrono::milliseconds(500));
  // Uses PostResult because Post would record the missing answer as a test failure.
  const httplib::Result late = client_->PostResult(Payout("Paypal", 0.5), signedIn_);
  ASSERT_FALSE(late);
  EXPECT_EQ(late.error(), httplib::Error::Read);
  // The service stores the payout before it holds the answer, but on a loaded machine the client
  // may give up before the service got that far: wait (bounded) for the row.
  for (int i = 0; i < 200 && CountRows("SELECT COUNT(*) FROM payouts") == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The loop above gives up after 200 waits of 50 ms, about 10 s, so a payout that is not stored
  // fails here instead of hanging the test.
  EXPECT_EQ(CountRows("SELECT COUNT(*) FROM payouts"), 1);

  // Stopping does not wait out the hold; sent again to a paying service, it is stored once.
  RestartWith(PayoutMode::kPay);
  // Still nonce-1, so this is the client's retry after the lost answer: it succeeds and finds the
  // row already there.
  EXPECT_EQ(client_->Post(Payout("Paypal", 0.5), signedIn_).code(), 0);
  EXPECT_EQ(CountRows("SELECT COUNT(*) FROM payouts"), 1);
}

// Two kinds of refusal are kept apart: 2001 for a request that can be read but not paid, 1006 for
// a member whose value is not accepted at all, such as an amount that is no number.
TEST_F(PayoutTest, RefusesRequestsARealBackendWouldNotPay) {
  nlohmann::json wrongAsset = Payout("Paypal", 0.5);
  wrongAsset["zichanleixing"] = 1;
  nlohmann::json noAccount = Payout("Paypal", 0.5);
  noAccount["shoukuanzhanghao"] = "";
  nlohmann::json pixWithoutId = Payout("payerMax-PIX", 0.5);
  pixWithoutId["disanfangzhanghuleixing"] = "C";
  nlohmann::json amountAsText = Payout("Paypal", 0);
  amountAsText["total"] = "lots";

  struct Case {
    const char* what;
    nlohmann::json body;
    int code;
  };
  const Case cases[] = {
      {"unmapped payment type", Payout("error", 0.5), 2001},
      {"zero amount", Payout("Paypal", 0), 2001},
      {"negative amount", Payout("Paypal", -3), 2001},
      {"no account", noAccount, 2001},
      {"PIX without personal id", pixWithoutId, 2001},
      {"other asset type", wrongAsset, 1006},
      {"amount not a number", amountAsText, 1006},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(client_->Post(c.body, signedIn_).code(), c.code) << c.what;
  }
  EXPECT_EQ(CountRows("SELECT COUNT(*) FROM payouts"), 0);

  // The same nonce was used for all the refused requests. It is accepted now because they stored
  // nothing; had one left a row, this different payout would get 2002.
  nlohmann::json pix = pixWithoutId;
  pix["gerenshibiehao"] = "12345678909";
  EXPECT_EQ(client_->Post(pix, signedIn_).code(), 0);
}

TEST_F(PayoutTest, NeedsAValidTokenAndKeepsUsersApart) {
  const Outgoing anonymous;
  EXPECT_EQ(client_->Post(Payout("Paypal", 0.5), anonymous).code(), 1005);
  EXPECT_EQ(Records(anonymous).code(), 1005);
  // The nonce is the request id, so without it a repeat could not be recognised and the payout is
  // refused.
  Outgoing noNonce = signedIn_;
  noNonce.nonce = "";
  EXPECT_EQ(client_->Post(Payout("Paypal", 0.5), noNonce).code(), 1006);

  ASSERT_EQ(client_->Post(Payout("Paypal", 0.5), signedIn_).code(), 0);
  Outgoing other;
  other.token = Login(*client_, "device-b")["assToken"];
  // The same request id from another user is another request.
  ASSERT_EQ(client_->Post(Payout("Paypal", 0.5), other).code(), 0);
  // Two payouts are in the table, but the records show a caller only their own.
  EXPECT_EQ(Records(other).data()["list"].size(), 1u);
  EXPECT_EQ(CountRows("SELECT COUNT(*) FROM payouts"), 2);
}

}  // namespace
}  // namespace backend::testing
