/*
 * Links a purchase order to an incoming invoice and carries the consequences to the invoice. A
 * typed or searched document number is resolved by DBEdit1Exit into the order's year and number,
 * which are written to the current link row in MainTable. The buttons then store the link, have
 * the database generate the order's items and let atualizaDados rewrite the invoice totals from
 * the linked orders. The header form, cabecalho_, supplies the supplier group, the issue date and
 * the invoice dataset. The key must be resolved before items are generated, since the generation
 * works from year and number, not from the typed text.
 */
#include "inbound/header/U_Nota_Entrada_Detalhe_Ordem_Novo.h"

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/TelaEmCodigo.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "inbound/header/OrdemCompraSql.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::Coloca;

TF_Nota_Entrada_Detalhe_Ordem_Novo* F_Nota_Entrada_Detalhe_Ordem_Novo = nullptr;

// `cabecalho` is kept as a plain pointer and may be null; the lookup, the search, the generation
// and the totals each return early without it. When given, it has to outlive this form's use of
// it.
TF_Nota_Entrada_Detalhe_Ordem_Novo::TF_Nota_Entrada_Detalhe_Ordem_Novo(
    Component* AOwner, TF_Nota_Entrada_Detalhe_Novo* cabecalho)
    : TF_DetailGrid2(AOwner, "F_Nota_Entrada_Detalhe_Ordem_Novo"), cabecalho_(cabecalho) {
    SetCaption("Detalhes Ordem Compra");
    SetBounds(0, 0, 560, 180);
    SetPosition(Position::poScreenCenter);
    Panel1.SetParent(this);
    Panel1.SetAlign(Align::alClient);
    Coloca(Label1, Panel1, 12, 12, 120, 13);
    Label1.SetCaption("Ordem Compra");
    Coloca(DBEdit1, Panel1, 12, 28, 140, 21);
    // Without a header there is no link data source, and the edit stays unbound.
    if (cabecalho_ != nullptr)
        DBEdit1.SetDataSource(&cabecalho_->DS_Ordem_Compra_Entregue);
    DBEdit1.SetDataField("NUMERO_ORDEM");
    Coloca(b_pesquisa, Panel1, 154, 28, 23, 21);
    b_pesquisa.SetHint("Pesquisa as ordens de compra abertas do fornecedor");
    struct Informacao {
        Label* rotulo;
        const char* legenda;
        Label* valor;
        int esquerda;
        int largura;
    };
    for (const Informacao& i : {Informacao{&Label2, "Data", &Edit1, 12, 110},
                                Informacao{&Label3, "Processo Compra", &Edit2, 132, 150},
                                Informacao{&Label4, "Valor", &Edit4, 292, 150}}) {
        Coloca(*i.rotulo, Panel1, i.esquerda, 60, i.largura, 13);
        i.rotulo->SetCaption(i.legenda);
        Coloca(*i.valor, Panel1, i.esquerda, 76, i.largura, 13);
        // A fixed width keeps the size set by Coloca whatever the text, which the right alignment
        // of Edit4 needs in order to show.
        i.valor->SetAutoSize(false);
        ui::Font f = i.valor->Font();
        f.FontColor = clNavy;
        f.Style = FontStyles{fsBold};
        i.valor->SetFont(f);
    }
    Edit4.SetAlignment(Alignment::taRightJustify);
    Enter1.SetCaption("Enter");
    // The menu item is hidden because it exists for its shortcut: attached to DBEdit1 through the
    // popup menu, it lets Enter run the lookup while the focus stays in the edit.
    Enter1.SetVisible(false);
    Enter1.SetShortCut(ShortCut(VK_RETURN, 0));
    PopupMenu3.Items().Add(&Enter1);
    DBEdit1.SetPopupMenu(&PopupMenu3);
    Enter1.OnClick = [this](Component*) { DBEdit1Exit(&DBEdit1); };
    DBEdit1.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Ordem_Novo::DBEdit1Exit);
    DBEdit1.OnKeyDown = [this](Component*, Word& key, ShiftState) {
        if (key == VK_F3)
            b_pesquisaClick(&b_pesquisa);
    };
    b_pesquisa.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Ordem_Novo::b_pesquisaClick);
}

TF_Nota_Entrada_Detalhe_Ordem_Novo::~TF_Nota_Entrada_Detalhe_Ordem_Novo() {
    // Clears the global only if it names this instance; the constructor does not assign it.
    if (F_Nota_Entrada_Detalhe_Ordem_Novo == this)
        F_Nota_Entrada_Detalhe_Ordem_Novo = nullptr;
}

// These labels are not bound to data, so without clearing they would go on showing the previous
// order's date, process and value.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::LimpaRotulos() {
    for (Label* l : {&Edit1, &Edit2, &Edit4})
        l->SetCaption("");
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::FormShow(Component* Sender) {
    FirstTabField = &DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    // Just DBEdit1Exit fills the labels, so a stored link opens with its number shown and the
    // three labels empty until a lookup runs.
    LimpaRotulos();
}

// The open order of the typed document number: its date, process and value
// shown, its key written into the link; none empties the number.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::DBEdit1Exit(Component*) {
    // Outside an edit the link's fields cannot be written, so leaving the edit while browsing does
    // no lookup.
    if (cabecalho_ == nullptr || MainTable == nullptr || !Editando())
        return;
    db::Dataset& link = *MainTable;
    // Enter and the search call this handler without the focus leaving the edit, so the typed text
    // is copied into the field here instead of relying on the control to have done it. Blank text
    // leaves the field as it was.
    if (!rtl::Trim(DBEdit1.Text()).empty())
        link.FieldByName("NUMERO_ORDEM").SetAsString(DBEdit1.Text());
    db::Params p;
    // NUMERO_ORDEM is the placeholder visible in this SQL; the other two parameters serve the
    // shared open-order fragments, as does the alias PC, which the joins bring in.
    p.CreateParam("NUMERO_ORDEM").SetValue(link.FieldByName("NUMERO_ORDEM").Value());
    p.CreateParam("FORNECEDOR").SetAsString(cabecalho_->cnpjGrupoFornecedor());
    p.CreateParam("DATA_EMISSAO")
        .SetValue(cabecalho_->MainTable->FieldByName("DATA_EMISSAO").Value());
    const auto ordem = framework::FirstRow(
        "SELECT /*PRG #1754*/ OC.DATA_EMISSAO, OC.NUMERO_ORDEM_COMPRA, OC.ANO_ORDEM_COMPRA,"
        " SUBSTR(PC.ANO_PROCESSO || '/' || PC.NUMERO_PROCESSO, 1, 12) PROCESSO, " +
            inbound::ValorIndexado("OC.VALOR_TOTAL", "OC") +
            " VALOR FROM VELTA_MAT.ORDEM_COMPRA OC" + inbound::JuncoesItemAberto("OC") +
            " WHERE TRIM(OC.NUMERO_ORDEM) = TRIM(:NUMERO_ORDEM) AND " +
            inbound::CondicoesOrdemAberta("OC"),
        p);
    // A null number compares equal to nothing in SQL, so it ends here just like an unknown or
    // closed order. Clearing NUMERO_ORDEM matters later: B_GravaClick refuses a link whose number
    // is null.
    if (!ordem) {
        MessageBox("Ordem de Compra não cadastrada ou já baixada!", ".:: Atenção ::.",
                   MB_OK | MB_ICONWARNING);
        link.FieldByName("NUMERO_ORDEM").Clear();
        return;
    }
    Edit1.SetCaption(ordem->Field("DATA_EMISSAO").AsString());
    Edit2.SetCaption(ordem->Field("PROCESSO").AsString());
    Edit4.SetCaption(rtl::Trim(ordem->Field("VALOR").AsString()));
    // The typed NUMERO_ORDEM is the document number; year and NUMERO_ORDEM_COMPRA together are the
    // key that the generation and the totals use.
    link.FieldByName("ANO_ORDEM_COMPRA").SetValue(ordem->Field("ANO_ORDEM_COMPRA"));
    link.FieldByName("NUMERO_ORDEM_COMPRA").SetValue(ordem->Field("NUMERO_ORDEM_COMPRA"));
}

// The open orders of the supplier group and the invoice's company that no
// invoice still open holds.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::b_pesquisaClick(Component*) {
    if (cabecalho_ == nullptr || MainTable == nullptr)
        return;
    // Focus is moved only when the control can take it, as focusing a hidden or disabled control
    // is an error.
    if (DBEdit1.CanFocus())
        DBEdit1.SetFocus();
    // The search form is a shared global, created once and reused, so the SQL, the parameters and
    // the options below are set again on each use.
    if (F_PesquisaGlobal == nullptr)
        ui::App().CreateForm<TF_PesquisaGlobal>();
    db::Dataset& nota = *cabecalho_->MainTable;
    F_PesquisaGlobal->Query.Close();
    // One row per order: the pending value sums its items, so the other selected columns have to
    // appear in GROUP BY, and a new one must be added there too. An item of 10 with 4 received at
    // 2.50 adds 6 * 2.50 = 15.00; a null received quantity counts as 0. The delay is in days and
    // never negative: a delivery due three days ago gives 3, one due tomorrow or without a date
    // gives 0.
    F_PesquisaGlobal->Query.SQL().SetText(
        "SELECT /*PRG #1754*/ SUBSTR(OC.ANO_ORDEM_COMPRA || '/' || OC.NUMERO_ORDEM_COMPRA, 1, 12)"
        " \"Ordem Compra\", OC.NUMERO_ORDEM \"Documento\", OC.DATA_EMISSAO \"Data\","
        " OC.ID_INTEGRACAO \"Cód. NIMBI\","
        " SUBSTR(PC.ANO_PROCESSO || '/' || PC.NUMERO_PROCESSO, 1, 12) \"Processo Compra\","
        " OC.PREVISAO_ENTREGA \"Previsão Entrega\","
        " GREATEST(TRUNC(SYSDATE) - TRUNC(NVL(OC.PREVISAO_ENTREGA, SYSDATE)), 0) \"Atraso\", " +
        inbound::ValorIndexado("OC.VALOR_TOTAL", "OC") + " \"Valor\", " +
        inbound::ValorIndexado("SUM((IC.QUANTIDADE - NVL(IC.QUANTIDADE_RECEBIDA, 0)) * "
                               "NVL(IC.VALOR_UNITARIO, 0))",
                               "OC") +
        " \"Vr.Pendente\", IX.DESCRICAO \"Índice\","
        " TO_CHAR(OC.VALOR_TOTAL, '999G999G999G999D99') \"Valor Índice\", " +
        inbound::PrazoPagamento("OC") + " FROM VELTA_MAT.ORDEM_COMPRA OC" +
        inbound::JuncoesItemAberto("OC") +
        " LEFT JOIN VELTA_FIN.INDICE IX ON IX.CODIGO_INDICE = OC.CODIGO_INDICE" +
        inbound::JuncoesPrazoPagamento("OC") + " WHERE " + inbound::CondicoesOrdemAberta("OC") +
        " AND OC.CODIGO_EMPRESA = :CODIGO_EMPRESA"
        " AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.ORDEM_COMPRA_ENTREGUE OE"
        "   JOIN VELTA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = "
        "OE.SEQUENCIAL_NOTA_ENTRADA"
        "  WHERE OE.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA"
        "    AND OE.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA AND NE.SITUACAO <> 'F')"
        " GROUP BY OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA, OC.NUMERO_ORDEM, OC.DATA_EMISSAO,"
        " OC.ID_INTEGRACAO, PC.ANO_PROCESSO, PC.NUMERO_PROCESSO, OC.PREVISAO_ENTREGA,"
        " OC.VALOR_TOTAL, OC.CODIGO_INDICE, IX.DESCRICAO, CP.DESCRICAO"
        " ORDER BY OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA");
    F_PesquisaGlobal->Query.ParamByName("FORNECEDOR")
        .SetAsString(cabecalho_->cnpjGrupoFornecedor());
    F_PesquisaGlobal->Query.ParamByName("DATA_EMISSAO")
        .SetValue(nota.FieldByName("DATA_EMISSAO").Value());
    F_PesquisaGlobal->Query.ParamByName("CODIGO_EMPRESA")
        .SetValue(nota.FieldByName("CODIGO_EMPRESA").Value());
    // The choice is written into NUMERO_ORDEM, so it has to come from "Documento", the second
    // column of the SELECT. Inserting a column before it means changing this number.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    F_PesquisaGlobal->SetWidth(750);
    const rtl::Variant escolha = F_PesquisaGlobal->Open();
    // A null choice leaves the link untouched.
    if (escolha.IsNull())
        return;
    // Edit mode is needed twice: for the field written next and for DBEdit1Exit, which returns at
    // once when the form is not editing.
    if (!Editando())
        MainTable->Edit();
    MainTable->FieldByName("NUMERO_ORDEM").SetAsString(escolha.AsString());
    // Running the same lookup as for a typed number fills the key and the labels, so a picked
    // order passes the same conditions.
    DBEdit1Exit(&DBEdit1);
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::B_GravaClick(Component*) {
    LimpaRotulos();
    if (MainTable == nullptr)
        return;
    // The number is null when none was entered or when the lookup rejected it; the dialog then
    // stays open for another try.
    if (MainTable->FieldByName("NUMERO_ORDEM").IsNull()) {
        MessageBox("Ordem de Compra inválida!", ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    GeraItemEntrada();
    Close();
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::B_NovoClick(Component*) {
    LimpaRotulos();
    if (MainTable == nullptr)
        return;
    // Copied before Grava and Novo, because Novo moves MainTable to a new row and the saved link's
    // key could no longer be read from it.
    const rtl::Variant nota = MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    const rtl::Variant ano = MainTable->FieldByName("ANO_ORDEM_COMPRA").Value();
    const rtl::Variant ordem = MainTable->FieldByName("NUMERO_ORDEM_COMPRA").Value();
    Grava();
    Novo();
    ExecutaOnShow();
    // The saved link's items, now that it is stored.
    if (Editando() && MainTable->FieldByName("NUMERO_ORDEM").IsNull() && !ordem.IsNull())
        GeraItensDaOrdem(nota, ano, ordem);
    // Reopening brings the table back to Browse with the stored links. atualizaDados posts a table
    // in any other state, and the blank row must not be posted.
    MainTable->Close();
    MainTable->Open();
    atualizaDados();
    // The new blank row comes last because atualizaDados has to walk the links first.
    Novo();
}

// Calls the database procedure that creates the items. It starts and commits no transaction; that
// is left to the caller.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::GeraItensDaOrdem(const rtl::Variant& nota,
                                                          const rtl::Variant& ano,
                                                          const rtl::Variant& ordem) {
    db::Database& base = framework::DataBase();
    db::Params p;
    p.CreateParam("SEQUENCIAL_NOTA").SetValue(nota);
    p.CreateParam("ANO").SetValue(ano);
    p.CreateParam("ORDEM").SetValue(ordem);
    try {
        base.ExecSQL(
            "BEGIN VELTA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA(:SEQUENCIAL_NOTA, :ANO, :ORDEM);"
            " END;",
            p);
    } catch (...) {
        // The rollback covers everything in the open transaction, including work the caller did
        // before this call. The exception is then thrown on, so a caller does not reach its
        // commit.
        if (base.InTransaction())
            base.Rollback();
        throw;
    }
}

// The order's items only after its link is stored; the generation and the
// link are one unit of work with the invoice's save that follows.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::GeraItemEntrada() {
    if (cabecalho_ == nullptr || MainTable == nullptr)
        return;
    // With generation off or the items tab hidden nothing below runs, the save and the totals
    // included.
    if (cabecalho_->GERAR_ITEM_ENTRADA != 1 || !cabecalho_->TabSheetItens.TabVisible())
        return;
    if (Editando()) {
        try {
            // EAbort is the silent exception that cancels an operation without a message. It is
            // swallowed because the query below, not the outcome of Grava, decides whether items
            // are generated; other exceptions pass through.
            Grava();
        } catch (const rtl::EAbort&) {
        }
        if (!Editando())
            MainTable->Edit();
    }
    // Generated only for a link the database holds.
    db::Params l;
    l.CreateParam("NOTA").SetValue(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    l.CreateParam("ANO").SetValue(MainTable->FieldByName("ANO_ORDEM_COMPRA").Value());
    l.CreateParam("ORDEM").SetValue(MainTable->FieldByName("NUMERO_ORDEM_COMPRA").Value());
    // If the link is not stored, the generation is skipped, but the items are still reopened and
    // the totals recalculated.
    if (framework::FirstRow("SELECT /*PRG #1754*/ 1 FROM VELTA_MAT.ORDEM_COMPRA_ENTREGUE O"
                            " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                            "   AND O.ANO_ORDEM_COMPRA = :ANO AND O.NUMERO_ORDEM_COMPRA = :ORDEM",
                            l)) {
        db::Database& base = framework::DataBase();
        // A transaction already open belongs to someone else and is neither started nor committed
        // here, so the generated items become permanent or vanish with it. Otherwise this method
        // opens its own and commits it after the procedure succeeds.
        const bool propria = !base.InTransaction();
        if (propria)
            base.StartTransaction();
        GeraItensDaOrdem(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value(),
                         MainTable->FieldByName("ANO_ORDEM_COMPRA").Value(),
                         MainTable->FieldByName("NUMERO_ORDEM_COMPRA").Value());
        if (propria && base.InTransaction())
            base.Commit();
    }
    // Reopens the header's items so that the rows just created by the procedure appear.
    cabecalho_->AbreItens();
    atualizaDados();
}

// The sums of the linked orders, in exact decimal, into the invoice; the
// discount and surcharge exits re-apportion them over the items.
void TF_Nota_Entrada_Detalhe_Ordem_Novo::atualizaDados() {
    if (cabecalho_ == nullptr || MainTable == nullptr)
        return;
    using rtl::Currency;
    // All five start at zero and add up over the links, so the result is recomputed from scratch
    // on each call and calling twice does not double it.
    Currency desconto, ipi, acrescimo, produtos, servicos;
    const auto valor = [](const framework::Row& r, const char* c) {
        // A null column counts as zero. Each value becomes decimal before it is added, so 0.10 +
        // 0.20 gives exactly 0.30.
        return Currency::FromDouble(r.Field(c).IsNull() ? 0 : r.Field(c).AsFloat());
    };
    db::Query& links = *MainTable;
    // A pending row is posted first so that it takes part in the sums and the walk starts from
    // Browse. The walk leaves the cursor at the end of the links.
    if (links.State() != db::DatasetState::Browse)
        links.Post();
    for (links.First(); !links.Eof(); links.Next()) {
        db::Params p;
        p.CreateParam("NUMERO").SetValue(links.FieldByName("NUMERO_ORDEM_COMPRA").Value());
        p.CreateParam("ANO").SetValue(links.FieldByName("ANO_ORDEM_COMPRA").Value());
        // The discount counts only if the order's company has CONSIDERA_DESC_OC_NE = 1; a company
        // without a parameter row gives 0. Items are split by material type, 'S' being services
        // and a null type falling under products: an untyped item of 80 and an 'S' item of 20 give
        // PRODUTOS 80 and SERVICOS 20.
        const auto ordem = framework::FirstRow(
            "SELECT /*PRG #1754*/ CASE WHEN NVL(PM.CONSIDERA_DESC_OC_NE, 0) = 1"
            " THEN NVL(OC.VALOR_DESCONTOS, 0) ELSE 0 END DESCONTO, NVL(OC.IPI, 0) IPI,"
            " NVL(OC.VALOR_ACRESCIMOS, 0) ACRESCIMO,"
            " (SELECT NVL(SUM(I.VALOR_TOTAL), 0) FROM VELTA_MAT.ITEM_COMPRA I"
            "   JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
            "  WHERE I.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA"
            "    AND I.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA AND NVL(M.TIPO_MATERIAL, ' ') <> 'S')"
            " PRODUTOS,"
            " (SELECT NVL(SUM(I.VALOR_TOTAL), 0) FROM VELTA_MAT.ITEM_COMPRA I"
            "   JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
            "  WHERE I.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA"
            "    AND I.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA AND M.TIPO_MATERIAL = 'S') SERVICOS"
            " FROM VELTA_MAT.ORDEM_COMPRA OC"
            " LEFT JOIN VELTA_MAT.PARAMETRO_MATERIAIS PM ON PM.CODIGO_EMPRESA = OC.CODIGO_EMPRESA"
            " WHERE OC.NUMERO_ORDEM_COMPRA = :NUMERO AND OC.ANO_ORDEM_COMPRA = :ANO",
            p);
        // A link whose order is not found, such as one with a null key, adds nothing.
        if (!ordem)
            continue;
        desconto += valor(*ordem, "DESCONTO");
        ipi += valor(*ordem, "IPI");
        acrescimo += valor(*ordem, "ACRESCIMO");
        produtos += valor(*ordem, "PRODUTOS");
        servicos += valor(*ordem, "SERVICOS");
    }
    db::Dataset& nota = *cabecalho_->MainTable;
    // An invoice being inserted or edited keeps its state. The values below are set in the open
    // record and not posted here.
    if (nota.State() == db::DatasetState::Browse)
        nota.Edit();
    nota.FieldByName("TOTAL_PRODUTOS").SetAsFloat(produtos.ToDouble());
    nota.FieldByName("VALOR_SERVICO").SetAsFloat(servicos.ToDouble());
    nota.FieldByName("VALOR_IPI").SetAsFloat(ipi.ToDouble());
    const Currency zero;
    // The services test stands alone: a discount of 10 on products of 100 is written, the same
    // discount with neither products nor services leaves DESCONTOS as it was, and services of 50
    // without a discount write 0.
    if ((desconto > zero && produtos > zero) || servicos > zero) {
        nota.FieldByName("DESCONTOS").SetAsFloat(desconto.ToDouble());
        // Setting the field from code does not fire the edit's exit event, so the handler is
        // called directly, after the field has its new value.
        cabecalho_->DBEdit8Exit(&cabecalho_->DBEdit8);
    }
    // Same rule as for the discount, checked separately, so one of the two can be written without
    // the other.
    if ((acrescimo > zero && produtos > zero) || servicos > zero) {
        nota.FieldByName("DESPESAS_ACESSORIAS").SetAsFloat(acrescimo.ToDouble());
        cabecalho_->DBEdit9Exit(&cabecalho_->DBEdit9);
    }
}

VELTA_REGISTER_FORM(TF_Nota_Entrada_Detalhe_Ordem_Novo)
