#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/report/Style.h"

namespace velta::report {

// Visits the stored properties of a report, band, group or element, each
// under its key: the stored format reads and writes through it, so that each
// class lists its properties once.
class Properties {
public:
    virtual ~Properties() = default;

    virtual void Number(const char* key, double& value) = 0;
    virtual void Integer(const char* key, int& value) = 0;
    virtual void Flag(const char* key, bool& value) = 0;
    virtual void Text(const char* key, std::string& value) = 0;
    virtual void TextList(const char* key, std::vector<std::string>& value) = 0;
    virtual void FontValue(const char* key, Font& value) = 0;
    virtual void ColorValue(const char* key, Color& value) = 0;
    // Bytes (images): stored as base64.
    virtual void Binary(const char* key, std::string& value) = 0;
    // One of `names`, stored as the name.
    virtual void Choice(const char* key, int& value, const char* const* names,
                        std::size_t count) = 0;

    template <class E, std::size_t N>
    void Enum(const char* key, E& value, const char* const (&names)[N]) {
        int v = static_cast<int>(value);
        Choice(key, v, names, N);
        value = static_cast<E>(v);
    }
};

inline constexpr const char* kAlignmentNames[] = {"left", "center", "right"};

}  // namespace velta::report
