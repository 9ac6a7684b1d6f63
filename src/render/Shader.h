// Shader: one linked GL program with a cache of its uniform locations and typed setters.
// Copies share the program: the GL program is deleted once, when the last copy is gone.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <unordered_map>

namespace qel {

// Folder, relative to the working directory, that holds every shader file.
inline constexpr const char* kShaderFolder = "assets/shader/";

class Shader {
public:
    // The built-in default program: draws raw positions (z negated) in red.
    Shader();
    // Vertex + fragment program from two files in kShaderFolder. Any failure to read,
    // compile or link is fatal: the message is printed and the process exits with code 1.
    Shader(const std::string& vertexFile, const std::string& fragmentFile);
    // Vertex + fragment + geometry program. Failures are reported and the game goes on with
    // whatever GL produced.
    Shader(const char* vertexFile, const char* fragmentFile, const char* geometryFile);
    // Compute program, with the same non-fatal reporting.
    explicit Shader(const std::string& computeFile);

    // Leaves no program current; deletes the program if this was its last holder.
    ~Shader();

    Shader(const Shader&) = default;
    Shader& operator=(const Shader&) = default;

    void use() const;
    GLuint getProgram() const { return program ? program->name : 0; }

    // Cached lookup: GL is asked at most once per name; a missing uniform is cached as -1.
    GLint getUniformLocation(const std::string& name);

    // Each setter writes into the program that is current now (call use() first) and does
    // nothing for a uniform the program lacks.
    void setUniform(const std::string& name, int value);
    void setUniform(const std::string& name, unsigned value);
    void setUniform(const std::string& name, float value);
    void setUniform(const std::string& name, const glm::mat4& value);
    void setUniform(const std::string& name, const glm::mat3& value);
    void setUniform(const std::string& name, const glm::vec3& value);
    void setUniform(const std::string& name, const glm::vec4& value);

    // The whole text of kShaderFolder + name, or "" after reporting that it could not be read.
    static std::string readShaderFile(const std::string& name);
    // Reports a failed compile (type "VERTEX", "FRAGMENT", ...) or, for type "PROGRAM", a
    // failed link, with at most 1024 bytes of the info log. Never stops the game.
    static void checkCompileErrors(GLuint object, const std::string& type);

private:
    // Owns one GL program name; shared by every copy of the Shader that made it.
    struct Program {
        explicit Program(GLuint programName) : name(programName) {}
        ~Program();
        Program(const Program&) = delete;
        Program& operator=(const Program&) = delete;
        GLuint name;
    };

    GLuint link();
    GLuint compileStage(GLenum stageType, const std::string& nameOrSource);
    // One stage of a multi-stage program: its GL type, the word its reports use, its source.
    struct StageSource {
        GLenum type;
        const char* word;
        std::string text;
    };
    static GLuint linkReported(const std::initializer_list<StageSource>& stages);

    std::shared_ptr<Program> program;
    std::string vertexSource;
    std::string fragmentSource;
    bool sourcesInline = false;
    std::unordered_map<std::string, GLint> uniformLocations;
};

}  // namespace qel
