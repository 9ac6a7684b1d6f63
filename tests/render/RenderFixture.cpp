/*
 * Builds and clears the surroundings of a render test. Setup fills a temporary folder with the
 * shader files and makes it the working directory, so relative asset paths resolve there. Teardown
 * leaves that folder and puts shared GL state back. The free functions read texture bindings and
 * make one-colour textures.
 */
#include "render/RenderFixture.h"

#include "render/DdsWriter.h"
#include "render/FaceCulling.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>

namespace qel::test {

void RenderFixture::SetUp()
{
    GlTest::SetUp();
    // The copy below does not create missing parent folders.
    std::filesystem::create_directories(dir.path() / "assets");
    std::filesystem::copy(std::filesystem::path(QEL_RUN_DIR) / "assets" / "shader", dir.path() / "assets" / "shader",
                          std::filesystem::copy_options::recursive);
    cwd = std::make_unique<ScopedWorkingDirectory>(dir.path());
}

void RenderFixture::TearDown()
{
    cwd.reset();
    for (GLenum unit = 0; unit < 4; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // The loop ends on unit 3, so unit 0 is selected again.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glUseProgram(0);
    setFaceCulling(false);
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
    GlTest::TearDown();
}

void RenderFixture::writeRgbPng(const std::string& relative, int width, int height,
                                const std::vector<unsigned char>& rgb) const
{
    const std::filesystem::path path = dir.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3));
}

GLint boundTexture(GLenum unit)
{
    // The binding query answers for the active unit only, hence the switch and the restore.
    GLint previousUnit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &previousUnit);
    glActiveTexture(unit);
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glActiveTexture(static_cast<GLenum>(previousUnit));
    return texture;
}

GLint activeUnit()
{
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    return unit;
}

std::string solidDds(float r, float g, float b)
{
    return makeDds("DXT1", 8, 8, [=](int, int) { return glm::vec4(r, g, b, 1.0f); });
}

}  // namespace qel::test
