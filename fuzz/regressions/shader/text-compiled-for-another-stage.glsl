#version 430 core
// A vertex stage that writes an output: fine for a vertex shader, not for a compute one.
uniform vec3 u_color1;
out vec4 fragColor;
void main()
{
    fragColor = vec4(u_color1, 1.0);
    gl_Position = vec4(0.0);
}
