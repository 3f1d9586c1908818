// The inbound-invoice header: the commission settlement the invoice pays.
// A sales agent's settled commission ("Fechamento Comissão Venda") or an
// entity's purchase commission ("CG") or purchase freight ("FG") is chosen
// among those of the supplier not yet paid by another invoice; a typed key
// outside them, or of another supplier, is cleared with a warning; the
// action goes on (a save goes ahead without the settlement).

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

const char* const kAtencaoFechamento = ".:: Atenção ::.";

// The agent's settlements: the search limits them to the supplier's entity
// from the configured day, the check of a typed key from the configured
// moment; the check joins the suppliers of the agent's entity.
std::string FechamentosAgente(bool pesquisa) {
    // Returns the statement from FROM onwards and ends inside the WHERE, so callers put their own
    // SELECT list before it and append further AND conditions. They must bind :NOTA, whose own
    // settlement is not counted as taken. With a configured start of 10 March 14:30, the search
    // admits settlements from 00:00 of that day and the check from 14:30. The check's LEFT JOIN
    // keeps a settlement whose entity has no supplier, with a NULL supplier code.
    return SqlLines({
        "  FROM VELTA_FIN.CONTA_CORRENTE_AGENTE C",
        "  JOIN VELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = C.CODIGO_REPRESENTANTE",
        pesquisa ? "" : "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = R.ID_ENTIDADE",
        std::string(" WHERE C.DATA_CRIACAO >= (SELECT ") +
            (pesquisa ? "TRUNC(CV.INICIO_FECHAMENTO_COMISSAO)" : "CV.INICIO_FECHAMENTO_COMISSAO") +
            " FROM VELTA.CONFIG_VELTA CV)",
        "   AND C.ID_HISTORICO_CALCULO_COMISSAO IS NOT NULL",
        "   AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA N",
        "        WHERE N.ID_CONTA_CORRENTE_AGENTE = C.ID_CONTA_CORRENTE_AGENTE",
        "          AND N.SEQUENCIAL_NOTA_ENTRADA <> :NOTA)",
    });
}

// The entity's settlements of kind :TIPO whose species raises no title of
// its own and that no title or other invoice paid yet.
std::string FechamentosEntidade(bool pesquisa) {
    // Built to be completed like the agent's text, but callers must bind :TIPO besides :NOTA. A
    // species with NULL in GERAR_TITULO counts as raising no title. A settlement needs a
    // calculation history unless its ORIGEM is 'E', and the parentheses keep that OR from undoing
    // the other conditions.
    return SqlLines({
        "  FROM VELTA_VEN.CONTA_CORRENTE_ENTIDADE CE",
        "  JOIN VELTA_FIN.ESPECIE_COMISSAO EC ON EC.ID_ESPECIE_COMISSAO = "
        "CE.SEQUENCIAL_ESPECIE_COMISSAO",
        "  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = CE.ID_ENTIDADE",
        pesquisa ? "" : "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CE.ID_ENTIDADE",
        " WHERE NVL(EC.GERAR_TITULO, 0) = 0 AND CE.SEQUENCIAL_TITULO_PAGAR IS NULL",
        "   AND CE.TIPO = :TIPO",
        std::string("   AND CE.DATA_CRIACAO >= (SELECT ") +
            (pesquisa ? "TRUNC(CV.INI_FECHAMENTO_COMISSAO_COMPRA)"
                      : "CV.INI_FECHAMENTO_COMISSAO_COMPRA") +
            " FROM VELTA.CONFIG_VELTA CV)",
        "   AND (CE.ID_HISTORICO_COMISSAO_ENTIDADE IS NOT NULL OR CE.ORIGEM = 'E')",
        "   AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA N",
        "        WHERE N.ID_CONTA_CORRENTE_ENTIDADE = CE.ID_CONTA_CORRENTE_ENTIDADE",
        "          AND N.SEQUENCIAL_NOTA_ENTRADA <> :NOTA)",
    });
}

void ParametroNota(db::Params& p, const db::Dataset& nota) {
    // A new invoice may have no key yet. Comparing with NULL in SQL is never true, so the NOT
    // EXISTS would find no other invoice and offer settlements already taken; with -1 the
    // comparison works and an invoice 500 holding the settlement excludes it.
    const db::Field& chave = nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA");
    p.CreateParam("NOTA").SetAsFloat(chave.IsNull() ? -1 : chave.AsFloat());
}

}  // namespace

// The agent's commission takes precedence: while valida_comissao is on, the entity's panel stays
// hidden whatever the two purchase flags say.
void TF_Nota_Entrada_Detalhe_Novo::exibeFechamentoComissao() {
    PnlContaCorrente.SetVisible(valida_comissao);
    const bool compra =
        !valida_comissao && (valida_comissao_compra || valida_fechamento_frete_compra);
    Pnl_FechamentoComissaEntidade.SetVisible(compra);
    // With both purchase flags on, the caption names the commission. The search and the check
    // below choose "CG" by the same precedence, so what the panel says and what is searched agree.
    // A hidden panel keeps its old caption.
    if (compra)
        Lb_ComissaoEntidade.SetCaption(valida_comissao_compra ? "Fechamento Comissão Compra"
                                                              : "Fechamento Frete Compra");
}

namespace {

// "Informe o Fornecedor!" with the focus on the partner code; false then.
bool TemFornecedor(const db::Dataset& nota, DBEdit& codigo) {
    // The searches filter by the supplier's entity, so without a supplier code they would find
    // nothing; the click handlers stop on false before opening them.
    if (!nota.FieldByName("CODIGO_FORNECEDOR").IsNull())
        return true;
    MessageBox("Informe o Fornecedor!", kAtencaoFechamento, MB_OK | MB_ICONWARNING);
    // Focus is asked for only when the control can take it; the warning has been shown and false
    // is returned either way.
    if (codigo.Enabled() && codigo.CanFocus())
        codigo.SetFocus();
    return false;
}

// Two missing codes count as equal, one missing code as different, and two present codes are
// compared as numbers, so a text "0120" equals 120. Testing for the missing ones first keeps an
// absent code from being read as a number.
bool MesmoFornecedor(const rtl::Variant& fornecedor, const db::Dataset& nota) {
    const db::Field& daNota = nota.FieldByName("CODIGO_FORNECEDOR");
    if (fornecedor.IsNullOrEmpty() || daNota.IsNull())
        return fornecedor.IsNullOrEmpty() && daNota.IsNull();
    return fornecedor.AsFloat() == daNota.AsFloat();
}

// A refused settlement key: cleared; the focus is asked back, which a focus
// already on its way to another control does not stop.
void RecusaFechamento(db::Dataset& nota, DBEdit& campo, const std::string& texto) {
    MessageBox(texto, kAtencaoFechamento, MB_OK | MB_ICONWARNING);
    // The column to clear comes from the control's own binding, so one function serves both
    // settlement keys. In Browse state the record is not being edited, so the key is left as it is
    // and only the warning and the focus request remain.
    if (nota.State() != db::DatasetState::Browse)
        nota.FieldByName(campo.DataField()).Clear();
    if (campo.CanFocus())
        campo.SetFocus();
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::SbtContaCorrenteClick(Component*) {
    db::Dataset& nota = Nota();
    // The supplier is tested first, so its warning appears even when the settlement itself is not
    // in use. The search form is tested before it is used below.
    if (!TemFornecedor(nota, DBEdit1) || !valida_comissao || F_PesquisaGlobal5 == nullptr)
        return;
    db::Params p;
    ParametroNota(p, nota);
    p.CreateParam("FORNECEDOR").SetValue(nota.FieldByName("CODIGO_FORNECEDOR").Value());
    // The appended condition matches entities, not codes: the agent and the supplier are different
    // records that share an entity. It finds the supplier's entity by a subquery because the
    // search form of the shared text does not join the suppliers.
    GravaEscolha(DBContaCorrente,
                 F_PesquisaGlobal5->Open(
                     "SELECT /*PRG #1754*/ R.CODIGO_REPRESENTANTE \"Código Representante\","
                     " R.NOME_FANTASIA \"Nome Fantasia\", C.VALOR \"Valor\","
                     " C.ID_CONTA_CORRENTE_AGENTE \"Código Fechamento Comissão\"" +
                         FechamentosAgente(true) +
                         " AND R.ID_ENTIDADE = (SELECT F.ID_ENTIDADE FROM VELTA_MAT.FORNECEDOR F"
                         " WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR)",
                     4, 1, 1, pgStyle::pgWordSearch, "", p));
}

// Repeats the search's conditions for a key that may have been typed, and compares the supplier
// afterwards instead of filtering by it. That is what lets it tell an unusable settlement from one
// of another supplier.
void TF_Nota_Entrada_Detalhe_Novo::DBContaCorrenteExit(Component*) {
    // An emptied field is accepted without a query, so the user can remove a settlement.
    if (DBContaCorrente.Text().empty() || !valida_comissao)
        return;
    db::Dataset& nota = Nota();
    db::Params p;
    ParametroNota(p, nota);
    p.CreateParam("CHAVE").SetValue(nota.FieldByName("ID_CONTA_CORRENTE_AGENTE").Value());
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #1754*/ C.CODIGO_REPRESENTANTE, F.CODIGO_FORNECEDOR" +
            FechamentosAgente(false) +
            " AND C.ID_CONTA_CORRENTE_AGENTE = :CHAVE ORDER BY F.CODIGO_FORNECEDOR",
        p);
    // No row means that the key failed one of the conditions of the shared text. A row with a NULL
    // supplier is not that case: it goes on to the comparison, where an invoice of supplier 120 is
    // refused with the second message. At most one warning is shown.
    if (!linha)
        RecusaFechamento(nota, DBContaCorrente,
                         "Comissão de Fechamento inválida ou não foi fechada a comissão!");
    else if (!MesmoFornecedor(linha->Field("CODIGO_FORNECEDOR"), nota))
        RecusaFechamento(nota, DBContaCorrente,
                         "Fornecedor informado na nota diferente do representante informado no "
                         "fechamento da comissão!");
}

void TF_Nota_Entrada_Detalhe_Novo::b_comissaoentidadeClick(Component*) {
    db::Dataset& nota = Nota();
    // Either purchase flag is enough here; which of them is on decides the kind bound to :TIPO.
    if (!TemFornecedor(nota, DBEdit1) ||
        !(valida_comissao_compra || valida_fechamento_frete_compra) || F_PesquisaGlobal5 == nullptr)
        return;
    db::Params p;
    ParametroNota(p, nota);
    // Must be chosen as in DBE_ComissaoEntidadeExit: if the two differed, a settlement picked in
    // the search would be refused when the field is left.
    p.CreateParam("TIPO").SetAsString(valida_comissao_compra ? "CG" : "FG");
    p.CreateParam("FORNECEDOR").SetValue(nota.FieldByName("CODIGO_FORNECEDOR").Value());
    // Here the settlement row carries the entity itself, so it is compared directly with the
    // supplier's entity, without passing through an agent.
    GravaEscolha(DBE_ComissaoEntidade,
                 F_PesquisaGlobal5->Open(
                     "SELECT /*PRG #1754*/ E.CODIGO_ENTIDADE \"Código Entidade\","
                     " E.FANTASIA \"Nome Fantasia\", CE.VALOR \"Valor\","
                     " CE.ID_CONTA_CORRENTE_ENTIDADE \"Código Fechamento Comissão\"" +
                         FechamentosEntidade(true) +
                         " AND CE.ID_ENTIDADE = (SELECT F.ID_ENTIDADE FROM VELTA_MAT.FORNECEDOR F"
                         " WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR)",
                     4, 1, 1, pgStyle::pgWordSearch, "", p));
}

void TF_Nota_Entrada_Detalhe_Novo::DBE_ComissaoEntidadeExit(Component*) {
    // Taken once, so that the kind searched and the wording of the refusal refer to the same sort
    // of settlement. With only the freight flag on it is false, which gives "FG" and the "Frete
    // Compra" texts.
    const bool compra = valida_comissao_compra;
    if (DBE_ComissaoEntidade.Text().empty() || !(compra || valida_fechamento_frete_compra))
        return;
    db::Dataset& nota = Nota();
    db::Params p;
    ParametroNota(p, nota);
    p.CreateParam("TIPO").SetAsString(compra ? "CG" : "FG");
    // The key comes from the dataset's field, while the test for an empty entry above looks at the
    // control's text.
    p.CreateParam("CHAVE").SetValue(nota.FieldByName("ID_CONTA_CORRENTE_ENTIDADE").Value());
    const auto linha = framework::FirstRow("SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR" +
                                               FechamentosEntidade(false) +
                                               " AND CE.ID_CONTA_CORRENTE_ENTIDADE = :CHAVE"
                                               " ORDER BY F.CODIGO_FORNECEDOR",
                                           p);
    // The conditions are joined in one query, so an empty result does not tell which one failed.
    // The message therefore lists causes to look into: not settled, taken by another invoice, the
    // configured start date, or a species that raises its own title.
    if (!linha)
        RecusaFechamento(
            nota, DBE_ComissaoEntidade,
            std::string("Código de Fechamento não Localizado!\rVerifique se ") +
                (compra ? "a Comissão Compra foi fechada ou " : "o Frete Compra foi fechado ou ") +
                "\rSe este fechamento já foi relacionado a um outra Nota Entrada ou "
                "\rSe está setado a Data de Início do Processo de Fechamento de " +
                (compra ? "Comissão de Compra" : "Frete Compra") +
                " no Config do Sistema ou \rSe a Espécie de Comissão de Fechamento está "
                "configurada para gerar título a pagar!");
    else if (!MesmoFornecedor(linha->Field("CODIGO_FORNECEDOR"), nota))
        RecusaFechamento(nota, DBE_ComissaoEntidade,
                         "Fornecedor informado na nota diferente da entidade informada no "
                         "fechamento da comissão!");
}
