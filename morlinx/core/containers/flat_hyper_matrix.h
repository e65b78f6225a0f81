#pragma once

#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "morlinx/core/containers/checked_index.h"

namespace zun {

/// An array of any number of dimensions, stored flat with the first dimension varying fastest.
template <class T>
class Flat_Hyper_Matrix {
public:
    std::vector<T> array;

    /// Throws std::invalid_argument without a dimension, for a negative size, and for more elements than an int counts.
    explicit Flat_Hyper_Matrix(std::vector<int> dimension_sizes) : sizes(std::move(dimension_sizes)) {
        if (sizes.empty()) throw std::invalid_argument("a Flat_Hyper_Matrix needs at least one dimension");
        std::size_t total = 1;
        for (const int size : sizes) {
            sizes_multiplied.push_back(static_cast<int>(total));
            total *= checked_size(size);
            if (total > std::numeric_limits<int>::max()) throw std::invalid_argument("the matrix is too large");
        }
        array.resize(total);
    }

    int dimensions_count() const { return static_cast<int>(sizes.size()); }
    std::vector<int> get_sizes_copy() const { return sizes; }

    /// Only the flat position is checked (std::out_of_range), not each coordinate.
    T& at(const std::vector<int>& point) { return array[checked_index(flat_position(point), array.size())]; }
    T& Item(const std::vector<int>& indexes) { return at(indexes); }

    int index(const std::vector<int>& point) const { return static_cast<int>(flat_position(point)); }

    /// Throws std::out_of_range when a dimension has size 0: such a matrix has no points.
    std::vector<int> point_from_index(int index) const {
        if (array.empty()) throw std::out_of_range("an empty Flat_Hyper_Matrix has no points");
        std::vector<int> point(sizes.size());
        for (std::size_t k = 0; k < sizes.size(); ++k) point[k] = index / sizes_multiplied[k] % sizes[k];
        return point;
    }

private:
    std::int64_t flat_position(const std::vector<int>& point) const {
        std::int64_t position = 0;
        for (std::size_t k = 0; k < sizes.size(); ++k) position += std::int64_t{point.at(k)} * sizes_multiplied[k];
        return position;
    }

    std::vector<int> sizes;
    std::vector<int> sizes_multiplied;  ///< The stride of each dimension.
};

}  // namespace zun
