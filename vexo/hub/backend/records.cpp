#include "vexo/hub/backend/records.h"

#include <fmt/core.h>

namespace vexo {

std::string REST_Bad_Response::ToString() const {
    return fmt::format("statusCode = {} message = '{}' error = '{}'", statusCode, message, error);
}

std::string REST_User_Data::ToString() const {
    return fmt::format("playertoken: {} avatartoken: {} nickname: {} {} handed", playertoken, avatartoken, nickname,
                       isLeftHanded ? "left" : "right");
}

std::string REST_Avatar::ToString() const {
    return fmt::format("avatartoken: '{}' name: '{}' sha1: '{}' url: '{}'", avatartoken, name, sha1, url);
}

}  // namespace vexo
