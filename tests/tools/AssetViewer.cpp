/*
 * Draws meshes and sky boxes off screen with small shaders of its own, then reads the picture back
 * so a test can inspect its pixels and keep it as a PNG. Textures come first: the loaders return
 * GL handles that the viewer keeps alive until it is destroyed. A view then runs clear, drawMesh
 * or drawSky, and save, in that order, because clear also sets the depth and culling state that
 * the draws rely on. Everything, the destructor included, needs a current GL context.
 */
#include "tools/AssetViewer.h"

#include "support/GlContext.h"
#include "support/TempDirectory.h"

#include "render/DecodedImage.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace qel::test {

namespace {

// The normal matrix is the inverse transpose of the model matrix, so normals stay perpendicular
// under uneven scaling. The frame's columns are tangent, bitangent and normal, and the fragment
// shader reads the plain normal from column 2.
const char* kMeshVertex = R"(#version 430 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec3 tangent;
layout(location = 4) in vec3 bitangent;
uniform mat4 model;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec2 texCoord;
out mat3 tangentFrame;
void main() {
    vec4 world = model * vec4(position, 1.0);
    mat3 normalMatrix = transpose(inverse(mat3(model)));
    tangentFrame = mat3(normalMatrix * tangent, normalMatrix * bitangent, normalMatrix * normal);
    worldPosition = world.xyz;
    texCoord = uv;
    gl_Position = viewProjection * world;
})";

// The light follows the eye, shifted a little right and up, so whatever faces the viewer is lit
// from any camera. Lit brightness runs from 0.3 to 1.1: for a surface seen straight on along z,
// the light direction is (0.3, 0.6, 1) normalised, the dot product about 0.83 and the factor about
// 0.96. Unlit pictures keep their exact colours, which colour checks depend on.
const char* kMeshFragment = R"(#version 430 core
in vec3 worldPosition;
in vec2 texCoord;
in mat3 tangentFrame;
uniform sampler2D colourMap;
uniform sampler2D normalMap;
uniform bool useNormalMap;
uniform bool lit;
uniform vec3 eye;
out vec4 fragColour;
void main() {
    vec3 n = normalize(tangentFrame[2]);
    if (useNormalMap) {
        vec3 t = texture(normalMap, texCoord).xyz * 2.0 - 1.0;
        n = normalize(tangentFrame * t);
    }
    vec3 toEye = normalize(eye - worldPosition);
    vec3 toLight = normalize(toEye + vec3(0.3, 0.6, 0.0));
    vec3 base = texture(colourMap, texCoord).rgb;
    float light = lit ? 0.3 + 0.8 * max(dot(n, toLight), 0.0) : 1.0;
    fragColour = vec4(base * light, 1.0);
})";

// Writing w into z gives every sky fragment depth 1 after the divide, the far plane, so anything
// already drawn stays in front. The untransformed corner serves as the lookup direction.
const char* kSkyVertex = R"(#version 430 core
layout(location = 0) in vec3 position;
uniform mat4 viewProjection;
out vec3 direction;
void main() {
    direction = position;
    gl_Position = (viewProjection * vec4(position, 1.0)).xyww;
})";

const char* kSkyFragment = R"(#version 430 core
in vec3 direction;
uniform samplerCube sky;
out vec4 fragColour;
void main() { fragColour = texture(sky, direction); })";

// Throws with the compiler's log, cut to 1023 characters, when the source does not compile.
GLuint compile(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(log);
    }
    return shader;
}

GLuint link(const char* vertex, const char* fragment)
{
    const GLuint program = glCreateProgram();
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader still attached is only marked for deletion here; it goes when the program is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return program;
}

// A vertex array with one buffer per attribute, deleted when it goes out of scope.
class MeshBuffers {
public:
    // Leaves the vertex array bound, ready for the draw call. The index buffer has to be bound
    // while it is, since the vertex array records that binding.
    explicit MeshBuffers(const GeometryData& data)
    {
        glGenVertexArrays(1, &vao_);
        glBindVertexArray(vao_);
        attribute(0, data.positions);
        attribute(1, data.normals);
        glGenBuffers(1, &buffers_[count_]);
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[count_++]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.uvs.size() * sizeof(glm::vec2)), data.uvs.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        // Without tangents, attributes 3 and 4 stay disabled and the shader must not use the
        // normal map; drawMesh tests the same condition.
        if (!data.tangents.empty()) {
            attribute(3, data.tangents);
            attribute(4, data.bitangents);
        }
        glGenBuffers(1, &buffers_[count_]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[count_++]);
        // Four bytes an index, matching GL_UNSIGNED_INT in drawMesh.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * 4), data.indices.data(), GL_STATIC_DRAW);
    }
    ~MeshBuffers()
    {
        glBindVertexArray(0);
        glDeleteBuffers(count_, buffers_);
        glDeleteVertexArrays(1, &vao_);
    }
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;

private:
    void attribute(GLuint location, const std::vector<glm::vec3>& values)
    {
        glGenBuffers(1, &buffers_[count_]);
        glBindBuffer(GL_ARRAY_BUFFER, buffers_[count_++]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(values.size() * sizeof(glm::vec3)), values.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(location);
        // Ties the location to the buffer bound just above, so the bind must come first. Stride 0
        // means tightly packed values.
        glVertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    }

    GLuint vao_ = 0;
    // Six is the full set: positions, normals, texture coordinates, tangents, bitangents and
    // indices. A mesh without tangents uses four, and another attribute would need a larger array.
    GLuint buffers_[6] = {};
    GLsizei count_ = 0;
};

// A sibling of the run directory: build/run gives build/asset-views. A trailing slash on the run
// directory would put the folder inside it instead.
std::filesystem::path viewFolder()
{
    return std::filesystem::path(QEL_RUN_DIR).parent_path() / "asset-views";
}

}  // namespace

glm::vec3 View::at(int x, int y) const
{
    // Four bytes a pixel, row after row: with a size of 100, pixel (2, 2) starts at byte (2 * 100
    // + 2) * 4 = 808. Both coordinates must lie between 0 and size - 1, as nothing checks them
    // here.
    const unsigned char* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

AssetViewer::AssetViewer() : target_(kSize)
{
    meshProgram_ = link(kMeshVertex, kMeshFragment);
    skyProgram_ = link(kSkyVertex, kSkyFragment);
    std::filesystem::create_directories(viewFolder());
}

AssetViewer::~AssetViewer()
{
    // Only the handles made directly by videoFrameTexture and cubeMap are listed here; textures
    // loaded through the game's class belong to gameTextures_.
    glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    glDeleteProgram(meshProgram_);
    glDeleteProgram(skyProgram_);
}

GLuint AssetViewer::ddsTexture(const std::string& name)
{
    // Stays in force until the texture has been constructed, so a relative name resolves from the
    // run directory.
    const ScopedWorkingDirectory runDirectory(QEL_RUN_DIR);
    return keep(std::make_unique<Texture>(name));
}

GLuint AssetViewer::imageTexture(const std::string& path)
{
    return keep(std::make_unique<Texture>(kImageFile, path));
}

GLuint AssetViewer::keep(std::unique_ptr<Texture> texture)
{
    if (!texture->isLoaded()) {
        throw std::runtime_error("the game could not load a texture");
    }
    gameTextures_.push_back(std::move(texture));
    // Read from the stored object, because the parameter is empty after the move.
    return gameTextures_.back()->getHandle();
}

GLuint AssetViewer::videoFrameTexture(const std::string& path, int frameIndex)
{
    AVFormatContext* rawFormat = nullptr;
    if (avformat_open_input(&rawFormat, path.c_str(), nullptr, nullptr) != 0) {
        throw std::runtime_error("cannot open " + path);
    }
    // FFmpeg's close and free functions take the address of a pointer, hence the small wrappers
    // here and below. The format is declared first and so closed last, after the codec that was
    // set up from its stream.
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> format(rawFormat, [](AVFormatContext* f) { avformat_close_input(&f); });
    avformat_find_stream_info(format.get(), nullptr);
    const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVCodecParameters* parameters = format->streams[index]->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> codec(avcodec_alloc_context3(decoder), [](AVCodecContext* c) { avcodec_free_context(&c); });
    avcodec_parameters_to_context(codec.get(), parameters);
    avcodec_open2(codec.get(), decoder, nullptr);
    std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(), [](AVPacket* p) { av_packet_free(&p); });
    std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });
    // The index of the frame now held, -1 before the first. Asking for frame 0 therefore stops as
    // soon as one frame has been decoded.
    int decoded = -1;
    while (decoded < frameIndex && av_read_frame(format.get(), packet.get()) == 0) {
        if (packet->stream_index == index && avcodec_send_packet(codec.get(), packet.get()) == 0) {
            // One packet may yield no frame or several. The index is tested before receiving, so
            // the wanted frame is not overwritten by the next one.
            while (decoded < frameIndex && avcodec_receive_frame(codec.get(), frame.get()) == 0) {
                ++decoded;
            }
        }
        // Each packet read holds a reference, including those of other streams, and must be
        // released before the next read.
        av_packet_unref(packet.get());
    }
    if (decoded != frameIndex) {
        throw std::runtime_error("the video has no frame " + std::to_string(frameIndex));
    }
    // The game's picture: tightly packed BGR rows, the first row the top of the image.
    const int w = codec->width, h = codec->height;
    std::vector<unsigned char> bgr(static_cast<size_t>(w) * h * 3);
    std::unique_ptr<SwsContext, void (*)(SwsContext*)> scaler(
        sws_getContext(w, h, codec->pix_fmt, w, h, AV_PIX_FMT_BGR24, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr), sws_freeContext);
    unsigned char* planes[1] = {bgr.data()};
    const int strides[1] = {w * 3};
    sws_scale(scaler.get(), frame->data, frame->linesize, 0, h, planes, strides);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    textures_.push_back(texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows have no padding, while GL expects each to start on a multiple of 4 bytes by default. A
    // picture 5 pixels wide has 15-byte rows, which GL would otherwise step through 16 at a time,
    // skewing the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL puts the first row at texture coordinate v = 0, so the top of the picture lies at v = 0.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w, h, 0, GL_BGR, GL_UNSIGNED_BYTE, bgr.data());
    // The default minifying filter needs mipmaps; with only level 0 uploaded the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

GLuint AssetViewer::cubeMap(const std::vector<std::string>& facePaths)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // Recorded before the faces are read, so the destructor still deletes it if one of them
    // throws.
    textures_.push_back(texture);
    glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
    // The paths must follow GL's face order: +x, -x, +y, -y, +z, -z. Index 2, for instance,
    // becomes the top face. All six are needed, square and of one size, for the cube map to be
    // complete.
    for (size_t i = 0; i < facePaths.size(); ++i) {
        const DecodedImage face = decodeImageFile(facePaths[i], 3, 1 << 14);
        if (face.pixels.empty()) {
            throw std::runtime_error("cannot read " + facePaths[i]);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i), 0, GL_RGB, face.width, face.height, 0,
                     GL_RGB, GL_UNSIGNED_BYTE, face.pixels.data());
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) {
        // Keeps filtering at a face's border from wrapping round to its opposite edge, which could
        // show as a seam.
        glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
    }
    return texture;
}

void AssetViewer::clear()
{
    target_.clear(glm::vec3(0.0f));
    glEnable(GL_DEPTH_TEST);
    // With back faces culled, a mesh whose triangles wind the wrong way for the camera does not
    // show.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void AssetViewer::drawMesh(const GeometryData& data, const glm::mat4& model, const glm::mat4& viewProjection,
                           const glm::vec3& eye, GLuint colour, GLuint normals, bool lit)
{
    // A named local, so the buffers outlive the draw call and are freed on return; the mesh is
    // uploaded afresh on each call.
    MeshBuffers buffers(data);
    glUseProgram(meshProgram_);
    glUniformMatrix4fv(glGetUniformLocation(meshProgram_, "model"), 1, GL_FALSE, &model[0][0]);
    glUniformMatrix4fv(glGetUniformLocation(meshProgram_, "viewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(glGetUniformLocation(meshProgram_, "eye"), 1, &eye[0]);
    glUniform1i(glGetUniformLocation(meshProgram_, "colourMap"), 0);
    glUniform1i(glGetUniformLocation(meshProgram_, "normalMap"), 1);
    // A normals handle of 0 turns normal mapping off, as does a mesh without tangents.
    glUniform1i(glGetUniformLocation(meshProgram_, "useNormalMap"), normals != 0 && !data.tangents.empty());
    glUniform1i(glGetUniformLocation(meshProgram_, "lit"), lit);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, normals);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(data.indices.size()), GL_UNSIGNED_INT, nullptr);
}

// The matrix must carry no translation, or the eye would leave the centre of the cube.
void AssetViewer::drawSky(GLuint cubeMap, const glm::mat4& rotationOnlyViewProjection)
{
    // The sky box's 36 corners, counter-clockwise seen from inside.
    static const float kCube[] = {
        -1, 1, -1, -1, -1, -1, 1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1, -1,  -1, -1, 1, -1, -1, -1, -1, 1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1,
        1, -1, -1, 1, -1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1, 1, -1, -1,        -1, -1, 1, -1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1, 1, -1, -1, 1,
        -1, 1, -1, 1, 1, -1, 1, 1, 1, 1, 1, 1, -1, 1, 1, -1, 1, -1,        -1, -1, -1, -1, -1, 1, 1, -1, -1, 1, -1, -1, -1, -1, 1, 1, -1, 1,
    };
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof kCube, kCube, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glUseProgram(skyProgram_);
    glUniformMatrix4fv(glGetUniformLocation(skyProgram_, "viewProjection"), 1, GL_FALSE, &rotationOnlyViewProjection[0][0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubeMap);
    glDepthMask(GL_FALSE);
    // Sky fragments have depth exactly 1, so GL_LESS would reject them against a depth buffer
    // cleared to 1. Both depth settings are put back afterwards: later meshes need them, and a
    // depth clear has no effect while the mask is off.
    glDepthFunc(GL_LEQUAL);
    glDrawArrays(GL_TRIANGLES, 0, 36);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glBindVertexArray(0);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

View AssetViewer::save(const std::string& name)
{
    // The pixels are read at this moment, so all drawing must be done. The returned view keeps
    // them for the checks, whatever is drawn next.
    View view{kSize, target_.pixels()};
    writePng((viewFolder() / (name + ".png")).string(), view.rgba, kSize, kSize);
    return view;
}

}  // namespace qel::test
