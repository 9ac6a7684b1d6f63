// The generated asset files, read the way the game reads them: DDS textures through the
// game's reader (and ImageMagick as an outside viewer), models through the game's importer,
// the video through FFmpeg, the fonts through FreeType.
#include "render/DdsImage.h"
#include "render/ModelLoader.h"

#include <gtest/gtest.h>

#include <cctype>

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Checks the asset files found under the run directory by opening them and comparing their
// contents with expected sizes, counts and shapes. The DDS and model tests are parameterised: a
// table row names a file and its expected values, each test of the suite runs once per row, and
// the file's path becomes part of the test's name. The ship, video and font tests stand alone.
// Tests share no results, so they can run in any order; what they have in common is this directory
// prefix and the small helpers below. A fatal ASSERT guards what later lines dereference or index,
// while EXPECT lets the remaining checks still report.
const std::string kRunDir = QEL_RUN_DIR;

// Returns the whole file as bytes. A file that cannot be opened gives an empty vector rather than
// an error, so callers check the size before indexing.
std::vector<unsigned char> readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Assembles a little-endian 32-bit value byte by byte, so the result does not depend on the host's
// byte order. The bytes 00 02 00 00 give 512. The caller must make sure that offset + 3 is inside
// the vector.
std::uint32_t u32At(const std::vector<unsigned char>& bytes, size_t offset)
{
    // The top byte is widened to unsigned before the shift, because a value of 128 or more shifted
    // by 24 would not fit a signed int.
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 | static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

// Runs a shell command and collects its standard output in pieces of up to 255 characters. The
// exit status is dropped and a pipe that fails to open gives an empty string, so a caller can
// judge success only by the text.
std::string commandOutput(const std::string& command)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        out += buffer;
    }
    return out;
}

// Test names from the case's file: "ship/s_1024_C.dds" -> "ship_s_1024_C_dds".
template <typename Case>
std::string fileCaseName(const ::testing::TestParamInfo<Case>& info)
{
    // GoogleTest accepts only letters, digits and underscores in a parameter's name, and names
    // within a suite must differ, so two files may not differ in punctuation alone.
    std::string name = info.param.file;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name;
}

struct DdsCase {
    // Relative to assets/textures/ in the run directory.
    const char* file;
    // Width and height in pixels, as the textures are square. The mip loop halves it down to 1, so
    // it must be at least 1.
    std::uint32_t size;
    GLenum format;
};

class GeneratedDds : public ::testing::TestWithParam<DdsCase> {};

TEST_P(GeneratedDds, GameReaderAcceptsTheTopLevel)
{
    const DdsCase& c = GetParam();
    const auto image = qel::readDdsFile(kRunDir + "/assets/textures/" + c.file);
    // Fatal, since the lines below read through the optional.
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, c.size);
    EXPECT_EQ(image->height, c.size);
    EXPECT_EQ(image->format, c.format);
    EXPECT_EQ(image->data.size(), image->size);
}

TEST_P(GeneratedDds, HeaderDescribesTheWholeMipChain)
{
    const DdsCase& c = GetParam();
    const auto bytes = readAll(kRunDir + "/assets/textures/" + c.file);
    // The four-byte magic and the 124-byte header make 128 bytes. Checking this first keeps the
    // header reads below within the vector. Their offsets are written as 4 + n, with n counted
    // from the start of the header after the magic.
    ASSERT_GE(bytes.size(), 128u);
    EXPECT_EQ(u32At(bytes, 4), 124u);           // header size
    EXPECT_EQ(u32At(bytes, 4 + 72), 32u);       // pixel format size
    EXPECT_EQ(u32At(bytes, 4 + 76) & 0x4, 0x4u);  // four-character code present
    // Block compression stores 4x4 pixels in 8 bytes for DXT1 and in 16 for DXT3 and DXT5.
    const std::uint32_t block = c.format == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT ? 8 : 16;
    size_t expected = 128;
    std::uint32_t levels = 0;
    // Adds up the levels down to 1x1. Rounding up to whole blocks makes the 2x2 and 1x1 levels
    // take one full block each. For 512 in DXT1 that is 10 levels and 21847 blocks of 8 bytes,
    // 174904 bytes with the header. The exit test sits inside the loop so that the 1x1 level is
    // counted before leaving.
    for (std::uint32_t s = c.size;; s /= 2) {
        expected += static_cast<size_t>((s + 3) / 4) * ((s + 3) / 4) * block;
        ++levels;
        if (s == 1) {
            break;
        }
    }
    EXPECT_EQ(u32At(bytes, 4 + 16), (c.size / 4) * (c.size / 4) * block);  // linear size = top level
    EXPECT_EQ(u32At(bytes, 4 + 24), levels);
    EXPECT_EQ(bytes.size(), expected);
}

TEST_P(GeneratedDds, ImageMagickOpensIt)
{
    const DdsCase& c = GetParam();
    const std::string size = std::to_string(c.size);
    // Error output is merged in, so a warning or a missing program shows up in the failure message
    // and also breaks the exact match. The format string ends without a newline, so the expected
    // text is just "512 512".
    EXPECT_EQ(commandOutput("identify -format '%w %h' '" + kRunDir + "/assets/textures/" + c.file + "' 2>&1"),
              size + " " + size);
}

// Every format appears; the meteors and end screens stay at 512 (each meteor uploads its own).
INSTANTIATE_TEST_SUITE_P(AllTextures, GeneratedDds,
                         ::testing::Values(DdsCase{"game-over.dds", 512, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT},
                                           DdsCase{"win-cat.dds", 512, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT},
                                           DdsCase{"ship/s_1024_C.dds", 1024, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT},
                                           DdsCase{"ship/s_1024_N.dds", 1024, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT},
                                           DdsCase{"meteor/Meteor_d.dds", 512, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT},
                                           DdsCase{"meteor/Meteor_n.dds", 512, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT}),
                         fileCaseName<DdsCase>);

struct ModelCase {
    // Relative to the run directory itself, unlike the texture names.
    const char* file;
    // Inclusive bounds on the count after identical vertices are joined; without the joining, each
    // triangle corner would count separately.
    unsigned minVertices, maxVertices;
};

class GeneratedModel : public ::testing::TestWithParam<ModelCase> {};

TEST_P(GeneratedModel, ImportsAsOneMeshWithNormalsAndUvs)
{
    const ModelCase& c = GetParam();
    // Owns the scene it returns, so it has to outlive the uses of the scene and mesh pointers
    // below.
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(kRunDir + "/" + c.file,
                                             aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_FlipUVs);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    ASSERT_EQ(scene->mNumMeshes, 1u);
    const aiMesh* mesh = scene->mMeshes[0];
    EXPECT_TRUE(mesh->HasNormals());
    EXPECT_TRUE(mesh->HasTextureCoords(0));
    EXPECT_GE(mesh->mNumVertices, c.minVertices);
    EXPECT_LE(mesh->mNumVertices, c.maxVertices);
    for (unsigned i = 0; i < mesh->mNumVertices; ++i) {
        const aiVector3D uv = mesh->mTextureCoords[0][i];
        // Flipping V maps v to 1 - v, which keeps the range 0 to 1 unchanged. The fatal form stops
        // at the first bad vertex instead of reporting thousands.
        ASSERT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << "vertex " << i;
        ASSERT_NEAR(mesh->mNormals[i].Length(), 1.0f, 1e-3f) << "vertex " << i;
    }
}

TEST_P(GeneratedModel, GameImporterGivesTangentsWithinTheUnitCube)
{
    const qel::GeometryData data = qel::loadModel(kRunDir + "/" + GetParam().file);
    ASSERT_FALSE(data.positions.empty());
    EXPECT_EQ(data.tangents.size(), data.positions.size());
    for (const glm::vec3& p : data.positions) {
        // The largest absolute coordinate is at most 0.5, which means a cube of side 1 centred on
        // the origin; the small addition allows for rounding.
        ASSERT_LE(glm::max(glm::abs(p.x), glm::max(glm::abs(p.y), glm::abs(p.z))), 0.5f + 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModels, GeneratedModel,
                         ::testing::Values(ModelCase{"Objects/shipA_OBJ.obj", 200, 3000},
                                           ModelCase{"Objects/Meteor.obj", 200, 800}),
                         fileCaseName<ModelCase>);

TEST(GeneratedShip, NoseLiesAlongNegativeZ)
{
    const qel::GeometryData ship = qel::loadModel(kRunDir + "/Objects/shipA_OBJ.obj");
    float noseHalfWidth = 0, tailHalfWidth = 0;
    // Start values beyond the opposite ends of the -0.5 to 0.5 range, so the first vertex replaces
    // both.
    glm::vec3 lo(1), hi(-1);
    for (const glm::vec3& p : ship.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        if (p.z < -0.4f) {
            noseHalfWidth = glm::max(noseHalfWidth, glm::abs(p.x));
        }
        if (p.z > 0.3f) {
            tailHalfWidth = glm::max(tailHalfWidth, glm::abs(p.x));
        }
    }
    // Longest along Z, pointed at −Z, wings and engines towards +Z, flat rather than tall.
    EXPECT_GT(hi.z - lo.z, hi.x - lo.x);
    EXPECT_LT(noseHalfWidth, 0.1f);
    EXPECT_GT(tailHalfWidth, 0.3f);
    EXPECT_LT(hi.y - lo.y, 0.5f * (hi.x - lo.x));
}

TEST(GeneratedVideo, DecodesAsH264AtThirtyFramesPerSecond)
{
    AVFormatContext* rawFormat = nullptr;
    const std::string path = kRunDir + "/assets/textures/cats.mp4";
    ASSERT_EQ(avformat_open_input(&rawFormat, path.c_str(), nullptr, nullptr), 0);
    // Takes over closing the file from here on. FFmpeg's close function wants the address of the
    // pointer, hence the lambda passing the address of its own parameter. The codec, packet and
    // frame declared later are destroyed before it.
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> format(
        rawFormat, [](AVFormatContext* f) { avformat_close_input(&f); });
    ASSERT_GE(avformat_find_stream_info(format.get(), nullptr), 0);
    const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    ASSERT_GE(index, 0);
    const AVStream* stream = format->streams[index];
    EXPECT_EQ(stream->codecpar->codec_id, AV_CODEC_ID_H264);
    EXPECT_EQ(stream->codecpar->width, 640);
    EXPECT_EQ(stream->codecpar->height, 360);
    EXPECT_EQ(av_q2d(stream->avg_frame_rate), 30.0);
    // The container's duration counts in units of 1 / AV_TIME_BASE second.
    const double seconds = static_cast<double>(format->duration) / AV_TIME_BASE;
    EXPECT_GE(seconds, 20.0);
    EXPECT_LE(seconds, 40.0);

    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    ASSERT_NE(decoder, nullptr);
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> codec(avcodec_alloc_context3(decoder),
                                                                    [](AVCodecContext* c) { avcodec_free_context(&c); });
    avcodec_parameters_to_context(codec.get(), stream->codecpar);
    ASSERT_EQ(avcodec_open2(codec.get(), decoder, nullptr), 0);
    std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(), [](AVPacket* p) { av_packet_free(&p); });
    std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(av_frame_alloc(), [](AVFrame* f) { av_frame_free(&f); });
    int decoded = 0;
    while (av_read_frame(format.get(), packet.get()) == 0) {
        if (packet->stream_index == index && avcodec_send_packet(codec.get(), packet.get()) == 0) {
            // One packet may yield no frame or several, so the decoder is emptied after each
            // packet it accepts.
            while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
                ++decoded;
            }
        }
        // Each read hands over a new reference to the packet's data, which must be released before
        // the packet is reused, also when it belongs to another stream.
        av_packet_unref(packet.get());
    }
    // A null packet tells the decoder that the input has ended, which makes it give out the frames
    // it held back for reordering. Without this the count would fall short.
    avcodec_send_packet(codec.get(), nullptr);
    while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
        ++decoded;
    }
    EXPECT_NEAR(decoded, seconds * 30.0, 1.0);
}

class GeneratedFonts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&library), 0); }
    // Also frees faces still open on the library, which covers a test that stops at a fatal check
    // before its own FT_Done_Face.
    void TearDown() override { FT_Done_FreeType(library); }

    // Loads the font at 48 pixels (the game's size); nullptr on failure.
    FT_Face load(const std::string& file)
    {
        FT_Face face = nullptr;
        if (FT_New_Face(library, (kRunDir + "/assets/fonts/" + file).c_str(), 0, &face) != 0) {
            return nullptr;
        }
        // A width of 0 means the same as the height.
        FT_Set_Pixel_Sizes(face, 0, 48);
        return face;
    }

    FT_Library library = nullptr;
};

TEST_F(GeneratedFonts, TextFontRendersLettersAndCarriesItsLicence)
{
    FT_Face face = load("atarian.ttf");
    ASSERT_NE(face, nullptr);
    for (char c : std::string("Save the cats!0123")) {
        ASSERT_EQ(FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER), 0) << c;
        EXPECT_GT(face->glyph->advance.x, 0) << c;
    }
    // The task line, drawn at full size 25 pixels from the left edge, fits the default
    // 800-pixel window.
    long width = 25;
    for (char c : std::string("Save the cats trapped on the billboard!")) {
        ASSERT_EQ(FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_DEFAULT), 0) << c;
        // Advances are in 1/64 pixel, so the shift gives whole pixels: 1216 becomes 19.
        width += face->glyph->advance.x >> 6;
    }
    EXPECT_LE(width, 800);
    FT_Done_Face(face);
    EXPECT_TRUE(std::filesystem::exists(kRunDir + "/assets/fonts/atarian-LICENSE.txt"));
}

TEST_F(GeneratedFonts, HeartFontDrawsAHeartForT)
{
    FT_Face face = load("hearts.ttf");
    ASSERT_NE(face, nullptr);
    // Skipping embedded bitmaps makes FreeType deliver the outline. Its checks come before the
    // rendering load, which replaces the slot's contents with a bitmap.
    ASSERT_EQ(FT_Load_Char(face, 'T', FT_LOAD_NO_BITMAP), 0);
    ASSERT_EQ(face->glyph->format, FT_GLYPH_FORMAT_OUTLINE);
    EXPECT_EQ(face->glyph->outline.n_contours, 1);
    EXPECT_GT(face->glyph->outline.n_points, 8);

    ASSERT_EQ(FT_Load_Char(face, 'T', FT_LOAD_RENDER), 0);
    // Refers into the face's single glyph slot, so it is valid only until the next load; the
    // samples must be taken before 'A' is loaded.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // The size checks also keep the fixed offsets below, such as rows - 3, inside the picture.
    ASSERT_GT(bitmap.width, 24u);
    ASSERT_GT(bitmap.rows, 24u);
    // A heart: two lobes with a notch between them on top, one point at the bottom, so the
    // top row's middle is empty while the middle row is filled across.
    auto coverage = [&](unsigned x, unsigned y) { return bitmap.buffer[y * bitmap.pitch + x]; };
    EXPECT_LT(coverage(bitmap.width / 2, 1), 64);
    EXPECT_GT(coverage(bitmap.width / 4, bitmap.rows / 3), 192);
    EXPECT_GT(coverage(bitmap.width * 3 / 4, bitmap.rows / 3), 192);
    EXPECT_GT(coverage(bitmap.width / 2, bitmap.rows - 3), 64);
    // Near the bottom the left edge must be empty while the middle is inked, which tells a point
    // from a flat base.
    EXPECT_LT(coverage(1, bitmap.rows - 3), 64);
    EXPECT_GT(face->glyph->advance.x, 0);

    // The HUD's row of lives draws nothing for characters other than the heart.
    ASSERT_EQ(FT_Load_Char(face, 'A', FT_LOAD_RENDER), 0);
    EXPECT_EQ(face->glyph->bitmap.width * face->glyph->bitmap.rows, 0u);
    FT_Done_Face(face);
}

}  // namespace
