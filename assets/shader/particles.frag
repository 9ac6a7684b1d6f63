#version 430 core
// particles.frag: the glow of one spark: a capsule around its streak, brightest along the core
// and towards the head. Drawn with GL_MAX blending, so only what is brighter than the scene
// behind shows, and dark corners of the quad leave the scene untouched.

// Inputs: from particles.geom.
in Glow {
    noperspective vec2 local;  // in half widths: x along the streak (tail < 0 < head), y across
    flat float halfLength;     // half the streak's length, in half widths
    flat vec3 colour;
} glow;

// Outputs: the spark's light; alpha is its coverage, which GL_MAX blending does not use.
out vec4 fragColor;

void main()
{
    // Distance from the streak's centre line segment, in half widths: 1 at the capsule's rim.
    float beyondEnd = max(abs(glow.local.x) - glow.halfLength, 0.0);
    float fromCore = length(vec2(beyondEnd, glow.local.y));
    float halo = pow(clamp(1.0 - fromCore, 0.0, 1.0), 2.0);
    float core = 1.0 - smoothstep(0.0, 0.55, fromCore);

    // The head burns brighter than the tail it leaves behind.
    float alongStreak = glow.halfLength > 0.0 ? clamp(0.5 + 0.5 * glow.local.x / glow.halfLength, 0.0, 1.0) : 1.0;
    float intensity = halo * mix(0.35, 1.0, alongStreak);

    // An overdriven core saturates towards white.
    vec3 colour = glow.colour * (intensity + 0.8 * core * alongStreak);
    fragColor = vec4(min(colour, vec3(1.0)), intensity);
}
