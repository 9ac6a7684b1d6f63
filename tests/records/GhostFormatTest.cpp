// The ghost file's bytes: the documented layout, a round trip, and every kind of broken,
// foreign or absurd file refused as a whole.
#include "records/GhostFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace qel {
namespace {

// The magic fills bytes 0 to 7, the version two bytes at 8 and the name's length one byte at 10,
// so the name starts at 11. The fields behind the name have no fixed offset: they move with its
// length.
constexpr std::size_t kVersionOffset = 8;
constexpr std::size_t kNameOffset = 11;

// A ghost that passes every check, for the round trip and as the base that later edits spoil. Its
// name has 5 characters but 8 bytes, so a length counted in characters would not survive the round
// trip.
Ghost threePoseGhost()
{
    const glm::quat turned = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    return {"Zoë 鳥", 2000, {{0.0f, {0, 0, 0}, {1, 0, 0, 0}}, {1.0f, {1, 2, 3}, turned}, {2.0f, {-4, 5.5f, 1e6f}, turned}}};
}

// Floats are compared exactly, since the file holds their bits unrounded. The ASSERT on the pose
// counts leaves only this helper, which keeps the loop from indexing past the end of b.poses.
void expectSameGhost(const Ghost& a, const Ghost& b)
{
    EXPECT_EQ(a.playerName, b.playerName);
    EXPECT_EQ(a.milliseconds, b.milliseconds);
    ASSERT_EQ(a.poses.size(), b.poses.size());
    for (std::size_t i = 0; i < a.poses.size(); ++i) {
        EXPECT_EQ(a.poses[i].clock, b.poses[i].clock) << i;
        EXPECT_EQ(a.poses[i].position, b.poses[i].position) << i;
        EXPECT_EQ(a.poses[i].orientation, b.poses[i].orientation) << i;
    }
}

TEST(GhostFormat, WritesTheDocumentedLayout)
{
    const Ghost ghost{"A", 1000, {{0.5f, {1, 2, 3}, {1, 0, 0, 0}}}};
    // "A" is a literal of its own because \x01A would be read as one longer hex escape, and the
    // explicit lengths keep the zero bytes. The time 1000 is 0x3e8, stored low byte first as e8 03
    // 00 00; the pose count 1 follows.
    const std::string expected = std::string("QELGHOST") + std::string("\x01\x00\x01" "A", 4) +
                                 std::string("\xe8\x03\x00\x00\x01\x00\x00\x00", 8) +
                                 // 0.5, 1, 2, 3, then w = 1, x = y = z = 0
                                 std::string("\x00\x00\x00\x3f\x00\x00\x80\x3f\x00\x00\x00\x40\x00\x00\x40\x40", 16) +
                                 std::string("\x00\x00\x80\x3f", 4) + std::string(12, '\0');
    EXPECT_EQ(encodeGhost(ghost), expected);
}

TEST(GhostFormat, ReadsBackWhatItWrites)
{
    const Ghost ghost = threePoseGhost();
    const std::optional<std::string> bytes = encodeGhost(ghost);
    ASSERT_TRUE(bytes.has_value());
    // By the layout above that is 19 + 8 + 3 * 32 = 123 bytes.
    EXPECT_EQ(bytes->size(), kGhostHeaderBytes + ghost.playerName.size() + 3 * kGhostPoseBytes);
    const std::optional<Ghost> read = decodeGhost(*bytes);
    ASSERT_TRUE(read.has_value());
    expectSameGhost(*read, ghost);
}

// A copy of `bytes` with `value` written over them at `offset` (in this machine's byte order,
// little-endian like the file).
template <typename Value>
std::string with(std::string bytes, std::size_t offset, Value value)
{
    // The type of `value` decides how many bytes are replaced, so callers spell it out, as in
    // std::uint16_t{2} for the version. The field must lie wholly inside `bytes`.
    std::memcpy(&bytes[offset], &value, sizeof value);
    return bytes;
}

TEST(GhostFormat, RefusesBrokenForeignAndAbsurdFiles)
{
    const Ghost ghost{"Alice", 2000, {{0.0f, {0, 0, 0}, {1, 0, 0, 0}}, {1.0f, {1, 2, 3}, {1, 0, 0, 0}},
                                      {2.0f, {2, 2, 3}, {1, 0, 0, 0}}}};
    const std::string good = *encodeGhost(ghost);
    const std::size_t name = ghost.playerName.size();
    // For "Alice" the time is at 11 + 5 = 16, the count at 20 and the first pose at 24.
    const std::size_t timeOffset = kNameOffset + name;
    const std::size_t countOffset = timeOffset + 4;
    // `good` with field `field` of pose `index` (0 the clock, 1-3 the position, 4-7 the
    // orientation w x y z) set to `value`.
    const auto pose = [&](std::size_t index, std::size_t field, float value) {
        // The clock of pose 2, for example, is at 20 + 4 + 2 * 32 + 0 = 88 in a file of 120 bytes.
        return with(good, countOffset + 4 + index * kGhostPoseBytes + field * 4, value);
    };
    // Every ordered comparison with NaN is false, so a check that only looks for values outside a
    // range would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    // Thirty-six thousand and one poses, each 1/60 s after the one before.
    Ghost longest{"Alice", 600000, {}};
    for (std::size_t i = 0; i < kMaxGhostPoses; ++i) {
        longest.poses.push_back({static_cast<float>(i) / 60.0f, {0, 0, 0}, {1, 0, 0, 0}});
    }
    // Built by hand from the longest ghost: its last pose is repeated, which is fine as equal
    // clocks are allowed, and the count is raised to match. Only the limit on poses is then
    // broken.
    std::string tooMany = *encodeGhost(longest);
    tooMany += tooMany.substr(tooMany.size() - kGhostPoseBytes);
    tooMany = with(tooMany, countOffset, static_cast<std::uint32_t>(kMaxGhostPoses + 1));

    struct Case {
        const char* what;
        std::string bytes;
    };
    // Most cases spoil one field of `good`. The length 255 runs past the 120 bytes, \xc3 opens a
    // two-byte character that "i" cannot finish, and 4 poses need 128 bytes where 96 remain. A
    // count of 0xffffffff times 32 overflows 32 bits, so it must not slip through a wrapped size.
    // Changing the name's length also shifts where the time and count are read.
    const Case cases[] = {
        {"nothing", ""},
        {"the magic alone", "QELGHOST"},
        {"another magic", with(good, 7, 't')},
        {"a later version", with(good, kVersionOffset, std::uint16_t{2})},
        {"version 0", with(good, kVersionOffset, std::uint16_t{0})},
        {"an empty name", with(good, kNameOffset - 1, '\0')},
        {"a name longer than the file", with(good, kNameOffset - 1, '\xff')},
        {"a name with a tab", with(good, kNameOffset + 2, '\t')},
        {"a name ending in a space", with(good, kNameOffset + name - 1, ' ')},
        {"a name that is not UTF-8", with(good, kNameOffset + 1, '\xc3')},
        {"a time beyond ten minutes", with(good, timeOffset, std::uint32_t{600001})},
        {"no poses", with(good, countOffset, std::uint32_t{0})},
        {"more poses than bytes", with(good, countOffset, std::uint32_t{4})},
        {"a pose count of four billion", with(good, countOffset, std::uint32_t{0xffffffff})},
        {"cut short", good.substr(0, good.size() - 1)},
        {"a byte after the poses", good + '\0'},
        {"a clock going back", pose(2, 0, 0.5f)},
        {"a clock before the run", pose(0, 0, -0.01f)},
        {"a clock that is not a number", pose(1, 0, nan)},
        {"an infinite clock", pose(2, 0, inf)},
        {"a last clock beyond ten minutes", pose(2, 0, 600.5f)},
        {"a position that is not a number", pose(1, 2, nan)},
        {"an infinite position", pose(1, 3, -inf)},
        {"an orientation too long", pose(1, 4, 1.01f)},
        {"an orientation of zero", pose(1, 4, 0.0f)},
        {"an orientation that is not a number", pose(1, 6, nan)},
        {"more than 36 000 poses", tooMany},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(decodeGhost(c.bytes).has_value()) << c.what;
    }

    // The limits themselves, equal clocks and an orientation just off unit length are accepted.
    EXPECT_TRUE(decodeGhost(*encodeGhost(longest)).has_value());
    // The ghost's time stays 2000 ms here, so the last clock is held to the ten-minute limit but
    // not to the time.
    EXPECT_TRUE(decodeGhost(pose(2, 0, 600.0f)).has_value());
    EXPECT_TRUE(decodeGhost(pose(2, 0, 1.0f)).has_value());
    // With 1.01 refused above, the tolerance on the length lies between 0.0005 and 0.01.
    EXPECT_TRUE(decodeGhost(pose(1, 4, 1.0005f)).has_value());
}

TEST(GhostFormat, NeverWritesAGhostItWouldRefuse)
{
    // Each call edits a fresh valid ghost, so a refusal comes from that one edit.
    const auto edited = [](const std::function<void(Ghost&)>& edit) {
        Ghost ghost = threePoseGhost();
        edit(ghost);
        return ghost;
    };
    // The clock 0.5 falls behind pose 1's 1.0, and the orientation of length 2 has to be refused,
    // not scaled to unit length.
    const Ghost refused[] = {
        edited([](Ghost& g) { g.playerName = " Zoë"; }),
        edited([](Ghost& g) { g.milliseconds = kMaxGhostMilliseconds + 1; }),
        edited([](Ghost& g) { g.poses.clear(); }),
        edited([](Ghost& g) { g.poses[2].clock = 0.5f; }),
        edited([](Ghost& g) { g.poses[1].orientation = {2, 0, 0, 0}; }),
        edited([](Ghost& g) { g.poses[2].clock = 601.0f; }),
    };
    for (const Ghost& ghost : refused) {
        EXPECT_FALSE(encodeGhost(ghost).has_value());
    }
}

}  // namespace
}  // namespace qel
