#pragma once

#include <string>
#include <string_view>

#include "engine/scene/type.h"

/// The ways in which data names types and components.
namespace engine::detail {

/// Without namespaces.
std::string short_name(const std::type_info& id);

/// "BoxCollider", or "BoxCollider#2" for an object's second.
struct ComponentName {
    const Type* type = nullptr;
    int nth = 0;

    static ComponentName parse(std::string_view text, Source source);
    bool is_object() const { return type->id() == typeid(Object); }
    /// The object itself for "Object"; of no type when the object has no such component.
    Instance on(Object& object) const;
};

/// Where the single colon of "Some/Object:Type" is, or npos.
std::size_t find_type_separator(std::string_view text);

}  // namespace engine::detail
