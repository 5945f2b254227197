#pragma once

#include <memory>

#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"
#include "sdk/core/main_thread_dispatcher.h"
#include "sdk/webads/h5_ad_interaction_listener.h"
#include "tests/sdk/analytics/facade_fixture.h"
#include "tests/sdk/webads/web_ad_fixture.h"

namespace VOQ::testing {

// The web-ad facts and server time, an event store whose events the test reads back, and a
// world with the main-thread queue whose frames the test steps.
class PageEventsTest : public FacadeTest {
 protected:
  PageEventsTest() { world.CreateObject("dispatcher").AddComponent<MainThreadDispatcher>(); }

  static H5UrlConfig Page() {
    H5UrlConfig page;
    page.id = 7;
    page.friendlyName = "quiz";
    page.url = "https://ads.example/quiz";
    return page;
  }
  void Frame(double seconds = 1.0 / 60.0) { frames.Step(seconds); }

  WebAdFixture env;
  engine::World world;
  engine::SteppedFrames frames{world};
};

}  // namespace VOQ::testing
