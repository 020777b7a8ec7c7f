#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

// An array indexed Low..High, as the game's tables are numbered; an index outside
// the bounds is a programming error and throws instead of reading a neighbour.
template <typename T, int Low, int High> class BoundedArray {
    static_assert(Low <= High, "empty bounds");

public:
    BoundedArray() = default;
    // Items in index order, Low first.
    explicit BoundedArray(const std::array<T, High - Low + 1> &items)
        : m_items(items)
    {
    }

    static constexpr int low() { return Low; }
    static constexpr int high() { return High; }
    static constexpr std::size_t size() { return High - Low + 1; }

    T &operator[](int index) { return m_items[offset(index)]; }
    const T &operator[](int index) const { return m_items[offset(index)]; }

    void fill(const T &value) { m_items.fill(value); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    bool operator==(const BoundedArray &) const = default;

private:
    static std::size_t offset(int index)
    {
        if (index < Low || index > High)
            throw std::out_of_range("index " + std::to_string(index) + " out of bounds "
                + std::to_string(Low) + ".." + std::to_string(High));
        return static_cast<std::size_t>(index - Low);
    }

    std::array<T, High - Low + 1> m_items {};
};
