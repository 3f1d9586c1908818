#include "printing/nota_saida/U_Impressao_Nota_Saida_Velunor_Continuo.h"

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "printing/nota_saida/NotaVelunor.h"

using namespace velta::printing;
using velta::textprint::Style;

namespace {

LayoutVelunor Continuo() {
    LayoutVelunor l = ContinuoVelunor();
    l.xx = {3, 102};
    l.numero = {4, 147};
    l.numeroCanhoto = {85, 147};
    l.natureza = {10, 3};
    l.estiloNatureza = Style::comp17;
    l.cfop = {10, 55};
    l.cliente = {13, 3};
    l.documento = {13, 104};
    l.emissao = {13, 150};
    l.endereco = {15, 3};
    l.bairro = {15, 90};
    l.cep = {15, 119};
    l.saida = {15, 150};
    l.cidade = {17, 3};
    l.fone = {17, 64};
    l.uf = {17, 93};
    l.inscricao = {17, 103};
    l.hora = {17, 150};
    l.linhaExtenso = 19;
    for (int linha = 21; linha <= 24; ++linha)
        l.titulos.push_back({linha, 107, 130, 149});
    l.linhaAntesItens = 27;
    l.frete = LayoutVelunor::LinhaFrete::CifOuIcmsFreteMs;
    l.linhaTotais1 = 57;
    l.linhaTotais2 = 59;
    l.transportadora = {63, 3};
    l.tipoFrete = {63, 99};
    l.placa = {63, 107};
    l.cgcTransportadora = {63, 133};
    l.enderecoTransportadora = {65, 3};
    l.cidadeTransportadora = {65, 96};
    l.ufTransportadora = {65, 126};
    l.inscricaoTransportadora = {65, 133};
    l.volumes = {67, 11};
    l.especie = {67, 23};
    l.marca = {67, 55};
    l.pesoBruto = {67, 125};
    l.pesoLiquido = {67, 149};
    const std::string a = "********";
    for (int linha : {57, 59})
        for (int coluna : {19, 50, 85, 115, 145})
            l.asteriscos.push_back({linha, coluna, a});
    l.asteriscos.insert(l.asteriscos.end(), {{63, 2, a},
                                             {63, 99, "*"},
                                             {63, 107, a},
                                             {63, 133, a},
                                             {65, 2, a},
                                             {65, 96, a},
                                             {65, 126, "**"},
                                             {65, 133, a},
                                             {67, 5, a},
                                             {67, 23, a},
                                             {67, 128, a},
                                             {67, 151, a}});
    l.pedido = {70, 23};
    l.sif = {71, 3};
    l.suframa = {73, 3};
    l.linhaResumo = 72;
    l.colunasResumo = {87, 93, 110, 125, 143};
    l.tituloPauta = {72, 3};
    l.colunaProdutoPauta = 3;
    l.linhaClassificacao = 76;
    l.colunasClassificacao = {88, 104, 120, 136};
    l.motorista = {78, 2};
    l.canhotoCliente = {85, 40};
    l.canhotoValor = {85, 108};
    return l;
}

}  // namespace

void impressao_nota_saida_velunor_continuo(TF_Nota_Faturada** F_Nota_Faturada) {
    const EmpresaDaLista empresa = EmpresaDaNotaDaLista(**F_Nota_Faturada, true);
    RepassaFilial(F_Nota_Faturada, empresa.empresa);
    static const LayoutVelunor layout = Continuo();
    ImprimeNotasVelunor(**F_Nota_Faturada, layout, empresa.uf);
}

void ex_impressao_nota_saida_velunor_continuo(void* F_Nota_Faturada) {
    impressao_nota_saida_velunor_continuo(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
