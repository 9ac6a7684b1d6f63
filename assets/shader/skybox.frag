#version 430 core
// skybox.frag: colours the sky with the cube map, looked up by world direction.

// Inputs: from skybox.vert.
in vec3 direction;  // world-space sampling direction (need not be unit length)

// Uniforms: the program never sets the sampler, so it reads texture unit 0, where SkyBox::draw
// binds the cube map (the game's active unit when the sky is drawn).
layout(binding = 0) uniform samplerCube skyMap;

// Outputs
out vec4 fragColor;

void main()
{
    fragColor = texture(skyMap, direction);
}
