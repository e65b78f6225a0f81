#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/scene/type.h"

/// The members of an object by name, as far as its `describe` lists them. Name a component with
/// `engine::instance_of(component)` and a record with `{&engine::type_of<T>(), &record}`.
namespace zun {

/// With its namespace and the classes around it: "zun.Utilities.HexDec_Printer".
std::string full_name(const std::type_info& type);

/// Sets the field, static or not, of exactly this name; nothing happens when there is none. Throws
/// std::invalid_argument without an object, and for a value of the wrong kind.
void SetMemberValue(engine::Instance obj, std::string_view memname, const engine::Value& val);

/// The instance field of exactly this name, else the instance property of this name in any case, else none.
engine::Value GetMemberValue(engine::Instance source, std::string_view name);
/// An element of a member that is a list. Throws when it is no list, or has no such element.
engine::Value GetMemberValue(engine::Instance source, std::string_view name, int index);

/// The size of its type, in bytes.
int SizeOf(engine::Instance o);

}  // namespace zun
