/*
 * Sets out the positions and options of the Pirvelo form and gives them to ImprimeNotasTessadino,
 * which does the printing. The table is made on the first call and reused by reference. The
 * exported entry only casts its pointer and goes the same way.
 */
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Pirvelo.h"

#include "printing/nota_saida_camdex/NotaTessadino.h"

using velta::printing::LayoutTessadino;

namespace {

// Anything not assigned keeps the starting value from LayoutTessadino.
LayoutTessadino Layout() {
    LayoutTessadino l;
    l.tag = "/*PRG#8163*/";
    l.numero = {7, 106};
    l.natureza = {13, 12};
    l.cfop = {13, 58};
    l.cliente = {17, 12};
    l.documento = {17, 110};
    l.emissao = {17, 149};
    l.endereco = {19, 12};
    l.bairro = {19, 86};
    l.cep = {19, 120};
    l.saida = {19, 149};
    l.cidade = {22, 12};
    l.fone = {22, 66};
    l.uf = {22, 97};
    l.inscricao = {22, 104};
    l.linhaTituloNumero = 25;
    l.linhaTituloVencimento = 27;
    l.linhaTituloValor = 28;
    l.linhaAntesItens = 33;
    l.produto.codigo = 10;
    l.produto.unidade = 98;
    l.produto.unitario = 115;
    l.produto.total = 143;
    l.produto.aliquota = 156;
    l.linhaTotais1 = 60;
    l.linhaTotais2 = 63;
    l.substituicao = true;
    // The driver takes this row together with the freight type and the plate, so these boxes must
    // move as one.
    l.motorista = {67, 12};
    l.documentoMotorista = {67, 133};
    l.tipoFrete = {67, 99};
    l.placa = {67, 104};
    l.volumes = {72, 15};
    l.especie = {72, 45};
    l.pesoBruto = {72, 125};
    l.pesoLiquido = {72, 145};
    l.pedido = {76, 10};
    l.suframa = {76, 12};
    l.tituloPauta = {78, 12};
    l.cabecalhoPauta = {79, 12};
    l.linhaClassificacao = 0;
    return l;
}

}  // namespace

const LayoutTessadino& LayoutNotaSaidaPirvelo() {
    static const LayoutTessadino layout = Layout();
    return layout;
}

void impressao_nota_saida_pirvelo(TF_Nota_Faturada** F_Nota_Faturada) {
    velta::printing::ImprimeNotasTessadino(**F_Nota_Faturada, LayoutNotaSaidaPirvelo());
}

// The pointer is cast unchecked and then dereferenced twice on the way to the printing, so neither
// level may be null.
void ex_impressao_nota_saida_pirvelo(void* F_Nota_Faturada) {
    impressao_nota_saida_pirvelo(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
