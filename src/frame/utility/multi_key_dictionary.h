#pragma once

#include <map>

namespace cubeburst {

/// A map of maps. Indexing with a new first key adds an empty inner map.
template <class Key1, class Key2, class T>
class MultiKeyDictionary {
public:
    std::map<Key2, T>& operator[](const Key1& key1) { return inner[key1]; }

    bool ContainsKey(const Key1& key1, const Key2& key2) const {
        const auto found = inner.find(key1);
        return found != inner.end() && found->second.contains(key2);
    }
    std::size_t Count() const { return inner.size(); }

private:
    std::map<Key1, std::map<Key2, T>> inner;
};

} // namespace cubeburst
