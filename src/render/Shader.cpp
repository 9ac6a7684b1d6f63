/*
 * Turns GLSL text into a linked program and sets its uniforms. There are two build paths: link and
 * compileStage stop the process on failure, while linkReported and checkCompileErrors print and
 * carry on; both pass their text through setStageSource. The constructor picks the path, and the
 * resulting name goes into a shared Program that deletes it with its last holder. After that,
 * use() makes the program current, and each setter goes through getUniformLocation, which asks GL
 * for a name once and then answers from the cache.
 */
#include "render/Shader.h"

#include "util/Console.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace qel {

namespace {

// Positions go straight to clip space with w = 1, so x and y must lie in [-1, 1] to be seen.
// Negating z turns z = 1 into -1, which is the near end under GL's default depth range.
const char* const kDefaultVertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
void main()
{
    gl_Position = vec4(position.x, position.y, -position.z, 1.0);
}
)";

const char* const kDefaultFragmentSource = R"(#version 330 core
uniform vec3 fragColor = vec3(1.0, 0.0, 0.0);
out vec4 color;
void main()
{
    color = vec4(fragColor, 1.0);
}
)";

// Size of the buffer the multi-stage loader fetches an info log into.
constexpr GLsizei kReportedLogSize = 1024;

// The whole info log of a shader or program object, as GL reports its length.
std::string fullInfoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL's length counts the closing null and is 0 when there is no log. At least one zeroed byte
    // is kept, so the buffer holds a terminated string and a missing log gives an empty one.
    std::vector<char> buffer(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, buffer.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, buffer.data());
    }
    return std::string(buffer.data());
}

// Hands a stage its text, followed by a pragma line naming the stage, which the compiler
// ignores. Mesa (22.3) remembers compiled shaders across runs by their preprocessed text alone:
// given a text it once compiled for another stage, it skips the compile, then compiles it again
// while linking, and there a text that does not compile for this stage makes it read freed
// memory and crash. A comment would not do (the preprocessor removes it before the text is
// looked up); a pragma stays. GL reads the two strings as one, the file's text first, so its
// line numbers stay as they are.
void setStageSource(GLuint shader, GLenum stageType, const std::string& text)
{
    const std::string stageLine = "\n#pragma qel_stage_" + std::to_string(stageType) + "\n";
    const char* const parts[] = {text.c_str(), stageLine.c_str()};
    glShaderSource(shader, 2, parts, nullptr);
}

}  // namespace

Shader::Program::~Program()
{
    glDeleteProgram(name);
}

Shader::Shader()
    : vertexSource(kDefaultVertexSource), fragmentSource(kDefaultFragmentSource), sourcesInline(true)
{
    program = std::make_shared<Program>(link());
}

Shader::Shader(const std::string& vertexFile, const std::string& fragmentFile)
    : vertexSource(vertexFile), fragmentSource(fragmentFile), sourcesInline(false)
{
    program = std::make_shared<Program>(link());
}

Shader::Shader(const char* vertexFile, const char* fragmentFile, const char* geometryFile)
{
    // All three files are read before anything is compiled.
    std::string vertexText = readShaderFile(vertexFile);
    std::string fragmentText = readShaderFile(fragmentFile);
    std::string geometryText = readShaderFile(geometryFile);
    program = std::make_shared<Program>(linkReported({
        {GL_VERTEX_SHADER, "VERTEX", std::move(vertexText)},
        {GL_FRAGMENT_SHADER, "FRAGMENT", std::move(fragmentText)},
        {GL_GEOMETRY_SHADER, "GEOMETRY", std::move(geometryText)},
    }));
}

Shader::Shader(const std::string& computeFile)
{
    program = std::make_shared<Program>(
        linkReported({{GL_COMPUTE_SHADER, "COMPUTE", readShaderFile(computeFile)}}));
}

Shader::~Shader()
{
    // Runs for each copy that goes away, not only the last, so use() is needed again before
    // further setters or draws. The body runs before the members are released, so a program
    // deleted here is no longer current in this context and GL need not put off freeing it.
    glUseProgram(0);
}

void Shader::use() const
{
    glUseProgram(getProgram());
}

GLint Shader::getUniformLocation(const std::string& name)
{
    // Cached locations stay valid because nothing here links the program again after construction.
    // A copied Shader takes the cache along, which fits since it shares the program.
    auto found = uniformLocations.find(name);
    if (found != uniformLocations.end()) {
        return found->second;
    }
    GLint location = glGetUniformLocation(getProgram(), name.c_str());
    uniformLocations.emplace(name, location);
    return location;
}

// The C++ type of value picks the GL call, and GL refuses one that does not fit the uniform's
// declared type: 1u for an int uniform is an error and changes nothing.
void Shader::setUniform(const std::string& name, int value)
{
    GLint location = getUniformLocation(name);
    if (location != -1) {
        glUniform1i(location, value);
    }
}

void Shader::setUniform(const std::string& name, unsigned value)
{
    GLint location = getUniformLocation(name);
    if (location != -1) {
        glUniform1ui(location, value);
    }
}

void Shader::setUniform(const std::string& name, float value)
{
    GLint location = getUniformLocation(name);
    if (location != -1) {
        glUniform1f(location, value);
    }
}

void Shader::setUniform(const std::string& name, const glm::mat4& value)
{
    GLint location = getUniformLocation(name);
    if (location != -1) {
        // glm keeps matrices column by column, as GL expects, so no transpose is asked for;
        // &value[0][0] is the first of 16 consecutive floats.
        glUniformMatrix4fv(location, 1, GL_FALSE, &value[0][0]);
    }
}

void Shader::setUniform(const std::string& name, const glm::mat3& value)
{
    GLint location = getUniformLocation(name);
    if (location != -1) {
        glUniformMatrix3fv(location, 1, GL_FALSE, &value[0][0]);
    }
}

void Shader::setUniform(const std::string& name, const glm::vec3& value)
{
    GLint location = getUniformLocation(name);
    if (location != -1) {
        glUniform3f(location, value.x, value.y, value.z);
    }
}

void Shader::setUniform(const std::string& name, const glm::vec4& value)
{
    GLint location = getUniformLocation(name);
    if (location != -1) {
        glUniform4f(location, value.x, value.y, value.z, value.w);
    }
}

GLuint Shader::link()
{
    GLuint vertexShader = compileStage(GL_VERTEX_SHADER, vertexSource);
    GLuint fragmentShader = compileStage(GL_FRAGMENT_SHADER, fragmentSource);

    GLuint linked = glCreateProgram();
    glAttachShader(linked, vertexShader);
    glAttachShader(linked, fragmentShader);
    glLinkProgram(linked);

    GLint status = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &status);
    if (status == GL_FALSE) {
        std::cout << "Failed to link shader program:" << std::endl;
        std::cout << fullInfoLog(linked, true) << std::endl;
        glDeleteProgram(linked);
        glDeleteShader(vertexShader);
        glDeleteShader(fragmentShader);
        fatalExit();
    }
    // glDeleteShader only marks a shader that is still attached, so detaching first lets both be
    // freed here; the linked program no longer needs them.
    glDetachShader(linked, vertexShader);
    glDetachShader(linked, fragmentShader);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    return linked;
}

GLuint Shader::compileStage(GLenum stageType, const std::string& nameOrSource)
{
    std::string text = nameOrSource;
    if (!sourcesInline) {
        std::ifstream file(kShaderFolder + nameOrSource);
        if (!file.is_open()) {
            std::cout << "Couldn't open shader file: " << kShaderFolder << nameOrSource << std::endl;
            fatalExit();
        }
        std::stringstream contents;
        contents << file.rdbuf();
        text = contents.str();
    }

    GLuint shader = glCreateShader(stageType);
    if (shader == 0) {
        std::cout << "Failed to create " << stageType << std::endl;
        fatalExit();
    }
    setStageSource(shader, stageType, text);
    glCompileShader(shader);

    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_FALSE || !glIsShader(shader)) {
        std::string log = fullInfoLog(shader, false);
        std::cout << "Failed to compile shader: " << nameOrSource << std::endl;
        std::cout << log << std::endl;
        glDeleteShader(shader);
        fatalExit();
    }
    return shader;
}

GLuint Shader::linkReported(const std::initializer_list<StageSource>& stages)
{
    std::vector<GLuint> shaders;
    for (const StageSource& stage : stages) {
        GLuint shader = glCreateShader(stage.type);
        setStageSource(shader, stage.type, stage.text);
        glCompileShader(shader);
        // A stage that fails to compile is reported but still attached, so the link fails too and
        // prints a second report. The caller then gets the name of a program that did not link.
        checkCompileErrors(shader, stage.word);
        shaders.push_back(shader);
    }

    GLuint linked = glCreateProgram();
    for (GLuint shader : shaders) {
        glAttachShader(linked, shader);
    }
    glLinkProgram(linked);
    checkCompileErrors(linked, "PROGRAM");

    for (GLuint shader : shaders) {
        // Still attached, the shaders are only marked for deletion here; GL frees them once the
        // program itself is deleted.
        glDeleteShader(shader);
    }
    return linked;
}

std::string Shader::readShaderFile(const std::string& name)
{
    std::string text;
    std::ifstream file;
    // With these bits set a failed open or close throws, so the one handler below covers both.
    // text is assigned last, so after a failure it is still empty.
    file.exceptions(std::ifstream::failbit | std::ifstream::badbit);
    try {
        file.open(kShaderFolder + name);
        std::stringstream contents;
        contents << file.rdbuf();
        file.close();
        text = contents.str();
    } catch (const std::ifstream::failure&) {
        std::cout << "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ" << std::endl;
    }
    return text;
}

void Shader::checkCompileErrors(GLuint object, const std::string& type)
{
    const bool isProgram = type == "PROGRAM";
    GLint success = 0;
    // Zero-filled, so the report prints an empty string if GL writes nothing. A longer log is cut
    // to 1023 characters and a null.
    char log[kReportedLogSize] = {};
    if (isProgram) {
        glGetProgramiv(object, GL_LINK_STATUS, &success);
        if (success) {
            return;
        }
        glGetProgramInfoLog(object, kReportedLogSize, nullptr, log);
        std::cout << "ERROR::PROGRAM_LINKING_ERROR of type: ";
    } else {
        glGetShaderiv(object, GL_COMPILE_STATUS, &success);
        if (success) {
            return;
        }
        glGetShaderInfoLog(object, kReportedLogSize, nullptr, log);
        std::cout << "ERROR::SHADER_COMPILATION_ERROR of type: ";
    }
    std::cout << type << "\n" << log << "\n -- --------------------------------------------------- -- "
              << std::endl;
}

}  // namespace qel
