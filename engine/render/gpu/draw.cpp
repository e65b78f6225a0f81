/*
 * Turns a `Call` and some vertices into one OpenGL draw. Both forms of `draw` go through `begin`,
 * which stacks the property layers, picks the shader variant, sets the uniforms and then the
 * blending, depth and culling state. Once it returns true they bind a vertex array and issue the
 * indices. Vertices given as spans pass through `upload` into buffers that all such draws share,
 * `draw_full_screen` among them. A draw skipped for want of indices or of a program does not raise
 * the counter.
 */
#include "engine/render/gpu/draw.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "engine/render/gpu/device.h"
#include "engine/render/gpu/program.h"

namespace engine::gpu {
namespace {

std::uint64_t draws = 0;

// A property that is missing or holds something other than a float counts as 0.
float number(PropertyLayers layers, PropertyId id) {
    const float* found = std::get_if<float>(look_up(layers, id));
    return found ? *found : 0;
}

// The number is an index into the table, cut to a whole number and held within its ends: 5 gives
// GL_SRC_ALPHA, 10 and 12 both give GL_ONE_MINUS_SRC_ALPHA.
GLenum blend_factor(float number) {
    static constexpr GLenum factors[] = {GL_ZERO,
                                         GL_ONE,
                                         GL_DST_COLOR,
                                         GL_SRC_COLOR,
                                         GL_ONE_MINUS_DST_COLOR,
                                         GL_SRC_ALPHA,
                                         GL_ONE_MINUS_SRC_COLOR,
                                         GL_DST_ALPHA,
                                         GL_ONE_MINUS_DST_ALPHA,
                                         GL_SRC_ALPHA_SATURATE,
                                         GL_ONE_MINUS_SRC_ALPHA};
    return factors[static_cast<int>(clamp(number, 0, std::size(factors) - 1))];
}

void enable_if(GLenum feature, bool on) { on ? glEnable(feature) : glDisable(feature); }

void set_state(const Call& call, PropertyLayers layers) {
    static const PropertyId source_id("_SrcBlend"), destination_id("_DstBlend"), depth_write_id("_ZWrite");
    const GLenum source = blend_factor(number(layers, source_id)),
                 destination = blend_factor(number(layers, destination_id));
    // One and zero would replace what is there, which is what drawing without blending does.
    enable_if(GL_BLEND, source != GL_ONE || destination != GL_ZERO);
    // Alpha counts as coverage, so that a picture drawn over transparency can be laid over another.
    glBlendFuncSeparate(source, destination, source == GL_SRC_ALPHA ? GL_ONE : source, destination);

    // Switching the test off also stops depth writes, whatever the mask says. A material without a
    // depth test keeps it on with GL_ALWAYS instead, so that it can still write depth.
    enable_if(GL_DEPTH_TEST, !call.ignores_depth);
    glDepthFunc(call.material.depth_test ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(number(layers, depth_write_id) != 0);
    enable_if(GL_CULL_FACE, !call.two_sided && !call.material.two_sided);
    // Clockwise triangles face the viewer; a negative x scale mirrors them, so the other winding
    // counts as the front.
    glFrontFace(call.model.scale().x < 0 ? GL_CCW : GL_CW);
    glDisable(GL_STENCIL_TEST);
}

/// False when there is nothing to draw with.
bool begin(const Call& call) {
    static const PropertyId model_id("u_model"), normal_id("u_normal_matrix"), texture_id("_MainTex");
    PropertyBlock placement;
    placement.set_matrix(model_id, call.model);
    // Keeps normals at right angles to their surface under uneven scaling: a model twice as wide
    // halves the x of its normals.
    placement.set_matrix(normal_id, transpose(inverse(call.model)));
    // Earlier layers win, so the placement beats `own`, and `own` beats the material.
    const PropertyBlock* const layers[] = {&placement, call.own, &call.material, call.view, call.lighting};

    std::string defines = call.material.keywords.defines() + global_keywords().defines();
    defines += call.defines;
    const auto* texture = std::get_if<std::shared_ptr<Texture>>(look_up(layers, texture_id));
    if (texture && *texture) defines += "#define TEXTURED\n";
    const Program* program = call.material.shader ? call.material.shader->program(defines) : nullptr;
    if (!program) return false;

    program->use(layers);
    // `use` may have drawn elsewhere to bring a texture up to date, so the target and the state
    // are set only after it.
    TargetScope::bind_current();
    set_state(call, layers);
    // Runs after `set_state`, which would otherwise undo it, as with the stencil test.
    if (call.before) call.before();
    ++draws;
    return true;
}

const void* at_offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }  // NOLINT: OpenGL's way.

// Needs the vertex array and the vertex buffer bound, since the array records both. Locations
// follow the order of the table, from 0 for the position to 4 for `sway_glow`. The colour's bytes
// are normalised, so 255 arrives as 1.0.
void describe_vertices() {
    struct Attribute {
        GLint size;
        GLenum type;
        std::size_t offset;
    };
    static constexpr Attribute attributes[] = {{3, GL_FLOAT, offsetof(Vertex, position)},
                                               {3, GL_FLOAT, offsetof(Vertex, normal)},
                                               {4, GL_UNSIGNED_BYTE, offsetof(Vertex, color)},
                                               {2, GL_FLOAT, offsetof(Vertex, uv)},
                                               {2, GL_FLOAT, offsetof(Vertex, sway_glow)}};
    for (GLuint location = 0; const auto& [size, type, offset] : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, size, type, type != GL_FLOAT, sizeof(Vertex), at_offset(offset));
    }
}

}  // namespace

void upload(Handle& array, Handle& vertex_buffer, Handle& index_buffer, std::span<const Vertex> vertices,
            std::span<const std::uint32_t> indices) {
    // The first handle speaks for all three: they are made together and described once.
    const bool is_new = !array;
    if (is_new) {
        array = Handle(Handle::Kind::vertex_array);
        vertex_buffer = Handle(Handle::Kind::buffer);
        index_buffer = Handle(Handle::Kind::buffer);
    }
    const GLenum usage = is_new ? GL_STATIC_DRAW : GL_STREAM_DRAW;
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), usage);
    // The index buffer's binding belongs to the vertex array, so the array has to be bound by now.
    // It stays bound on return, which the streamed `draw` relies on.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), usage);
    if (is_new) describe_vertices();
}

void draw(const Call& call, const Mesh& mesh, int sub_mesh, std::optional<IndexRange> range) {
    const unsigned array = mesh.prepare();
    if (!array) return;
    std::size_t first = range ? range->first : 0;
    const std::size_t count = range ? range->count : mesh.triangles(sub_mesh).size();
    // Sub-meshes lie one after another in a single index buffer. With 6 indices in sub-mesh 0, a
    // range starting at 3 in sub-mesh 1 starts at index 9, which is byte 36.
    for (int earlier = 0; earlier < sub_mesh; ++earlier) first += mesh.triangles(earlier).size();
    if (count == 0 || !begin(call)) return;
    glBindVertexArray(array);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   at_offset(first * sizeof(std::uint32_t)));
}

void draw(const Call& call, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices, bool lines) {
    if (indices.empty() || !begin(call)) return;
    static Handle array, vertex_buffer, index_buffer;
    // Filled after `begin`, because a draw made within it may use these same buffers.
    upload(array, vertex_buffer, index_buffer, vertices, indices);
    glDrawElements(lines ? GL_LINES : GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
}

std::uint64_t draws_made() { return draws; }

void draw_full_screen(const Call& call) {
    // One clockwise triangle that overshoots the screen: its edges reach 3, and where they cross 1
    // the UV is exactly 1, since 2 * (1 + 1) / 4 = 1.
    static constexpr Vertex corners[] = {{.position = {-1, -1, 0}, .uv = {0, 0}},
                                         {.position = {-1, 3, 0}, .uv = {0, 2}},
                                         {.position = {3, -1, 0}, .uv = {2, 0}}};
    static constexpr std::uint32_t triangle[] = {0, 1, 2};
    draw(call, corners, triangle);
}

}  // namespace engine::gpu
