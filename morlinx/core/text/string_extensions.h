#pragma once

#include <string>
#include <string_view>

#include "engine/base/math.h"

/// Cleaning texts, and numbers as a person types them: the limits read and print as "min", "max", "inf" and "-inf".
namespace zun::StringExtensions {

/// Adds a random query parameter, so that no cache answers. Main thread.
std::string URLNoCache(std::string_view url);
/// Without the double quotes at either end.
std::string Unquote(std::string_view s);
/// Without any of the characters of `from`.
std::string CleanFrom(std::string_view s, std::string_view from);
/// Backslashes become slashes.
std::string CleanPath(std::string_view s);

/// `v` is 0 when the text does not parse, and for "NaN", which does.
bool AsFloat(std::string_view i, float& v);
float ToFloat(std::string_view i, float def);
/// `v` is 0 when the text does not parse. The empty text parses, as 0.
bool AsInt(std::string_view i, int& v);
int ToInt(std::string_view i, int def);

/// Whether typing on may still make a number of it: it is one already, or a piece of the name of a limit.
bool LikeFloat(std::string_view i);
/// As LikeFloat, without the infinities. A fraction passes.
bool LikeInt(std::string_view i);

std::string AsString(float v);
std::string AsString(int v);
/// "( x, y, z )".
std::string AsString(engine::Vec3 v);
std::string AsString(engine::Vec4 v);
std::string AsString(engine::Quat q);

/// Without white space at either end.
std::string_view trimmed(std::string_view s);
/// Every `what`, from left to right, replaced by `with`. An empty `what` changes nothing.
std::string replaced(std::string_view s, std::string_view what, std::string_view with);

}  // namespace zun::StringExtensions
