#version 430 core
// particles.comp: one step of a spark burst. Ages, slows and moves every live particle of the
// current pair and packs the survivors into the other pair, counting them with an atomic counter.
//
// Particle record (one vec4 of each array per particle):
//   position: xyz in the burst's model space; w = colour + age, where the integer part is the
//             colour (0-5, drawn at creation) and the fraction the age (0 new, towards 1 dying)
//   velocity: xyz in model units per second; w = life left, kStartLife at creation, 0 = dead

// One invocation a particle; the program dispatches enough groups for its start count.
layout(local_size_x = 256) in;

// Inputs: the current particles, [0, LastCount) of storage bindings 0 and 1.
// LastCount is the instance count of the draw command at binding 5, which the previous step's
// survivor count was copied into (DrawArraysIndirectCommand: count, instanceCount, first,
// baseInstance).
layout(std430, binding = 5) readonly buffer DrawCommand {
    uint drawVertices;
    uint LastCount;  // particles in the input arrays
    uint drawFirst;
    uint drawBaseInstance;
};
layout(std430, binding = 0) readonly buffer InputPositions { vec4 inputPositions[]; };
layout(std430, binding = 1) readonly buffer InputVelocities { vec4 inputVelocities[]; };

// Outputs: the survivors, packed from index 0 in storage bindings 2 and 3.
layout(std430, binding = 2) writeonly buffer OutputPositions { vec4 outputPositions[]; };
layout(std430, binding = 3) writeonly buffer OutputVelocities { vec4 outputVelocities[]; };

// Survivor count: 0 before the step, copied afterwards into the draw command as the new
// particle count.
layout(binding = 4, offset = 0) uniform atomic_uint survivors;

// Uniforms
uniform uint MaximumCount;  // capacity of the output arrays (256)
uniform float DeltaT;       // seconds since the previous step

const float kStartLife = 10.0;    // velocity.w of a new particle
const float kShortestLife = 1.5;  // seconds a colour-0 spark lives
const float kLifePerColour = 0.3; // seconds each colour index adds: colour 5 lives 3 s
const float kDrag = 2.5;          // per second; a spark comes to rest start speed / kDrag out
const float kStartSpread = 2.0;   // new xy velocities cover the square [-2, 2] x [-2, 2]
const float kFreshMargin = 1e-3;  // life a particle leaves its first step without, at least

void main()
{
    uint index = gl_GlobalInvocationID.x;
    if (index >= LastCount) {
        return;
    }
    vec4 position = inputPositions[index];
    vec4 velocity = inputVelocities[index];

    // Shape, once: a new particle's xy velocity is drawn from a square; bending the square onto
    // its inscribed disc makes the burst round instead of boxy. A shaped particle never has a
    // full life again, even after a step of 0 s.
    if (velocity.w >= kStartLife) {
        vec2 square = velocity.xy / kStartSpread;
        velocity.xy = kStartSpread * square * sqrt(1.0 - 0.5 * square.yx * square.yx);
    }

    // Age: the life left runs down to 0 over this colour's lifetime.
    float colour = floor(position.w);
    float lifetime = kShortestLife + kLifePerColour * colour;
    float life = min(velocity.w - DeltaT * kStartLife / lifetime, kStartLife - kFreshMargin);
    if (life <= 0.0) {
        return;
    }

    // Move: exact motion under linear drag over DeltaT, so the path does not depend on the
    // frame rate. The sparks fly straight out from the centre and come to rest.
    float slowdown = exp(-kDrag * DeltaT);
    position.xyz += velocity.xyz * (1.0 - slowdown) / kDrag;
    velocity.xyz *= slowdown;
    position.w = colour + min(1.0 - life / kStartLife, 0.999);
    velocity.w = life;

    // Keep: take the next free slot. A slot past the capacity is handed back, so the counter
    // ends at the number of particles written.
    uint slot = atomicCounterIncrement(survivors);
    if (slot >= MaximumCount) {
        atomicCounterDecrement(survivors);
        return;
    }
    outputPositions[slot] = position;
    outputVelocities[slot] = velocity;
}
