#version 430 core
// freetype.frag: colours one glyph quad; the glyph's coverage becomes alpha, so the game's
// blending lays the text over the frame with smooth edges.

// Inputs: from freetype.vert.
in vec2 glyphUv;

// Uniforms: per string.
layout(binding = 0) uniform sampler2D glyph;  // unit 0: 8-bit coverage in the red channel
uniform vec3 textColor;

// Outputs
out vec4 color;

void main()
{
    float coverage = texture(glyph, glyphUv).r;
    color = vec4(textColor, coverage);
}
