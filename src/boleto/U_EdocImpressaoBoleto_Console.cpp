// The slip screen as the generator of the electronic-document consoles'
// slips and trade bills: created hidden for the company, the run of
// GerenciarGeracaoBoleto or the trade bills' preview, then released.

#include "boleto/U_EdocImpressaoBoleto_Console.h"

#include "boleto/U_EdocImpressaoBoleto.h"
#include "edoc/kit/GeradorBoletos.h"

namespace {

TOperacaoBoleto Operacao(TOperacaoBoletoEdoc o) {
    switch (o) {
        case TOperacaoBoletoEdoc::opReenviar:
            return TOperacaoBoleto::opReenviar;
        case TOperacaoBoletoEdoc::opVisualizar:
            return TOperacaoBoleto::opVisualizar;
        case TOperacaoBoletoEdoc::opEnviar:
            break;
    }
    return TOperacaoBoleto::opEnviar;
}

bool GerarBoletosConsole(double empresa, TOperacaoBoletoEdoc operacao, bool apenasSeNaoExistir) {
    auto tela = velta::ui::Make<TF_eDocImpressaoBoleto>();
    tela->Empresa = empresa;
    tela->SetEnviaBoletoApenasSeNaoExistir(apenasSeNaoExistir ? 1 : 0);
    return tela->GerenciarGeracaoBoleto(Operacao(operacao), true, false);
}

bool VisualizarDuplicatasConsole(double empresa) {
    auto tela = velta::ui::Make<TF_eDocImpressaoBoleto>();
    tela->Empresa = empresa;
    return tela->VisualizarDuplicatas();
}

bool VisualizarBoletoGeradoConsole(double titulo) {
    auto tela = velta::ui::Make<TF_eDocImpressaoBoleto>();
    return tela->ImprimeBoletoGerado(titulo, true);
}

const bool registrado = [] {
    RegistrarGeradorBoletosConsole();
    return true;
}();

}  // namespace

void RegistrarGeradorBoletosConsole() {
    RegistrarGeradorBoletos(&GerarBoletosConsole);
    RegistrarVisualizadorDuplicatas(&VisualizarDuplicatasConsole);
    RegistrarVisualizadorBoletoGerado(&VisualizarBoletoGeradoConsole);
}
