#version 430 core
// ce
// ðniforms
uniform vec3 u_color1;  // outline co#include Outputs
out vec4 fragColor;

void main()
{
    fragColor = vec4(u_color1, 1.0);
}
