#pragma once

// The bank slips of billed documents as the electronic-document consoles ask
// for them. The slip screen of the bank-slip library registers the generator
// (that library is built on this one); without it the consoles make no slip.

#include <functional>

enum class TOperacaoBoletoEdoc { opEnviar, opReenviar, opVisualizar };

// Generates (and e-mails) the slips of the outbound notes under key 9 of
// VELTA.CLAUSULA_IN for the company; `apenasSeNaoExistir`: only titles
// without a stored slip. True when the run succeeded.
using TGeradorBoletos =
    std::function<bool(double empresa, TOperacaoBoletoEdoc operacao, bool apenasSeNaoExistir)>;

// An empty generator removes the registration.
void RegistrarGeradorBoletos(TGeradorBoletos gerador);
const TGeradorBoletos& GeradorBoletos();

// Previews the trade bills of the outbound notes under key 8 of
// VELTA.CLAUSULA_IN for the company; false when they have none. Registered
// by the slip screen, like the generator.
using TVisualizadorDuplicatas = std::function<bool(double empresa)>;

void RegistrarVisualizadorDuplicatas(TVisualizadorDuplicatas visualizador);
const TVisualizadorDuplicatas& VisualizadorDuplicatas();

// Shows the newest stored slip of a title (the PlugBoleto slips the console
// fetched); false when the title has none. Registered by the slip screen.
using TVisualizadorBoletoGerado = std::function<bool(double titulo)>;

void RegistrarVisualizadorBoletoGerado(TVisualizadorBoletoGerado visualizador);
const TVisualizadorBoletoGerado& VisualizadorBoletoGerado();
