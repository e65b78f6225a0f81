#include "engine/render/svg.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <string>

namespace engine {

std::vector<float> svg_numbers(ByteView svg, std::string_view attribute) {
    std::string_view root = text_of(svg);
    root.remove_prefix(std::min(root.find("<svg"), root.size()));
    root = root.substr(0, root.find('>'));

    const std::string key = std::string(attribute) + '=';
    std::size_t found = root.find(key);
    while (found != root.npos && !std::isspace(static_cast<unsigned char>(root[found - 1])))
        found = root.find(key, found + 1);
    if (found == root.npos || found + key.size() >= root.size()) return {};
    std::string_view value = root.substr(found + key.size());
    value = value.substr(1, value.find(value[0], 1) - 1);

    std::vector<float> numbers;
    for (const char* at = value.begin(); at < value.end(); ++at) {
        float number = 0;
        const auto [end, error] = std::from_chars(at, value.end(), number);
        if (error != std::errc{} || !std::isfinite(number)) continue;
        numbers.push_back(number);
        at = end - 1;
    }
    return numbers;
}

std::optional<Vec2> svg_size(ByteView bytes) {
    // The rasteriser draws whatever it could read of a cut or damaged file, so that a broken drawing would show as
    // nothing and say nothing: a drawing must be whole to count as one.
    pugi::xml_document document;
    if (!document.load_buffer(bytes.data(), bytes.size(), pugi::parse_minimal) ||
        std::string_view(document.document_element().name()) != "svg")
        return std::nullopt;

    const auto width = svg_numbers(bytes, "width"), height = svg_numbers(bytes, "height"),
               box = svg_numbers(bytes, "viewBox");
    Vec2 size;
    if (box.size() == 4) size = {box[2], box[3]};
    if (width.size() == 1 && height.size() == 1) size = {width[0], height[0]};
    return size.x > 0 && size.y > 0 ? std::optional(size) : std::nullopt;
}

}  // namespace engine
