// AlObject: the move-only owners of OpenAL buffer and source names, each deleted exactly once
// while the context that made it is still current.
#pragma once

#include "util/OwnedName.h"

#include <AL/al.h>

namespace qel {

// A source must go before the buffers it plays: OpenAL refuses to delete a buffer in use.
using AlBuffer = OwnedName<alGenBuffers, alDeleteBuffers>;
using AlSource = OwnedName<alGenSources, alDeleteSources>;

}  // namespace qel
