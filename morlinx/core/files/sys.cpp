#include "morlinx/core/files/sys.h"

#include <fmt/core.h>

#include "engine/base/files.h"
#include "engine/web/web.h"
#include "morlinx/core/log.h"
#include "morlinx/core/text/string_extensions.h"

namespace zun::sys {
namespace {

constexpr std::string_view file_scheme = "file://";

engine::WebResponse read_local(std::string_view address) {
    auto text = engine::read_text(std::string(address.substr(file_scheme.size())));
    if (!text) return {.error = "Cannot read the file"};
    return {.status = 200, .error = "", .body = std::move(*text)};
}

engine::Routine load(std::string address, std::string as_logged, ResponseWWW callback) {
    Log::Info(fmt::format("www : GET url: {}", as_logged));
    engine::WebResponse response;
    if (address.starts_with(file_scheme)) {
        response = read_local(address);
    } else {
        response = co_await engine::send({.url = address});
    }
    callback(response.failed() ? nullptr : &response);
}

}  // namespace

std::string UrlFile(std::string_view fname) {
    if (fname.starts_with("jar:")) return std::string(fname);
    return std::string(file_scheme) + StringExtensions::CleanPath(fname);
}

engine::Routine LoadFromURL(std::string url, ResponseWWW callback) {
    return load(UrlFile(url), url, std::move(callback));
}

engine::Routine LoadFromWWW(std::string url, ResponseWWW callback, bool nocache) {
    if (nocache && !url.starts_with(file_scheme)) url = StringExtensions::URLNoCache(url);
    return load(url, url, std::move(callback));
}

}  // namespace zun::sys
