#include "morlinx/core/scene/objects.h"

#include "morlinx/core/scene/destroy.h"
#include "morlinx/core/text/string_extensions.h"
#include "morlinx/core/types/reflection.h"

namespace zun::Objects {

void DestroyChildren(engine::Ref<engine::Object> container) {
    if (!container) return;
    for (int i = container->child_count() - 1; i >= 0; --i) Destroy(container->child(i));
}

std::vector<std::string> GetMembersName(const engine::Type& e) {
    std::vector<std::string> names;
    const auto add_static = [&names](const auto& members) {
        for (const engine::Member& member : members) {
            if (member.is_static) names.push_back(member.name);
        }
    };
    add_static(e.fields());
    add_static(e.methods());
    return names;
}

const engine::Type* GetType(std::string_view TypeName) {
    const std::string wanted = StringExtensions::replaced(TypeName, "+", ".");
    for (const engine::Type* type : engine::all_types()) {
        if (full_name(type->id()) == wanted) return type;
    }
    return nullptr;
}

}  // namespace zun::Objects
