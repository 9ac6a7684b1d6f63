// The window's manners without a window manager: the monitor a window goes full screen on,
// where a window is centred, and what a new framebuffer size does to the game (the viewport, the camera's aspect, the text's size), taken
// from the framebuffer-size callback, not from the window's size.
#include "GameFixture.h"
#include "app/InputCallbacks.h"
#include "app/ScreenMode.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(ScreenMode, FullScreenIsOnTheMonitorHoldingMostOfTheWindowOrThePrimaryOrNone)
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
        {"partly off the desktop", {{-400, -300}, {800, 600}}, 0},
        {"off every screen: the primary", {{5000, 5000}, {800, 600}}, 0},
        {"only touching an edge: the primary", {{3200, 0}, {800, 600}}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fullscreenMonitor(c.window, monitors), c.monitor) << c.what;
    }
    // A monitor left of the primary, with the window off every screen and then on it.
    const std::vector<ScreenRect> leftOfPrimary = {{{0, 0}, {1920, 1080}}, {{-1280, 0}, {1280, 1024}}};
    EXPECT_EQ(fullscreenMonitor(ScreenRect{{-900, 100}, {800, 600}}, leftOfPrimary), 1u);
    EXPECT_EQ(fullscreenMonitor(ScreenRect{{-9000, 100}, {800, 600}}, leftOfPrimary), 0u);
    EXPECT_EQ(fullscreenMonitor(ScreenRect{{0, 0}, {800, 600}}, {}), std::nullopt) << "no monitor: stay a window";
    // Where the window is not known (Wayland), the primary, even with another monitor at (0, 0),
    // where such a window's place reads.
    const std::vector<ScreenRect> rightOfPrimary = {{{-1920, 0}, {1920, 1080}}, {{0, 0}, {1280, 1024}}};
    EXPECT_EQ(fullscreenMonitor(std::nullopt, rightOfPrimary), 0u);
}

TEST(ScreenMode, AWindowIsCentredInItsAreaWithItsCornerKeptOnTheArea)
{
    struct Case {
        const char* what;
        ScreenRect area;
        glm::ivec2 size;
        glm::ivec2 position;
    };
    const Case cases[] = {
        {"smaller", {{0, 0}, {1920, 1080}}, {800, 800}, {560, 140}},
        {"on a monitor right of the first", {{1920, 0}, {1280, 1024}}, {800, 800}, {2160, 112}},
        {"on a monitor left of the primary", {{-1280, 24}, {1280, 1000}}, {800, 800}, {-1040, 124}},
        {"odd room: the extra pixel after it", {{0, 0}, {1025, 769}}, {800, 600}, {112, 84}},
        {"as large", {{100, 50}, {800, 600}}, {800, 600}, {100, 50}},
        {"wider than the area", {{1920, 30}, {1280, 994}}, {1600, 800}, {1920, 127}},
        {"taller than the area, by an odd amount", {{0, 0}, {1280, 1024}}, {800, 1201}, {240, 0}},
        {"larger both ways", {{-1280, 24}, {1280, 1000}}, {4000, 3000}, {-1280, 24}},
    };
    for (const Case& c : cases) {
        const ScreenRect centred = centredIn(c.area, c.size);
        EXPECT_EQ(centred.position, c.position) << c.what;
        EXPECT_EQ(centred.size, c.size) << c.what;
    }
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
