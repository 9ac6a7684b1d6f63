// GlContext: a hidden 4.3 core-profile window and context for tests that issue GL calls.
// One context serves a whole test program; it is destroyed when the program ends.
#pragma once

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qel::test {

// Size of the hidden window's default framebuffer.
inline constexpr int kGlWindowSize = 256;

// Fixture for GL tests: the context is current, GLEW is loaded and the error flag is clear
// before each test; each test leaves no GL error behind. Without a usable display or context
// each suite fails with one line saying why, and none of its tests runs.
class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    static GLFWwindow* window();
};

// Name of a GL error enum ("GL_INVALID_ENUM", ...), for test messages.
std::string glErrorName(GLenum error);

// RGBA pixels of the current read framebuffer, bottom row first.
std::vector<unsigned char> readPixels(int x, int y, int width, int height);

// Writes RGBA pixels (bottom row first, as GL reads them) to a PNG file, top row first.
bool writePng(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height);

}  // namespace qel::test
