#include "printing/nota_saida/U_Impressao_Nota_Saida_Velunor.h"

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "printing/nota_saida/NotaVelunor.h"

using namespace velta::printing;
using velta::textprint::Style;

namespace {

LayoutVelunor Velunor() {
    LayoutVelunor l;
    l.linhas = 86;
    // 162 columns: a total of 18 characters from column 145 ends there.
    l.colunas = 162;
    l.xx = {6, 98};
    l.numero = {4, 98};
    l.natureza = {12, 1};
    l.estiloNatureza = Style::comp17;
    l.cfop = {12, 51};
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
    l.linhaExtenso = 24;
    l.colunaExtenso = 14;
    l.maximoExtenso = 3;
    l.titulosAposExtenso = true;
    for (int i = 0; i < 5; ++i)
        l.titulos.push_back({i, 101, 123, 145});
    l.linhaAntesItens = 32;
    l.limite = 20;
    l.larguraObservacao = 143;
    l.colunaObservacao = 11;
    l.linhaTotais1 = 56;
    l.linhaTotais2 = 59;
    l.transportadora = {63, 2};
    l.tipoFrete = {63, 95};
    l.placa = {63, 100};
    l.estiloPlaca = Style::comp12;
    l.cgcTransportadora = {63, 126};
    l.enderecoTransportadora = {65, 2};
    l.cidadeTransportadora = {65, 90};
    l.ufTransportadora = {65, 120};
    l.inscricaoTransportadora = {65, 126};
    l.volumes = {68, 11};
    l.especie = {68, 20};
    l.marca = {68, 51};
    l.pesoBruto = {68, 120};
    l.pesoLiquido = {68, 146};
    l.pedido = {70, 23};
    l.sif = {71, 2};
    l.configuracaoRazao = "VELUNOR_RAZAO_SIF_EMPRESA_";
    l.razoesFixas = {{2, "VELUNOR ALIMENTOS S.A."}, {6, "VELUNOR CARNES DO OESTE LTDA"}};
    l.suframa = {73, 2};
    l.linhaResumo = 72;
    l.tituloPauta = {72, 2};
    l.linhaClassificacao = 77;
    l.motorista = {78, 2};
    l.canhotoCliente = {86, 36};
    l.canhotoValor = {86, 104};
    return l;
}

}  // namespace

void impressao_nota_saida_velunor(TF_Nota_Faturada** F_Nota_Faturada) {
    RepassaFilial(F_Nota_Faturada, EmpresaDaNotaDaLista(**F_Nota_Faturada, false).empresa);
    static const LayoutVelunor layout = Velunor();
    ImprimeNotasVelunor(**F_Nota_Faturada, layout);
}

void ex_impressao_nota_saida_velunor(void* F_Nota_Faturada) {
    impressao_nota_saida_velunor(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
