#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/value.h"
#include "engine/render/asset_cache.h"
#include "engine/render/svg.h"

namespace engine {
namespace {

/// An SVG is drawn at sizes this many to the doubling: close enough to need no mipmaps, yet few for one that grows.
constexpr float steps_per_octave = 3;

std::shared_ptr<Texture> texture_of(const std::optional<Image>& image, bool mipmaps) {
    return std::make_shared<Texture>(image.value_or(Image(1, 1, to_rgba8(Color::clear))), mipmaps);
}

}  // namespace

Sprite::Sprite(std::shared_ptr<Texture> texture)
    : size_(texture ? texture->size() : Vec2::one), texture_(std::move(texture)) {}

std::shared_ptr<Sprite> Sprite::read(const Value& path) {
    static AssetCache<Sprite> cache;
    return cache.get(path.as_text(), [&] {
        std::string file = content_path(path.as_text());
        if (!file_exists(file) && file_exists(file + ".svg")) file += ".svg";
        std::optional<Bytes> bytes = read_bytes(file);
        if (!bytes) path.fail("there is no picture content/" + path.as_text());

        const std::optional<Vec2> size = file.ends_with(".svg") ? svg_size(*bytes) : std::nullopt;
        auto sprite = std::make_shared<Sprite>(size ? nullptr : texture_of(Image::read(file), true));
        sprite->name = path.as_text();
        if (size) {
            const std::vector<float> border = svg_numbers(*bytes, "data-border");
            if (border.size() == 1) sprite->border = Vec4{1, 1, 1, 1} * border[0];
            if (border.size() == 4) sprite->border = {border[0], border[1], border[2], border[3]};
            sprite->size_ = *size;
            sprite->drawing_ = std::make_shared<Drawing>(Drawing{std::move(*bytes), {}});
        }
        return sprite;
    });
}

std::shared_ptr<Sprite> Sprite::from_data(const Value& data) {
    if (!data.is_map()) return read(data);
    data.allow_keys({"image", "border", "pivot", "pixels_per_unit"});
    auto sprite = std::make_shared<Sprite>(*read(data.at("image")));
    if (data.find("border")) sprite->border = data["border"].as_vec4();
    if (data.find("pivot")) sprite->pivot = data["pivot"].as_vec2();
    if (data.find("pixels_per_unit")) sprite->pixels_per_unit = data["pixels_per_unit"].as_float();
    return sprite;
}

std::shared_ptr<Texture> Sprite::texture(float scale) const {
    if (!drawing_) return texture_;
    const float longest = std::max(size_.x, size_.y);
    scale = clamp(std::isfinite(scale) ? scale : 1, 8 / longest, 4096 / longest);
    const int step = static_cast<int>(std::ceil(std::log2(scale) * steps_per_octave - 0.1f));
    std::shared_ptr<Texture>& texture = drawing_->by_step[step];
    if (!texture) {
        const auto image = Image::rasterize(drawing_->svg, std::exp2(static_cast<float>(step) / steps_per_octave));
        if (!image) log_error("The picture {} is corrupt", name);
        texture = texture_of(image, false);
    }
    return texture;
}

}  // namespace engine
