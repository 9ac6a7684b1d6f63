#version 430 core
// band.vert: one rectangle of the window, given in pixels, drawn as a strip of four vertices
// made from the vertex index alone (no vertex buffer).

// Uniforms: per band.
uniform mat4 projection;  // window pixels to clip space (orthographic)
uniform vec4 rectangle;   // left, bottom, right, top in window pixels from the bottom-left corner

void main()
{
    // Vertices 0 to 3: bottom left, bottom right, top left, top right.
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    gl_Position = projection * vec4(mix(rectangle.xy, rectangle.zw, corner), 0.0, 1.0);
}
