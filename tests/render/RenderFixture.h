// RenderFixture: a GL test working in a fresh folder that holds the game's shader files and
// whatever textures and models the test writes there; GL bindings are reset after each test.
#pragma once

#include "support/GlContext.h"
#include "support/TempDirectory.h"

#include <memory>
#include <string>
#include <vector>

namespace qel::test {

class RenderFixture : public GlTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file below the working folder ("assets/textures/x.dds").
    void writeFile(const std::string& relative, const std::string& contents) const
    {
        dir.writeFile(relative, contents);
    }
    // Writes an RGB picture (top row first) as a PNG file below the working folder.
    void writeRgbPng(const std::string& relative, int width, int height, const std::vector<unsigned char>& rgb) const;
    const TempDirectory& folder() const { return dir; }

private:
    TempDirectory dir;
    std::unique_ptr<ScopedWorkingDirectory> cwd;
};

// The texture bound to GL_TEXTURE_2D on `unit` (GL_TEXTURE0 + n); the active unit is kept.
GLint boundTexture(GLenum unit);
// The active texture unit (GL_TEXTURE0 + n).
GLint activeUnit();

// A DXT1 file of one colour, 8 x 8 pixels.
std::string solidDds(float r, float g, float b);

}  // namespace qel::test
