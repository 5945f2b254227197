#pragma once

namespace engine {

// How a looping tween starts each further round: from its start again, or back the other way.
enum class LoopType { Restart, Yoyo };

// How a rotation tween reaches its angles: the shortest way round on each axis, or straight
// from the current angles to the given ones (a wheel turning several times).
enum class RotateMode { Shortest, Beyond360 };

}  // namespace engine
