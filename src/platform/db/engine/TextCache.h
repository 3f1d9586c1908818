#pragma once

// What a connection keeps per SQL text (its translation), up to a number of
// texts: past it, the text used least recently gives way, so that the texts
// a screen runs over and over stay translated however many others pass.

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace velta::db::engine {

template <class Value>
class TextCache {
public:
    explicit TextCache(std::size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The value kept for `text`, now the most recently used; null when none.
    const Value* Find(std::string_view text) {
        const auto it = index_.find(text);
        if (it == index_.end())
            return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }

    // Keeps `value` for `text` (replacing what was kept for it), the least
    // recently used text leaving when the cache is full.
    void Put(std::string text, Value value) {
        if (const auto it = index_.find(text); it != index_.end()) {
            it->second->value = std::move(value);
            order_.splice(order_.begin(), order_, it->second);
            return;
        }
        if (index_.size() >= capacity_) {
            index_.erase(std::string_view(order_.back().text));
            order_.pop_back();
        }
        order_.push_front(Entry{std::move(text), std::move(value)});
        index_.emplace(std::string_view(order_.front().text), order_.begin());
    }

    void Clear() {
        index_.clear();
        order_.clear();
    }
    std::size_t Size() const { return index_.size(); }

private:
    struct Entry {
        std::string text;
        Value value;
    };
    std::size_t capacity_;
    // Most recently used first; the index's keys are views of the entries'
    // texts (a list's nodes stay where they are).
    std::list<Entry> order_;
    std::unordered_map<std::string_view, typename std::list<Entry>::iterator> index_;
};

}  // namespace velta::db::engine
