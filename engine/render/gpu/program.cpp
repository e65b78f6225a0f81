/*
 * Compiles shader variants and feeds them their uniforms. `compile` builds both stages from one
 * source, links them and lists the active uniforms once; `use` then walks that list at each draw,
 * finding values through `look_up` and sending them as textures or as floats.
 */
#include "engine/render/gpu/program.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>

#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace engine::gpu {
namespace {

// The version has to be the first line of a shader, so defines and source come after it. Fragment
// shaders have no default precision for floats, nor either stage for 3D and array samplers.
constexpr std::string_view preamble =
    "#version 300 es\nprecision highp float;\nprecision highp sampler2D;\nprecision highp sampler3D;\n"
    "precision highp sampler2DArray;\n";

/// Gives the compiler's complaint, if it has one.
std::string attach_stage(unsigned program, GLenum stage, const std::string& body) {
    const std::string text =
        std::string(preamble) +
        (stage == GL_VERTEX_SHADER ? "#define VERTEX\n#define VARYING out\n" : "#define VARYING in\n") + body;
    const char* characters = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    // The log is cut at 511 characters. Whether the stage compiled is not asked here, since a
    // broken stage makes the link fail.
    std::array<char, 512> complaint{};
    glGetShaderInfoLog(shader, complaint.size(), nullptr, complaint.data());
    glAttachShader(program, shader);
    // Only marks it for deletion: it lives as long as it is attached to the program.
    glDeleteShader(shader);
    return complaint.data();
}

// The 0 given for other types tells `use` to treat the uniform as numbers.
GLenum target_of_sampler(GLenum type) {
    switch (type) {
    case GL_SAMPLER_2D:
    case GL_SAMPLER_2D_SHADOW: return GL_TEXTURE_2D;
    case GL_SAMPLER_3D: return GL_TEXTURE_3D;
    case GL_SAMPLER_CUBE: return GL_TEXTURE_CUBE_MAP;
    case GL_SAMPLER_2D_ARRAY: return GL_TEXTURE_2D_ARRAY;
    default: return 0;
    }
}

/// The floats of any property but a texture.
std::span<const float> floats_of(const PropertyBlock::Property* property) {
    // The span points into the property itself, so it lasts no longer than the block. No property,
    // or a texture, gives an empty span.
    if (const auto* number = std::get_if<float>(property)) return {number, 1};
    if (const auto* vector = std::get_if<Vec4>(property)) return {&vector->x, 4};
    if (const auto* matrix = std::get_if<Mat4>(property)) return {matrix->data(), 16};
    if (const auto* list = std::get_if<std::vector<float>>(property)) return *list;
    return {};
}

void set_numbers(GLint location, GLenum type, int count, std::span<const float> given) {
    static std::vector<float> padded;
    // OpenGL reads `count` whole elements however few floats were given, so the rest is filled
    // with zeros. Sixteen floats an element is enough for the largest type, a 4x4 matrix: 5
    // vectors given for a `vec4[8]` are 20 floats, and the last 3 vectors read as zero.
    padded.assign(std::max<std::size_t>(given.size(), count * 16), 0);
    std::ranges::copy(given, padded.begin());
    const float* n = padded.data();
    switch (type) {
    case GL_FLOAT: return glUniform1fv(location, count, n);
    case GL_FLOAT_VEC2: return glUniform2fv(location, count, n);
    case GL_FLOAT_VEC3: return glUniform3fv(location, count, n);
    case GL_FLOAT_VEC4: return glUniform4fv(location, count, n);
    case GL_FLOAT_MAT4: return glUniformMatrix4fv(location, count, false, n);
    case GL_FLOAT_MAT3: {
        // The upper left 3x3 of a 4x4 matrix stored column by column, skipping each fourth float.
        // The normal matrix comes this way.
        const float corner[] = {n[0], n[1], n[2], n[4], n[5], n[6], n[8], n[9], n[10]};
        return glUniformMatrix3fv(location, 1, false, given.size() == 16 ? corner : n);
    }
    case GL_INT:
    case GL_BOOL: return glUniform1i(location, static_cast<int>(n[0]));
    default: return;
    }
}

}  // namespace

const PropertyBlock::Property* look_up(PropertyLayers layers, PropertyId id) {
    // The first layer with the id ends the search whatever type it holds, so a number there hides
    // a texture further down. After the layers come the globals, then the property's fallback.
    for (const PropertyBlock* layer : layers) {
        if (const auto* found = layer ? layer->find(id) : nullptr) return found;
    }
    const auto* global = shader_globals().find(id);
    return global ? global : PropertyBlock::fallback(id);
}

std::unique_ptr<Program> Program::compile(const std::string& name, const std::string& defines,
                                          const std::string& source) {
    auto program = std::make_unique<Program>();
    std::string complaints = attach_stage(program->handle_, GL_VERTEX_SHADER, defines + source);
    complaints += attach_stage(program->handle_, GL_FRAGMENT_SHADER, defines + source);
    glLinkProgram(program->handle_);
    GLint linked = 0;
    glGetProgramiv(program->handle_, GL_LINK_STATUS, &linked);
    // Complaints from the stages are logged only here; those of a program that links are dropped.
    if (!linked) {
        std::array<char, 512> complaint{};
        glGetProgramInfoLog(program->handle_, complaint.size(), nullptr, complaint.data());
        log_error("The shader {} does not compile: {}{}", name, complaints, complaint.data());
        return nullptr;
    }
    program->list_uniforms();
    return program;
}

void Program::list_uniforms() {
    GLint total = 0;
    glGetProgramiv(handle_, GL_ACTIVE_UNIFORMS, &total);
    for (GLint index = 0; index < total; ++index) {
        std::array<char, 128> text{};
        Uniform uniform;
        glGetActiveUniform(handle_, index, text.size(), nullptr, &uniform.count, &uniform.type, text.data());
        const std::string_view name = text.data();
        // Arrays are reported with an index, as in `lights[0]`, but properties go by the bare
        // name. The location is asked for with the full one.
        uniform.id = name.substr(0, name.find('['));
        uniform.location = glGetUniformLocation(handle_, text.data());
        uniform.texture_target = target_of_sampler(uniform.type);
        uniforms_.push_back(uniform);
    }
}

void Program::use(PropertyLayers layers) const {
    static const Texture white(Image(1, 1, {255, 255, 255, 255}));
    std::vector<unsigned> textures;
    // Textures are all prepared before the program is made current, since preparing one may draw
    // and so change the program and the bindings.
    for (const Uniform& uniform : uniforms_) {
        if (!uniform.texture_target) continue;
        const auto* texture = std::get_if<std::shared_ptr<Texture>>(look_up(layers, uniform.id));
        const bool is_flat = uniform.texture_target == GL_TEXTURE_2D;
        // A 2D sampler without a texture reads white; other kinds get 0, which is no texture.
        textures.push_back(texture && *texture ? (*texture)->prepare() : is_flat ? white.prepare() : 0);
    }

    glUseProgram(handle_);
    // Samplers come in the same order as in the first pass, so the unit is also the index into
    // `textures`. With a sampler, a float and a sampler, the units are 0 and 1.
    for (int unit = 0; const Uniform& uniform : uniforms_) {
        if (uniform.texture_target) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(uniform.texture_target, textures[unit]);
            glUniform1i(uniform.location, unit++);
        } else {
            set_numbers(uniform.location, uniform.type, uniform.count, floats_of(look_up(layers, uniform.id)));
        }
    }
}

}  // namespace engine::gpu
