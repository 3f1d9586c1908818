#include "printing/nota_saida/U_Impressao_Nota_Saida_Velunor_Sarnelo.h"

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "printing/nota_saida/NotaVelunor.h"

using namespace velta::printing;

namespace {

// The price list's geometry stands as the form gives it: heading on row 60,
// last row 61 (one place, shared with the driver line) and row 57 as the
// row a full pair of columns returns to.
LayoutVelunor Sarnelo() {
    LayoutVelunor l = FilialVelunor();
    l.tag = "/*PRG#7926*/";
    l.tagNumeracao = "/*PRG#7926*/";
    l.xx = {2, 85};
    l.numero = {2, 120};
    l.natureza = {7, 5};
    l.cfop = {7, 47};
    l.cliente = {10, 5};
    l.documento = {11, 88};
    l.emissao = {11, 123};
    l.endereco = {12, 5};
    l.bairro = {13, 81};
    l.cep = {13, 103};
    l.saida = {13, 123};
    l.cidade = {14, 5};
    l.fone = {15, 61};
    l.uf = {15, 81};
    l.inscricao = {15, 92};
    l.hora = {15, 123};
    l.titulos = {{17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}};
    l.linhaAntesItens = 20;
    l.produto.codigo = 6;
    l.produto.quantidade = 72;
    l.produto.situacao = 83;
    l.produto.unidade = 87;
    l.produto.unitario = 100;
    l.produto.total = 118;
    l.produto.aliquota = 133;
    l.linhaTotais1 = 39;
    l.linhaTotais2 = 41;
    l.transportadora = {45, 5};
    l.tipoFrete = {45, 89};
    l.placa = {45, 92};
    l.cgcTransportadora = {45, 120};
    l.enderecoTransportadora = {46, 5};
    l.cidadeTransportadora = {47, 74};
    l.ufTransportadora = {47, 102};
    l.inscricaoTransportadora = {47, 120};
    l.volumes = {48, 11};
    l.especie = {48, 32};
    l.marca = {48, 52};
    l.pesoBruto = {49, 100};
    l.pesoLiquido = {49, 120};
    l.pedido = {50, 30};
    l.sif = {51, 5};
    l.linhaResumo = 51;
    // The price list left of the classification list: its heading on row
    // 56, two pairs of six products (rows 57 to 62, columns 5/14 and
    // 32/41), the driver below it on row 63.
    l.tituloPauta = {55, 5};
    l.linhaCabecalhoPauta = 56;
    l.ultimaLinhaPauta = 62;
    l.linhaRetornoPauta = 56;
    l.linhaClassificacao = 59;
    l.motorista = {63, 5};
    l.canhotoEmissao = {64, 20};
    l.canhotoCliente = {64, 36};
    l.canhotoValor = {64, 90};
    l.canhotoNumero = {64, 118};
    return l;
}

}  // namespace

void impressao_nota_saida_velunor_sarnelo(TF_Nota_Faturada** F_Nota_Faturada) {
    static const LayoutVelunor layout = Sarnelo();
    ImprimeNotasVelunor(**F_Nota_Faturada, layout);
}

void ex_impressao_nota_saida_velunor_sarnelo(void* F_Nota_Faturada) {
    impressao_nota_saida_velunor_sarnelo(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
