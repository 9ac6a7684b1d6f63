// Material: a shader plus the per-object lighting values it needs (ambient, diffuse and
// specular factors, specular exponent). Shares its shader with every other holder.
#pragma once

#include <glm/glm.hpp>

#include <memory>

namespace qel {

class Shader;

class Material {
public:
    Material(std::shared_ptr<Shader> shader, glm::vec3 materialCoefficients, float specularAlpha);
    virtual ~Material() = default;

    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    // Sets this material's uniforms (and binds its textures) in its shader, which the caller
    // has already made current.
    virtual void setUniforms();

    Shader* getShader() const { return shader.get(); }

private:
    std::shared_ptr<Shader> shader;
    glm::vec3 materialCoefficients;  // x ambient, y diffuse, z specular factor
    float specularAlpha;             // specular exponent
};

}  // namespace qel
