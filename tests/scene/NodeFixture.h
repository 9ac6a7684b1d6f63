// NodeFixture: GL tests of the game's scene nodes, working in the build's run directory (the
// generated models and textures) with a fresh physics world and the game's object shaders.
#pragma once

#include "game/PhysicsWorld.h"
#include "render/Shader.h"
#include "scene/ContactReportCallback.h"
#include "scene/RunTally.h"
#include "support/GlContext.h"
#include "support/TempDirectory.h"

#include <memory>

namespace qel::test {

class NodeFixture : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        cwd = std::make_unique<ScopedWorkingDirectory>(QEL_RUN_DIR);
        freshPhysics();
        shader = std::make_shared<Shader>("normalTexture.vert", "normalTexture.frag");
        outlineShader = std::make_shared<Shader>("celshading-backfaces.vert", "celshading-backfaces.frag");
    }
    void TearDown() override
    {
        physics.release();
        shader.reset();
        outlineShader.reset();
        cwd.reset();
        GlTest::TearDown();
    }

    // An empty physics scene and a report attached to a run with no hits.
    void freshPhysics()
    {
        physics.release();
        tally = RunTally();
        report.attach(&tally);
        ASSERT_EQ(physics.createCore(), "");
        ASSERT_EQ(physics.createScene(report), "");
    }

    RunTally tally;  // what the report counted
    ContactReportCallback report;
    PhysicsWorld physics;
    std::shared_ptr<Shader> shader;
    std::shared_ptr<Shader> outlineShader;

private:
    std::unique_ptr<ScopedWorkingDirectory> cwd;
};

}  // namespace qel::test
