#pragma once
// Container shortcuts.

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

namespace lulib::stl {

// Pointer to the value stored under key, or null.
template <class Map, class Key>
typename Map::mapped_type* pointer_find_map(Map& map, const Key& key)
{
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

template <class Map, class Key>
const typename Map::mapped_type* pointer_find_map(const Map& map, const Key& key)
{
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

template <class T>
std::vector<T> make_vector(const T& a)
{
    return {a};
}

template <class T>
std::vector<T> make_vector(const T& a, const T& b)
{
    return {a, b};
}

template <class T>
std::vector<T> make_vector(const T& a, const T& b, const T& c)
{
    return {a, b, c};
}

// The first element, or nothing for an empty vector.
template <class T>
std::optional<T> opt_begin(const std::vector<T>& v)
{
    if (v.empty())
        return std::nullopt;
    return v.front();
}

// A new set filled by a standard set algorithm over a and b, e.g.
//     create_set_by_set_operation(a, b, [](auto... args) { return std::set_union(args...); })
template <class T, class Compare, class Alloc, class SetAlgorithm>
std::set<T, Compare, Alloc> create_set_by_set_operation(const std::set<T, Compare, Alloc>& a,
                                                        const std::set<T, Compare, Alloc>& b, SetAlgorithm algorithm)
{
    std::set<T, Compare, Alloc> result;
    algorithm(a.begin(), a.end(), b.begin(), b.end(), std::inserter(result, result.end()));
    return result;
}

// Removes the first element equal to value: 1 when one was removed, 0 when none was there.
template <class Container, class Value>
int erase_from_vector(Container& container, const Value& value)
{
    auto it = std::find(container.begin(), container.end(), value);
    if (it == container.end())
        return 0;
    container.erase(it);
    return 1;
}

}  // namespace lulib::stl
