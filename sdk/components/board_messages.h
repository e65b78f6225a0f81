#pragma once

#include <cstdint>

namespace nubo {

/// Something that the board can be asked to send.
struct BoardMessage {
    std::uint8_t block;
    std::uint8_t sub;

    bool operator==(const BoardMessage&) const = default;
};

namespace messages {

inline constexpr BoardMessage description{1, 1}, active_area{1, 5}, username{1, 9}, key{1, 13};
inline constexpr BoardMessage battery{2, 3};
inline constexpr BoardMessage button_event{4, 1}, magnet_event{4, 35}, led_event{4, 45};
inline constexpr BoardMessage diagnostic{7, 1};
inline constexpr BoardMessage mac_address{16, 5};
inline constexpr BoardMessage object_id{18, 9}, object_attributes{18, 11};
inline constexpr BoardMessage magnetometer_positions{32, 1}, calibrated_field{32, 5}, earth_field{32, 15};
inline constexpr BoardMessage acceleration{33, 5}, gyroscope{34, 5};
inline constexpr BoardMessage localization{64, 1};
inline constexpr BoardMessage disturbance_state{65, 1}, disturbance_map{65, 3};
inline constexpr BoardMessage orientation{66, 1};

}  // namespace messages
}  // namespace nubo
