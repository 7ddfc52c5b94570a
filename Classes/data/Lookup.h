#pragma once

/// The value under `key`, or null. Unlike `operator[]` it never adds an entry.
template <class Map, class Key>
auto* lookUp(Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

/// A copy of the value under `key`, or the type's empty value.
template <class Map, class Key>
typename Map::mapped_type valueOrEmpty(const Map& map, const Key& key) {
    const auto* found = lookUp(map, key);
    return found ? *found : typename Map::mapped_type{};
}
