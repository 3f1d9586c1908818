#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Velunor.h"

#include "platform/rtl/Exceptions.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_avulsa/NotaAvulsaVelunor.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Velunor_Crivetta.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Velunor_Sarnelo.h"

using velta::printing::LayoutNotaAvulsaVelunor;

namespace {

LayoutNotaAvulsaVelunor Layout() {
    LayoutNotaAvulsaVelunor l;
    l.linhas = 86;
    l.colunas = 160;
    l.numero = {4, 98};
    l.xx = {6, 98};
    l.natureza = {12, 1};
    l.cfop = {12, 52};
    l.cliente = {16, 1};
    l.documento = {16, 96};
    l.emissao = {16, 140};
    l.endereco = {19, 1};
    l.bairro = {19, 83};
    l.cep = {19, 112};
    l.saida = {19, 140};
    l.cidade = {21, 1};
    l.fone = {21, 61};
    l.uf = {21, 89};
    l.inscricao = {21, 96};
    l.hora = {21, 140};
    l.extenso = {25, 14};
    l.titulosAposExtenso = true;
    l.titulos = {{0, 101, 123, 145},
                 {1, 101, 123, 145},
                 {2, 101, 123, 145},
                 {3, 101, 123, 145},
                 {4, 101, 123, 145}};
    l.primeiraLinhaItem = 33;
    l.item = {.codigo = 1,
              .descricao = 11,
              .quantidade = 60,
              .classificacao = 70,
              .situacao = 76,
              .unidade = 84,
              .peso = 97,
              .unitario = 113,
              .larguraUnitario = 10,
              .total = 135,
              .icms = 149,
              .ipi = 155};
    l.colunaObservacao = 11;
    l.larguraObservacao = 150;
    l.colunaIcms = 11;
    l.larguraIcms = 143;
    l.colunaFrete = 11;
    l.linhaTotais1 = 56;
    l.linhaTotais2 = 59;
    l.colunasTotais[0] = 19;
    l.colunasTotais[1] = 50;
    l.colunasTotais[2] = 85;
    l.colunasTotais[3] = 115;
    l.colunasTotais[4] = 145;
    l.transportadora = {63, 2};
    l.tipoFrete = {63, 95};
    l.placa = {63, 100};
    l.cgcTransportadora = {63, 126};
    l.enderecoTransportadora = {65, 2};
    l.cidadeTransportadora = {65, 90};
    l.ufTransportadora = {65, 120};
    l.inscricaoTransportadora = {65, 126};
    l.volumes = {68, 11};
    l.especie = {68, 20};
    l.pesoBruto = {68, 120};
    l.pesoLiquido = {68, 146};
    l.sif = {71, 2};
    l.larguraSif = 0;
    l.larguraAdicionais = 70;
    l.maximoAdicionais = 2;
    l.adicionaisAposResumo = true;
    l.linhaResumo = 72;
    l.colunasResumo[0] = 81;
    l.colunasResumo[1] = 90;
    l.colunasResumo[2] = 103;
    l.colunasResumo[3] = 128;
    l.colunasResumo[4] = 145;
    l.linhaClassificacao = 77;
    l.colunasClassificacao[0] = 84;
    l.colunasClassificacao[1] = 100;
    l.colunasClassificacao[2] = 116;
    l.colunasClassificacao[3] = 132;
    l.canhotoCliente = {86, 36};
    l.larguraCanhotoCliente = 60;
    l.canhotoValor = {86, 104};
    return l;
}

const LayoutNotaAvulsaVelunor kLayout = Layout();

}  // namespace

void impressao_nota_avulsa_velunor(velta::ui::Component* owner,
                                   velta::textprint::TextPrinter& RDprint) {
    // The whole selection goes to the branch form of its highest company.
    switch (velta::printing::MaiorEmpresaDaSelecao()) {
        case 4:
            impressao_nota_avulsa_velunor_crivetta(owner, RDprint);
            velta::rtl::Abort();
        case 5:
            impressao_nota_avulsa_velunor_sarnelo(owner, RDprint);
            velta::rtl::Abort();
        default:
            velta::printing::ImprimeNotasAvulsasVelunor(owner, RDprint, kLayout);
    }
}

void ex_impressao_nota_avulsa_velunor(void* owner, void* RDprint) {
    impressao_nota_avulsa_velunor(static_cast<velta::ui::Component*>(owner),
                                  *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
