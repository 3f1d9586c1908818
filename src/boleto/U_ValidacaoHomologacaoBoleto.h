#pragma once

// The homologation audit of an account's collection settings. While a
// (collection species, account) is under homologation each generated slip
// records the 58 values that shape it as the account's key; once the account
// is homologated each slip compares the current values with that key and
// writes every changed value to VELTA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO,
// rows of this session only.

#include <string>
#include <vector>

#include "platform/rtl/Variant.h"

class TF_eDocImpressaoBoleto;

struct THomologacaoBoleto {
    double Id_homologacao_boleto = 0;
    velta::rtl::Variant Homologado;
    std::string Chave_boleto;
    std::string Data_chave_boleto;
    std::string Usuario_chave_boleto;
    std::string Versao_chave_boleto;
    std::string Descricao_conta;
    double Sequencial_titulo_receber = 0;
    double Id_especie_cobranca = 0;
    double sequencial_conta_corrente = 0;
};

// The labels of the 58 values of the key, in order.
const std::vector<std::string>& RotulosChaveHomologacao();

// The 58 values of the current selection row of the screen, joined by "|".
std::string MontarChaveHomologacaoBoleto(TF_eDocImpressaoBoleto& tela);

// The audit of the screen's current row (after its slip fields are filled).
void ValidarHomologacaoBoleto(TF_eDocImpressaoBoleto& tela);

// This session's divergence rows exist.
bool ExisteDivergenciaHomologacao();

// The prefix the audit gives the framework's text scrambler.
constexpr const char* kPrefixoChaveHomologacao = "HOMOLOGACAO_BOLETO";

// The session mark of the divergence rows written here.
std::string SessaoHomologacao();
