// Geometry: the vertex array it records, the order in which it releases its GL names (each
// exactly once, moves included), the matrices it draws with, and the GL state the outline
// pass leaves behind.
#include "render/FaceCulling.h"
#include "render/Geometry.h"
#include "render/Material.h"
#include "render/RenderFixture.h"
#include "render/Shader.h"
#include "render/Shapes.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qel {
namespace {

using test::RenderFixture;

class GeometryFixture : public RenderFixture {
protected:
    // The base set-up goes first: shaders are GL objects, and making them needs a current context.
    void SetUp() override
    {
        RenderFixture::SetUp();
        shader = std::make_shared<Shader>("texture.vert", "texture.frag");
        outlineShader = std::make_shared<Shader>("celshading-backfaces.vert", "celshading-backfaces.frag");
        material = std::make_shared<Material>(shader, glm::vec3(0.5f), 2.0f);
    }

    // Also held by `material`, so a test can read back from this program the uniforms that drawing
    // with the material has set.
    std::shared_ptr<Shader> shader;
    std::shared_ptr<Shader> outlineShader;
    std::shared_ptr<Material> material;
};

// A box with made-up tangents, as the model import would deliver it.
GeometryData boxWithTangents()
{
    // One tangent and one bitangent per position keeps the vertex arrays equally long. The
    // directions are the same for every vertex, which is enough for checks of layout and release
    // that never look at shading.
    GeometryData data = createCubeGeometry(1, 1, 1);
    data.tangents.assign(data.positions.size(), glm::vec3(1, 0, 0));
    data.bitangents.assign(data.positions.size(), glm::vec3(0, 1, 0));
    return data;
}

// Attribute settings belong to the vertex array, so it has to be bound for the query. Leaves no
// vertex array bound, whatever was bound before.
GLint vertexArrayValue(GLuint vao, GLuint attribute, GLenum name)
{
    glBindVertexArray(vao);
    GLint value = 0;
    glGetVertexAttribiv(attribute, name, &value);
    glBindVertexArray(0);
    return value;
}

// The index buffer binding is part of the vertex array's own state, so binding the array is enough
// to make GL report it.
GLint elementBufferOf(GLuint vao)
{
    glBindVertexArray(vao);
    GLint value = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &value);
    glBindVertexArray(0);
    return value;
}

// Every buffer and vertex array deletion while it lives, in order ('b' buffer, 'v' array).
class DeletionRecorder {
public:
    // GLEW calls these entry points through global function pointers, so swapping the pointers
    // also catches the deletions made inside Geometry. The real ones are saved first, since the
    // hooks forward to them.
    DeletionRecorder()
    {
        instance = this;
        realDeleteBuffers = __glewDeleteBuffers;
        realDeleteVertexArrays = __glewDeleteVertexArrays;
        __glewDeleteBuffers = &recordBuffers;
        __glewDeleteVertexArrays = &recordVertexArrays;
    }
    // Puts the real functions back before the instance goes, so that no later deletion reaches a
    // hook without a recorder.
    ~DeletionRecorder()
    {
        __glewDeleteBuffers = realDeleteBuffers;
        __glewDeleteVertexArrays = realDeleteVertexArrays;
        instance = nullptr;
    }
    DeletionRecorder(const DeletionRecorder&) = delete;
    DeletionRecorder& operator=(const DeletionRecorder&) = delete;

    // Holds one entry per name, not per call, so it makes no difference to a comparison whether
    // buffers are deleted singly or several at a time. Tests may clear it between steps.
    std::vector<std::pair<char, GLuint>> deleted;

private:
    // A GL entry point carries no object pointer, so the hook is static and finds its recorder
    // through `instance`. GLAPIENTRY gives it the calling convention of the pointer it replaces.
    // It still calls the real function, so the names are really freed.
    static void GLAPIENTRY recordBuffers(GLsizei n, const GLuint* names)
    {
        for (GLsizei i = 0; i < n; ++i) {
            instance->deleted.emplace_back('b', names[i]);
        }
        realDeleteBuffers(n, names);
    }
    static void GLAPIENTRY recordVertexArrays(GLsizei n, const GLuint* names)
    {
        for (GLsizei i = 0; i < n; ++i) {
            instance->deleted.emplace_back('v', names[i]);
        }
        realDeleteVertexArrays(n, names);
    }

    // Shared by the static hooks, so one recorder may live at a time: a second would save the
    // hooks as the real functions, and they would then call themselves without end.
    static inline DeletionRecorder* instance = nullptr;
    static inline PFNGLDELETEBUFFERSPROC realDeleteBuffers = nullptr;
    static inline PFNGLDELETEVERTEXARRAYSPROC realDeleteVertexArrays = nullptr;
};

// The names a geometry should release, in the order it should release them.
std::vector<std::pair<char, GLuint>> expectedRelease(const Geometry& geometry, bool withTangents)
{
    // The names are read from the live vertex array, so this has to run before the geometry is
    // moved from or destroyed. It gives five entries without tangents and seven with them.
    const GLuint vao = geometry.getVertexArray();
    auto buffer = [vao](GLuint attribute) {
        return std::make_pair('b', static_cast<GLuint>(
                                       vertexArrayValue(vao, attribute, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING)));
    };
    std::vector<std::pair<char, GLuint>> names{buffer(kPositionAttribute), buffer(kNormalAttribute),
                                               buffer(kUvAttribute),
                                               {'b', static_cast<GLuint>(elementBufferOf(vao))}};
    if (withTangents) {
        names.push_back(buffer(kTangentAttribute));
        names.push_back(buffer(kBitangentAttribute));
    }
    // The vertex array comes after all the buffers it refers to.
    names.emplace_back('v', vao);
    return names;
}

// `name` becomes the ending of the test's name, where GoogleTest accepts letters and digits but no
// spaces.
struct LayoutCase {
    const char* name;
    bool withTangents;
};

class GeometryLayout : public GeometryFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(GeometryLayout, VertexArrayRecordsOneBufferPerAttributeAndTheIndices)
{
    const bool withTangents = GetParam().withTangents;
    const GeometryData data = withTangents ? boxWithTangents() : createCubeGeometry(1, 1, 1);
    Geometry geometry(glm::mat4(1.0f), data, material);

    // Starts at -1, so the 0 expected below has to come from GL and not from the initial value.
    GLint bound = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
    // Six faces of two triangles, three indices each.
    EXPECT_EQ(geometry.getElementCount(), 36);

    const GLuint vao = geometry.getVertexArray();
    // Components per vertex, by attribute location. Locations 0 to 2 are expected with any data, 3
    // and 4 only when the data have tangents; without them those two must stay disabled.
    const GLint sizes[5] = {3, 3, 2, 3, 3};
    for (GLuint attribute = 0; attribute < 5; ++attribute) {
        const bool present = attribute < 3 || withTangents;
        EXPECT_EQ(vertexArrayValue(vao, attribute, GL_VERTEX_ATTRIB_ARRAY_ENABLED), present ? 1 : 0) << attribute;
        if (present) {
            EXPECT_NE(vertexArrayValue(vao, attribute, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING), 0) << attribute;
            EXPECT_EQ(vertexArrayValue(vao, attribute, GL_VERTEX_ATTRIB_ARRAY_SIZE), sizes[attribute]) << attribute;
            EXPECT_EQ(vertexArrayValue(vao, attribute, GL_VERTEX_ATTRIB_ARRAY_TYPE), GL_FLOAT) << attribute;
        }
    }
    const GLint indices = elementBufferOf(vao);
    ASSERT_NE(indices, 0);
    GLint indexBytes = 0;
    // No vertex array is bound at this point, so binding the buffer to ask its size leaves the
    // geometry's own record alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(indices));
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &indexBytes);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    EXPECT_EQ(indexBytes, 36 * 4);
}

// Follows one set of GL names through a move construction, a move assignment and the final
// destruction, checking after each step what has been released so far.
TEST_P(GeometryLayout, ReleasesBuffersThenVertexArrayThenChildrenEachOnce)
{
    const bool withTangents = GetParam().withTangents;
    const GeometryData data = withTangents ? boxWithTangents() : createCubeGeometry(1, 1, 1);
    // Kept on the heap so that the moved-from object can be destroyed at a chosen moment, while
    // the recorder is watching.
    auto parent = std::make_unique<Geometry>(glm::mat4(1.0f), data, material);
    Geometry* child = parent->addChild(std::make_unique<Geometry>(glm::mat4(1.0f), createRectGeometry(1, 1), material));
    std::vector<std::pair<char, GLuint>> expected = expectedRelease(*parent, withTangents);
    const std::vector<std::pair<char, GLuint>> childNames = expectedRelease(*child, false);
    // A parent's own names come before its child's: 7 + 5 entries with tangents, 5 + 5 without.
    expected.insert(expected.end(), childNames.begin(), childNames.end());

    // Created after the expected names are read and before the first move. It is also declared
    // before `moved`, so it is destroyed after it and still has its hooks in place when `moved`
    // goes.
    DeletionRecorder recorder;
    // Moving hands the names over: the moved-from geometry releases nothing.
    Geometry moved = std::move(*parent);
    parent.reset();
    EXPECT_TRUE(recorder.deleted.empty());
    {
        // Empty data still have to give a geometry its buffers and vertex array, so the assignment
        // below has five names to release.
        Geometry target(glm::mat4(1.0f), GeometryData{}, material);
        const std::vector<std::pair<char, GLuint>> targetNames = expectedRelease(target, false);
        target = std::move(moved);
        // Assignment releases what the target held before, once.
        EXPECT_EQ(recorder.deleted, targetNames);
        // Leaves the list to what `target` releases when the scope closes, which by then are the
        // names that began in `parent`.
        recorder.deleted.clear();
    }
    EXPECT_EQ(recorder.deleted, expected);
}

INSTANTIATE_TEST_SUITE_P(Data, GeometryLayout,
                         ::testing::Values(LayoutCase{"WithTangents", true}, LayoutCase{"WithoutTangents", false}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// GL returns the 16 floats column by column, which is how glm stores them. The program need not be
// current. If the location is -1 the matrix stays zero, and a comparison with a real transform
// fails.
glm::mat4 uniformMatrix(GLuint program, GLint location)
{
    glm::mat4 value(0.0f);
    glGetUniformfv(program, location, &value[0][0]);
    return value;
}

// Compares with a tolerance because the expected product may be multiplied in another order than
// the drawn one, and float rounding then differs. glm indexes the column first.
void expectMatrixNear(const glm::mat4& actual, const glm::mat4& expected)
{
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(actual[c][r], expected[c][r], 1e-4f) << "column " << c << " row " << r;
        }
    }
}

TEST_F(GeometryFixture, DrawsItselfThenItsChildrenRelativeToIt)
{
    // Parent and child draw with programs of their own, so both matrices can be read back.
    auto childShader = std::make_shared<Shader>("texture.vert", "texture.frag");
    auto childMaterial = std::make_shared<Material>(childShader, glm::vec3(0.5f), 2.0f);

    // Stretched along x alone, so that the normal matrix differs from the plain 3x3 part of the
    // model matrix.
    const glm::mat4 model = glm::scale(glm::mat4(1.0f), glm::vec3(2, 1, 1));
    const glm::mat4 spin = glm::rotate(glm::mat4(1.0f), 0.3f, glm::vec3(0, 1, 0));
    Geometry parent(model, createSphereGeometry(8, 4, 1), material);
    // Each call multiplies from the left onto the model matrix, so two calls add up to both turns,
    // applied after the stretch.
    parent.transform(spin);
    parent.transform(spin);
    EXPECT_EQ(parent.getModelMatrix(), spin * spin * model);
    const glm::mat4 placement = glm::translate(glm::mat4(1.0f), glm::vec3(-7, 0, -50));
    // The placement is kept apart from the model matrix and is applied after it, so the spin turns
    // the shape about its own origin and not about the place where it stands.
    parent.setTransformMatrix(placement);

    Geometry* child = parent.addChild(std::make_unique<Geometry>(glm::mat4(1.0f), createRectGeometry(10, 5), childMaterial));
    child->transform(glm::rotate(glm::mat4(1.0f), 3.1415927f, glm::vec3(0, 1, 0)));
    child->setTransformMatrix(glm::translate(glm::mat4(1.0f), glm::vec3(0, 5, 0)));

    const glm::mat4 parentMatrix = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3));
    parent.draw(parentMatrix);

    const glm::mat4 parentWorld = parentMatrix * placement * spin * spin * model;
    // The child starts from the parent's whole world matrix, stretch and spin included. Its origin
    // goes from (0, 5, 0) to (-7, 5, -50) by the placement and to (-6, 7, -47) by the matrix
    // passed to draw.
    const glm::mat4 childWorld = parentWorld * child->getTransformMatrix() * child->getModelMatrix();
    expectMatrixNear(uniformMatrix(shader->getProgram(), shader->getUniformLocation("modelMatrix")), parentWorld);
    expectMatrixNear(uniformMatrix(childShader->getProgram(), childShader->getUniformLocation("modelMatrix")),
                     childWorld);

    // The normal matrix undoes the parent's stretch: the inverse transpose of the 3x3 part.
    glm::mat3 normalMatrix(0.0f);
    glGetUniformfv(shader->getProgram(), shader->getUniformLocation("normalMatrix"), &normalMatrix[0][0]);
    // A rotation is its own inverse transpose and translations lie outside the 3x3 part, so just
    // the stretch changes: 2 along x becomes 0.5.
    const glm::mat3 expectedNormal = glm::transpose(glm::inverse(glm::mat3(parentWorld)));
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            EXPECT_NEAR(normalMatrix[c][r], expectedNormal[c][r], 1e-5f);
        }
    }

    // The child drew last, so its program is the current one.
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), childShader->getProgram());
}

class OutlineState : public GeometryFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(OutlineState, RestoresCullingAndUnbindsArrayAndTexture)
{
    const bool cullingBefore = GetParam();
    Geometry geometry(glm::mat4(1.0f), createSphereGeometry(16, 8, 1), material);
    geometry.setOutlineShader(outlineShader);

    // Face mode and depth mask start at values other than those expected afterwards, so the checks
    // pass only if the outline pass sets them itself. Culling goes through setFaceCulling, as that
    // is the setting the pass puts back.
    setFaceCulling(cullingBefore);
    glCullFace(GL_FRONT_AND_BACK);
    glDepthMask(GL_FALSE);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // Unit 2 gets a real texture, so reading 0 from it later shows that the pass unbound it.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, texture);

    geometry.drawOutline(glm::mat4(1.0f), glm::mat4(1.0f));

    EXPECT_EQ(glIsEnabled(GL_CULL_FACE), cullingBefore ? GL_TRUE : GL_FALSE);
    GLint value = -1;
    glGetIntegerv(GL_CULL_FACE_MODE, &value);
    EXPECT_EQ(value, GL_BACK);
    GLboolean depthMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_EQ(depthMask, GL_TRUE);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &value);
    EXPECT_EQ(value, 0);
    // This query answers for the active unit, so it needs the check after it, that unit 2 is still
    // active, to mean anything.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(value, 0);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
    EXPECT_EQ(value, GL_TEXTURE2);

    // The outline's constants went to the outline program, which is left current.
    glGetIntegerv(GL_CURRENT_PROGRAM, &value);
    EXPECT_EQ(static_cast<GLuint>(value), outlineShader->getProgram());
    glm::vec3 color(0.0f);
    float offset = 0.0f;
    glGetUniformfv(outlineShader->getProgram(), outlineShader->getUniformLocation("u_color1"), &color[0]);
    glGetUniformfv(outlineShader->getProgram(), outlineShader->getUniformLocation("u_offset1"), &offset);
    // Exact comparison works here: a float uniform is read back as it was set, with no arithmetic
    // in between.
    EXPECT_EQ(color, glm::vec3(0.7f, 0.5f, 0.7f));
    EXPECT_EQ(offset, 0.02f);
    glDeleteTextures(1, &texture);
}

INSTANTIATE_TEST_SUITE_P(CullingBefore, OutlineState, ::testing::Bool());

// The outline puts culling back from what the game set, not from a question to GL: changed
// behind setFaceCulling's back, GL_CULL_FACE ends as setFaceCulling last left it.
TEST_F(GeometryFixture, OutlinePutsCullingBackAsTheGameSetIt)
{
    Geometry geometry(glm::mat4(1.0f), createSphereGeometry(16, 8, 1), material);
    geometry.setOutlineShader(outlineShader);
    // Each round gives GL the opposite of the game's setting. With the setting false, GL_CULL_FACE
    // is enabled directly, and the outline must still end with it disabled; restoring what GL
    // reported would leave it enabled.
    for (const bool gameSetting : {false, true}) {
        setFaceCulling(gameSetting);
        if (gameSetting) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        geometry.drawOutline(glm::mat4(1.0f), glm::mat4(1.0f));
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE), gameSetting ? GL_TRUE : GL_FALSE) << "game setting " << gameSetting;
    }
    // Ends with culling off on both sides, the remembered setting and GL, so the last round's
    // `true` is not carried over to whatever runs next.
    setFaceCulling(false);
}

// An index is valid when it is below the vertex count. One bad index drops its whole triangle,
// while good triangles after it are still kept, in their order. Needs no GL context.
TEST(CompleteTriangles, KeepsOnlyWholeTrianglesWithinTheVertices)
{
    struct Case {
        const char* what;
        std::vector<std::uint32_t> indices;
        std::size_t vertexCount;
        std::vector<std::uint32_t> kept;
    };
    // The largest index guards against a check that adds one in 32 bits: 0xFFFFFFFF + 1 wraps to 0
    // and would pass as valid. Its bad triangle comes first, so the case also shows that filtering
    // goes on after a rejection.
    const Case cases[] = {
        {"all valid", {0, 1, 2, 2, 1, 3}, 4, {0, 1, 2, 2, 1, 3}},
        {"one index past the end", {0, 1, 2, 2, 1, 4}, 4, {0, 1, 2}},
        {"the largest index", {0, 1, 0xFFFFFFFFu, 0, 1, 2}, 3, {0, 1, 2}},
        {"a trailing part of a triangle", {0, 1, 2, 0, 1}, 3, {0, 1, 2}},
        {"no vertices", {0, 0, 0}, 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(completeTriangles(c.indices, c.vertexCount), c.kept) << c.what;
    }
}

TEST_F(GeometryFixture, IndicesPastTheVerticesAreNeverHandedToGl)
{
    GeometryData data = createCubeGeometry(1, 1, 1);
    const std::size_t valid = data.indices.size();
    // Adds one triangle whose last index equals the vertex count, the smallest value that is out
    // of range.
    data.indices.insert(data.indices.end(), {0, 1, static_cast<std::uint32_t>(data.positions.size())});
    Geometry geometry(glm::mat4(1.0f), data, material);
    geometry.setOutlineShader(outlineShader);
    EXPECT_EQ(geometry.getElementCount(), static_cast<GLsizei>(valid));
    GLint indexBytes = 0;
    // The element buffer target resolves through the bound vertex array, so binding it selects
    // this geometry's index buffer for the size query.
    glBindVertexArray(geometry.getVertexArray());
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &indexBytes);
    glBindVertexArray(0);
    // The bad triangle must be missing from the buffer too, not just from the count: 36 indices of
    // 4 bytes, 144 in all.
    EXPECT_EQ(indexBytes, static_cast<GLint>(valid * sizeof(std::uint32_t)));
    geometry.drawOutline(glm::mat4(1.0f), glm::mat4(1.0f));
    geometry.draw(glm::mat4(1.0f));
}

// With no vertices and no indices, both passes still have to run through with an element count of
// zero.
TEST_F(GeometryFixture, EmptyDataDrawsNothingAndRaisesNoError)
{
    Geometry empty(glm::mat4(1.0f), GeometryData{}, material);
    empty.setOutlineShader(outlineShader);
    EXPECT_EQ(empty.getElementCount(), 0);
    empty.drawOutline(glm::mat4(1.0f), glm::mat4(1.0f));
    empty.draw(glm::mat4(1.0f));
}

}  // namespace
}  // namespace qel
