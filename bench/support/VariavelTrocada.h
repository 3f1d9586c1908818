// An environment variable set for as long as its holder lives (the temporary
// folder of a run, stand-in programs first on PATH), put back as it was when
// the holder goes.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>

namespace velta::bench {

class VariavelTrocada {
public:
    VariavelTrocada(std::string nome, const std::string& valor) : nome_(std::move(nome)) {
        if (const char* atual = getenv(nome_.c_str()))
            anterior_ = atual;
        setenv(nome_.c_str(), valor.c_str(), 1);
    }
    ~VariavelTrocada() {
        if (anterior_)
            setenv(nome_.c_str(), anterior_->c_str(), 1);
        else
            unsetenv(nome_.c_str());
    }
    VariavelTrocada(const VariavelTrocada&) = delete;
    VariavelTrocada& operator=(const VariavelTrocada&) = delete;

private:
    std::string nome_;
    std::optional<std::string> anterior_;
};

}  // namespace velta::bench
