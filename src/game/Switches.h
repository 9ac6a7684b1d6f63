// Switches: the game-wide display and debug switches that the keys toggle and the frame loop
// and the shaders read. One instance lives in the Controls for the whole game: they outlast runs.
#pragma once

namespace qel {

struct Switches {
    bool frameTimeEnabled = false;      // F2: the HUD's frame statistics
    bool wireFrameEnabled = false;      // F3: polygons drawn as lines
    bool hudEnabled = true;             // F4: the life row and the task line
    bool normalMappingEnabled = true;   // F5: the object shaders use their normal maps
    bool soundEnabled = true;           // F6: the game is heard at the set volume
    bool ghostEnabled = true;           // F7: the ghost of the best run; [play] ghost sets it at start
    bool frustumCullingEnabled = true;  // F8: nodes outside the view are skipped; back faces culled
};

}  // namespace qel
