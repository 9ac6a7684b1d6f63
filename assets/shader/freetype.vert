#version 430 core
// freetype.vert: places one glyph quad of screen text, given in window pixels.

// Inputs: a quad vertex (the TextRenderer's attribute 0): xy in window pixels from the
// bottom-left corner, zw the glyph texture coordinates (t = 0 along the glyph's top).
layout(location = 0) in vec4 vertex;

// Uniforms: set once by the game.
uniform mat4 projection;  // window pixels to clip space (orthographic)

// Outputs: to freetype.frag.
out vec2 glyphUv;

void main()
{
    gl_Position = projection * vec4(vertex.xy, 0.0, 1.0);
    glyphUv = vertex.zw;
}
