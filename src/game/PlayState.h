// PlayState: the run's own share of the controls: how the player plays it (pulled, with free
// movement, or from the debug camera, and where the camera stood when it left the ship) and
// whether the player paused it. It lives in the Run, so every run starts pulled and unpaused;
// the keys act on the one the game has attached to the Controls.
#pragma once

#include <glm/glm.hpp>

namespace qel {

enum class PlayMode {
    Pulled,        // the ship is pulled forward, W or not
    FreeMovement,  // the ship moves forward only while W is held
    DebugCamera,   // the camera flies free of the ship, which stands
};

struct PlayState {
    PlayMode mode = PlayMode::Pulled;
    bool pausedByPlayer = false;  // Space (or the pad's Start)
    // The camera as it was, relative to the ship, when the debug camera was switched on; P puts
    // it back there.
    float savedCameraPitch = 0.0f;
    float savedCameraYaw = 0.0f;
    glm::vec3 savedCameraPosition{0.0f};
};

}  // namespace qel
