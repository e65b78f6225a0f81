#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/gpu/handle.h"
#include "engine/render/properties.h"

namespace engine::gpu {

/// Blocks to look a property up in, the first that has it winning. Null entries are passed over.
using PropertyLayers = std::span<const PropertyBlock* const>;
const PropertyBlock::Property* look_up(PropertyLayers layers, PropertyId id);

/// One variant of a shader, linked.
class Program {
public:
    /// Null, and a log line under `name`, when it does not compile.
    static std::unique_ptr<Program> compile(const std::string& name, const std::string& defines,
                                            const std::string& source);

    /// Makes it current, with every uniform set. Bringing a texture up to date may draw elsewhere first.
    void use(PropertyLayers layers) const;

private:
    struct Uniform {
        PropertyId id;
        int location = 0, count = 1;
        unsigned type = 0;
        unsigned texture_target = 0;  ///< 0 unless it is a sampler.
    };

    void list_uniforms();

    Handle handle_{Handle::Kind::program};
    std::vector<Uniform> uniforms_;
};

}  // namespace engine::gpu
