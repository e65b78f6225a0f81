#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/type.h"

/// Files that hold one record: the name of its type, the build that wrote it, and its described fields.
namespace zun {

/// Resolves the type named in a file against this build, whichever build wrote it.
class VersionDeserializationBinder {
public:
    /// Null when a name is empty, or the type is not registered.
    const engine::Type* BindToType(std::string_view assemblyName, std::string_view typeName) const;
};

/// False, with an error logged and the old file left alone, for what a file cannot hold: an unregistered type, a
/// component, or a field that points at a scene object or an asset. A failure to write throws a FileError.
bool Save(const std::string& fname, engine::Instance obj, bool create_path = false);

namespace sys {

/// A record of whatever type a file named; empty when it could not be loaded.
struct LoadedObject {
    const engine::Type* type = nullptr;
    std::shared_ptr<void> object;

    explicit operator bool() const { return object != nullptr; }

    /// Null unless it is a `T`.
    template <class T>
    std::shared_ptr<T> as() const {
        return type && type->id() == typeid(T) ? std::static_pointer_cast<T>(object) : nullptr;
    }
};

/// Empty for a missing file and, with an error logged, for a damaged one. Only registered records are ever built.
LoadedObject Load(const std::string& fname);

}  // namespace sys
}  // namespace zun
