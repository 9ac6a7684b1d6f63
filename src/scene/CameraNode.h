// CameraNode: the scene node that gives every 3-D draw its view and projection. In play it
// rides 12 units behind the ship as its child; as the debug camera it is a root flown with
// the keys and the mouse (or a gamepad's sticks). It has no mesh and draws nothing.
#pragma once

#include "scene/SceneNode.h"

namespace qel {

class CameraNode : public SceneNode {
public:
    // Which side of the picture the fixed field of view spans.
    enum class Framing {
        Vertical,     // from bottom to top, whatever the width: a wider picture shows more at the sides
        ShorterSide,  // across the picture's shorter side: a square around the middle always shows whole
    };

    // Half of the fixed 12-degree vertical field of view, in radians (pi / 30 as a float).
    static constexpr float kHalfFieldOfView = 0.10471975803375244f;

    // yaw and pitch in degrees; aspect = width / height; near and far clip distances.
    CameraNode(const glm::vec3& position, float yaw, float pitch, float aspect, float nearPlane, float farPlane);

    // Flies the camera (5 units a second at full deflection, 0.05 degrees a pixel) while the
    // debug camera is on; otherwise the camera never changes and rides on its parent.
    void update(float dt, const InputState& input) override;
    // Back to where, and how, it was made: not the debug camera. Its parent is its owner's to set.
    void restart();
    void draw() override {}
    void drawOutline(glm::mat4) override {}
    void drawParticles(ParticleRenderer&, float, glm::mat4) override {}
    // T(position) * E(yaw, pitch, 0); as the debug camera E(yaw, 0, pitch), so that the pitch
    // tilts the forward axis (+X) up and down.
    glm::mat4 getModelMatrix() const override;

    // Projection * view: the view looks along the forward axis with its up vector built from
    // the horizontal right vector, so it never rolls even when the ship does.
    glm::mat4 getViewProjectionMatrix() const;
    // The same without the view's translation, for the sky box.
    glm::mat4 getSkyViewProjectionMatrix() const;
    glm::mat4 getProjectionMatrix() const;

    // Width over height of the picture drawn, as the framebuffer's size changes.
    void setAspect(float widthOverHeight) { aspect = widthOverHeight; }
    float getAspect() const { return aspect; }
    // Vertical, as made and after restart().
    void setFraming(Framing f) { framing = f; }

    float getYaw() const { return yaw; }
    void setYaw(float degrees) { yaw = degrees; }
    float getPitch() const { return pitch; }
    void setPitch(float degrees) { pitch = degrees; }
    bool isDebugMode() const { return debugMode; }
    void setDebugMode(bool on) { debugMode = on; }

private:
    glm::mat4 getViewMatrix() const;

    // Where and how the camera was made.
    glm::vec3 startPosition;
    float startYaw;
    float startPitch;
    float yaw;    // degrees
    float pitch;  // degrees
    float aspect;
    float nearPlane;
    float farPlane;
    Framing framing = Framing::Vertical;
    bool debugMode = false;
};

}  // namespace qel
