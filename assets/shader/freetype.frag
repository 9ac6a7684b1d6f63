#version 430 core
// freetype.frag: colours the glyph quads of a string; each glyph's coverage becomes alpha, so the
// game's blending lays the text over the frame with smooth edges.

// Inputs: from freetype.vert.
in vec2 glyphUv;              // 0 to 1 across the glyph's own bitmap
flat in float glyphLayer;     // the layer of the glyph array holding the bitmap at its origin
flat in vec2 glyphSize;       // the bitmap's width and height in texels

// Uniforms: per string.
layout(binding = 0) uniform sampler2DArray glyphs;  // unit 0: 8-bit coverage in the red channel
uniform vec3 textColor;

// Outputs
out vec4 color;

void main()
{
    // The texel position a texture of the glyph's own size would be sampled at, kept between
    // its edge texels' centres: there bilinear filtering reads the edge texel alone, as a
    // clamped texture of its own does, and never the zeros around the bitmap. The layer's sides
    // are powers of two, so the scaling into the layer and the sampler's scaling back are exact.
    vec2 texel = clamp(glyphUv * glyphSize, vec2(0.5), glyphSize - vec2(0.5));
    vec2 layerSize = vec2(textureSize(glyphs, 0).xy);
    float coverage = texture(glyphs, vec3(texel / layerSize, glyphLayer)).r;
    color = vec4(textColor, coverage);
}
