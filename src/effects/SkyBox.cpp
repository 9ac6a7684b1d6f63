// SkyBox: loading the six faces into one cube map, the cube's vertices, and the sky's draw.
#include "effects/SkyBox.h"

#include "render/DecodedImage.h"
#include "render/Shader.h"
#include "util/Paths.h"

#include <stb_image.h>

#include <array>
#include <iostream>

namespace qel {

namespace {

// Attribute location of the cube corner, shared with skybox.vert.
constexpr GLuint kCornerAttribute = 0;

// The depth test the rest of the game draws with: GL's own start values, which nothing else
// changes. The sky puts them back after its draw.
constexpr GLenum kSceneDepthFunction = GL_LESS;
constexpr GLclampd kSceneDepthRange[2] = {0.0, 1.0};

// The cube around the viewer: 12 triangles, two a face, every coordinate ±1. Each triangle is
// counter-clockwise seen from the centre, so the inside faces are front faces and survive the
// game's back-face culling.
const std::array<glm::vec3, 36> kCubeCorners = {{
    {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1},  {1, -1, -1}, {1, 1, -1},  {-1, 1, -1},   // z = -1
    {-1, -1, 1}, {-1, -1, -1}, {-1, 1, -1},  {-1, 1, -1}, {-1, 1, 1},  {-1, -1, 1},   // x = -1
    {1, -1, -1}, {1, -1, 1},   {1, 1, 1},    {1, 1, 1},   {1, 1, -1},  {1, -1, -1},   // x = +1
    {-1, -1, 1}, {-1, 1, 1},   {1, 1, 1},    {1, 1, 1},   {1, -1, 1},  {-1, -1, 1},   // z = +1
    {-1, 1, -1}, {1, 1, -1},   {1, 1, 1},    {1, 1, 1},   {-1, 1, 1},  {-1, 1, -1},   // y = +1
    {-1, -1, -1}, {-1, -1, 1}, {1, -1, -1},  {1, -1, -1}, {-1, -1, 1}, {1, -1, 1},    // y = -1
}};
static_assert(sizeof(kCubeCorners) == 36 * 3 * sizeof(float), "the corners are uploaded tightly packed");

// One cube-map face and the image it shows, spelled as the game spells the path. Each image is
// painted as OpenGL samples that face (row 0 is t = 0), so the faces meet without seams.
struct CubeFace {
    const char* path;
    GLenum target;
};

const CubeFace kFaces[] = {
    {"assets\\textures\\skybox\\right.jpg", GL_TEXTURE_CUBE_MAP_POSITIVE_X},
    {"assets\\textures\\skybox\\left.jpg", GL_TEXTURE_CUBE_MAP_NEGATIVE_X},
    {"assets\\textures\\skybox\\top.jpg", GL_TEXTURE_CUBE_MAP_POSITIVE_Y},
    {"assets\\textures\\skybox\\bottom.jpg", GL_TEXTURE_CUBE_MAP_NEGATIVE_Y},
    {"assets\\textures\\skybox\\front.jpg", GL_TEXTURE_CUBE_MAP_POSITIVE_Z},
    {"assets\\textures\\skybox\\back.jpg", GL_TEXTURE_CUBE_MAP_NEGATIVE_Z},
};

// Tightly packed RGB rows (3 bytes a pixel) while it lives: a face whose width is not a
// multiple of 4 would otherwise be read with padded rows. The caller's alignment comes back
// afterwards, since the rest of the game sets its own where it needs one.
class PackedRowUploads {
public:
    PackedRowUploads()
    {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &previous);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~PackedRowUploads() { glPixelStorei(GL_UNPACK_ALIGNMENT, previous); }
    PackedRowUploads(const PackedRowUploads&) = delete;
    PackedRowUploads& operator=(const PackedRowUploads&) = delete;

private:
    GLint previous = 4;
};

// Decodes one face to RGB and uploads it into the bound cube map. False when the file cannot
// be decoded or the image cannot be a cube-map face (not square, or beyond the GL limit).
bool loadFace(const CubeFace& face)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &maxSize);
    const DecodedImage image = decodeImageFile(platformPath(face.path), STBI_rgb, maxSize);
    if (image.pixels.empty() || image.width != image.height) {
        return false;
    }
    glTexImage2D(face.target, 0, GL_RGB, image.width, image.height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    return true;
}

}  // namespace

SkyBox::SkyBox()
{
    cubeMap = GlTexture::generate();
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubeMap.id());
    {
        PackedRowUploads packedRows;
        for (const CubeFace& face : kFaces) {
            if (!loadFace(face)) {
                std::cout << "Cubemap texture failed to load at path: " << face.path << std::endl;
            }
        }
    }
    // No mip maps; clamping keeps each face's filtering from wrapping round to its far edge.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);

    vertexArray = GlVertexArray::generate();
    vertexBuffer = GlBuffer::generate();
    glBindVertexArray(vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer.id());
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCubeCorners), kCubeCorners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kCornerAttribute);
    glVertexAttribPointer(kCornerAttribute, 3, GL_FLOAT, GL_FALSE, 0, nullptr);

    shader = std::make_shared<Shader>("skybox.vert", "skybox.frag");
}

void SkyBox::draw(const glm::mat4& viewProjection)
{
    // The depth range [1, 1] puts every sky fragment at depth 1.0 (the cube itself stays just
    // inside the far plane, so none of it is clipped), and GL_LEQUAL passes it exactly where the
    // depth buffer still holds the cleared 1.0.
    glDepthRange(1.0, 1.0);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    shader->use();
    shader->setUniform("viewProjectionMat", viewProjection);
    glBindVertexArray(vertexArray.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubeMap.id());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(kCubeCorners.size()));
    glDepthMask(GL_TRUE);
    glDepthFunc(kSceneDepthFunction);
    glDepthRange(kSceneDepthRange[0], kSceneDepthRange[1]);
}

}  // namespace qel
