#pragma once

// What the coupon-operation files share: the log's rule line and colours.

#include <string>

namespace cupom {

inline const char* const kTraco = "----------------------------------------";
constexpr int kVermelho = 255;
constexpr int kVerde = 32768;

inline bool Contem(const std::string& texto, const std::string& parte) {
    return texto.find(parte) != std::string::npos;
}

}  // namespace cupom
