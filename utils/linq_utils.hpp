#pragma once

#include <iterator>
#include <ranges>
#include <stdexcept>
#include <vector>

#include "platform/core/random.hpp"

namespace utils {

struct LinqUtils {
    // The process-wide source behind Random: clock-seeded on first use, so every run differs.
    // Tests seed it for repeatable draws.
    static engine::Random& Source();

    // A uniformly drawn element; the element type's empty value ({}, null for pointers and
    // refs) when the sequence is empty. Sequences without random access are copied first.
    template <std::ranges::input_range R>
    static std::ranges::range_value_t<R> Random(const R& enumerable) {
        using T = std::ranges::range_value_t<R>;
        if constexpr (std::ranges::random_access_range<const R> &&
                      std::ranges::sized_range<const R>) {
            const auto count = static_cast<int>(std::ranges::size(enumerable));
            if (count == 0) return T{};
            return std::ranges::begin(enumerable)[Source().Range(0, count)];
        } else {
            std::vector<T> copy(std::ranges::begin(enumerable), std::ranges::end(enumerable));
            return Random(copy);
        }
    }

    // A missing sequence is a caller error.
    template <std::ranges::input_range R>
    static std::ranges::range_value_t<R> Random(const R* enumerable) {
        if (!enumerable) throw std::invalid_argument("LinqUtils::Random: enumerable is null");
        return Random(*enumerable);
    }
};

}  // namespace utils
