// Geometry: one drawable triangle mesh. Owns its vertex array and buffers and its child
// geometries (drawn relative to it); shares its material and outline shader.
#pragma once

#include "render/GeometryData.h"
#include "render/GlObject.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace qel {

class Material;
class Shader;

// Vertex attribute locations every mesh shader reads (declared with layout(location = ...)).
inline constexpr GLuint kPositionAttribute = 0;
inline constexpr GLuint kNormalAttribute = 1;
inline constexpr GLuint kUvAttribute = 2;
inline constexpr GLuint kTangentAttribute = 3;
inline constexpr GLuint kBitangentAttribute = 4;

// The outline drawn around cel-shaded meshes: colour and push-out along the normals
// (model units).
inline constexpr glm::vec3 kOutlineColor{0.7f, 0.5f, 0.7f};
inline constexpr float kOutlineOffset = 0.02f;

class Geometry {
public:
    // Uploads `data` (tangent and bitangent buffers only when it has tangents); of its indices
    // only the complete triangles within its vertices (completeTriangles). The placement
    // matrix starts as the identity; there is no outline shader and no child.
    Geometry(const glm::mat4& modelMatrix, const GeometryData& data, std::shared_ptr<Material> material);

    Geometry(Geometry&&) noexcept = default;
    // Releases what this geometry held in the destructor's order, then takes over `other`.
    Geometry& operator=(Geometry&& other) noexcept;
    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;
    // Deletes the position, normal, uv and index buffers, the tangent and bitangent buffers
    // (if any), the vertex array, then the children; the shared material and shader go last.
    ~Geometry() = default;

    void setOutlineShader(std::shared_ptr<Shader> shader) { outlineShader = std::move(shader); }
    // Placement set by the owner, usually every frame.
    void setTransformMatrix(const glm::mat4& m) { transformMatrix = m; }
    // A lasting change of the mesh's own model matrix: modelMatrix = m * modelMatrix.
    void transform(const glm::mat4& m) { modelMatrix = m * modelMatrix; }
    // Replaces the mesh's own model matrix (under the placement).
    void setModelMatrix(const glm::mat4& m) { modelMatrix = m; }

    // Takes ownership of `child`; the pointer returned stays valid while this geometry lives.
    Geometry* addChild(std::unique_ptr<Geometry> child);

    // Draws with the material's shader at parentMatrix * transformMatrix * modelMatrix, then
    // the children relative to that. View, projection and lights must already be set.
    void draw(const glm::mat4& parentMatrix);
    // Cel-shading outline: the back faces, pushed out along the normals in a flat colour.
    // Needs an outline shader. Restores face culling as setFaceCulling last set it, cull face
    // GL_BACK, no vertex array and no 2-D texture on the active unit. Children are not outlined.
    void drawOutline(const glm::mat4& viewProjection, const glm::mat4& parentMatrix);

    const glm::mat4& getModelMatrix() const { return modelMatrix; }
    const glm::mat4& getTransformMatrix() const { return transformMatrix; }
    GLuint getVertexArray() const { return vao.id(); }
    GLsizei getElementCount() const { return static_cast<GLsizei>(elementCount); }

private:
    void swap(Geometry& other) noexcept;

    // Members are destroyed bottom to top: the buffers first, then the vertex array, the
    // children and finally the shared material and outline shader.
    std::shared_ptr<Material> material;
    std::shared_ptr<Shader> outlineShader;
    std::vector<std::unique_ptr<Geometry>> children;
    GlVertexArray vao;
    GlBuffer bitangentBuffer;  // empty when the data had no tangents
    GlBuffer tangentBuffer;    // empty when the data had no tangents
    GlBuffer indexBuffer;
    GlBuffer uvBuffer;
    GlBuffer normalBuffer;
    GlBuffer positionBuffer;
    std::uint32_t elementCount = 0;
    glm::mat4 modelMatrix;
    glm::mat4 transformMatrix{1.0f};
};

}  // namespace qel
