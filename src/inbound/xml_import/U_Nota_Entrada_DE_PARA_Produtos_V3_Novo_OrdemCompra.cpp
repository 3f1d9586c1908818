// Purchase orders and expense contracts of the import: the open, approved
// orders of the supplier family, the order list kept with the order grid
// (and rebuilt through key lists 98/99 after a category change), the
// direct-order flag, and the contract with its open instalment.

#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/xml_import/LeiturasGrade.h"
#include "inbound/xml_import/PesquisaOrdemCompra.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;
using inbound::NumeroDe;

namespace {

// A contract's or instalment's open titles: not settled and held by no other
// inbound invoice.
const char* const kTituloLivre =
    "T.DATA_BAIXA IS NULL AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA NE"
    " WHERE NE.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
    "   AND NE.SEQUENCIAL_NOTA_ENTRADA <> NVL(T.SEQUENCIAL_NOTA_ENTRADA, -1))";

// The contracts with what is still open of them (PENDENTE).
std::string ContratosPendentes() {
    // This is a join fragment, not a full statement. The caller must alias the contract table as C
    // and reads the sum as X.PENDENTE, while the inner alias T is the one kTituloLivre expects. As
    // an inner join it drops contracts that have no open title at all; callers add X.PENDENTE > 0
    // to drop those whose open titles sum to zero or less. The NVL to -1 in the filter matters for
    // a title without an invoice of its own: a comparison with NULL would never be true, so an
    // invoice holding that title would go unnoticed.
    return SqlLines({"  JOIN (SELECT T.ID_CONTRATO, SUM(T.VALOR) PENDENTE",
                     "          FROM VELTA_FIN.TITULO_PAGAR T",
                     std::string("         WHERE ") + kTituloLivre,
                     "         GROUP BY T.ID_CONTRATO) X ON X.ID_CONTRATO = C.ID_CONTRATO"});
}

// A whole number above 0 ("" and other texts: 0).
int Inteiro(const std::string& texto) {
    // A negative text comes through as a negative number, which is why callers test for <= 0 and
    // not for == 0.
    return rtl::StrToIntDef(rtl::Trim(texto), 0);
}

}  // namespace

// Reads the orders back from the memo, one per line. Lines are trimmed and blank ones skipped, but
// duplicates and the line order are kept.
std::vector<std::string> TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::OrdensListadas() const {
    std::vector<std::string> ordens;
    for (const std::string& l : Memo_OrdemCompra.Lines())
        if (!rtl::Trim(l).empty())
            ordens.push_back(rtl::Trim(l));
    return ordens;
}

// Adds the chosen order to the grid's memory table. The choice is a single year/number text such
// as "2024/123", which the query matches by joining both columns with a slash. Nothing changes
// when the choice is empty; otherwise the material data is refreshed, even if the lookup found no
// row to append.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_add_ordemClick(Component*) {
    const std::string escolhido = EscolheOrdemCompra();
    if (escolhido.empty())
        return;
    db::Params p;
    p.CreateParam("ORDEM").SetAsString(escolhido);
    // The payment term is the description of the condition in the supplier's quotation. Where
    // there is none, it falls back to the order's own concatenated payment forms, cut to 40
    // characters. The joins are LEFT so that an order without a quotation process still returns
    // its row.
    const std::optional<framework::Row> r = framework::FirstRow(
        SqlLines(
            {"SELECT /*PRG#1753*/ O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.CODIGO_EMPENHO,",
             "       SUBSTR(NVL(CP.DESCRICAO,",
             "                  VELTA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(",
             "                      O.NUMERO_ORDEM_COMPRA, O.ANO_ORDEM_COMPRA)), 1, 40)",
             "         PRAZO_PAGAMENTO", "  FROM VELTA_MAT.ORDEM_COMPRA O",
             "  LEFT JOIN VELTA_MAT.COTACAO_COMPRA C ON C.ANO_PROCESSO = O.ANO_PROCESSO",
             "   AND C.NUMERO_PROCESSO = O.NUMERO_PROCESSO",
             "  LEFT JOIN VELTA_MAT.COTACAO_COMPRA_FORNECEDOR CF",
             "    ON CF.ID_COTACAO_COMPRA = C.ID_COTACAO_COMPRA",
             "   AND CF.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR",
             "  LEFT JOIN VELTA_MAT.CONDICAO_PAGAMENTO_COMPRA CP",
             "    ON CP.ID_CONDICAO_PAGAMENTO_COMPRA = CF.ID_CONDICAO_PAGAMENTO_COMPRA",
             " WHERE TO_CHAR(O.ANO_ORDEM_COMPRA) || '/' || TO_CHAR(O.NUMERO_ORDEM_COMPRA) = "
             ":ORDEM"}),
        p);
    if (r) {
        db::MemTable& oc = RxMemoryOrdemCompra;
        oc.Append();
        oc.FieldByName("ANO_ORDEM_COMPRA").SetValue(r->Field("ANO_ORDEM_COMPRA"));
        oc.FieldByName("NUMERO_ORDEM_COMPRA")
            .SetAsString(rtl::VarToStr(r->Field("NUMERO_ORDEM_COMPRA")));
        oc.FieldByName("CODIGO_EMPENHO").SetValue(r->Field("CODIGO_EMPENHO"));
        oc.FieldByName("PRAZO_PAGAMENTO").SetAsString(rtl::VarToStr(r->Field("PRAZO_PAGAMENTO")));
        oc.Post();
    }
    AtualizaDadosMaterial();
}

// Hands the search the entry date, the company and the issuer's CNPJ as its context. The caller
// takes an empty result to mean that no order was chosen.
std::string TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::EscolheOrdemCompra() {
    return inbound::EscolheOrdemCompra(edt_Data.EditValue(), CodigoEmpresa, CNPJEmitente);
}

// A closed or empty table is left before the question is asked, so Delete only runs with a current
// row and after a Yes.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_exclui_ordemClick(Component*) {
    if (!RxMemoryOrdemCompra.Active() || RxMemoryOrdemCompra.IsEmpty())
        return;
    if (MessageBox("Confirma exclusão do registro selecionado?", ".:: Confirmação ::.",
                   MB_YESNO | MB_ICONQUESTION) == IDYES)
        RxMemoryOrdemCompra.Delete();
}

// Rebuilds the memo from the grid, one "year/number" line per row, replacing whatever it held.
// With the table closed the memo ends up empty.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::atualizaMemoOrdemCompra() {
    std::vector<std::string> linhas;
    db::MemTable& oc = RxMemoryOrdemCompra;
    if (oc.Active()) {
        // The loop moves the table's cursor, so the current row is marked here and restored
        // afterwards to keep the user's selection.
        const db::Bookmark atual = oc.GetBookmark();
        for (oc.First(); !oc.Eof(); oc.Next())
            linhas.push_back(oc.FieldByName("ANO_ORDEM_COMPRA").AsString() + "/" +
                             oc.FieldByName("NUMERO_ORDEM_COMPRA").AsString());
        if (oc.BookmarkValid(atual))
            oc.GotoBookmark(atual);
    }
    Memo_OrdemCompra.SetLines(linhas);
}

// Turns a year/number text into the order's NUMERO_ORDEM. The split is by position: "2024/123"
// gives year "2024" from the first four characters and number "123" from the sixth on, whatever
// the fifth character is. The year must therefore have four digits. A part that is missing or not
// numeric is searched as 0, and an order that isn't found gives an empty string.
std::string TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::retornaNumeroOrdem(const std::string& texto) {
    const std::string ano = texto.size() >= 4 ? texto.substr(0, 4) : texto;
    const std::string numero = texto.size() > 5 ? texto.substr(5) : std::string();
    db::Params p;
    p.CreateParam("ANO").SetAsFloat(rtl::StrToFloatDef(ano, 0));
    p.CreateParam("NUMERO").SetAsFloat(rtl::StrToFloatDef(numero, 0));
    const std::optional<framework::Row> r = framework::FirstRow(
        "SELECT /*PRG#1753*/ NUMERO_ORDEM FROM VELTA_MAT.ORDEM_COMPRA"
        " WHERE ANO_ORDEM_COMPRA = :ANO AND NUMERO_ORDEM_COMPRA = :NUMERO",
        p);
    return r ? rtl::VarToStr(r->Field("NUMERO_ORDEM")) : std::string();
}

// Merges the memo's lines with the order numbers of the grid rows and writes the result back to
// the memo. An empty or closed grid returns before anything is cleared, so the memo and both key
// lists stay as they were.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::atualizaListaOrdemCompra() {
    db::MemTable& oc = RxMemoryOrdemCompra;
    if (!oc.Active() || oc.IsEmpty())
        return;
    oc.First();
    // Both lists are emptied first because the query below reads everything stored under keys 98
    // and 99; leftovers from an earlier run would come back as orders.
    LimpaClausulaIn(99);
    LimpaClausulaIn(98);
    // The memo must be copied to list 98 before the next statement clears it, or its lines would
    // be lost.
    for (const std::string& l : OrdensListadas())
        InsereClausulaIn(98, rtl::Variant(l));
    Memo_OrdemCompra.SetLines({});
    // The cursor was already moved to the first row above, so that is the row restored after the
    // loop.
    const db::Bookmark atual = oc.GetBookmark();
    for (oc.First(); !oc.Eof(); oc.Next()) {
        // The grid keeps year and number apart: the order is named by both.
        // The previous-version form's rows hold the year/number text.
        const std::string numero = retornaNumeroOrdem(
            versaoAnterior_ ? oc.FieldByName("NUMERO_ORDEM_COMPRA").AsString()
                            : oc.FieldByName("ANO_ORDEM_COMPRA").AsString() + "/" +
                                  oc.FieldByName("NUMERO_ORDEM_COMPRA").AsString());
        if (!numero.empty())
            InsereClausulaIn(99, rtl::Variant(numero));
    }
    if (oc.BookmarkValid(atual))
        oc.GotoBookmark(atual);
    // GROUP BY merges the two lists: a text stored under both keys, or twice under one, gives a
    // single memo line.
    db::Query q("Q_OrdensClausula");
    q.SQL().SetText(
        "SELECT /*PRG#1753*/ CARACTER FROM VELTA.CLAUSULA_IN WHERE CHAVE IN (98, 99)"
        " GROUP BY CARACTER");
    q.Open();
    std::vector<std::string> linhas;
    for (; !q.Eof(); q.Next())
        linhas.push_back(q.FieldByName("CARACTER").AsString());
    q.Close();
    Memo_OrdemCompra.SetLines(linhas);
    AtualizaDadosMaterial();
}

// Sets ordemCompraDireta to 0 or 1 from the listed orders, unless leituras_ already carries a
// value, which is then taken as it is without a query.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::verificaOrdemCompraDireta() {
    if (leituras_ != nullptr && leituras_->ordemDireta) {
        ordemCompraDireta = *leituras_->ordemDireta;
        return;
    }
    // Reset before the early return, so an empty order list cannot keep the flag of an earlier
    // check.
    ordemCompraDireta = 0;
    const std::vector<std::string> ordens = OrdensListadas();
    if (ordens.empty())
        return;
    db::Params p;
    const std::optional<framework::Row> r =
        framework::FirstRow("SELECT /*PRG#1753*/ O.DIRETA FROM VELTA_MAT.ORDEM_COMPRA O WHERE" +
                                inbound::FiltroOrdens("O", ordens, p),
                            p);
    // Only the first row decides when several orders are listed. No row, or a value other than 1,
    // gives 0.
    ordemCompraDireta = r && NumeroDe(r->Field("DIRETA")) == 1 ? 1 : 0;
}

// A category that isn't found counts as not requiring an order.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::categoriaObrigaOrdemCompra(double categoria) {
    db::Params p;
    p.CreateParam("CATEGORIA").SetAsFloat(categoria);
    const std::optional<framework::Row> r = framework::FirstRow(
        "SELECT /*PRG#1753*/ OBRIGATORIO_ORDEM_COMPRA FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA"
        " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA",
        p);
    return r && NumeroDe(r->Field("OBRIGATORIO_ORDEM_COMPRA")) == 1;
}

namespace {

// Clears contract, instalment, value, due date and title number together, since they describe one
// choice. The Null due date also makes edtDataVencimentoExit skip its check.
void LimpaContrato(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f) {
    f.edtContrato.SetText("");
    f.txtContrato.SetCaption("");
    f.edtParcela.SetText("");
    f.txtValor.SetCaption("");
    f.edtDataVencimento.SetEditValue(rtl::Variant::Null());
    f.NumeroTitulo.clear();
}

void SemFornecedor(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f) {
    LimpaContrato(f);
    MessageBox("É necessário informar o fornecedor!", ".:: Advertência ::.",
               MB_OK | MB_ICONWARNING);
}

}  // namespace

// Searches the supplier's contracts that still have an open amount. A picked contract goes through
// edtContratoExit, the same path as a typed one, so the description is filled in a single place.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnContratoClick(Component*) {
    if (Visible() && edtContrato.CanFocus())
        edtContrato.SetFocus();
    if (codFornec <= 0) {
        SemFornecedor(*this);
        return;
    }
    db::Params p;
    p.CreateParam("CODIGO_FORNECEDOR").SetAsFloat(codFornec);
    if (F_PesquisaGlobal5 == nullptr)
        F_PesquisaGlobal5 = App().CreateForm<TF_PesquisaGlobal5>();
    // The amount mask always shows two decimals, so 1234.5 ends in 50, with separators taken from
    // the database session. It holds nine integer digits; Oracle shows # signs for anything
    // larger.
    const rtl::Variant escolhido = F_PesquisaGlobal5->Open(
        SqlLines({"SELECT /*PRG#1753*/ C.ID_CONTRATO \"Contrato\", C.DESCRICAO \"Descrição\",",
                  "       C.ID_TIPO_CONTRATO \"Tipo\", TC.DESCRICAO \"Descrição Tipo\",",
                  "       TO_CHAR(X.PENDENTE, 'FM999G999G990D90') \"Valor Pendente\"",
                  "  FROM VELTA_FIN.CONTRATO C",
                  "  JOIN VELTA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO",
                  ContratosPendentes(),
                  " WHERE X.PENDENTE > 0 AND C.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
                  " ORDER BY 1"}),
        1, 1, 1, pgStyle::pgWordSearch, "", p);
    if (escolhido.IsNullOrEmpty())
        return;
    edtContrato.SetText(rtl::VarToStr(escolhido));
    edtContratoExit(&edtContrato);
}

// An empty, non-numeric or non-positive contract clears the whole contract block without a
// message. A contract with nothing open gets an empty description but keeps its number in the
// field.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtContratoExit(Component*) {
    const int contrato = Inteiro(edtContrato.Text());
    if (contrato <= 0) {
        LimpaContrato(*this);
        return;
    }
    if (codFornec <= 0) {
        SemFornecedor(*this);
        return;
    }
    db::Params p;
    p.CreateParam("ID_CONTRATO").SetAsInteger(contrato);
    const std::optional<framework::Row> r = framework::FirstRow(
        SqlLines({"SELECT /*PRG#1753*/ C.DESCRICAO FROM VELTA_FIN.CONTRATO C", ContratosPendentes(),
                  " WHERE X.PENDENTE > 0 AND C.ID_CONTRATO = :ID_CONTRATO"}),
        p);
    txtContrato.SetCaption(r ? rtl::VarToStr(r->Field("DESCRICAO")) : std::string());
    if (Visible() && edtParcela.CanFocus())
        edtParcela.SetFocus();
}

// Lists the open titles of the contract in the field, latest due date first, so a contract must be
// filled in beforehand.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnParcelaClick(Component*) {
    if (Visible() && edtParcela.CanFocus())
        edtParcela.SetFocus();
    const int contrato = Inteiro(edtContrato.Text());
    if (contrato <= 0) {
        MessageBox("É necessário informar o contrato antes de pesquisar a parcela!",
                   ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        return;
    }
    db::Params p;
    p.CreateParam("ID_CONTRATO").SetAsInteger(contrato);
    if (F_PesquisaGlobal5 == nullptr)
        F_PesquisaGlobal5 = App().CreateForm<TF_PesquisaGlobal5>();
    const rtl::Variant escolhido = F_PesquisaGlobal5->Open(
        SqlLines(
            {"SELECT /*PRG#1753*/ T.SEQUENCIAL_TITULO_PAGAR \"Sequencial\",",
             "       T.NUMERO_TITULO \"Número Título\", T.DATA_VENCIMENTO \"Data Vencimento\",",
             "       TO_CHAR(T.VALOR, 'FM999G999G990D90') \"Valor\"",
             "  FROM VELTA_FIN.TITULO_PAGAR T", " WHERE T.ID_CONTRATO = :ID_CONTRATO",
             std::string("   AND ") + kTituloLivre, " ORDER BY T.DATA_VENCIMENTO DESC"}),
        1, 2, 1, pgStyle::pgWordSearch, "", p);
    if (escolhido.IsNullOrEmpty())
        return;
    // The search returns the title's sequential key, while the instalment field works with
    // NUMERO_TITULO, so the key is translated before edtParcelaExit runs.
    db::Params t;
    t.CreateParam("SEQUENCIAL_TITULO_PAGAR").SetValue(escolhido);
    const std::optional<framework::Row> r = framework::FirstRow(
        "SELECT /*PRG#1753*/ NUMERO_TITULO FROM VELTA_FIN.TITULO_PAGAR"
        " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
        t);
    NumeroTitulo = r ? rtl::VarToStr(r->Field("NUMERO_TITULO")) : std::string();
    edtParcela.SetText(NumeroTitulo);
    edtParcelaExit(&edtParcela);
}

// Loads due date, title number and value of the instalment typed or picked. The title is matched
// by contract and number together and must still be open.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtParcelaExit(Component*) {
    const std::string parcela = rtl::Trim(edtParcela.Text());
    if (parcela.empty()) {
        NumeroTitulo.clear();
        txtValor.SetCaption("");
        return;
    }
    const int contrato = Inteiro(edtContrato.Text());
    if (contrato <= 0) {
        NumeroTitulo.clear();
        txtValor.SetCaption("");
        MessageBox("É necessário informar o contrato!", ".:: Advertência ::.",
                   MB_OK | MB_ICONWARNING);
        return;
    }
    db::Params p;
    p.CreateParam("ID_CONTRATO").SetAsInteger(contrato);
    p.CreateParam("NUMERO_TITULO").SetAsString(parcela);
    // If several open titles of the contract share the number, the ordering makes the one with the
    // earliest due date win.
    const std::optional<framework::Row> r = framework::FirstRow(
        SqlLines({"SELECT /*PRG#1753*/ T.DATA_VENCIMENTO, T.NUMERO_TITULO, T.VALOR",
                  "  FROM VELTA_FIN.TITULO_PAGAR T",
                  " WHERE T.ID_CONTRATO = :ID_CONTRATO AND T.NUMERO_TITULO = :NUMERO_TITULO",
                  std::string("   AND ") + kTituloLivre,
                  " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO DESC"}),
        p);
    if (!r)
        return;
    edtDataVencimento.SetEditValue(r->Field("DATA_VENCIMENTO"));
    NumeroTitulo = rtl::VarToStr(r->Field("NUMERO_TITULO"));
    txtValor.SetCaption(rtl::FormatFloat(",0.00", NumeroDe(r->Field("VALOR"))));
    // The entry form may not exist at this point, so the number is passed on only when it does.
    if (F_Nota_Entrada_Novo != nullptr)
        F_Nota_Entrada_Novo->v_numero_titulo = NumeroTitulo;
}

// Applies only while contrato_despesa is 1 and a due date is filled in.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtDataVencimentoExit(Component*) {
    if (contrato_despesa != 1 || edtDataVencimento.EditValue().IsNull())
        return;
    // Int drops the time of day, so only calendar days are compared: an entry at 45000.75 with a
    // due date of 45000.0 compares as equal and passes.
    if (rtl::Int(edtDataVencimento.Date()) < rtl::Int(edt_Data.Date())) {
        MessageBox(
            "Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da "
            "parcela do título do contrato!",
            ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        // Focus has to return to the field before Abort, because nothing after that call runs.
        if (Visible() && edtDataVencimento.CanFocus())
            edtDataVencimento.SetFocus();
        rtl::Abort();
    }
}
