#include "edoc/kit/GeradorBoletos.h"

#include <utility>

namespace {

TGeradorBoletos& Registrado() {
    static TGeradorBoletos gerador;
    return gerador;
}

TVisualizadorDuplicatas& VisualizadorRegistrado() {
    static TVisualizadorDuplicatas visualizador;
    return visualizador;
}

}  // namespace

void RegistrarGeradorBoletos(TGeradorBoletos gerador) {
    Registrado() = std::move(gerador);
}

const TGeradorBoletos& GeradorBoletos() {
    return Registrado();
}

void RegistrarVisualizadorDuplicatas(TVisualizadorDuplicatas visualizador) {
    VisualizadorRegistrado() = std::move(visualizador);
}

const TVisualizadorDuplicatas& VisualizadorDuplicatas() {
    return VisualizadorRegistrado();
}

namespace {

TVisualizadorBoletoGerado& BoletoGeradoRegistrado() {
    static TVisualizadorBoletoGerado visualizador;
    return visualizador;
}

}  // namespace

void RegistrarVisualizadorBoletoGerado(TVisualizadorBoletoGerado visualizador) {
    BoletoGeradoRegistrado() = std::move(visualizador);
}

const TVisualizadorBoletoGerado& VisualizadorBoletoGerado() {
    return BoletoGeradoRegistrado();
}
