#include "printing/nota_saida/U_Impressao_Nota_Saida_Velunor_Crivetta.h"

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "printing/nota_saida/NotaVelunor.h"

using namespace velta::printing;

namespace {

LayoutVelunor Crivetta() {
    LayoutVelunor l = FilialVelunor();
    l.tag = "/*PRG#7889*/";
    l.xx = {3, 87};
    l.numero = {3, 120};
    l.natureza = {8, 5};
    l.cfop = {8, 48};
    l.cliente = {11, 5};
    l.documento = {11, 92};
    l.emissao = {11, 123};
    l.endereco = {13, 5};
    l.bairro = {13, 81};
    l.cep = {13, 104};
    l.saida = {13, 123};
    l.cidade = {15, 5};
    l.fone = {15, 61};
    l.uf = {15, 83};
    l.inscricao = {15, 92};
    l.hora = {15, 123};
    l.titulos = {{17, 12, 38, 57},
                 {17, 79, 104, 123},
                 {18, 12, 38, 57},
                 {18, 79, 104, 123},
                 {19, 79, 104, 123}};
    l.linhaAntesItens = 21;
    l.produto.codigo = 6;
    l.produto.quantidade = 68;
    l.produto.situacao = 78;
    l.produto.unidade = 82;
    l.produto.unitario = 104;
    l.produto.total = 122;
    l.produto.aliquota = 134;
    l.linhaTotais1 = 43;
    l.linhaTotais2 = 45;
    l.transportadora = {48, 5};
    l.tipoFrete = {48, 89};
    l.placa = {48, 92};
    l.cgcTransportadora = {48, 120};
    l.enderecoTransportadora = {50, 5};
    l.cidadeTransportadora = {50, 74};
    l.ufTransportadora = {50, 102};
    l.inscricaoTransportadora = {50, 120};
    l.volumes = {52, 11};
    l.especie = {52, 32};
    l.marca = {52, 52};
    l.pesoBruto = {52, 100};
    l.pesoLiquido = {52, 120};
    l.pedido = {54, 30};
    l.sif = {55, 5};
    l.linhaResumo = 55;
    l.tituloPauta = {56, 5};
    l.linhaCabecalhoPauta = 57;
    l.linhaRetornoPauta = 57;
    l.linhaClassificacao = 62;
    l.motorista = {63, 5};
    l.canhotoEmissao = {66, 20};
    l.canhotoCliente = {66, 36};
    l.canhotoValor = {66, 90};
    l.canhotoNumero = {66, 118};
    l.segundoCanhoto = true;
    return l;
}

}  // namespace

void impressao_nota_saida_velunor_crivetta(TF_Nota_Faturada** F_Nota_Faturada) {
    static const LayoutVelunor layout = Crivetta();
    ImprimeNotasVelunor(**F_Nota_Faturada, layout);
}

void ex_impressao_nota_saida_velunor_crivetta(void* F_Nota_Faturada) {
    impressao_nota_saida_velunor_crivetta(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
