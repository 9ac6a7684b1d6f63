// The sky drawn after a solid scene: the same picture and depth buffer as drawn before it.
#include "effects/SkyBoxFixture.h"
#include "render/GlObject.h"
#include "render/Shader.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

using test::Picture;
using test::SkyBoxTest;

// Opaque red triangles as the default program draws them (it negates z): the left half at a
// middle depth, the top-right quarter just in front of the far plane (behind where the sky's
// cube lies) and the bottom-right quarter on the far plane itself.
void drawSolidScene()
{
    constexpr float kNearFar = -0.99996f;
    const float corners[] = {
        -1, -1, 0, 0, -1, 0, -1, 1, 0,  //
        -1, 1, 0, 0, -1, 0, 0, 1, 0,  //
        0, 0, kNearFar, 1, 0, kNearFar, 1, 1, kNearFar,  //
        0, 0, kNearFar, 1, 1, kNearFar, 0, 1, kNearFar,  //
        0, -1, -1, 1, -1, -1, 1, 0, -1,  //
    };
    const Shader red;
    red.use();
    GlVertexArray vertexArray = GlVertexArray::generate();
    GlBuffer buffer = GlBuffer::generate();
    glBindVertexArray(vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, buffer.id());
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLES, 0, 15);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

class SkyBoxDrawOrder : public SkyBoxTest {
protected:
    // A frame with the solid scene and the sky, the sky drawn before the scene or after it.
    static Picture drawSkyAndScene(SkyBox& sky, const glm::mat4& viewProjection, int size, bool skyLast)
    {
        return drawFrame(size, [&] {
            if (!skyLast) {
                sky.draw(viewProjection);
            }
            drawSolidScene();
            if (skyLast) {
                sky.draw(viewProjection);
            }
        });
    }
};

// Drawn after the solid scene, the sky is shaded only where the scene left the cleared depth,
// and the picture and the depth buffer are the ones drawing the sky first gives: also where the
// scene lies beyond the sky's cube, just in front of the far plane.
TEST_F(SkyBoxDrawOrder, DrawnAfterASolidSceneItGivesThePictureOfDrawingItFirst)
{
    copyGameFaces();
    SkyBox sky;
    const glm::mat4 viewProjection = test::skyViewProjection({0, 0, -1}, {0, 1, 0}, 12.0f, 0.1f, 100.0f);
    const int size = 96;
    const Picture first = drawSkyAndScene(sky, viewProjection, size, false);
    const Picture last = drawSkyAndScene(sky, viewProjection, size, true);

    const glm::u8vec3 red(255, 0, 0);
    EXPECT_EQ(last.at(size / 4, size / 2), red) << "the middle of the scene";
    EXPECT_EQ(last.at(3 * size / 4, size / 4), red) << "the scene just in front of the far plane";
    EXPECT_NE(last.at(3 * size / 4, 3 * size / 4), red) << "on the far plane the sky shows";
    EXPECT_EQ(test::differingPixels(first, last, 0), 0);
    EXPECT_EQ(first.depth, last.depth);
    test::expectTheGamesDepthTest();
}

}  // namespace
}  // namespace qel
