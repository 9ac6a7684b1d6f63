#version 430 core
// normalTexture.vert: places a normal-mapped mesh in the world and hands normalTexture.frag
// its tangent frame in world space.

// Inputs: the mesh's vertex attributes (locations fixed by the game's Geometry).
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec3 tangent;
layout(location = 4) in vec3 bitangent;

// Uniforms: per object (set by the Geometry) and per frame (the scene lighting upload).
uniform mat4 modelMatrix;     // model to world
uniform mat3 normalMatrix;    // inverse transpose of the model matrix, for normals
uniform mat4 viewProjMatrix;  // world to clip space

// Outputs: world-space surface point and tangent frame for the fragment stage.
out Surface {
    vec3 worldPosition;
    vec3 worldNormal;
    vec3 worldTangent;
    vec3 worldBitangent;
    vec2 uv;
} surface;

void main()
{
    vec4 world = modelMatrix * vec4(position, 1.0);
    surface.worldPosition = world.xyz;
    surface.worldNormal = normalMatrix * normal;
    // Tangents lie in the surface, so they move with the model matrix itself.
    surface.worldTangent = mat3(modelMatrix) * tangent;
    surface.worldBitangent = mat3(modelMatrix) * bitangent;
    surface.uv = uv;
    gl_Position = viewProjMatrix * world;
}
