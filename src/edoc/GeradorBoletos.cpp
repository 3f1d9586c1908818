/*
 * Keeps one program-wide TGeradorBoletos in a function-local static: registering replaces it, the
 * getter returns it by reference.
 */
#include "edoc/GeradorBoletos.h"

#include <utility>

namespace {

TGeradorBoletos& Registrado() {
    static TGeradorBoletos gerador;
    return gerador;
}

}  // namespace

void RegistrarGeradorBoletos(TGeradorBoletos gerador) {
    Registrado() = std::move(gerador);
}

const TGeradorBoletos& GeradorBoletos() {
    return Registrado();
}
