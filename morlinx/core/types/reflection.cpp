#include "morlinx/core/types/reflection.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "morlinx/core/containers/checked_index.h"
#include "morlinx/core/text/string_extensions.h"

namespace zun {
namespace {

void require_object(engine::Instance instance) {
    if (!instance.type || !instance.address) throw std::invalid_argument("there is no object");
}

bool equal_in_any_case(std::string_view a, std::string_view b) {
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    return std::ranges::equal(a, b, {}, lower, lower);
}

}  // namespace

std::string full_name(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return StringExtensions::replaced(name ? name.get() : type.name(), "::", ".");
}

void SetMemberValue(engine::Instance obj, std::string_view memname, const engine::Value& val) {
    require_object(obj);
    const engine::Field* field = obj.type->find_field(memname);
    if (!field || field->is_property) return;
    try {
        field->set(obj.address, val);
    } catch (const engine::ContentError& error) {
        throw std::invalid_argument(error.what());
    }
}

engine::Value GetMemberValue(engine::Instance source, std::string_view name) {
    if (!source.type || !source.address) return {};
    const engine::Field* property = nullptr;
    for (const engine::Field& member : source.type->fields()) {
        if (member.is_static) continue;
        if (!member.is_property && member.name == name) return member.get(source.address);
        if (member.is_property && !property && equal_in_any_case(member.name, name)) property = &member;
    }
    return property ? property->get(source.address) : engine::Value();
}

engine::Value GetMemberValue(engine::Instance source, std::string_view name, int index) {
    const engine::Value sequence = GetMemberValue(source, name);
    if (!sequence.is_list()) throw std::invalid_argument(fmt::format("there is no list named {}", name));
    return sequence.items()[checked_index(index, sequence.size())];
}

int SizeOf(engine::Instance o) {
    require_object(o);
    return static_cast<int>(o.type->size());
}

}  // namespace zun
