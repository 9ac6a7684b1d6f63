// TextureUnits: the texture units the object shaders sample their textures from. The GLSL
// files name them by uniform ("diffuseTexture", "normalTexture"); the units are set from here.
#pragma once

namespace qel {

inline constexpr unsigned kDiffuseTextureUnit = 0;
inline constexpr unsigned kNormalTextureUnit = 1;

}  // namespace qel
