#pragma once

namespace engine {

// Whether the device can reach a network at all, as the platform reports it. Reachable until the
// platform says otherwise. Any thread.
bool IsNetworkReachable();
void SetNetworkReachable(bool reachable);

}  // namespace engine
