#include "engine/render/shader.h"

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/shared_state.h"
#include "engine/render/gpu/program.h"

namespace engine {
namespace {

std::string define_of(std::string_view keyword) { return fmt::format("#define {}\n", keyword); }

std::optional<std::string> read_shader_file(std::string_view path) {
    auto text = is_safe_relative_path(path) ? read_text(content_path(fmt::format("shaders/{}", path))) : std::nullopt;
    if (!text) log_error("There is no shader content/shaders/{}", path);
    return text;
}

/// An included file's own includes are left for the compiler to refuse.
std::string with_includes(std::string source) {
    constexpr std::string_view directive = "#include \"";
    for (std::size_t at = source.find(directive); at != source.npos; at = source.find(directive, at)) {
        const std::size_t start = at + directive.size(), end = source.find('"', start);
        if (end == source.npos) break;
        const std::string text = read_shader_file(source.substr(start, end - start)).value_or("");
        source.replace(at, end + 1 - at, text);
        at += text.size();
    }
    return source;
}

void read_global_keywords(SharedState& state) {
    state["the global keywords"] = std::hash<std::string>{}(global_keywords().defines());
}

[[maybe_unused]] const bool watched = (watch_shared_state(read_global_keywords), true);

}  // namespace

void Keywords::set(std::string_view keyword, bool on) {
    const std::string line = define_of(keyword);
    const std::size_t at = defines_.find(line);
    if (on && at == defines_.npos) defines_ += line;
    if (!on && at != defines_.npos) defines_.erase(at, line.size());
}

bool Keywords::has(std::string_view keyword) const { return defines_.find(define_of(keyword)) != defines_.npos; }

Keywords& global_keywords() {
    static Keywords keywords;
    return keywords;
}

Shader::Shader(std::string name, std::string_view source)
    : name_(std::move(name)),
      source_(with_includes(std::string(source))),
      reads_time_(source.find("u_time") != source.npos) {}

Shader::~Shader() = default;

std::shared_ptr<Shader> Shader::find(std::string_view name) {
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    if (const auto found = shaders.find(name); found != shaders.end()) return found->second;
    const std::optional<std::string> source = read_shader_file(fmt::format("{}.glsl", name));
    return source ? shaders[std::string(name)] = std::make_shared<Shader>(std::string(name), *source) : nullptr;
}

const gpu::Program* Shader::program(const std::string& defines) const {
    const auto [entry, is_new] = programs_.try_emplace(defines);
    if (is_new) entry->second = gpu::Program::compile(name_, defines, source_);
    return entry->second.get();
}

}  // namespace engine
