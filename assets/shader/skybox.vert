#version 430 core
// skybox.vert: places the sky cube around the viewer and hands each corner on as the
// direction the cube map is sampled at (the cube is centred on the eye, so corner = direction).

// Inputs: the cube's corners, every coordinate ±1 (attribute 0, set up by SkyBox).
layout(location = 0) in vec3 corner;

// Uniforms
uniform mat4 viewProjectionMat;  // projection · view rotation, without the view's translation

// Outputs
out vec3 direction;  // world-space sampling direction, interpolated across the faces

// Depth of the sky as a fraction of w: just inside the far plane, whatever near and far are,
// so no part of the cube is ever clipped. SkyBox::draw's depth range then puts every fragment
// at depth 1.0.
const float kFarPlaneDepth = 0.9999;

void main()
{
    direction = corner;
    vec4 clip = viewProjectionMat * vec4(corner, 1.0);
    gl_Position = vec4(clip.xy, clip.w * kFarPlaneDepth, clip.w);
}
