/*
 * Turns a position, a yaw and a pitch into the matrices a frame is drawn with. The model matrix
 * places the camera under its parent, the view matrix is rebuilt from the resulting world axes,
 * and the projection is multiplied on last. Nothing is cached, so a changed angle, aspect or
 * framing shows in the next matrix asked for.
 */
#include "scene/CameraNode.h"

#include "scene/Transforms.h"

#include <cmath>

namespace qel {

namespace {

constexpr float kSpeed = 5.0f;               // world units per second
constexpr float kDegreesPerPixel = 0.05f;    // mouse turning

}  // namespace

CameraNode::CameraNode(const glm::vec3& position, float yaw, float pitch, float aspect, float nearPlane,
                       float farPlane)
    : startPosition(position),
      startYaw(yaw),
      startPitch(pitch),
      yaw(yaw),
      pitch(pitch),
      aspect(aspect),
      nearPlane(nearPlane),
      farPlane(farPlane)
{
    this->position = position;
}

void CameraNode::restart()
{
    position = startPosition;
    yaw = startYaw;
    pitch = startPitch;
    debugMode = false;
    framing = Framing::Vertical;
    forgetLastRight();
}

void CameraNode::update(float dt, const InputState& input)
{
    // This tests the input's flag while getModelMatrix() tests debugMode, so the two have to be
    // switched together.
    if (!input.debugCam) {
        return;
    }
    const float speed = dt * kSpeed;
    moveForward(speed * input.forwardAmount());
    position += getRight() * (speed * input.rightAmount());
    // Mouse motion is already a per-frame amount, so it is not scaled by dt: 20 units to the right
    // lower the yaw by 1 degree.
    yaw -= input.mouseDeltaX * kDegreesPerPixel;
    pitch -= input.mouseDeltaY * kDegreesPerPixel;
}

glm::mat4 CameraNode::getModelMatrix() const
{
    const glm::mat4 orientation =
        debugMode ? eulerRotationDegrees(yaw, 0.0f, pitch) : eulerRotationDegrees(yaw, pitch, 0.0f);
    return translation(position) * orientation;
}

glm::mat4 CameraNode::getViewMatrix() const
{
    const glm::vec3 eye = getWorldPosition();
    const glm::vec3 r = getRight();
    // Forward is +X, so f points backwards, as view space looks down -Z. The zero w keeps the
    // translation out of the direction.
    const glm::vec3 f = glm::normalize(glm::vec3(getGlobalModelMatrix() * glm::vec4(-1.0f, 0.0f, 0.0f, 0.0f)));
    const glm::vec3 u = glm::cross(f, r);
    // Rows r, u and f; GLM's constructor takes columns.
    const glm::mat4 rows(glm::vec4(r.x, u.x, f.x, 0.0f), glm::vec4(r.y, u.y, f.y, 0.0f),
                         glm::vec4(r.z, u.z, f.z, 0.0f), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    return rows * translation(-eye);
}

glm::mat4 CameraNode::getProjectionMatrix() const
{
    // Across a portrait picture's shorter side, its width: the height then spans more.
    const bool acrossTheWidth = framing == Framing::ShorterSide && aspect < 1.0f;
    // With aspect 0.5 across the width, t doubles to about 0.21, so p[0][0] stays near 9.51 while
    // p[1][1] halves to 4.76.
    const float t = acrossTheWidth ? std::tan(kHalfFieldOfView) / aspect : std::tan(kHalfFieldOfView);
    glm::mat4 p(0.0f);
    p[0][0] = 1.0f / (aspect * t);
    p[1][1] = 1.0f / t;
    p[2][2] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    p[2][3] = -1.0f;
    p[3][2] = -(2.0f * farPlane * nearPlane) / (farPlane - nearPlane);
    return p;
}

glm::mat4 CameraNode::getViewProjectionMatrix() const
{
    return getProjectionMatrix() * getViewMatrix();
}

glm::mat4 CameraNode::getSkyViewProjectionMatrix() const
{
    glm::mat4 view = getViewMatrix();
    // Clearing the translation column keeps the sky centred on the eye however far the camera
    // travels.
    view[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    view[0][3] = 0.0f;
    view[1][3] = 0.0f;
    view[2][3] = 0.0f;
    return getProjectionMatrix() * view;
}

}  // namespace qel
