// AssetViewer: draws generated assets the way the game shows them — the game's own shape
// generators, model import and DDS reader, the game's texture-coordinate conventions — into
// an off-screen picture, and saves it as a PNG for looking at (build/asset-views/).
#pragma once

#include "render/GeometryData.h"
#include "render/Texture.h"
#include "support/OffscreenTarget.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace qel::test {

// RGBA pixels of a rendered view, bottom row first as GL reads them.
struct View {
    int size = 0;
    std::vector<unsigned char> rgba;

    glm::vec3 at(int x, int y) const;  // y counts up from the bottom
    // Fraction of the pixels in a rectangle (fractions of the view, y up) that pass `test`.
    template <typename Test>
    float share(float x0, float y0, float x1, float y1, Test test) const
    {
        int hits = 0, total = 0;
        for (int y = static_cast<int>(y0 * size); y < static_cast<int>(y1 * size); ++y) {
            for (int x = static_cast<int>(x0 * size); x < static_cast<int>(x1 * size); ++x) {
                hits += test(at(x, y)) ? 1 : 0;
                ++total;
            }
        }
        return total == 0 ? 0.0f : static_cast<float>(hits) / total;
    }
};

class AssetViewer {
public:
    static constexpr int kSize = 512;

    AssetViewer();
    ~AssetViewer();
    AssetViewer(const AssetViewer&) = delete;
    AssetViewer& operator=(const AssetViewer&) = delete;

    // Textures loaded by the game's own Texture (each owned by the viewer until it goes):
    // a DDS file named relative to the run directory's assets/textures/, an image by its path.
    GLuint ddsTexture(const std::string& name);
    GLuint imageTexture(const std::string& path);
    // Stand-ins for the video and sky-box loaders the game does not have yet.
    GLuint videoFrameTexture(const std::string& path, int frameIndex);
    GLuint cubeMap(const std::vector<std::string>& facePaths);

    void clear();
    // A mesh with its colour texture (and normal map, 0 for none); lit from the eye when `lit`.
    void drawMesh(const GeometryData& data, const glm::mat4& model, const glm::mat4& viewProjection,
                  const glm::vec3& eye, GLuint colour, GLuint normals, bool lit);
    void drawSky(GLuint cubeMap, const glm::mat4& rotationOnlyViewProjection);

    // Reads the picture back and writes build/asset-views/<name>.png.
    View save(const std::string& name);

private:
    GLuint keep(std::unique_ptr<Texture> texture);

    OffscreenTarget target_;  // bound while the viewer lives
    GLuint meshProgram_ = 0, skyProgram_ = 0;
    std::vector<GLuint> textures_;
    std::vector<std::unique_ptr<Texture>> gameTextures_;
};

}  // namespace qel::test
