#version 430 core
// normalTexture.frag: Phong lighting like texture.frag, with the surface normal taken from a
// tangent-space normal map while normal mapping is switched on.

struct DirectionalLight {
    vec3 color;
    vec3 direction;  // world space, the way the light travels
};

struct PointLight {
    vec3 color;
    vec3 position;     // world space
    vec3 attenuation;  // constant, linear, quadratic factor
};

// Inputs: from normalTexture.vert.
in Surface {
    vec3 worldPosition;
    vec3 worldNormal;
    vec3 worldTangent;
    vec3 worldBitangent;
    vec2 uv;
} surface;

// Uniforms: per frame (scene lighting) and per material.
uniform vec3 camera_world;            // eye position, world space
uniform int normal_mapping;           // 1: use the normal map, 0: the mesh's normals
uniform DirectionalLight dirL;
uniform PointLight pointL;
uniform vec3 materialCoefficients;    // x ambient, y diffuse, z specular factor
uniform float specularAlpha;          // specular exponent
uniform sampler2D diffuseTexture;     // unit 0
uniform sampler2D normalTexture;      // unit 1, tangent-space normals packed into [0, 1]

// Outputs
out vec4 fragColor;

// Diffuse and specular light reaching the eye from one light, before attenuation.
vec3 phong(vec3 normal, vec3 toLight, vec3 toEye, vec3 lightColor, vec3 albedo)
{
    float diffuse = max(dot(normal, toLight), 0.0);
    float specular = 0.0;
    if (diffuse > 0.0) {
        specular = pow(max(dot(reflect(-toLight, normal), toEye), 0.0), specularAlpha);
    }
    return lightColor * (materialCoefficients.y * diffuse * albedo + materialCoefficients.z * specular);
}

// The shading normal: the mesh's, or the normal map's turned into world space.
vec3 shadingNormal()
{
    vec3 normal = normalize(surface.worldNormal);
    if (normal_mapping == 0) {
        return normal;
    }
    mat3 tangentToWorld = mat3(normalize(surface.worldTangent), normalize(surface.worldBitangent), normal);
    vec3 mapped = texture(normalTexture, surface.uv).rgb * 2.0 - 1.0;
    return normalize(tangentToWorld * mapped);
}

void main()
{
    vec3 albedo = texture(diffuseTexture, surface.uv).rgb;
    vec3 normal = shadingNormal();
    vec3 toEye = normalize(camera_world - surface.worldPosition);

    vec3 color = materialCoefficients.x * albedo;
    // A zero direction (an unset light) lights nothing instead of spreading NaNs.
    vec3 toSun = length(dirL.direction) > 0.0 ? normalize(-dirL.direction) : vec3(0.0);
    color += phong(normal, toSun, toEye, dirL.color, albedo);

    vec3 toPoint = pointL.position - surface.worldPosition;
    float distance = length(toPoint);
    float attenuation = 1.0 / (pointL.attenuation.x + pointL.attenuation.y * distance +
                               pointL.attenuation.z * distance * distance);
    color += attenuation * phong(normal, toPoint / distance, toEye, pointL.color, albedo);

    fragColor = vec4(color, 1.0);
}
