#include "printing/nota_saida/U_Impressao_Nota_Saida_Velunor_Porvenza.h"

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "printing/nota_saida/NotaVelunor.h"

using namespace velta::printing;
using velta::textprint::Style;

namespace {

// The form has no price-list box: its heading row is its last row, so the
// block never prints and is left out. A text row's value prints at column
// 140, as the form gives it.
LayoutVelunor Porvenza() {
    LayoutVelunor l = ContinuoVelunor();
    l.xx = {3, 104};
    l.numero = {1, 147};
    l.numeroCanhoto = {81, 147};
    l.natureza = {9, 2};
    l.estiloNatureza = Style::comp20;
    l.cfop = {9, 48};
    l.cliente = {13, 3};
    l.documento = {13, 104};
    l.emissao = {13, 150};
    l.endereco = {16, 3};
    l.bairro = {16, 90};
    l.cep = {16, 119};
    l.saida = {16, 150};
    l.cidade = {19, 3};
    l.fone = {19, 66};
    l.uf = {19, 95};
    l.inscricao = {19, 103};
    l.hora = {19, 150};
    l.maximoExtenso = 0;
    for (int linha = 22; linha <= 25; ++linha)
        l.titulos.push_back({linha, 22, 34, 50});
    for (int linha = 22; linha <= 26; ++linha)
        l.titulos.push_back({linha, 60, 75, 85});
    l.linhaAntesItens = 27;
    l.limite = 24;
    l.produto.codigo = 1;
    l.produto.descricao = 10;
    l.produto.quantidade = 53;
    l.produto.classificacao = 64;
    l.produto.situacao = 70;
    l.produto.unidade = 75;
    l.produto.peso = 79;
    l.produto.unitario = 88;
    l.produto.total = 110;
    l.produto.aliquota = 132;
    l.texto.descricao = 10;
    l.colunaObservacao = 10;
    l.frete = LayoutVelunor::LinhaFrete::Nenhuma;
    l.linhaTotais1 = 53;
    l.linhaTotais2 = 56;
    l.colunasTotais1 = {18, 45, 80, 110, 145};
    l.colunasTotais2 = {19, 45, 80, 110, 145};
    l.transportadora = {60, 3};
    l.tipoFrete = {60, 92};
    l.placa = {60, 98};
    l.cgcTransportadora = {60, 133};
    l.enderecoTransportadora = {62, 3};
    l.cidadeTransportadora = {62, 80};
    l.ufTransportadora = {62, 119};
    l.inscricaoTransportadora = {62, 133};
    l.volumes = {65, 11};
    l.especie = {65, 23};
    l.marca = {65, 55};
    l.pesoBruto = {65, 117};
    l.pesoLiquido = {65, 145};
    const std::string a = "********";
    for (int i = 0; i < 5; ++i) {
        l.asteriscos.push_back({53, l.colunasTotais1[i], a});
        l.asteriscos.push_back({56, l.colunasTotais2[i], a});
    }
    l.asteriscos.insert(l.asteriscos.end(), {{60, 2, a},
                                             {60, 92, "*"},
                                             {60, 98, a},
                                             {60, 133, a},
                                             {62, 3, a},
                                             {62, 80, a},
                                             {62, 119, "**"},
                                             {62, 133, a},
                                             {65, 5, a},
                                             {65, 23, a},
                                             {65, 117, a},
                                             {65, 145, a}});
    l.pedido = {67, 23};
    l.sif = {68, 3};
    l.suframa = {69, 3};
    l.linhaResumo = 71;
    l.colunasResumo = {3, 10, 26, 44, 60};
    l.pauta = false;
    l.linhaClassificacao = 73;
    l.colunasClassificacao = {3};
    l.motorista = {76, 2};
    l.canhotoCliente = {84, 2};
    l.canhotoValor = {84, 68};
    return l;
}

}  // namespace

void impressao_nota_saida_porvenza(TF_Nota_Faturada** F_Nota_Faturada) {
    RepassaFilial(F_Nota_Faturada, EmpresaDaNotaDaLista(**F_Nota_Faturada, false).empresa);
    static const LayoutVelunor layout = Porvenza();
    ImprimeNotasVelunor(**F_Nota_Faturada, layout);
}

void ex_impressao_nota_saida_porvenza(void* F_Nota_Faturada) {
    impressao_nota_saida_porvenza(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
