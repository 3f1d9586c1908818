/*
 * Prints the selected standalone notes on the Camdex form by describing the form as data and
 * leaving the printing to a shared routine. Layout fills one table of positions, kept as a
 * constant for the whole run, and the entry point passes it to ImprimeNotasAvulsasCamdex with the
 * printing component. Before that, the highest company of the selection decides whether the job
 * goes to the Quimica form instead.
 */
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Camdex.h"

#include "platform/rtl/Exceptions.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Component.h"
#include "printing/nota_avulsa/ImpressaoNotaAvulsa.h"
#include "printing/nota_avulsa/NotaAvulsaCamdex.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Camdex_Quimica.h"

using velta::printing::CaixasCamdex;
using velta::printing::LayoutNotaAvulsaCamdex;

namespace {

// The company whose selections print on the Camdex Quimica form.
constexpr int kEmpresaQuimica = 6;

LayoutNotaAvulsaCamdex Layout() {
    LayoutNotaAvulsaCamdex l;
    l.tag = "/*PRG#6201*/";
    l.setup = true;
    auto& c = l.cabecalho;
    c.xx = {4, 106};
    c.estiloXX = velta::textprint::Style::comp12;
    c.numero = {4, 144};
    c.natureza = {9, 2};
    c.cfop = {9, 49};
    c.cliente = {12, 2};
    c.documento = {12, 104};
    c.emissao = {12, 148};
    c.endereco = {14, 4};
    c.bairro = {14, 90};
    c.cep = {14, 124};
    c.saida = {14, 148};
    c.cidade = {16, 4};
    c.fone = {16, 66};
    c.uf = {16, 95};
    c.inscricao = {16, 106};
    l.linhaAntesItens = 19;
    l.linhaAntesItensContinuacao = 20;
    l.limite = 12;
    CaixasCamdex(l, 0);
    l.linhasDeTexto = true;
    auto& i = l.item;
    i.codigo = 2;
    i.descricao = 12;
    i.peso = 58;
    i.classificacao = 70;
    i.situacao = 75;
    i.unidade = 81;
    i.quantidade = 87;
    i.unitario = 100;
    i.total = 120;
    i.icms = 136;
    i.ipi = 142;
    i.valorIpi = 150;
    i.larguraValorIpi = 8;
    l.linhaIcms = 32;
    l.corpo = {35, 2};
    l.tituloResumo = {50, 2};
    l.linhaAposResumo = 53;
    l.colunaAdicionais = 2;
    l.linhaClassificacao = 57;
    l.canhotoCliente = {61, 30};
    l.canhotoValor = {61, 95};
    l.canhotoNumero = {62, 142};
    return l;
}

const LayoutNotaAvulsaCamdex kLayout = Layout();

}  // namespace

void impressao_nota_avulsa_camdex(velta::ui::Component* owner,
                                  velta::textprint::TextPrinter& RDprint) {
    // One test decides for the whole selection: companies 2 and 6 give 6 and go to the Quimica
    // form, while 6 and 8 give 8 and stay here.
    if (velta::printing::MaiorEmpresaDaSelecao() == kEmpresaQuimica) {
        impressao_nota_avulsa_camdex_quimica(owner, RDprint);
        // Abort leaves by exception, so the same selection is not printed again on this form and
        // the caller gets no normal return.
        velta::rtl::Abort();
    }
    velta::printing::ImprimeNotasAvulsasCamdex(owner, RDprint, kLayout);
}

// Both pointers must come from exactly the types they are cast back to, and RDprint must not be
// null, since it becomes a reference.
void ex_impressao_nota_avulsa_camdex(void* owner, void* RDprint) {
    impressao_nota_avulsa_camdex(static_cast<velta::ui::Component*>(owner),
                                 *static_cast<velta::textprint::TextPrinter*>(RDprint));
}
