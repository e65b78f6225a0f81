#pragma once

namespace ar {

/// The predefined dictionaries, by OpenCV's numbers: the bits in a marker, and how many markers there are.
enum class ArUcoDictionary {
    DICT_4X4_50,
    DICT_4X4_100,
    DICT_4X4_250,
    DICT_4X4_1000,
    DICT_5X5_50,
    DICT_5X5_100,
    DICT_5X5_250,
    DICT_5X5_1000,
    DICT_6X6_50,
    DICT_6X6_100,
    DICT_6X6_250,
    DICT_6X6_1000,
    DICT_7X7_50,
    DICT_7X7_100,
    DICT_7X7_250,
    DICT_7X7_1000,
    DICT_ARUCO_ORIGINAL,
};

/// 0 for a value that names no dictionary.
constexpr int marker_count(ArUcoDictionary dictionary) {
    constexpr int counts[] = {50, 100, 250, 1000};
    if (dictionary == ArUcoDictionary::DICT_ARUCO_ORIGINAL) return 1024;
    const int number = static_cast<int>(dictionary);
    return number >= 0 && number < 16 ? counts[number % 4] : 0;
}

}  // namespace ar
