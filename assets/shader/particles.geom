#version 430 core
// particles.geom: turns each spark into a quad facing the camera, built in clip space: a streak
// from its tail to its head, as wide as the spark and overlapping both ends by half a width, so
// the fragment stage can round it off into a glowing capsule.

layout(points) in;
layout(triangle_strip, max_vertices = 4) out;

// Inputs: from particles.vert; gl_in[0].gl_Position is the head, clip space.
in Spark {
    vec4 tailClip;
    vec3 colour;
} spark[];

// Uniforms
uniform mat4 ProjectionMatrix;  // world to clip space: sizes the quad in world units

// Outputs: to particles.frag.
out Glow {
    noperspective vec2 local;  // in half widths: x along the streak (tail < 0 < head), y across
    flat float halfLength;     // half the streak's length, in half widths
    flat vec3 colour;
} glow;

const float kHalfWidth = 0.03;            // world units
const float kMostScreenHalfWidth = 0.04;  // normalised device units: sparks close to the camera
                                          // are held at this size

void main()
{
    vec4 head = gl_in[0].gl_Position;
    if (head.w <= 0.0) {
        return;  // at or behind the eye
    }
    vec4 tail = spark[0].tailClip.w > 0.0 ? spark[0].tailClip : head;

    // A world-unit offset across the view moves a point in clip space by the projection's x and
    // y scales (the lengths of its first two rows), whatever the camera's orientation. In these
    // units, divided by w, the screen is isotropic: directions and widths keep their shape.
    vec2 scale = vec2(length(vec3(ProjectionMatrix[0][0], ProjectionMatrix[1][0], ProjectionMatrix[2][0])),
                      length(vec3(ProjectionMatrix[0][1], ProjectionMatrix[1][1], ProjectionMatrix[2][1])));
    vec2 onScreen = (head.xy / head.w - tail.xy / tail.w) / scale;  // world units over distance
    float screenLength = length(onScreen);
    vec2 along = screenLength > 1e-6 ? onScreen / screenLength : vec2(1.0, 0.0);
    vec2 across = vec2(-along.y, along.x);
    float halfWidth = min(kHalfWidth, kMostScreenHalfWidth * head.w / scale.y);
    float halfLengthWidths = 0.5 * screenLength * head.w / halfWidth;

    // Corners: the tail end first, each end pushed out by half a width, the left side before
    // the right, so the strip winds counter-clockwise: the game draws with back faces culled.
    for (int end = 0; end < 2; ++end) {
        vec4 centre = end == 0 ? tail : head;
        float outwards = end == 0 ? -1.0 : 1.0;
        for (int side = 1; side >= -1; side -= 2) {
            vec2 offset = halfWidth * (outwards * along + float(side) * across);
            gl_Position = centre + vec4(offset * scale, 0.0, 0.0);
            glow.local = vec2(outwards * (halfLengthWidths + 1.0), float(side));
            glow.halfLength = halfLengthWidths;
            glow.colour = spark[0].colour;
            EmitVertex();
        }
    }
    EndPrimitive();
}
