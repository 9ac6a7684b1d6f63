/*
 * Turns a ghost into a flat byte string and back: magic, version, name length and name, time, pose
 * count, then the poses as floats. Writer and reader go through the fields in the same order, so a
 * change to one needs the same change in the other. Both apply the same header and pose checks,
 * the encoder before writing a byte and the decoder as it goes, so whatever encodes also passes
 * the decoder's rules. Failure on either side is an empty optional, never a partial result.
 */
#include "records/GhostFormat.h"

#include "records/PlayerName.h"

#include <array>
#include <cmath>
#include <cstring>

namespace qel {

namespace {

// Appends little-endian values.
class ByteWriter {
public:
    void u8(std::uint8_t value) { bytes_ += static_cast<char>(value); }
    void u16(std::uint16_t value) { little(value, 2); }
    void u32(std::uint32_t value) { little(value, 4); }
    void f32(float value)
    {
        // The float's bit pattern is copied into an integer, so it gets the same byte order as the
        // other numbers and comes back bit for bit.
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        u32(bits);
    }
    void text(std::string_view text) { bytes_ += text; }
    std::string take() { return std::move(bytes_); }

private:
    void little(std::uint32_t value, int count)
    {
        // Shifting makes the order independent of the machine: 0x1234 with count 2 gives 0x34,
        // then 0x12.
        for (int i = 0; i < count; ++i) {
            bytes_ += static_cast<char>(value >> (8 * i) & 0xFF);
        }
    }
    std::string bytes_;
};

// Takes little-endian values off the front of the bytes; once a read runs past the end every
// later one fails too, so a reader checks ok() once after a group of reads.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    std::uint8_t u8() { return static_cast<std::uint8_t>(little(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(little(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
    float f32()
    {
        const std::uint32_t bits = u32();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::string_view text(std::size_t count)
    {
        if (!take(count)) {
            return {};
        }
        // The view points into the reader's input, so it is good only as long as those bytes are.
        const std::string_view text = bytes_.substr(0, count);
        bytes_.remove_prefix(count);
        return text;
    }
    bool ok() const { return ok_; }
    std::size_t left() const { return bytes_.size(); }

private:
    // Only checks that count bytes are left; the callers remove them. Once ok_ is false it stays
    // false, even for a later read that would fit.
    bool take(std::size_t count)
    {
        ok_ = ok_ && bytes_.size() >= count;
        return ok_;
    }
    std::uint64_t little(std::size_t count)
    {
        if (!take(count)) {
            return 0;
        }
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // The cast to unsigned char comes first because a plain char may be signed, and a byte
            // such as 0x80 would then spread ones over the higher bits.
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[i])) << (8 * i);
        }
        bytes_.remove_prefix(count);
        return value;
    }

    std::string_view bytes_;
    bool ok_ = true;
};

// A pose's eight numbers in the file's order.
using PoseFields = std::array<float, kGhostPoseBytes / sizeof(float)>;

// The order here must mirror poseOf, which picks the fields by index.
PoseFields fieldsOf(const GhostPose& pose)
{
    return {pose.clock,         pose.position.x,    pose.position.y,    pose.position.z,
            pose.orientation.w, pose.orientation.x, pose.orientation.y, pose.orientation.z};
}

GhostPose poseOf(const PoseFields& fields)
{
    // glm::quat's constructor takes w first.
    return {fields[0], {fields[1], fields[2], fields[3]}, glm::quat(fields[4], fields[5], fields[6], fields[7])};
}

bool isFinite(const glm::vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool isUnit(const glm::quat& q)
{
    const bool finite = std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
    // Stored floats are rounded, so the length may differ from 1 by the tolerance.
    return finite && std::abs(glm::length(q) - 1.0f) <= kGhostUnitTolerance;
}

// The rules of the format's header fields and of its poses, the same for writing and reading.
bool isValidHeader(std::string_view name, std::uint32_t milliseconds, std::size_t poseCount)
{
    return name.size() <= kMaxGhostNameBytes && isCleanPlayerName(name) && milliseconds <= kMaxGhostMilliseconds &&
           poseCount >= 1 && poseCount <= kMaxGhostPoses;
}

bool isValidPose(const GhostPose& pose, float previousClock)
{
    // A clock equal to the previous one passes and a smaller one fails: 0, 0.5, 0.5 is accepted,
    // while 0, 0.5, 0.4 fails at the third pose.
    return std::isfinite(pose.clock) && pose.clock >= previousClock && pose.clock <= kMaxGhostSeconds &&
           isFinite(pose.position) && isUnit(pose.orientation);
}

bool hasValidPoses(const std::vector<GhostPose>& poses)
{
    // Starting from 0 makes a negative first clock fail the same test as a clock that goes back.
    float previousClock = 0.0f;
    for (const GhostPose& pose : poses) {
        if (!isValidPose(pose, previousClock)) {
            return false;
        }
        previousClock = pose.clock;
    }
    return true;
}

}  // namespace

std::optional<std::string> encodeGhost(const Ghost& ghost)
{
    if (!isValidHeader(ghost.playerName, ghost.milliseconds, ghost.poses.size()) || !hasValidPoses(ghost.poses)) {
        return std::nullopt;
    }
    ByteWriter out;
    out.text(kGhostMagic);
    out.u16(kGhostVersion);
    // The length has a single byte in the file; the header check above has already held it to
    // kMaxGhostNameBytes.
    out.u8(static_cast<std::uint8_t>(ghost.playerName.size()));
    out.text(ghost.playerName);
    out.u32(ghost.milliseconds);
    out.u32(static_cast<std::uint32_t>(ghost.poses.size()));
    for (const GhostPose& pose : ghost.poses) {
        for (float field : fieldsOf(pose)) {
            out.f32(field);
        }
    }
    return out.take();
}

std::optional<Ghost> decodeGhost(std::string_view bytes)
{
    ByteReader in(bytes);
    const std::string_view magic = in.text(kGhostMagic.size());
    const std::uint16_t version = in.u16();
    // ok() covers both reads above, so input too short for magic and version is refused here.
    if (!in.ok() || magic != kGhostMagic || version != kGhostVersion) {
        return std::nullopt;
    }
    Ghost ghost;
    // The inner read takes the length byte first, then text takes that many bytes. The copy frees
    // the name from the input buffer.
    ghost.playerName = std::string(in.text(in.u8()));
    ghost.milliseconds = in.u32();
    const std::uint32_t poseCount = in.u32();
    // The count is checked against the bytes left before anything is reserved for it.
    if (!in.ok() || !isValidHeader(ghost.playerName, ghost.milliseconds, poseCount) ||
        in.left() != static_cast<std::size_t>(poseCount) * kGhostPoseBytes) {
        // The size must match exactly, so trailing bytes are refused as well as missing ones. This
        // also bounds the resize below and means that the pose reads cannot run short.
        return std::nullopt;
    }
    ghost.poses.resize(poseCount);
    for (GhostPose& pose : ghost.poses) {
        PoseFields fields{};
        for (float& field : fields) {
            field = in.f32();
        }
        pose = poseOf(fields);
    }
    // Any bit pattern can be read as a float, so NaN, infinite or out-of-order values are caught
    // only here.
    if (!hasValidPoses(ghost.poses)) {
        return std::nullopt;
    }
    return ghost;
}

}  // namespace qel
