#include "render/Geometry.h"

#include "render/FaceCulling.h"
#include "render/Material.h"
#include "render/Shader.h"

#include <cassert>
#include <utility>

namespace qel {

namespace {

// One tightly packed float buffer feeding attribute `location` of the bound vertex array.
template <typename Vector>
GlBuffer makeAttributeBuffer(GLuint location, const std::vector<Vector>& values)
{
    GlBuffer buffer = GlBuffer::generate();
    glBindBuffer(GL_ARRAY_BUFFER, buffer.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(values.size() * sizeof(Vector)), values.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, Vector::length(), GL_FLOAT, GL_FALSE, 0, nullptr);
    return buffer;
}

}  // namespace

Geometry::Geometry(const glm::mat4& modelMatrix, const GeometryData& data, std::shared_ptr<Material> material)
    : material(std::move(material)), modelMatrix(modelMatrix)
{
    assert(this->material);
    assert(data.normals.size() == data.positions.size() && data.uvs.size() == data.positions.size());
    assert(data.tangents.empty() || (data.tangents.size() == data.positions.size() &&
                                     data.bitangents.size() == data.positions.size()));

    vao = GlVertexArray::generate();
    glBindVertexArray(vao.id());
    positionBuffer = makeAttributeBuffer(kPositionAttribute, data.positions);
    normalBuffer = makeAttributeBuffer(kNormalAttribute, data.normals);
    uvBuffer = makeAttributeBuffer(kUvAttribute, data.uvs);
    if (!data.tangents.empty()) {
        tangentBuffer = makeAttributeBuffer(kTangentAttribute, data.tangents);
        bitangentBuffer = makeAttributeBuffer(kBitangentAttribute, data.bitangents);
    }
    // GL reads vertices at whatever indices it is given: an index past the vertices (from a
    // broken model file) would read outside the buffers, so only whole, valid triangles go in.
    const std::vector<std::uint32_t> indices = completeTriangles(data.indices, data.positions.size());
    elementCount = static_cast<std::uint32_t>(indices.size());
    // Bound while the vertex array is, so the array remembers it.
    indexBuffer = GlBuffer::generate();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

Geometry& Geometry::operator=(Geometry&& other) noexcept
{
    // A member-wise assignment would release the old names in declaration order (vertex
    // array before its buffers); letting a temporary's destructor release them keeps the order.
    Geometry taken(std::move(other));
    swap(taken);
    return *this;
}

void Geometry::swap(Geometry& other) noexcept
{
    using std::swap;
    swap(material, other.material);
    swap(outlineShader, other.outlineShader);
    swap(children, other.children);
    swap(vao, other.vao);
    swap(bitangentBuffer, other.bitangentBuffer);
    swap(tangentBuffer, other.tangentBuffer);
    swap(indexBuffer, other.indexBuffer);
    swap(uvBuffer, other.uvBuffer);
    swap(normalBuffer, other.normalBuffer);
    swap(positionBuffer, other.positionBuffer);
    swap(elementCount, other.elementCount);
    swap(modelMatrix, other.modelMatrix);
    swap(transformMatrix, other.transformMatrix);
}

Geometry* Geometry::addChild(std::unique_ptr<Geometry> child)
{
    children.push_back(std::move(child));
    return children.back().get();
}

void Geometry::draw(const glm::mat4& parentMatrix)
{
    const glm::mat4 world = parentMatrix * transformMatrix * modelMatrix;
    Shader& shader = *material->getShader();
    shader.use();
    shader.setUniform("modelMatrix", world);
    shader.setUniform("normalMatrix", glm::mat3(glm::transpose(glm::inverse(world))));
    material->setUniforms();

    glBindVertexArray(vao.id());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(elementCount), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);

    for (const std::unique_ptr<Geometry>& child : children) {
        child->draw(world);
    }
}

void Geometry::drawOutline(const glm::mat4& viewProjection, const glm::mat4& parentMatrix)
{
    assert(outlineShader && "drawOutline needs an outline shader");
    const glm::mat4 world = parentMatrix * transformMatrix * modelMatrix;
    outlineShader->use();
    glBindVertexArray(vao.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.id());
    outlineShader->setUniform("u_mvp_mat", viewProjection * world);

    // Only the back faces are drawn: pushed out, they show as a rim around the mesh. Culling is
    // put back as the game's switch has it, which needs no question to GL.
    const bool cullingWasOn = isFaceCullingOn();
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glDepthMask(GL_TRUE);
    outlineShader->setUniform("u_color1", kOutlineColor);
    outlineShader->setUniform("u_offset1", kOutlineOffset);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(elementCount), GL_UNSIGNED_INT, nullptr);
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
    if (!cullingWasOn) {
        glDisable(GL_CULL_FACE);
    }

    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace qel
