#version 430 core
// celshading-backfaces.frag: the outline pass's flat colour.

// Uniforms
uniform vec3 u_color1;  // outline colour

// Outputs
out vec4 fragColor;

void main()
{
    fragColor = vec4(u_color1, 1.0);
}
