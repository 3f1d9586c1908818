#include "platform/fiscalkit/KitConfig.h"

#include <fstream>

#include "platform/rtl/Exceptions.h"

namespace velta::fiscalkit {

namespace {

struct State {
    const char* uf;
    const char* code;
};

constexpr State kStates[] = {
    {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"},
    {"TO", "17"}, {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"},
    {"PE", "26"}, {"AL", "27"}, {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"},
    {"RJ", "33"}, {"SP", "35"}, {"PR", "41"}, {"SC", "42"}, {"RS", "43"}, {"MS", "50"},
    {"MT", "51"}, {"GO", "52"}, {"DF", "53"}, {"AN", "91"},
};

}  // namespace

std::string CodigoUF(const std::string& uf) {
    for (const State& s : kStates)
        if (uf == s.uf)
            return s.code;
    return {};
}

std::string SiglaUF(const std::string& codigo) {
    for (const State& s : kStates)
        if (codigo == s.code)
            return s.uf;
    return {};
}

void ApplyKitConfig(TspdComponent& /*component*/, const std::string& path,
                    const std::string& /*section*/) {
    std::ifstream in(path);
    if (!in)
        throw rtl::Exception("Não foi possível ler o arquivo de configuração do kit fiscal " +
                             path);
}

ServiceTransport DefaultTransport(TspdComponent& /*component*/, const std::string& kind) {
    return [kind](const ServiceRequest& request) -> std::string {
        throw rtl::Exception("Comunicação com a SEFAZ não configurada para o componente " + kind +
                             " (serviço " + request.service + " de " + request.authoriser + ")");
    };
}

}  // namespace velta::fiscalkit
