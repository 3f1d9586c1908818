/*
 * Builds the position table of one paper form when the library loads and passes it, with the
 * caller's owner and printer, to the shared Camdex routine that prints the notes.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Tarsilo.h"

#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/NotaAvulsaCamdex.h"

using velta::printing::CaixasCamdex;
using velta::printing::LayoutNotaAvulsaCamdex;

namespace {

// Fields not assigned here keep the defaults of the layout type.
LayoutNotaAvulsaCamdex Layout() {
    LayoutNotaAvulsaCamdex l;
    auto& c = l.cabecalho;
    c.numero = {4, 144};
    c.xx = {8, 102};
    c.estiloXX = velta::textprint::Style::comp12;
    c.natureza = {14, 2};
    c.cfop = {14, 49};
    c.cliente = {17, 2};
    c.documento = {17, 104};
    c.emissao = {17, 148};
    c.endereco = {19, 4};
    c.bairro = {19, 79};
    c.cep = {19, 124};
    c.saida = {19, 148};
    c.cidade = {21, 4};
    c.fone = {21, 66};
    c.uf = {21, 95};
    c.inscricao = {21, 106};
    // A continued form starts its items one line lower. Ten lines counted on from 23 reach 33, and
    // from 24 they reach 34, still above linhaIcms at 35; raising limite means moving that line
    // too.
    l.linhaAntesItens = 23;
    l.linhaAntesItensContinuacao = 24;
    l.limite = 10;
    // Works on l in place, so the assignments after it have the last word on any field both of
    // them set.
    CaixasCamdex(l, 3);
    auto& i = l.item;
    i.codigo = 2;
    i.descricao = 12;
    i.peso = 72;
    i.classificacao = 83;
    i.situacao = 88;
    i.unidade = 94;
    i.quantidade = 99;
    i.unitario = 119;
    i.total = 145;
    i.icms = 156;
    l.linhaIcms = 35;
    l.corpo = {38, 2};
    l.tituloResumo = {53, 2};
    l.linhaAposResumo = 59;
    l.colunaAdicionais = 2;
    l.linhaClassificacao = 60;
    l.canhotoCliente = {64, 30};
    l.canhotoValor = {64, 95};
    l.canhotoNumero = {63, 144};
    return l;
}

// Built once and const, so the printing calls all share it unchanged.
const LayoutNotaAvulsaCamdex kLayout = Layout();

}  // namespace

void impressao_nota_avulsa_tarsilo(velta::ui::Component* owner,
                                   velta::textprint::TextPrinter& RDprint) {
    velta::printing::ImprimeNotasAvulsasCamdex(owner, RDprint, kLayout);
}

void ex_impressao_nota_avulsa_tarsilo(void* owner, void* RDprint) {
    // RDprint is dereferenced here and must not be null.
    impressao_nota_avulsa_tarsilo(static_cast<velta::ui::Component*>(owner),
                                  *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
