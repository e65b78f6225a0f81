#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/value.h"

namespace engine::models {

/// One colour, or several spread evenly.
using Gradient = std::vector<Color>;

/// The colour names that a model can use: its own, then those of content/models/palette.yaml.
class Palette {
public:
    /// Adds the names of a `colors` map that are not yet taken, reading their values as `reader` does.
    void define(const Value& colors, const Palette& reader);
    /// A colour or name, perhaps shaded (`wood*0.8`) or thinned (`wood/0.5`), or a list of such.
    Gradient read(const Value& data) const;

private:
    Gradient look_up(const std::string& name, const Value& where) const;

    std::map<std::string, Gradient> names_;
};

/// Below 1 it is darker and cooler, as a painter would shade it; above 1 lighter and warmer.
Color shaded(Color color, float brightness);

}  // namespace engine::models
