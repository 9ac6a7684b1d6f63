#version 430 core
// texture.vert: places a textured mesh in the world for Phong lighting in texture.frag.

// Inputs: the mesh's vertex attributes (locations fixed by the game's Geometry).
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;

// Uniforms: per object (set by the Geometry) and per frame (the scene lighting upload).
uniform mat4 modelMatrix;     // model to world
uniform mat3 normalMatrix;    // inverse transpose of the model matrix, for normals
uniform mat4 viewProjMatrix;  // world to clip space

// Outputs: world-space surface point for the fragment stage.
out Surface {
    vec3 worldPosition;
    vec3 worldNormal;
    vec2 uv;
} surface;

void main()
{
    vec4 world = modelMatrix * vec4(position, 1.0);
    surface.worldPosition = world.xyz;
    surface.worldNormal = normalMatrix * normal;
    surface.uv = uv;
    gl_Position = viewProjMatrix * world;
}
