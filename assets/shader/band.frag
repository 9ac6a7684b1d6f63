#version 430 core
// band.frag: fills the band in one colour; its alpha lets the picture below show through with
// the game's blending.

// Uniforms: per band.
uniform vec4 bandColor;

// Outputs
out vec4 color;

void main()
{
    color = bandColor;
}
