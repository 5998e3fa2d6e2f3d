#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <vector>

// Work on vectors of rows. A `key` is a member pointer or any function of a row.

namespace tolvik::inline base {

template <class Row, class Key>
using KeyOf = std::decay_t<std::invoke_result_t<Key, const Row&>>;

/// Rows with equal keys keep their order. Each key is computed once.
template <class Row, class Key>
std::vector<Row> sortedBy(std::vector<Row> rows, Key key)
{
    std::vector<KeyOf<Row, Key>> keys;
    keys.reserve(rows.size());
    for (const Row& row : rows)
        keys.push_back(std::invoke(key, row));
    std::vector<size_t> places(rows.size());
    std::iota(places.begin(), places.end(), 0);
    const std::function<bool(size_t, size_t)> before = [&](size_t a, size_t b) { return keys[a] < keys[b]; };
    std::stable_sort(places.begin(), places.end(), before);

    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (const size_t place : places)
        sorted.push_back(std::move(rows[place]));
    return sorted;
}

template <class Row, class Test>
std::vector<Row> filtered(std::vector<Row> rows, Test keep)
{
    std::erase_if(rows, [&](const Row& row) { return !std::invoke(keep, row); });
    return rows;
}

template <class Row, class Key>
std::map<KeyOf<Row, Key>, std::vector<Row>> groupedBy(std::vector<Row> rows, Key key)
{
    std::map<KeyOf<Row, Key>, std::vector<Row>> groups;
    for (Row& row : rows)
        groups[std::invoke(key, row)].push_back(std::move(row));
    return groups;
}

/// The first row of each key.
template <class Row, class Key>
std::map<KeyOf<Row, Key>, Row> keyedBy(const std::vector<Row>& rows, Key key)
{
    std::map<KeyOf<Row, Key>, Row> found;
    for (const Row& row : rows)
        found.try_emplace(std::invoke(key, row), row);
    return found;
}

/// What the map holds for the key, else a blank row or an empty group.
template <class Key, class Mapped>
const Mapped& lookUp(const std::map<Key, Mapped>& map, const std::type_identity_t<Key>& key)
{
    static const Mapped blank{};
    const auto found = map.find(key);
    return found == map.end() ? blank : found->second;
}

} // namespace tolvik::inline base
