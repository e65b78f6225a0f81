#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace gpu {
class Program;
}

/// Names that a shader sees as `#define`s.
class Keywords {
public:
    void set(std::string_view keyword, bool on);
    bool has(std::string_view keyword) const;
    /// As lines of GLSL.
    const std::string& defines() const { return defines_; }

private:
    std::string defines_;
};

/// Those that every shader sees.
Keywords& global_keywords();

/// GLSL ES 3.00 for both stages in one text, told apart by `#ifdef VERTEX`. `VARYING` is `out` in one and `in` in the
/// other, and `#include "path"` reads from content/shaders/. content/shaders/unlit.glsl is a short example.
class Shader {
public:
    Shader(std::string name, std::string_view source);
    ~Shader();

    /// content/shaders/NAME.glsl; null, and a log line, when there is none.
    static std::shared_ptr<Shader> find(std::string_view name);

    const std::string& name() const { return name_; }
    /// Whether its own text, not counting what it includes, reads the time: then its picture changes by itself.
    bool reads_time() const { return reads_time_; }
    /// Compiled at its first use with these defines. Null when that fails, which is logged once.
    const gpu::Program* program(const std::string& defines) const;

private:
    std::string name_, source_;
    bool reads_time_;
    mutable std::map<std::string, std::unique_ptr<gpu::Program>> programs_;
};

}  // namespace engine
