#include "printing/nota_saida/U_Impressao_Nota_Saida_Velunor_Olvestre.h"

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "printing/nota_saida/NotaVelunor.h"

using namespace velta::printing;
using velta::textprint::Style;

namespace {

// The form has no price-list box (its heading row is its last row). The
// item area ends at row 51 and row 52 is the first totals row, whose boxes
// take asterisks on a page that goes on: a page holds 24 lines so that its
// carry line has row 51 to itself.
LayoutVelunor Olvestre() {
    LayoutVelunor l = ContinuoVelunor();
    l.xx = {2, 102};
    l.numero = {3, 145};
    l.numeroCanhoto = {83, 145};
    l.natureza = {9, 3};
    l.estiloNatureza = Style::comp17;
    l.cfop = {9, 55};
    l.cliente = {12, 3};
    l.documento = {12, 104};
    l.emissao = {12, 150};
    l.endereco = {14, 3};
    l.bairro = {14, 90};
    l.cep = {14, 119};
    l.saida = {14, 150};
    l.cidade = {16, 3};
    l.fone = {16, 64};
    l.uf = {16, 93};
    l.inscricao = {16, 103};
    l.hora = {16, 150};
    l.linhaExtenso = 18;
    for (int linha = 19; linha <= 24; ++linha)
        l.titulos.push_back({linha, 107, 130, 149});
    l.linhaAntesItens = 26;
    l.limite = 24;
    l.linhaAntesObservacoes = true;
    l.frete = LayoutVelunor::LinhaFrete::Cif;
    l.linhaTotais1 = 52;
    l.linhaTotais2 = 54;
    l.transportadora = {58, 3};
    l.tipoFrete = {58, 99};
    l.placa = {58, 107};
    l.cgcTransportadora = {58, 133};
    l.enderecoTransportadora = {60, 3};
    l.cidadeTransportadora = {60, 96};
    l.ufTransportadora = {60, 126};
    l.inscricaoTransportadora = {60, 133};
    l.volumes = {62, 11};
    l.especie = {62, 23};
    l.marca = {62, 55};
    l.pesoBruto = {62, 125};
    l.pesoLiquido = {62, 149};
    const std::string a = "********";
    for (int linha : {52, 54})
        for (int coluna : {19, 50, 85, 115, 145})
            l.asteriscos.push_back({linha, coluna, a});
    l.asteriscos.insert(l.asteriscos.end(), {{58, 2, a},
                                             {58, 99, "*"},
                                             {58, 107, a},
                                             {58, 133, a},
                                             {60, 3, a},
                                             {60, 96, a},
                                             {60, 126, "**"},
                                             {60, 133, a},
                                             {62, 5, a},
                                             {62, 23, a},
                                             {62, 125, a},
                                             {62, 149, a}});
    l.pedido = {65, 3};
    l.sif = {66, 3};
    l.razoesFixas.push_back({9, "OLVESTRE ALIMENTOS LTDA"});
    l.suframa = {67, 3};
    l.linhaResumo = 69;
    l.colunasResumo = {3, 12, 26, 46, 65};
    l.pauta = false;
    l.linhaClassificacao = 70;
    l.colunasClassificacao = {3};
    l.motorista = {75, 2};
    l.canhotoCliente = {84, 40};
    l.canhotoValor = {84, 108};
    l.numeroRodape = {69, 108};
    return l;
}

}  // namespace

void impressao_nota_saida_velunor_olvestre(TF_Nota_Faturada** F_Nota_Faturada) {
    RepassaFilial(F_Nota_Faturada, EmpresaDaNotaDaLista(**F_Nota_Faturada, false).empresa);
    static const LayoutVelunor layout = Olvestre();
    ImprimeNotasVelunor(**F_Nota_Faturada, layout);
}

void ex_impressao_nota_saida_velunor_olvestre(void* F_Nota_Faturada) {
    impressao_nota_saida_velunor_olvestre(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
