/*
 * Fires a start, 300 clicks and a close at a listener proxy from a second thread while the main
 * thread runs frames, then compares what the recorder behind the proxy received.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sdk/webads/zw_track_listener.h"
#include "tests/sdk/webads/page_events_fixture.h"
#include "tests/sdk/webads/recording_listener.h"

namespace VOQ::testing {
namespace {

TEST_F(PageEventsTest, CallsFromTheWebLibrarysThreadArriveOnTheMainThreadInOrder) {
  auto recorder = std::make_shared<RecordingListener>();
  auto proxy = std::make_shared<Zw::ZwTrackListener>(recorder);
  constexpr int kClicks = 300;
  std::thread library([proxy] {
    proxy->onPageStart();
    for (int i = 0; i < kClicks; ++i) proxy->onPageClick(i);
    proxy->onPageClose(true, false);
  });
  // The main thread keeps running frames while the library calls.
  while (recorder->events.size() < kClicks + 2) Frame();
  library.join();
  // One more frame, so that an event delivered twice would lengthen the list compared below.
  Frame();

  std::vector<std::string> expected{"start"};
  for (int i = 0; i < kClicks; ++i) expected.push_back("click " + std::to_string(i));
  // The digits are the two flags of onPageClose(true, false).
  expected.push_back("close 10");
  EXPECT_EQ(recorder->events, expected);
  for (const std::thread::id id : recorder->threads) EXPECT_EQ(id, std::this_thread::get_id());
}

}  // namespace
}  // namespace VOQ::testing
