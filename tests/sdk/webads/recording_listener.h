/*
 * Turns listener callbacks into short text lines, so that a test can compare a whole run of events
 * with a list of strings. Two public vectors hold the lines and the threads that delivered them;
 * both grow in the same helper, without a lock, so callbacks and readers must share a thread or be
 * synchronised by the test.
 */
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "sdk/webads/i_ad_interaction_listener.h"

namespace VOQ::testing {

// Records each forwarded event as a line.
class RecordingListener final : public Zw::IAdInteractionListener {
 public:
  void OnPageClick(int count) override { Add("click " + std::to_string(count)); }
  void OnPageError(const std::string& a, const std::string& b) override {
    Add("error " + a + " " + b);
  }
  void OnPageJump(const std::string& u) override { Add("jump " + u); }
  void OnPageGooglePlayJump(const std::string& u) override { Add("store " + u); }
  void OnPageRefresh(const std::string& u) override { Add("refresh " + u); }
  void OnPageStart() override { Add("start"); }
  void OnPageLoad() override { Add("load"); }
  // The flags become digits in the order r, d: (true, false) gives "close 10".
  void OnPageClose(bool r, bool d) override {
    Add(std::string("close ") + (r ? "1" : "0") + (d ? "1" : "0"));
  }
  void OnStayShow() override { Add("stay show"); }
  void OnStayClick() override { Add("stay click"); }
  void OnStayDismiss() override { Add("stay dismiss"); }
  void OnDoubleShow() override { Add("double show"); }
  void OnDoubleGoClick() override { Add("double go"); }
  void OnDoubleGiveUpClick() override { Add("double give up"); }

  std::vector<std::string> events;
  // Entry i is the thread that delivered events[i].
  std::vector<std::thread::id> threads;

 private:
  void Add(std::string line) {
    events.push_back(std::move(line));
    threads.push_back(std::this_thread::get_id());
  }
};

}  // namespace VOQ::testing
