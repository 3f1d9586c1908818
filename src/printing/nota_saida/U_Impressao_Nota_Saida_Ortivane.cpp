#include "printing/nota_saida/U_Impressao_Nota_Saida_Ortivane.h"

#include "printing/nota_saida/NotaOrtivane.h"

using velta::printing::LayoutOrtivane;
using velta::textprint::Style;

const LayoutOrtivane& LayoutNotaSaidaOrtivane() {
    static const LayoutOrtivane layout{
        .prefixoConfiguracao = "ORTIVANE",
        .usaRDprint4 = true,
        .colunas = 96,
        .perguntaImpressora = true,
        .saltaMilhao = true,
        .linhaNumero = 3,
        .linhaNatureza = 8,
        .naturezaComCodigo = true,
        .linhaCliente = 11,
        .colunaEmissao = 85,
        .linhaEndereco = 13,
        .colunaBairro = 53,
        .colunaSaida = 85,
        .linhaCidade = 15,
        .colunaFone = 38,
        .colunaUf = 57,
        .linhaSelo = 16,
        .primeiraLinhaItem = 19,
        .estiloItem = Style::comp12,
        .mascaraCodigo = "####",
        .colunaCst = 51,
        .colunaUnidade = 55,
        .tamanhoUnidade = 2,
        .colunaQuantidade = 57,
        .colunaPeso = 65,
        .linhaCorpoMenos10 = 35,
        .linhaCorpo11a12 = 36,
        .linhaCorpoMais12 = 37,
        .linhaObservacoes = 39,
        .linhaTotais = 41,
        .linhaTransportadora = 46,
        .colunaTipoFrete = 56,
        .mascaraCnpjTransportadora = true,
        .colunaUfTransportadora = 71,
        .tamanhoCidadeTransportadora = 18,
        .linhaVolumes = 50,
        .linhaFaixaObservacao = 53,
        .ultimaLinhaObservacao = 56,
        .linhaVencimentos = false,
        .linhaAbate = 57,
        .estiloRodape = Style::comp12,
        .linhaCanhoto = 62,
    };
    return layout;
}

void impressao_nota_saida_ortivane(TF_Nota_Faturada** F_Nota_Faturada) {
    velta::printing::ImprimeNotasOrtivane(**F_Nota_Faturada, LayoutNotaSaidaOrtivane());
}

void ex_impressao_nota_saida_ortivane(void* F_Nota_Faturada) {
    impressao_nota_saida_ortivane(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
