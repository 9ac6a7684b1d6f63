// The level's asset cache: later textures of a DDS file are textures of their own holding the
// very blocks GL made for the first (every mip level), without the file; models are imported
// once; a file that fails is tried again by the next caller, as without the cache.
#include "render/AssetCache.h"
#include "render/DdsWriter.h"
#include "render/RenderFixture.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace qel {
namespace {

using test::makeDds;
using test::RenderFixture;

// Runs the asset cache against real files and a GL context, asking for the same name several times
// while the file appears or disappears between calls. Deleting a file after a successful load
// proves that later answers come from the cache; creating one after a failed load proves that the
// failure was not remembered. Texture copies are judged by reading their levels and parameters
// back from GL, since equal names or sizes would not show equal contents. This pattern supplies
// the pixels: its bands shift with each row, so the compressed blocks are not all alike.
glm::vec4 stripes(int x, int y) { return (x / 3 + y) % 5 < 2 ? glm::vec4(0.9f, 0.3f, 0.1f, 1) : glm::vec4(0.1f, 0.2f, 0.8f, 0.4f); }

// Leaves the texture bound to GL_TEXTURE_2D, so callers must not count on an earlier binding.
GLint parameter(GLuint texture, GLenum name)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// Standard input at its end while it lives: a failed import does not wait for a key.
class NoStandardInput {
public:
    // The duplicate keeps the real input open while descriptor 0 is pointed at /dev/null, where a
    // read meets the end at once.
    NoStandardInput() : saved(dup(STDIN_FILENO))
    {
        const int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
        close(nothing);
    }
    ~NoStandardInput()
    {
        dup2(saved, STDIN_FILENO);
        close(saved);
        // The stream remembers that it met the end even after the descriptor is put back; without
        // this, later reads through stdin could still report the end.
        clearerr(stdin);
    }
    // A copy would hold the same saved descriptor, and the second destructor would restore from
    // one already closed.
    NoStandardInput(const NoStandardInput&) = delete;
    NoStandardInput& operator=(const NoStandardInput&) = delete;

private:
    int saved;
};

class AssetCacheTest : public RenderFixture {};

TEST_F(AssetCacheTest, LaterDdsTexturesAreOwnCopiesOfEveryLevelGlMadeForTheFirst)
{
    struct Case {
        const char* fourCc;
        int width;
        int height;
        std::size_t levels;
    };
    // Levels halve, rounding down, until both sides are 1: 100x60 goes 50x30, 25x15, 12x7, 6x3,
    // 3x1, 1x1, which makes seven. That case also has levels whose sides are not multiples of the
    // four-pixel block, such as 25x15 with 7 by 4 blocks.
    const Case cases[] = {{"DXT1", 64, 32, 7}, {"DXT5", 100, 60, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fourCc);
        writeFile("assets/textures/rock/pic.dds", makeDds(c.fourCc, c.width, c.height, stripes));
        // A new cache for each case, because both use the same file name and an older one would
        // answer with the first case's texture.
        AssetCache cache;
        const std::shared_ptr<Texture> first = cache.ddsTexture("rock\\pic.dds");
        ASSERT_TRUE(first->isLoaded());
        // Later textures need nothing from the file.
        std::filesystem::remove(folder().path() / "assets/textures/rock/pic.dds");
        const std::shared_ptr<Texture> second = cache.ddsTexture("rock\\pic.dds");
        const std::shared_ptr<Texture> third = cache.ddsTexture("rock\\pic.dds");
        ASSERT_TRUE(second->isLoaded() && third->isLoaded());
        // The earlier textures are still held here, so GL cannot have given their names out again;
        // different handles mean separate textures.
        EXPECT_NE(second->getHandle(), first->getHandle());
        EXPECT_NE(third->getHandle(), second->getHandle());

        const CompressedLevels made = readCompressedLevels(first->getHandle());
        ASSERT_EQ(made.levels.size(), c.levels);
        for (const auto& copy : {second, third}) {
            const CompressedLevels copied = readCompressedLevels(copy->getHandle());
            EXPECT_EQ(copied.format, made.format);
            // Must stop the test on a mismatch, since the loop below indexes both lists by the
            // same level.
            ASSERT_EQ(copied.levels.size(), made.levels.size());
            for (std::size_t level = 0; level < made.levels.size(); ++level) {
                EXPECT_EQ(copied.levels[level].width, made.levels[level].width) << level;
                EXPECT_EQ(copied.levels[level].height, made.levels[level].height) << level;
                EXPECT_EQ(copied.levels[level].blocks, made.levels[level].blocks) << level;
            }
            // Filters and wrapping belong to the texture object and not to its blocks, so a copy
            // can have the right pixels and still be drawn differently.
            for (GLenum name : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER, GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T,
                                GL_TEXTURE_WRAP_R}) {
                EXPECT_EQ(parameter(copy->getHandle(), name), parameter(first->getHandle(), name)) << name;
            }
        }
    }
}

TEST_F(AssetCacheTest, FilesThatFailAreTriedAgainByTheNextCaller)
{
    AssetCache cache;
    // A failed load still returns a texture object, one that says it is not loaded, so the result
    // can be used without a null check.
    EXPECT_FALSE(cache.ddsTexture("late.dds")->isLoaded());
    writeFile("assets/textures/late.dds", makeDds("DXT1", 8, 8, stripes));
    EXPECT_TRUE(cache.ddsTexture("late.dds")->isLoaded());

    NoStandardInput noInput;
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(cache.model("Objects\\late.obj").positions.empty());
    writeFile("Objects/late.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    // Kept by value to compare with the next answer, which has to come from the cache because the
    // file is removed in between.
    const GeometryData imported = cache.model("Objects\\late.obj");
    std::filesystem::remove(folder().path() / "Objects/late.obj");
    const GeometryData again = cache.model("Objects\\late.obj");
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("late.obj"), std::string::npos) << "the failed import reported itself";
    EXPECT_EQ(imported.positions.size(), 3u);
    EXPECT_EQ(again.positions, imported.positions);
    EXPECT_EQ(again.indices, imported.indices);
}

}  // namespace
}  // namespace qel
