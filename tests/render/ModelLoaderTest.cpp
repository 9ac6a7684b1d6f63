// Model import: the first mesh only, scaled into the unit cube, with every per-vertex array
// filled to the same length; a file that cannot be read is reported and waits for one key; an
// importer kept across files reads each as a fresh one does.
#include "render/ModelLoader.h"
#include "support/TempDirectory.h"

#include <assimp/Importer.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace qel {
namespace {

using test::ScopedWorkingDirectory;
using test::TempDirectory;

// A box 8 x 2 x 4 around (1, 0, 1) with normals and texture coordinates, in one material,
// followed by a lone triangle far away in another.
const char* const kTwoMeshes = R"(mtllib two.mtl
o Box
v -3 -1 -1
v 5 -1 -1
v 5 1 -1
v -3 1 -1
v -3 -1 3
v 5 -1 3
v 5 1 3
v -3 1 3
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 -1
vn 0 0 1
vn -1 0 0
vn 1 0 0
vn 0 -1 0
vn 0 1 0
usemtl hull
f 2/1/1 1/2/1 4/3/1 3/4/1
f 5/1/2 6/2/2 7/3/2 8/4/2
f 1/1/3 5/2/3 8/3/3 4/4/3
f 6/1/4 2/2/4 3/3/4 7/4/4
f 1/1/5 2/2/5 6/3/5 5/4/5
f 8/1/6 7/2/6 3/3/6 4/4/6
o Fin
v 0 5 0
v 1 5 0
v 0 6 0
usemtl fin
f 9/1/2 10/2/2 11/3/2
)";

const char* const kTwoMaterials = R"(newmtl hull
Kd 0.8 0.8 0.8
newmtl fin
Kd 0.8 0.1 0.1
)";

// Positions only: no normals, no texture coordinates.
const char* const kBare = R"(v 0 0 0
v 1 0 0
v 0 1 0
f 1 2 3
)";

class ModelFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.writeFile("Objects/two.obj", kTwoMeshes);
        dir.writeFile("Objects/two.mtl", kTwoMaterials);
        dir.writeFile("Objects/bare.obj", kBare);
        cwd = std::make_unique<ScopedWorkingDirectory>(dir.path());
    }

    TempDirectory dir;
    std::unique_ptr<ScopedWorkingDirectory> cwd;
};

void expectSameLengths(const GeometryData& data)
{
    EXPECT_EQ(data.normals.size(), data.positions.size());
    EXPECT_EQ(data.uvs.size(), data.positions.size());
    EXPECT_TRUE(data.tangents.empty() || data.tangents.size() == data.positions.size());
    EXPECT_EQ(data.bitangents.size(), data.tangents.size());
    EXPECT_EQ(data.indices.size() % 3, 0u);
    for (std::uint32_t index : data.indices) {
        EXPECT_LT(index, data.positions.size());
    }
}

TEST_F(ModelFiles, FirstMeshScaledIntoTheUnitCubeWithTangentFrame)
{
    const GeometryData box = loadModel("Objects\\two.obj");
    expectSameLengths(box);
    // Six quads: 12 triangles; the fin's triangle is not among them.
    ASSERT_EQ(box.indices.size(), 36u);
    ASSERT_EQ(box.tangents.size(), box.positions.size());

    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (const glm::vec3& p : box.positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // The whole file (box and fin together) was fitted into [-0.5, 0.5], so the box lies within.
    EXPECT_GE(low.x, -0.5f - 1e-6f);
    EXPECT_LE(high.x, 0.5f + 1e-6f);
    EXPECT_GE(low.y, -0.5f - 1e-6f);
    EXPECT_LE(high.y, 0.5f + 1e-6f);
    EXPECT_GE(low.z, -0.5f - 1e-6f);
    EXPECT_LE(high.z, 0.5f + 1e-6f);
    // The box keeps its proportions: 8 wide, 2 high, 4 deep.
    const glm::vec3 size = high - low;
    EXPECT_NEAR(size.x / size.y, 4.0f, 1e-4f);
    EXPECT_NEAR(size.x / size.z, 2.0f, 1e-4f);

    for (std::size_t v = 0; v < box.positions.size(); ++v) {
        EXPECT_NEAR(glm::length(box.normals[v]), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(box.tangents[v], box.normals[v]), 0.0f, 1e-4f);
    }
}

TEST_F(ModelFiles, MeshWithoutNormalsOrTextureCoordinatesGetsZeros)
{
    const GeometryData bare = loadModel("Objects/bare.obj");
    expectSameLengths(bare);
    ASSERT_EQ(bare.positions.size(), 3u);
    EXPECT_EQ(bare.normals, std::vector<glm::vec3>(3, glm::vec3(0.0f)));
    EXPECT_EQ(bare.uvs, std::vector<glm::vec2>(3, glm::vec2(0.0f)));
    EXPECT_TRUE(bare.tangents.empty());
}

// Standard input fed from a pipe holding `input` for as long as the object lives.
class FedStandardInput {
public:
    explicit FedStandardInput(const std::string& input)
    {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        EXPECT_EQ(write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
        close(fds[1]);
        saved = dup(0);
        dup2(fds[0], 0);
        close(fds[0]);
        clearerr(stdin);
    }
    ~FedStandardInput()
    {
        // Drain what stdio buffered from the pipe, so that nothing leaks into later reads.
        while (std::getchar() != EOF) {
        }
        dup2(saved, 0);
        close(saved);
        clearerr(stdin);
    }

private:
    int saved = -1;
};

TEST_F(ModelFiles, MissingFileIsReportedWaitsForOneCharacterAndYieldsNothing)
{
    {
        FedStandardInput input("\nrest");
        ::testing::internal::CaptureStderr();
        const GeometryData none = loadModel("Objects\\missing.obj");
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_THAT(message, ::testing::HasSubstr("missing.obj"));
        EXPECT_TRUE(none.positions.empty() && none.indices.empty() && none.normals.empty() && none.uvs.empty() &&
                    none.tangents.empty() && none.bitangents.empty());
        // Exactly one character was taken.
        EXPECT_EQ(std::getchar(), 'r');
    }
    {
        // At the end of input it does not wait.
        FedStandardInput input("");
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(loadModel("Objects/missing.obj").positions.empty());
        ::testing::internal::GetCapturedStderr();
    }
}

TEST_F(ModelFiles, ModelsThatCannotBeShownAreReportedLikeAFailedImport)
{
    struct Case {
        const char* what;
        const char* obj;
        const char* message;
    };
    const Case cases[] = {
        // Fitting a single point into the unit cube divides by a zero extent.
        {"all points equal", "v 1 1 1\nv 1 1 1\nv 1 1 1\nf 1 2 3\n", "not finite"},
        {"nan", "v 0 0 0\nv nan 0 0\nv 0 1 0\nf 1 2 3\n", "not finite"},
        {"beyond float", "v 0 0 0\nv 1e39 0 0\nv 0 1 0\nf 1 2 3\n", "not finite"},
        {"a face past the vertices", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", ""},
    };
    for (const Case& c : cases) {
        dir.writeFile("Objects/broken.obj", c.obj);
        FedStandardInput input("");
        ::testing::internal::CaptureStderr();
        const GeometryData none = loadModel("Objects\\broken.obj");
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(none.positions.empty() && none.indices.empty()) << c.what;
        EXPECT_THAT(message, ::testing::HasSubstr(c.message)) << c.what;
        EXPECT_FALSE(message.empty()) << c.what;
    }
}

// One importer kept across files (as the model fuzz target keeps it) gives each file exactly
// what a fresh importer gives, also after a failed import, and holds no scene in between.
TEST_F(ModelFiles, AKeptImporterReadsEachFileAsAFreshOne)
{
    Assimp::Importer kept;
    for (const char* path : {"Objects/two.obj", "Objects/missing.obj", "Objects/bare.obj", "Objects\\two.obj"}) {
        FedStandardInput input("");
        ::testing::internal::CaptureStderr();
        const GeometryData fresh = loadModel(path);
        const GeometryData reused = loadModel(path, kept);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(reused.positions, fresh.positions) << path;
        EXPECT_EQ(reused.indices, fresh.indices) << path;
        EXPECT_EQ(reused.normals, fresh.normals) << path;
        EXPECT_EQ(reused.uvs, fresh.uvs) << path;
        EXPECT_EQ(reused.tangents, fresh.tangents) << path;
        EXPECT_EQ(reused.bitangents, fresh.bitangents) << path;
        EXPECT_EQ(kept.GetScene(), nullptr) << path;
    }
}

}  // namespace
}  // namespace qel
