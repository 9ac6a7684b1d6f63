#version 430 core
// freetype.vert: places the glyph quads of a string of screen text, given in window pixels.

// Inputs: a quad vertex (the TextRenderer's attributes 0 and 1).
layout(location = 0) in vec4 vertex;  // xy in window pixels from the bottom-left corner, zw the
                                      // texture coordinates across the glyph (t = 0 along its top)
layout(location = 1) in vec3 glyph;   // the glyph array's layer holding it, its width and height
                                      // in texels

// Uniforms: set once by the game.
uniform mat4 projection;  // window pixels to clip space (orthographic)

// Outputs: to freetype.frag.
out vec2 glyphUv;
flat out float glyphLayer;
flat out vec2 glyphSize;

void main()
{
    gl_Position = projection * vec4(vertex.xy, 0.0, 1.0);
    glyphUv = vertex.zw;
    glyphLayer = glyph.x;
    glyphSize = glyph.yz;
}
