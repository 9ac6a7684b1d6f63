#version 430 core
// celshading-backfaces.vert: the outline pass. Pushes each vertex out along its normal so
// that the mesh's back faces, drawn alone, show as a rim around it.

// Inputs: the mesh's vertex attributes (locations fixed by the game's Geometry).
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;

// Uniforms
uniform mat4 u_mvp_mat;  // model to clip space
uniform float u_offset1; // push-out along the normal, model units

void main()
{
    // A mesh without normals keeps its shape rather than vanishing into NaNs.
    vec3 outward = length(normal) > 0.0 ? normalize(normal) : vec3(0.0);
    gl_Position = u_mvp_mat * vec4(position + outward * u_offset1, 1.0);
}
