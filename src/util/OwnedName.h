// OwnedName: move-only owner of one object name of a C graphics or audio API (an OpenGL
// buffer, an OpenAL source), deleted exactly once when its owner goes. An empty owner
// (name 0) deletes nothing.
#pragma once

#include <utility>

namespace qel {

// Create and Delete are the API's gen / delete pair for one kind of object (glGenBuffers and
// glDeleteBuffers, alGenSources and alDeleteSources, ...); both take a count and an array of
// names. A failed Create leaves the name 0.
template <void (*Create)(int, unsigned*), void (*Delete)(int, const unsigned*)>
class OwnedName {
public:
    OwnedName() = default;
    ~OwnedName() { reset(); }

    OwnedName(OwnedName&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    OwnedName& operator=(OwnedName&& other) noexcept
    {
        if (this != &other) {
            reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    OwnedName(const OwnedName&) = delete;
    OwnedName& operator=(const OwnedName&) = delete;

    // A fresh name of this kind; needs the API's current context.
    static OwnedName generate()
    {
        OwnedName object;
        Create(1, &object.id_);
        return object;
    }

    unsigned id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

    // Deletes the object now (if any); the owner is empty afterwards.
    void reset()
    {
        if (id_ != 0) {
            Delete(1, &id_);
            id_ = 0;
        }
    }

private:
    unsigned id_ = 0;
};

}  // namespace qel
