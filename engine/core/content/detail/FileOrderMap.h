#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

/// The object type of the loader's JSON values (`nlohmann::basic_json<FileOrderMap>`). Members stay
/// in the order they were first inserted, which is the order of the file, and are found through a
/// hash index, so inserting and finding a member take constant time however many members an object
/// has. Inserting a key that is already present finds the member where it is: a key written twice
/// keeps its first place, and the parser, assigning to it, gives it its last value. Objects of a few
/// members are searched in order and indexed once they grow. Members cannot be erased. Internal to
/// the scene loader.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class FileOrderMap : private std::vector<std::pair<const Key, T>, Allocator> {
    using Container = std::vector<std::pair<const Key, T>, Allocator>;

public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = typename Container::value_type;
    using size_type = typename Container::size_type;
    using difference_type = typename Container::difference_type;
    using allocator_type = typename Container::allocator_type;
    using reference = typename Container::reference;
    using const_reference = typename Container::const_reference;
    using iterator = typename Container::iterator;
    using const_iterator = typename Container::const_iterator;
    using key_compare = std::equal_to<>;

    using Container::begin;
    using Container::cbegin;
    using Container::cend;
    using Container::empty;
    using Container::end;
    using Container::max_size;
    using Container::size;

    FileOrderMap() = default;
    template <class It>
    FileOrderMap(It first, It last) {
        for (; first != last; ++first) emplace(first->first, T(first->second));
    }
    FileOrderMap(std::initializer_list<value_type> init) : FileOrderMap(init.begin(), init.end()) {}

    /// Appends the member unless the key is present; either way returns where the key's member is.
    template <class K>
    std::pair<iterator, bool> emplace(K&& key, T&& value) {
        if (auto it = find(key); it != end())
            return {it, false};
        Container::emplace_back(std::forward<K>(key), std::move(value));
        if (!slots_.empty() || size() >= kIndexedFrom)
            Indexed(size() - 1);
        return {std::prev(end()), true};
    }

    template <class K>
    T& operator[](K&& key) {
        return emplace(std::forward<K>(key), T()).first->second;
    }

    template <class K>
    T& at(const K& key) {
        auto it = find(key);
        if (it == end())
            throw std::out_of_range("no such key");
        return it->second;
    }
    template <class K>
    const T& at(const K& key) const {
        auto it = find(key);
        if (it == end())
            throw std::out_of_range("no such key");
        return it->second;
    }

    template <class K>
    iterator find(const K& key) {
        return begin() + static_cast<difference_type>(Position(key));
    }
    template <class K>
    const_iterator find(const K& key) const {
        return begin() + static_cast<difference_type>(Position(key));
    }
    template <class K>
    size_type count(const K& key) const {
        return Position(key) == size() ? 0 : 1;
    }

    void clear() {
        Container::clear();
        slots_.clear();
    }

    friend bool operator==(const FileOrderMap& a, const FileOrderMap& b) {
        return static_cast<const Container&>(a) == static_cast<const Container&>(b);
    }

private:
    // Below this size a search in order is faster than hashing, and small objects are most of a file.
    static constexpr std::size_t kIndexedFrom = 8;

    static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>()(key); }

    /// The member's position, or size() when the key is absent.
    template <class K>
    std::size_t Position(const K& k) const {
        const std::string_view key(k);
        if (slots_.empty()) {
            for (std::size_t i = 0; i < size(); ++i) {
                if (std::string_view(Member(i).first) == key)
                    return i;
            }
            return size();
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = Hash(key) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
            const std::size_t position = slots_[slot] - 1;
            if (std::string_view(Member(position).first) == key)
                return position;
        }
        return size();
    }

    /// Adds the member at `position` to the index, growing it (and indexing every member) when it
    /// would be more than half full.
    void Indexed(std::size_t position) {
        if (2 * size() <= slots_.size()) {
            Slot(position);
            return;
        }
        std::size_t capacity = 2 * kIndexedFrom;
        while (capacity < 2 * size()) capacity *= 2;
        slots_.assign(capacity, 0);
        for (std::size_t i = 0; i < size(); ++i) Slot(i);
    }

    void Slot(std::size_t position) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = Hash(Member(position).first) & mask;
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = position + 1;
    }

    const value_type& Member(std::size_t position) const { return Container::operator[](position); }

    /// Positions + 1 by hash, with linear probing; 0 marks an empty slot. Empty until indexed.
    std::vector<std::size_t> slots_;
};

}  // namespace eng
