#pragma once

// What a connection keeps per SQL text (its translation), up to a number of
// texts: past it, the text used least recently gives way, so that the texts
// a screen runs over and over stay translated however many others pass.

#include <array>
#include <cstddef>
#include <cstdint>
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
        Recent& recent = recent_[recentSlot(text.data())];
        if (recent.kept && recent.data == text.data() && recent.entry->text == text) {
            order_.splice(order_.begin(), order_, recent.entry);
            return &recent.entry->value;
        }
        const auto it = index_.find(text);
        if (it == index_.end())
            return nullptr;
        recent = Recent{text.data(), it->second, true};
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
            const auto leaving = std::prev(order_.end());
            for (Recent& recent : recent_) {
                if (recent.kept && recent.entry == leaving)
                    recent.kept = false;
            }
            index_.erase(std::string_view(leaving->text));
            order_.pop_back();
        }
        order_.push_front(Entry{std::move(text), std::move(value)});
        index_.emplace(std::string_view(order_.front().text), order_.begin());
    }

    void Clear() {
        recent_.fill(Recent{});
        index_.clear();
        order_.clear();
    }
    std::size_t Size() const { return index_.size(); }

private:
    struct Entry {
        std::string text;
        Value value;
    };
    using Position = typename std::list<Entry>::iterator;
    std::size_t capacity_;
    // Most recently used first; the index's keys are views of the entries'
    // texts (a list's nodes stay where they are).
    std::list<Entry> order_;
    std::unordered_map<std::string_view, Position> index_;

    // The entries found last, by where the caller keeps its text: a text given
    // again from the same place (a literal, as a rule) is found without
    // hashing it, and still compared with the entry's own text.
    struct Recent {
        const char* data = nullptr;
        Position entry{};
        bool kept = false;
    };
    static constexpr int kRecentBits = 8;
    static std::size_t recentSlot(const char* data) {
        const auto address = reinterpret_cast<std::uintptr_t>(data);
        return static_cast<std::size_t>(
            (static_cast<std::uint64_t>(address) * 0x9e3779b97f4a7c15ull) >> (64 - kRecentBits));
    }
    std::array<Recent, std::size_t{1} << kRecentBits> recent_{};
};

}  // namespace velta::db::engine
