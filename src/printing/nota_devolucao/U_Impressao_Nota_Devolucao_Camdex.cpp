/*
 * Prints a Camdex return on one of two forms, chosen by the company of the return in view.
 * Layout() starts from the complete Camdex Quimica table and overrides what differs, so a field it
 * does not name, such as the totals' columns, the reference block or the limit of 14 rows, follows
 * that form whenever it is changed there. The entry point settles the company first: 6 goes to the
 * Quimica printing and ends there, any other goes to the shared engine with kLayout.
 */
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Camdex.h"

#include "platform/rtl/Exceptions.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_devolucao/ImpressaoNotaDevolucao.h"
#include "printing/nota_devolucao/LayoutNotaDevolucao.h"
#include "printing/nota_devolucao/U_Impressao_Nota_Devolucao_Camdex_Quimica.h"

using namespace velta::printing;

namespace {

LayoutDevolucao Layout() {
    LayoutDevolucao l;
    // The base has to come before the overrides, since assigning it later would wipe them. It is
    // taken from a function and not from the other form's constant, so it does not matter which of
    // the two constants is initialised first.
    l = LayoutCamdexQuimica();
    l.ipi = false;
    l.regimeDecreto = false;
    auto& tr = l.transporte;
    auto& i = l.item;
    auto& t = l.totais;
    i.mascaraAliquota = "#0.0";
    i.aliquotaIpi = 0;
    i.valorIpi = 0;

    l.tag = "/*PRG#6214*/";
    auto& c = l.cabecalho;
    c.xx = {4, 123};
    c.numero = {4, 144};
    c.natureza = {9, 2};
    c.cfop = {9, 49};
    c.cliente = {12, 2};
    c.documento = {12, 104};
    c.emissao = {12, 148};
    c.endereco = {14, 4};
    c.bairro = {14, 90};
    c.cep = {14, 124};
    c.entrada = {14, 148};
    c.cidade = {16, 4};
    c.fone = {16, 66};
    c.uf = {16, 95};
    c.inscricao = {16, 106};
    tr.linhaAntesItens = 19;
    tr.linhaAntesItensContinuacao = 20;
    tr.asteriscos = {
        {39, 12, "******"},
        {39, 44, "******"},
        {39, 80, "******"},
        {39, 110, "******"},
        {39, 138, "******"},
        {41, 12, "******"},
        {41, 44, "******"},
        {41, 80, "******"},
        {41, 110, "******"},
        {41, 138, "******"},
        {44, 2, "****************"},
        {44, 98, "**"},
        {44, 102, "********"},
        {44, 128, "********"},
        {46, 2, "****************"},
        {46, 82, "****************"},
        {46, 120, "***"},
        {46, 128, "*********"},
        {48, 12, "***"},
        {48, 20, "*****"},
        {48, 116, "*******"},
        {48, 142, "*******"},
    };
    i.codigo.coluna = 2;
    i.descricao = 12;
    i.peso = {55, "#,###,###.000", 12};
    i.situacaoTributaria = 75;
    i.unidade = 81;
    i.quantidade = {87, "00#.###", 7};
    i.unitario.coluna = 100;
    i.total.coluna = 120;
    i.aliquota = 136;
    t.linha1 = 39;
    t.linha2 = 41;
    t.transportadora = {44, 2};
    t.tipoFrete = {44, 98};
    t.placa = {44, 102};
    t.cgcTransportadora = {44, 128};
    t.enderecoTransportadora = {46, 2};
    t.cidadeTransportadora = {46, 82};
    t.ufTransportadora = {46, 120};
    t.inscricaoTransportadora = {46, 128};
    t.volumes = {48, 12};
    t.especie = {48, 20};
    t.pesoBruto = {48, 96};
    t.pesoLiquido = {48, 118};
    t.marca = {48, 50};
    l.folha = {56, 2};
    l.numeroFinal = {62, 144};
    l.autorizacao = {36, 12};
    return l;
}

const LayoutDevolucao kLayout = Layout();

}  // namespace

void impressao_nota_devolucao_camdex(velta::ui::Component* owner,
                                     velta::textprint::TextPrinter& RDprint) {
    if (velta::printing::EmpresaDaDevolucaoEmVista(owner, "/*PRG#6214*/", false) == 6) {
        impressao_nota_devolucao_camdex_quimica(owner, RDprint);
        // Abort ends the call here; if control went on, the same return would be printed a second
        // time, on this form.
        velta::rtl::Abort();
    }
    velta::printing::ImprimeNotasDevolucao(owner, RDprint, kLayout);
}

void ex_impressao_nota_devolucao_camdex(void* owner, void* RDprint) {
    impressao_nota_devolucao_camdex(static_cast<velta::ui::Component*>(owner),
                                    *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
