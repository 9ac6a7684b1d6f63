// GL call counter, preloaded (LD_PRELOAD) into a benchmark program that runs the real game's
// frames: counts every GL call the program makes, sorts them into draws, dispatches, state
// queries, maps and reads and uploads (with the bytes uploaded), tallies the GL objects it
// creates and deletes, and on request measures the samples each draw passes. The program reads
// it through the functions of GlCallCounts.h.
//
// GL 1.1 entry points are called straight from libGL, so they are interposed by name; every
// later one reaches the program (through GLEW) from glXGetProcAddress, which hands out this
// library's hook instead of the driver's function.
#include "counter/GlCallCounts.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <dlfcn.h>

#include <cstring>
#include <set>
#include <string_view>
#include <type_traits>
#include <vector>

// Every GL function the game, its benchmarks or this counter may call. A function missing here
// would go uncounted, so the list holds more than the game uses today.
#define QEL_COUNTED_FUNCTIONS(X)                                                                            \
    X(glActiveTexture) X(glAttachShader) X(glBeginQuery) X(glBindBuffer) X(glBindBufferBase)               \
    X(glBindBufferRange) X(glBindFramebuffer) X(glBindRenderbuffer) X(glBindSampler) X(glBindTexture)      \
    X(glBindVertexArray) X(glBlendEquation) X(glBlendFunc) X(glBlendFuncSeparate) X(glBufferData)          \
    X(glBufferSubData) X(glCheckFramebufferStatus) X(glClear) X(glClearBufferData)                         \
    X(glClearBufferSubData) X(glClearColor) X(glClientWaitSync) X(glColorMask) X(glCompileShader)          \
    X(glCompressedTexImage2D) X(glCompressedTexSubImage2D) X(glCopyBufferSubData) X(glCreateProgram)       \
    X(glCreateShader) X(glCullFace) X(glDebugMessageCallback) X(glDebugMessageControl)                     \
    X(glDeleteBuffers) X(glDeleteFramebuffers) X(glDeleteProgram) X(glDeleteQueries)                       \
    X(glDeleteRenderbuffers) X(glDeleteShader) X(glDeleteSync) X(glDeleteTextures)                         \
    X(glDeleteVertexArrays) X(glDepthFunc) X(glDepthMask) X(glDepthRange) X(glDetachShader) X(glDisable)   \
    X(glDisableVertexAttribArray) X(glDispatchCompute) X(glDispatchComputeIndirect) X(glDrawArrays)        \
    X(glDrawArraysIndirect) X(glDrawArraysInstanced) X(glDrawElements) X(glDrawElementsInstanced)          \
    X(glEnable) X(glEnableVertexAttribArray) X(glEndQuery) X(glFenceSync) X(glFinish) X(glFlush)           \
    X(glFramebufferRenderbuffer) X(glFramebufferTexture2D) X(glGenBuffers) X(glGenFramebuffers)            \
    X(glGenQueries) X(glGenRenderbuffers) X(glGenTextures) X(glGenVertexArrays) X(glGenerateMipmap)        \
    X(glGetBooleanv) X(glGetBufferParameteriv) X(glGetBufferSubData) X(glGetCompressedTexImage)            \
    X(glGetDoublev) X(glGetError) X(glGetFloatv) X(glGetInteger64v) X(glGetIntegeri_v) X(glGetIntegerv)    \
    X(glGetProgramInfoLog) X(glGetProgramiv) X(glGetQueryObjectui64v) X(glGetQueryObjectuiv)               \
    X(glGetShaderInfoLog) X(glGetShaderiv) X(glGetString) X(glGetStringi) X(glGetTexImage)                 \
    X(glGetTexLevelParameteriv) X(glGetTexParameteriv) X(glGetUniformLocation) X(glIsBuffer)               \
    X(glIsEnabled) X(glIsProgram) X(glIsShader) X(glIsTexture) X(glIsVertexArray) X(glLinkProgram)         \
    X(glMapBuffer) X(glMapBufferRange) X(glMemoryBarrier) X(glObjectLabel) X(glPixelStorei)                \
    X(glPolygonMode) X(glPopDebugGroup) X(glPushDebugGroup) X(glReadBuffer) X(glReadPixels)                \
    X(glRenderbufferStorage) X(glScissor) X(glShaderSource) X(glTexImage2D) X(glTexImage3D)                \
    X(glTexParameterf) X(glTexParameteri) X(glTexStorage2D) X(glTexStorage3D) X(glTexSubImage2D)           \
    X(glTexSubImage3D) X(glUniform1f) X(glUniform1i) X(glUniform1ui) X(glUniform2f) X(glUniform2fv)        \
    X(glUniform3f) X(glUniform3fv) X(glUniform4f) X(glUniform4fv) X(glUniformMatrix3fv)                    \
    X(glUniformMatrix4fv) X(glUnmapBuffer) X(glUseProgram) X(glVertexAttribDivisor)                        \
    X(glVertexAttribIPointer) X(glVertexAttribPointer) X(glViewport)

namespace {

enum Function : int {
#define QEL_ENUMERATOR(name) k_##name,
    QEL_COUNTED_FUNCTIONS(QEL_ENUMERATOR)
#undef QEL_ENUMERATOR
    kFunctionCount
};

const char* const kFunctionNames[kFunctionCount] = {
#define QEL_NAME(name) #name,
    QEL_COUNTED_FUNCTIONS(QEL_NAME)
#undef QEL_NAME
};

// What a call of a function counts as, besides a call.
enum class Kind { Other, Draw, Dispatch, StateQuery, MapOrRead, TextureUpload };

bool startsWith(std::string_view name, std::string_view prefix)
{
    return name.substr(0, prefix.size()) == prefix;
}

Kind kindOf(std::string_view name)
{
    // Reads of data back to the CPU first: they are named like queries, and stall like maps.
    for (const char* read : {"glGetBufferSubData", "glGetTexImage", "glGetCompressedTexImage", "glReadPixels",
                             "glMapBuffer", "glGetQueryObject"}) {
        if (startsWith(name, read)) {
            return Kind::MapOrRead;
        }
    }
    if (startsWith(name, "glDraw")) {
        return Kind::Draw;
    }
    if (startsWith(name, "glDispatchCompute")) {
        return Kind::Dispatch;
    }
    if (startsWith(name, "glGet") || startsWith(name, "glIs") || name == "glCheckFramebufferStatus") {
        return Kind::StateQuery;
    }
    if (startsWith(name, "glTexImage") || startsWith(name, "glTexSubImage") || startsWith(name, "glCompressedTex")) {
        return Kind::TextureUpload;
    }
    return Kind::Other;
}

// The function that creates names of each kind of object and the one that deletes them, in
// QelGlObjectKind order.
struct ObjectFunctions {
    Function create;
    Function destroy;
};
constexpr ObjectFunctions kObjectFunctions[QEL_GL_OBJECT_KINDS] = {
    {k_glGenTextures, k_glDeleteTextures},         {k_glGenBuffers, k_glDeleteBuffers},
    {k_glGenVertexArrays, k_glDeleteVertexArrays}, {k_glGenFramebuffers, k_glDeleteFramebuffers},
    {k_glGenRenderbuffers, k_glDeleteRenderbuffers}, {k_glCreateProgram, k_glDeleteProgram},
    {k_glCreateShader, k_glDeleteShader},          {k_glGenQueries, k_glDeleteQueries},
    {k_glFenceSync, k_glDeleteSync},
};

constexpr int kNoKind = -1;

// The kind of object whose names `f` creates; kNoKind when it creates none.
constexpr int kindCreatedBy(Function f)
{
    for (int kind = 0; kind < QEL_GL_OBJECT_KINDS; ++kind) {
        if (kObjectFunctions[kind].create == f) {
            return kind;
        }
    }
    return kNoKind;
}

// The kind of object whose names `f` deletes; kNoKind when it deletes none.
constexpr int kindDeletedBy(Function f)
{
    for (int kind = 0; kind < QEL_GL_OBJECT_KINDS; ++kind) {
        if (kObjectFunctions[kind].destroy == f) {
            return kind;
        }
    }
    return kNoKind;
}

struct CounterState {
    QelGlCounts counts{};
    QelGlObjects objects{};
    std::set<std::uint64_t> alive[QEL_GL_OBJECT_KINDS];  // names created and not yet deleted
    std::vector<QelGlSamples> samples;
    Kind kinds[kFunctionCount] = {};
    bool sampling = false;
    GLuint program = 0;      // the program last made current
    GLuint vertexArray = 0;  // the vertex array last bound
    GLuint query = 0;        // the counter's own occlusion query
    CounterState()
    {
        for (int f = 0; f < kFunctionCount; ++f) {
            kinds[f] = kindOf(kFunctionNames[f]);
        }
    }
};

CounterState& state()
{
    static CounterState instance;
    return instance;
}

using ProcAddress = void (*(*)(const GLubyte*))();

// The driver's function of that name: libGL's own export, or what the driver's
// glXGetProcAddressARB hands out.
void* driverFunction(const char* name)
{
    if (void* exported = dlsym(RTLD_NEXT, name)) {
        return exported;
    }
    static const auto getProcAddress = reinterpret_cast<ProcAddress>(dlsym(RTLD_NEXT, "glXGetProcAddressARB"));
    return getProcAddress ? reinterpret_cast<void*>(getProcAddress(reinterpret_cast<const GLubyte*>(name))) : nullptr;
}

// The driver's functions the counter calls for itself, uncounted.
template <typename Fn>
Fn driver(const char* name)
{
    return reinterpret_cast<Fn>(driverFunction(name));
}

// Bytes of one pixel of client memory in `format` and `type`.
std::uint64_t pixelBytes(GLenum format, GLenum type)
{
    std::uint64_t channels = 4;
    switch (format) {
    case GL_RED: case GL_RED_INTEGER: case GL_DEPTH_COMPONENT: channels = 1; break;
    case GL_RG: case GL_RG_INTEGER: channels = 2; break;
    case GL_RGB: case GL_BGR: case GL_RGB_INTEGER: channels = 3; break;
    default: break;
    }
    switch (type) {
    case GL_FLOAT: case GL_UNSIGNED_INT: case GL_INT: return channels * 4;
    case GL_HALF_FLOAT: case GL_UNSIGNED_SHORT: case GL_SHORT: return channels * 2;
    default: return channels;
    }
}

void addUpload(std::uint64_t bytes, const void* data)
{
    if (data != nullptr) {
        state().counts.bytesUploaded += bytes;
    }
}

// What some calls carry beyond their count: uploads and their bytes, the program and vertex
// array the samples are booked to. Every other call carries nothing.
template <Function F, typename... A>
void observe(std::integral_constant<Function, F>, A...) {}

void observe(std::integral_constant<Function, k_glUseProgram>, GLuint program) { state().program = program; }
void observe(std::integral_constant<Function, k_glBindVertexArray>, GLuint array) { state().vertexArray = array; }
void observe(std::integral_constant<Function, k_glBufferData>, GLenum, GLsizeiptr size, const void* data, GLenum)
{
    addUpload(static_cast<std::uint64_t>(size), data);
}
void observe(std::integral_constant<Function, k_glBufferSubData>, GLenum, GLintptr, GLsizeiptr size, const void* data)
{
    addUpload(static_cast<std::uint64_t>(size), data);
}
void observe(std::integral_constant<Function, k_glTexImage2D>, GLenum, GLint, GLint, GLsizei width, GLsizei height,
             GLint, GLenum format, GLenum type, const void* pixels)
{
    addUpload(static_cast<std::uint64_t>(width) * height * pixelBytes(format, type), pixels);
}
void observe(std::integral_constant<Function, k_glTexSubImage2D>, GLenum, GLint, GLint, GLint, GLsizei width,
             GLsizei height, GLenum format, GLenum type, const void* pixels)
{
    addUpload(static_cast<std::uint64_t>(width) * height * pixelBytes(format, type), pixels);
}
void observe(std::integral_constant<Function, k_glTexImage3D>, GLenum, GLint, GLint, GLsizei width, GLsizei height,
             GLsizei depth, GLint, GLenum format, GLenum type, const void* pixels)
{
    addUpload(static_cast<std::uint64_t>(width) * height * depth * pixelBytes(format, type), pixels);
}
void observe(std::integral_constant<Function, k_glTexSubImage3D>, GLenum, GLint, GLint, GLint, GLint, GLsizei width,
             GLsizei height, GLsizei depth, GLenum format, GLenum type, const void* pixels)
{
    addUpload(static_cast<std::uint64_t>(width) * height * depth * pixelBytes(format, type), pixels);
}
void observe(std::integral_constant<Function, k_glCompressedTexImage2D>, GLenum, GLint, GLenum, GLsizei, GLsizei,
             GLint, GLsizei size, const void* data)
{
    addUpload(static_cast<std::uint64_t>(size), data);
}
void observe(std::integral_constant<Function, k_glCompressedTexSubImage2D>, GLenum, GLint, GLint, GLint, GLsizei,
             GLsizei, GLenum, GLsizei size, const void* data)
{
    addUpload(static_cast<std::uint64_t>(size), data);
}

void noteCreated(int kind, std::uint64_t name)
{
    if (name != 0 && state().alive[kind].insert(name).second) {
        ++state().objects.created[kind];
    }
}

void noteDeleted(int kind, std::uint64_t name)
{
    if (state().alive[kind].erase(name) != 0) {
        ++state().objects.deleted[kind];
    }
}

// glGen* and glDelete* of n names; glCreateProgram and glCreateShader's result and the one
// name glDeleteProgram and glDeleteShader take; glFenceSync's result and glDeleteSync's sync.
void noteCreated(int kind, GLsizei n, const GLuint* names)
{
    for (GLsizei i = 0; names != nullptr && i < n; ++i) {
        noteCreated(kind, names[i]);
    }
}

void noteDeleted(int kind, GLsizei n, const GLuint* names)
{
    for (GLsizei i = 0; names != nullptr && i < n; ++i) {
        noteDeleted(kind, names[i]);
    }
}

void noteCreated(int kind, GLsync sync)
{
    noteCreated(kind, reinterpret_cast<std::uintptr_t>(sync));
}

void noteDeleted(int kind, GLsync sync)
{
    noteDeleted(kind, reinterpret_cast<std::uintptr_t>(sync));
}

void count(Function f)
{
    CounterState& s = state();
    ++s.counts.calls;
    switch (s.kinds[f]) {
    case Kind::Draw: ++s.counts.draws; break;
    case Kind::Dispatch: ++s.counts.dispatches; break;
    case Kind::StateQuery: ++s.counts.stateQueries; break;
    case Kind::MapOrRead: ++s.counts.mapsAndReads; break;
    case Kind::TextureUpload: ++s.counts.textureUploads; break;
    case Kind::Other: break;
    }
}

// Around a draw while sampling: its samples, waited for, booked to the current program and
// vertex array.
void beginSamples()
{
    CounterState& s = state();
    if (s.query == 0) {
        driver<PFNGLGENQUERIESPROC>("glGenQueries")(1, &s.query);
    }
    driver<PFNGLBEGINQUERYPROC>("glBeginQuery")(GL_SAMPLES_PASSED, s.query);
}

void endSamples()
{
    CounterState& s = state();
    driver<PFNGLENDQUERYPROC>("glEndQuery")(GL_SAMPLES_PASSED);
    GLuint64 passed = 0;
    driver<PFNGLGETQUERYOBJECTUI64VPROC>("glGetQueryObjectui64v")(s.query, GL_QUERY_RESULT, &passed);
    for (QelGlSamples& record : s.samples) {
        if (record.program == s.program && record.vertexArray == s.vertexArray) {
            record.samples += passed;
            return;
        }
    }
    s.samples.push_back({s.program, s.vertexArray, passed});
}

template <Function F, typename Fn>
struct Hook;

template <Function F, typename R, typename... A>
struct Hook<F, R (*)(A...)> {
    static inline R (*real)(A...) = nullptr;

    static R call(A... args)
    {
        if (real == nullptr) {
            real = reinterpret_cast<R (*)(A...)>(driverFunction(kFunctionNames[F]));
        }
        count(F);
        observe(std::integral_constant<Function, F>{}, args...);
        constexpr int kCreated = kindCreatedBy(F);
        constexpr int kDeleted = kindDeletedBy(F);
        if constexpr (kDeleted != kNoKind) {
            noteDeleted(kDeleted, args...);
        }
        const bool sampled = state().sampling && state().kinds[F] == Kind::Draw;
        if constexpr (std::is_void_v<R>) {
            if (sampled) {
                beginSamples();
            }
            real(args...);
            if (sampled) {
                endSamples();
            }
            if constexpr (kCreated != kNoKind) {
                noteCreated(kCreated, args...);
            }
        } else {
            const R result = real(args...);
            if constexpr (kCreated != kNoKind) {
                noteCreated(kCreated, result);
            }
            return result;
        }
    }
};

template <Function F, typename Fn>
void* hookFor()
{
    return reinterpret_cast<void*>(&Hook<F, Fn>::call);
}

// The hook for a counted function's name; null for any other name.
void* hookNamed(const char* name)
{
#define QEL_HOOK_CASE(function) \
    if (std::strcmp(name, #function) == 0) return hookFor<k_##function, decltype(&::function)>();
    QEL_COUNTED_FUNCTIONS(QEL_HOOK_CASE)
#undef QEL_HOOK_CASE
    return nullptr;
}

}  // namespace

// GL 1.0 and 1.1 entry points, which programs link straight from libGL.
#define QEL_DIRECT(ret, name, params, args) \
    extern "C" ret name params { return Hook<k_##name, decltype(&::name)>::call args; }
QEL_DIRECT(void, glBindTexture, (GLenum a, GLuint b), (a, b))
QEL_DIRECT(void, glBlendFunc, (GLenum a, GLenum b), (a, b))
QEL_DIRECT(void, glClear, (GLbitfield a), (a))
QEL_DIRECT(void, glClearColor, (GLfloat a, GLfloat b, GLfloat c, GLfloat d), (a, b, c, d))
QEL_DIRECT(void, glColorMask, (GLboolean a, GLboolean b, GLboolean c, GLboolean d), (a, b, c, d))
QEL_DIRECT(void, glCullFace, (GLenum a), (a))
QEL_DIRECT(void, glDeleteTextures, (GLsizei a, const GLuint* b), (a, b))
QEL_DIRECT(void, glDepthFunc, (GLenum a), (a))
QEL_DIRECT(void, glDepthMask, (GLboolean a), (a))
QEL_DIRECT(void, glDepthRange, (GLclampd a, GLclampd b), (a, b))
QEL_DIRECT(void, glDisable, (GLenum a), (a))
QEL_DIRECT(void, glDrawArrays, (GLenum a, GLint b, GLsizei c), (a, b, c))
QEL_DIRECT(void, glDrawElements, (GLenum a, GLsizei b, GLenum c, const GLvoid* d), (a, b, c, d))
QEL_DIRECT(void, glEnable, (GLenum a), (a))
QEL_DIRECT(void, glFinish, (), ())
QEL_DIRECT(void, glFlush, (), ())
QEL_DIRECT(void, glGenTextures, (GLsizei a, GLuint* b), (a, b))
QEL_DIRECT(void, glGetBooleanv, (GLenum a, GLboolean* b), (a, b))
QEL_DIRECT(void, glGetDoublev, (GLenum a, GLdouble* b), (a, b))
QEL_DIRECT(GLenum, glGetError, (), ())
QEL_DIRECT(void, glGetFloatv, (GLenum a, GLfloat* b), (a, b))
QEL_DIRECT(void, glGetIntegerv, (GLenum a, GLint* b), (a, b))
QEL_DIRECT(const GLubyte*, glGetString, (GLenum a), (a))
QEL_DIRECT(void, glGetTexImage, (GLenum a, GLint b, GLenum c, GLenum d, GLvoid* e), (a, b, c, d, e))
QEL_DIRECT(void, glGetTexLevelParameteriv, (GLenum a, GLint b, GLenum c, GLint* d), (a, b, c, d))
QEL_DIRECT(void, glGetTexParameteriv, (GLenum a, GLenum b, GLint* c), (a, b, c))
QEL_DIRECT(GLboolean, glIsEnabled, (GLenum a), (a))
QEL_DIRECT(GLboolean, glIsTexture, (GLuint a), (a))
QEL_DIRECT(void, glPixelStorei, (GLenum a, GLint b), (a, b))
QEL_DIRECT(void, glPolygonMode, (GLenum a, GLenum b), (a, b))
QEL_DIRECT(void, glReadBuffer, (GLenum a), (a))
QEL_DIRECT(void, glReadPixels, (GLint a, GLint b, GLsizei c, GLsizei d, GLenum e, GLenum f, GLvoid* g),
           (a, b, c, d, e, f, g))
QEL_DIRECT(void, glScissor, (GLint a, GLint b, GLsizei c, GLsizei d), (a, b, c, d))
QEL_DIRECT(void, glTexImage2D,
           (GLenum a, GLint b, GLint c, GLsizei d, GLsizei e, GLint f, GLenum g, GLenum h, const GLvoid* i),
           (a, b, c, d, e, f, g, h, i))
QEL_DIRECT(void, glTexParameterf, (GLenum a, GLenum b, GLfloat c), (a, b, c))
QEL_DIRECT(void, glTexParameteri, (GLenum a, GLenum b, GLint c), (a, b, c))
QEL_DIRECT(void, glTexSubImage2D,
           (GLenum a, GLint b, GLint c, GLint d, GLsizei e, GLsizei f, GLenum g, GLenum h, const GLvoid* i),
           (a, b, c, d, e, f, g, h, i))
QEL_DIRECT(void, glViewport, (GLint a, GLint b, GLsizei c, GLsizei d), (a, b, c, d))
#undef QEL_DIRECT

// Every later entry point: the counted ones get their hook, anything else the driver's own.
extern "C" __GLXextFuncPtr glXGetProcAddressARB(const GLubyte* name)
{
    if (void* hook = hookNamed(reinterpret_cast<const char*>(name))) {
        return reinterpret_cast<__GLXextFuncPtr>(hook);
    }
    return reinterpret_cast<__GLXextFuncPtr>(driverFunction(reinterpret_cast<const char*>(name)));
}

extern "C" __GLXextFuncPtr glXGetProcAddress(const GLubyte* name)
{
    return glXGetProcAddressARB(name);
}

extern "C" void qelGlCounterReset()
{
    state().counts = {};
    state().samples.clear();
}

extern "C" void qelGlCounterRead(QelGlCounts* counts)
{
    *counts = state().counts;
}

extern "C" void qelGlCounterSampleDraws(int on)
{
    state().sampling = on != 0;
}

extern "C" void qelGlCounterReadObjects(QelGlObjects* objects)
{
    *objects = state().objects;
}

extern "C" std::uint32_t qelGlCounterReadSamples(QelGlSamples* records, std::uint32_t capacity)
{
    const auto& samples = state().samples;
    for (std::uint32_t i = 0; i < capacity && i < samples.size(); ++i) {
        records[i] = samples[i];
    }
    return static_cast<std::uint32_t>(samples.size());
}
