// The window's manners without a window manager: the monitor a window is on, and what a new
// framebuffer size does to the game (the viewport, the camera's aspect, the text's size), taken
// from the framebuffer-size callback, not from the window's size.
#include "GameFixture.h"
#include "app/InputCallbacks.h"
#include "app/ScreenMode.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(ScreenMode, TheMonitorHoldingMostOfTheWindowIsTheOneItIsOn)
{
    // Two monitors side by side, a third below the first.
    const std::vector<ScreenRect> monitors = {{{0, 0}, {1920, 1080}}, {{1920, 0}, {1280, 1024}}, {{0, 1080}, {1920, 1080}}};
    struct Case {
        const char* what;
        ScreenRect window;
        std::optional<std::size_t> monitor;
    };
    const Case cases[] = {
        {"inside the first", {{100, 100}, {800, 800}}, 0},
        {"inside the second", {{2000, 100}, {800, 800}}, 1},
        {"across both, more on the second", {{1800, 100}, {800, 600}}, 1},
        {"across both, more on the first", {{1500, 100}, {800, 600}}, 0},
        {"across the first and the one below, more below", {{100, 1000}, {800, 800}}, 2},
        {"exactly half on each: the first of them", {{1520, 100}, {800, 600}}, 0},
        {"off every screen", {{5000, 5000}, {800, 600}}, std::nullopt},
        {"partly off the desktop", {{-400, -300}, {800, 600}}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(monitorHoldingMostOf(c.window, monitors), c.monitor) << c.what;
    }
    EXPECT_EQ(monitorHoldingMostOf({{0, 0}, {800, 600}}, {}), std::nullopt) << "no monitor";
}

TEST(ScreenMode, AWindowOfTheSettingsSizeIsCentredOnItsMonitor)
{
    const ScreenRect centred = centredIn({{1920, 0}, {1280, 1024}}, {800, 800});
    EXPECT_EQ(centred.position, glm::ivec2(2160, 112));
    EXPECT_EQ(centred.size, glm::ivec2(800, 800));
}

class Framebuffer : public test::GameFixture {};

TEST_F(Framebuffer, ANewSizeReachesTheViewportTheCameraAndTheTextBeforeTheNextFrame)
{
    // What the framebuffer-size callback hears: a framebuffer twice the window's size in
    // screen units (a high-density screen), which X11 never reports, so it is handed to the
    // callback directly. The window's own size stays what it is.
    onFramebufferSize(window(), 1200, 700);
    playFrame(1.0 / 60);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(glm::ivec4(viewport[0], viewport[1], viewport[2], viewport[3]), glm::ivec4(0, 0, 1200, 700));
    EXPECT_FLOAT_EQ(level().camera->getAspect(), 1200.0f / 700.0f);
    EXPECT_EQ(level().textRenderer.width(), 1200);
    EXPECT_EQ(level().textRenderer.height(), 700);

    // A window iconified reports a framebuffer of no size: nothing changes.
    onFramebufferSize(window(), 0, 0);
    playFrame(1.0 / 60);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1200);
    EXPECT_FLOAT_EQ(level().camera->getAspect(), 1200.0f / 700.0f);
}

}  // namespace
}  // namespace qel
