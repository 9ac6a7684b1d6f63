#version 430 core
// particles.vert: one spark per instance. Puts its head at the particle and its tail a little
// back towards the burst's centre (sparks fly straight out from it), both in clip space, and
// gives it the colour of its temperature: white-hot when new, cooling to its own hue and
// fading out as it ages.

// Inputs: attribute 0, one value per instance (see particles.comp):
// xyz = position in the burst's model space, w = colour (integer part) + age (fraction).
layout(location = 0) in vec4 position;

// Uniforms
uniform mat4 ProjectionMatrix;  // world to clip space: the camera's view-projection
uniform mat4 ModelViewMatrix;   // burst to world space: the translation to its centre

// Outputs: to particles.geom; gl_Position is the head.
out Spark {
    vec4 tailClip;  // tail end of the streak, clip space
    vec3 colour;    // already faded
} spark;

// Hues of the six colours, from the hottest to the coolest.
const vec3 kHues[6] = vec3[6](vec3(1.00, 0.93, 0.70),   // white-hot
                              vec3(1.00, 0.82, 0.35),   // yellow
                              vec3(1.00, 0.64, 0.16),   // gold
                              vec3(1.00, 0.46, 0.08),   // orange
                              vec3(0.96, 0.30, 0.05),   // red-orange
                              vec3(0.88, 0.17, 0.04));  // ember
const vec3 kFlash = vec3(1.0, 0.98, 0.9);  // every spark starts this hot
const float kTrailFraction = 0.5;          // tail length of a new spark, share of its distance out

void main()
{
    float colourIndex = floor(position.w);
    float age = position.w - colourIndex;

    // Streak: head at the particle, tail back along its flight line, shorter as it slows.
    float distanceOut = length(position.xyz);
    vec3 outward = distanceOut > 0.0 ? position.xyz / distanceOut : vec3(0.0);
    float trail = distanceOut * kTrailFraction * (1.0 - age) * (1.0 - age);
    mat4 modelToClip = ProjectionMatrix * ModelViewMatrix;
    gl_Position = modelToClip * vec4(position.xyz, 1.0);
    spark.tailClip = modelToClip * vec4(position.xyz - outward * trail, 1.0);

    // Colour: the flash cools to the spark's hue, then reddens and fades to black.
    vec3 colour = mix(kFlash, kHues[clamp(int(colourIndex), 0, 5)], smoothstep(0.0, 0.15, age));
    colour *= vec3(1.0, 1.0 - 0.45 * age, 1.0 - 0.8 * age);
    spark.colour = colour * (1.0 - smoothstep(0.35, 1.0, age));
}
