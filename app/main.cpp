// Entry point. Until the game exists this runs the engine headless for a few simulated seconds
// and prints what it did.
#include <cstdio>
#include <string_view>

#include "engine/scene/world.h"
#include "engine/time/frame_loop.h"

namespace {

class Spinner final : public engine::Component {
 protected:
  void Update() override {
    auto e = gameObject().localEulerAngles();
    e.z += static_cast<float>(90.0 * world().time().deltaTime);
    gameObject().SetLocalEulerAngles(e);
  }
};

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--headless") headless = true;
  if (!headless) std::puts("matchvault: no window yet; running headless");

  engine::World world;
  world.SetTargetFrameRate(45);
  auto& spinner = world.CreateObject("Spinner");
  spinner.AddComponent<Spinner>();
  engine::SteppedFrames frames(world);
  frames.Step(1.0 / 45.0, 90);
  std::printf("engine: %llu frames, %.2f s simulated, spinner at %.1f degrees\n",
              static_cast<unsigned long long>(world.time().frameCount), world.time().time,
              spinner.localEulerAngles().z);
  return 0;
}
