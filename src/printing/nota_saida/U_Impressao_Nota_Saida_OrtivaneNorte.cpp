#include "printing/nota_saida/U_Impressao_Nota_Saida_OrtivaneNorte.h"

#include "printing/nota_saida/NotaOrtivane.h"

using velta::printing::LayoutOrtivane;

const LayoutOrtivane& LayoutNotaSaidaOrtivaneNorte() {
    static const LayoutOrtivane layout{
        .prefixoConfiguracao = "ORTIVANENORTE",
        .usaRDprint4 = false,
        .colunas = 166,
        .perguntaImpressora = false,
        .saltaMilhao = false,
        .linhaNumero = 2,
        .linhaNatureza = 7,
        .naturezaComCodigo = false,
        .linhaCliente = 10,
        .colunaEmissao = 86,
        .linhaEndereco = 12,
        .colunaBairro = 52,
        .colunaSaida = 86,
        .linhaCidade = 14,
        .colunaFone = 37,
        .colunaUf = 56,
        .linhaSelo = 15,
        .primeiraLinhaItem = 23,
        .estiloItem = {},
        .mascaraCodigo = "#####",
        .colunaCst = 50,
        .colunaUnidade = 54,
        .tamanhoUnidade = 3,
        .colunaQuantidade = 56,
        .colunaPeso = 64,
        .linhaCorpoMenos10 = 34,
        .linhaCorpo11a12 = 35,
        .linhaCorpoMais12 = 36,
        .linhaObservacoes = 38,
        .linhaTotais = 40,
        .linhaTransportadora = 45,
        .colunaTipoFrete = 55,
        .mascaraCnpjTransportadora = false,
        .colunaUfTransportadora = 70,
        .tamanhoCidadeTransportadora = 0,
        .linhaVolumes = 49,
        .linhaFaixaObservacao = 52,
        .ultimaLinhaObservacao = 55,
        .linhaVencimentos = true,
        .linhaAbate = 56,
        .estiloRodape = {},
        .linhaCanhoto = 61,
    };
    return layout;
}

void impressao_nota_saida_ortivanenorte(TF_Nota_Faturada** F_Nota_Faturada) {
    velta::printing::ImprimeNotasOrtivane(**F_Nota_Faturada, LayoutNotaSaidaOrtivaneNorte());
}

void ex_impressao_nota_saida_ortivanenorte(void* F_Nota_Faturada) {
    impressao_nota_saida_ortivanenorte(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
