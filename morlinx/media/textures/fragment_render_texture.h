#pragma once

#include <memory>

#include "engine/render/drawing.h"

namespace zun {

/// A render texture that fragment shaders fill: initialised once, then updated pass by pass.
///
/// Each pass draws one triangle, given in clip space, over the whole target. Its shader finds the size in "frt_params"
/// and, when double-buffered, the pass before in "_MainTex". Set the fields, Create, Initialize, then Update.
class FragmentRenderTexture {
public:
    enum class InitializationSource { TextureAndColor, Material };
    enum class ColorSpace { Default, Linear, sRGB };

    bool doubleBuffered = false;
    std::shared_ptr<engine::Material> material;  ///< Draws the updates.
    InitializationSource initializationSource = InitializationSource::TextureAndColor;
    std::shared_ptr<engine::Material> initializationMaterial;
    std::shared_ptr<engine::Texture> initializationTexture;  ///< Multiplied by the colour; white when there is none.
    engine::Color initializationColor = engine::Color::clear;
    int width, height;
    engine::PixelFormat format;
    ColorSpace readWrite;
    engine::TextureFilter filterMode = engine::TextureFilter::nearest;
    engine::TextureWrap wrapMode = engine::TextureWrap::repeat;

    std::shared_ptr<engine::RenderTexture> render_texture_previous;  ///< Only when double-buffered.
    engine::CommandBuffer cb_update;

    /// Nothing is allocated until Create.
    FragmentRenderTexture(int width, int height, engine::PixelFormat format = engine::PixelFormat::rgba8,
                          ColorSpace readWrite = ColorSpace::Default);

    /// Makes what all instances share. The first constructor calls it.
    static void StaticConstructor();

    /// The buffer that holds the latest pass.
    const std::shared_ptr<engine::RenderTexture>& render_texture() const { return render_texture_; }
    void set_render_texture(std::shared_ptr<engine::RenderTexture> buffer) { render_texture_ = std::move(buffer); }
    operator const std::shared_ptr<engine::RenderTexture>&() const { return render_texture_; }

    /// False when the device cannot allocate a buffer.
    bool Create();
    bool IsCreated() const { return isCreated; }

    void Initialize() { InitializeByCB(); }
    void Update(int count = 1) { UpdateByCB(count, false); }

    /// Adds the initialisation of both buffers to the recorded passes and runs them all, those of the last update too.
    void InitializeByCB();
    /// Runs `count` passes of `material`, after the initialisation when `init`. Throws before Create and without a
    /// material.
    void UpdateByCB(int count, bool init = false);
    /// One pass of another material, at once.
    void ApplyMaterial(engine::Material& m);

private:
    void ConstructorHelper();
    std::shared_ptr<engine::RenderTexture> make_buffer() const;
    std::shared_ptr<engine::Material> prepare_initialization();
    void require_buffers() const;
    void set_parameters(engine::Material& m) const;
    void record_pass(const std::shared_ptr<engine::Material>& m, const std::shared_ptr<engine::RenderTexture>& target,
                     const std::shared_ptr<engine::RenderTexture>& other);

    std::shared_ptr<engine::RenderTexture> render_texture_;
    std::shared_ptr<engine::Material> mat_texture_and_color;
    bool isCreated = false;
    bool do_keep_cb = false;  ///< The initialisation is only recorded, for the update that follows to run.
};

}  // namespace zun
