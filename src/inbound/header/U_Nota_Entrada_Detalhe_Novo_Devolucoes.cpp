// The inbound-invoice header: a customer's return. The occurrence bulletins
// the invoice covers (bound and unbound, their value added to or taken off
// the invoice), the financial rule a card-paid order forces, the origin
// invoice of a complement and the physical reception of the products.

#include <cmath>
#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/TelaEmCodigo.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;
using velta::framework::Coloca;

namespace {

// The bulletins the invoice covers, with the outbound invoice of each.
const char* const kBoletinsDaNota =
    "SELECT /*PRG #1754*/ B.ID_BOLETIM_OCORRENCIA_DEV, B.DATA, B.SEQUENCIAL_PEDIDO,"
    " NVL((SELECT MIN(S.NOTA_SAIDA) FROM VELTA_MAT.NOTA_SAIDA S WHERE S.SEQUENCIAL_PEDIDO ="
    " B.SEQUENCIAL_PEDIDO), DECODE(B.OPCAO_DEVOLUCAO, 'C', (SELECT S.NOTA_SAIDA FROM"
    " VELTA_MAT.NOTA_SAIDA S WHERE S.SEQUENCIAL_NOTA_SAIDA = B.SEQUENCIAL_NOTA_SAIDA), 'N',"
    " (SELECT S.NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA S WHERE S.SEQUENCIAL_NOTA_SAIDA ="
    " B.SEQUENCIAL_NOTA_SAIDA))) NF,"
    " DECODE(B.OPERACAO, 'I', 'Integral', 'P', 'Parcial') TIPO_DEVOLUCAO,"
    " DECODE(B.GERA_RECEPCAO_FISICA, 1, 'Sim', 'Não') DESC_RECEPCAO_FISICA"
    " FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
    " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NVL(B.OPERACAO, ' ') <> 'R'"
    " ORDER BY B.ID_BOLETIM_OCORRENCIA_DEV";

// Receptions of the company (:EMPRESA) and the supplier's entity
// (:FORNECEDOR) without an inbound invoice of their note number and series.
const char* const kRecepcoesLivres =
    "SELECT /*PRG #1754*/ R.ID_RECEPCAO_PRODUTO \"Código Recepção\", R.DATA_RECEPCAO \"Data\","
    " (SELECT S.SEQUENCIAL_ROMANEIO FROM VELTA_MAT.NOTA_SAIDA S WHERE S.SEQUENCIAL_NOTA_SAIDA ="
    " R.SEQUENCIAL_NOTA_SAIDA) \"Nº Romaneio\""
    " FROM VELTA_VEN.RECEPCAO_PRODUTO R"
    " WHERE R.CODIGO_EMPRESA = :EMPRESA AND R.ID_ENTIDADE = (SELECT F.ID_ENTIDADE FROM"
    " VELTA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR)"
    " AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA N WHERE N.NOTA_ENTRADA ="
    " R.NUMERO_NOTA_ENTRADA AND NVL(N.SERIE, ' ') = NVL(R.SERIE, ' '))";

}  // namespace

// Builds the part of the form that deals with returns, and must run before AbreBoletins, because
// the text of Q_BO is set here. The handlers bind to this object, so the controls must not outlive
// it.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraDevolucoes() {
    Q_BO.SQL().SetText(kBoletinsDaNota);
    Coloca(b_NF_Origem, Panel1, 840, 74, 22, 21);
    b_NF_Origem.SetCaption("...");
    b_NF_Origem.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_NF_OrigemClick);
    dbNFOrigem.OnKeyDown = [this](Component*, Word& k, ShiftState) {
        // The key press calls the click handler directly and so bypasses the button, which is why
        // Enabled is tested here. Without the test the search would open even while the button is
        // greyed out.
        if (k == 114 && b_NF_Origem.Enabled())
            b_NF_OrigemClick(&b_NF_Origem);
    };

    grbBoletimOcorrencia.SetParent(&TabSheetItens);
    grbBoletimOcorrencia.SetAlign(Align::alRight);
    grbBoletimOcorrencia.SetWidth(360);
    grbBoletimOcorrencia.SetCaption("Boletim Ocorrência");
    // The group starts hidden, and everything placed in it, the financial rule included, stays out
    // of sight until the group itself is shown.
    grbBoletimOcorrencia.SetVisible(false);
    pnlBoletimOcorrencia.SetParent(&grbBoletimOcorrencia);
    pnlBoletimOcorrencia.SetAlign(Align::alTop);
    pnlBoletimOcorrencia.SetHeight(60);
    Coloca(SpeedButton8, pnlBoletimOcorrencia, 4, 4, 110, 25);
    SpeedButton8.SetCaption("Adiciona");
    SpeedButton8.SetHint("Adiciona registro ");
    Coloca(SpeedButton9, pnlBoletimOcorrencia, 118, 4, 110, 25);
    SpeedButton9.SetCaption("Exclui");
    SpeedButton9.SetHint("Exclui registro ");
    SpeedButton8.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton8Click);
    SpeedButton9.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton9Click);
    // The product reception of the goods: the header's panel shows when the
    // category asks for its number; the bulletin group searches it too.
    Coloca(PnRecepcao, Panel1, 446, 112, 250, 28);
    PnRecepcao.SetBevelOuter(BevelCut::bvNone);
    PnRecepcao.SetVisible(false);
    Coloca(lblRecepcaoProduto, PnRecepcao, 0, 7, 60, 13);
    lblRecepcaoProduto.SetCaption("Recepção");
    Coloca(DBEdit16, PnRecepcao, 62, 3, 90, 21);
    DBEdit16.SetDataSource(fonte_);
    DBEdit16.SetDataField("ID_RECEPCAO_PRODUTO");
    DBEdit16.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::DBEdit16Exit);
    DBEdit16.OnKeyDown = [this](Component*, Word& k, ShiftState) {
        if (k == 114 && SpeedButton7.Enabled())
            SpeedButton7Click(&SpeedButton7);
    };
    Coloca(SpeedButton7, PnRecepcao, 154, 3, 22, 21);
    SpeedButton7.SetCaption("...");
    SpeedButton7.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton7Click);
    Coloca(SpeedButton5, pnlBoletimOcorrencia, 4, 32, 110, 25);
    SpeedButton5.SetCaption("Recepção");
    // Shares its handler with SpeedButton7, so a reception picked from the bulletin group goes
    // through the same search and the same check as one picked from the header panel.
    SpeedButton5.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Novo::SpeedButton7Click);
    GRB_RegraFinanceira.SetParent(&grbBoletimOcorrencia);
    // The group is laid out by alignment: the button panel takes the top, this box the bottom, and
    // the grid, aligned to the client area, gets what is left between them.
    GRB_RegraFinanceira.SetAlign(Align::alBottom);
    GRB_RegraFinanceira.SetHeight(44);
    GRB_RegraFinanceira.SetCaption("Regra Financeira");
    Coloca(cxDB_RegraFinanceira, GRB_RegraFinanceira, 8, 16, 300, 22);
    cxDB_RegraFinanceira.SetDataSource(fonte_);
    cxDB_RegraFinanceira.SetDataField("REGRA_FINANCEIRA_DEVOLUCAO");
    // Items and Values run in parallel: caption 0 stores R and caption 1 stores C in
    // REGRA_FINANCEIRA_DEVOLUCAO. aplicaRegraFinanceira selects index 0 and writes R, so a change
    // of order here must be made there too.
    cxDB_RegraFinanceira.Items().Add("Reembolso");
    cxDB_RegraFinanceira.Items().Add("Compensação");
    cxDB_RegraFinanceira.Values().Add("R");
    cxDB_RegraFinanceira.Values().Add("C");
    cxDB_RegraFinanceira.SetColumns(2);
    view_BoletimOcorrencia.SetParent(&grbBoletimOcorrencia);
    view_BoletimOcorrencia.SetAlign(Align::alClient);
    view_BoletimOcorrencia.SetDataSource(&DS_BO);
    view_BoletimOcorrencia.SetReadOnly(true);
    view_BoletimOcorrencia.AddColumn("ID_BOLETIM_OCORRENCIA_DEV", "B.O.", 60);
    view_BoletimOcorrencia.AddColumn("DATA", "Data", 80);
    view_BoletimOcorrencia.AddColumn("SEQUENCIAL_PEDIDO", "Pedido", 60);
    view_BoletimOcorrencia.AddColumn("NF", "N.F.", 60);
    view_BoletimOcorrencia.AddColumn("TIPO_DEVOLUCAO", "Tipo Devolução", 90);
}

// Reloads the bulletins bound to the current invoice. Call it after each bind or unbind, since
// SpeedButton8Click takes an empty Q_BO to mean that the next bulletin is the first one.
void TF_Nota_Entrada_Detalhe_Novo::AbreBoletins() {
    ReabreComNota(Q_BO, "SEQUENCIAL_NOTA_ENTRADA");
    // Removal needs both a row to remove and an invoice that may still be edited.
    // SpeedButton9Click tests the button's state again before it acts.
    SpeedButton9.SetEnabled(!Q_BO.IsEmpty() && SituacaoEditavel());
}

// Tells whether the invoice's entry date has reached the configured start of the new financial
// return. A missing start or a missing entry date gives false, and the order of the tests keeps
// either date from being converted while it is empty.
bool TF_Nota_Entrada_Detalhe_Novo::regraFinanceiraVigente() {
    const rtl::Variant inicio = ValorConfiguracao("INICIO_NOVA_DEV_FINANCEIRA");
    const db::Field& entrada = Nota().FieldByName("DATA_ENTRADA");
    // floor drops the time of day, so the start day itself counts in full: with a start of 10
    // March 14:00, an entry on 10 March at 08:00 is already covered.
    return !inicio.IsNullOrEmpty() && !entrada.IsNull() &&
           std::floor(entrada.AsDateTime()) >= std::floor(inicio.AsDateTime());
}

// Looks for at least one bulletin of the invoice whose order is charged by a type marked CT. The
// joins are inner ones, so a bulletin without an order, or whose order has no charge type, does
// not count.
bool TF_Nota_Entrada_Detalhe_Novo::verificaBOPedidoCartao(double sequencial_nota_entrada) {
    return NumeroNota(
               "SELECT /*PRG #1754*/ COUNT(*) FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
               " JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO"
               " JOIN VELTA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"
               " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND E.TIPO = 'CT'",
               {{"NOTA", rtl::Variant(sequencial_nota_entrada)}}) > 0;
}

// Brings the financial rule in line with the bulletins now bound in the database, so it must be
// called after VinculaBoletim. While the rule's box is not visible it changes neither the field
// nor the control.
void TF_Nota_Entrada_Detalhe_Novo::aplicaRegraFinanceira() {
    if (!GRB_RegraFinanceira.Visible())
        return;
    // The choice is unlocked before the test. When the last card-paid bulletin has been taken off,
    // the method returns below with the control free again; the value already in the field stays
    // until the user changes it.
    cxDB_RegraFinanceira.SetEnabled(true);
    cxDB_RegraFinanceira.SetReadOnly(false);
    if (!verificaBOPedidoCartao(Numero(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value())))
        return;
    // Field values cannot be set in Browse. A dataset already in Insert or Edit is left as it is,
    // so a new invoice stays in Insert.
    if (Nota().State() == db::DatasetState::Browse)
        Nota().Edit();
    Nota().FieldByName("REGRA_FINANCEIRA_DEVOLUCAO").SetAsString("R");
    cxDB_RegraFinanceira.SetItemIndex(0);
    cxDB_RegraFinanceira.SetReadOnly(true);
    cxDB_RegraFinanceira.SetEnabled(false);
}

// Binds a bulletin to an invoice, or releases it when nota is null. Bulletins with OPERACAO R are
// never touched. With v_atualiza_boletim set, the statement also maintains the flag NOTA_ENTRADA,
// 1 for bound and 0 for free, which the search in SpeedButton8Click uses to list free bulletins.
// DECODE treats two nulls as equal, so a null invoice does give 0.
void TF_Nota_Entrada_Detalhe_Novo::VinculaBoletim(double bo, const rtl::Variant& nota) {
    ExecutaNota(v_atualiza_boletim
                    ? "UPDATE /*PRG #1754*/ VELTA_VEN.BOLETIM_OCORRENCIA_DEV SET"
                      " SEQUENCIAL_NOTA_ENTRADA = :NOTA, NOTA_ENTRADA = DECODE(:NOTA, NULL, 0, 1)"
                      " WHERE ID_BOLETIM_OCORRENCIA_DEV = :BO AND NVL(OPERACAO, ' ') <> 'R'"
                    : "UPDATE /*PRG #1754*/ VELTA_VEN.BOLETIM_OCORRENCIA_DEV SET"
                      " SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                      " WHERE ID_BOLETIM_OCORRENCIA_DEV = :BO AND NVL(OPERACAO, ' ') <> 'R'",
                {{"NOTA", nota}, {"BO", rtl::Variant(bo)}});
}

// Adds the value of a bulletin to the invoice's totals, or takes it off when Adiciona is false. It
// changes the fields of the dataset and leaves binding to VinculaBoletim. Q_BO must still show the
// bulletins as they were before this one was added, because an empty list selects the
// first-bulletin case.
void TF_Nota_Entrada_Detalhe_Novo::PreencherDados(bool Adiciona, double BO) {
    db::Dataset& nota = Nota();
    db::Query q;
    // KG items, and those without a unit, are priced by weight, the others by quantity: 12.5 kg at
    // 8.00 gives 100.00 and 3 pieces at 10.50 give 31.50. Rounding happens once per product and
    // unit price, after summing: two lines of 1.004 in one group make 2.01, whereas rounding each
    // line would give 2.00.
    q.SQL().SetText(
        "SELECT /*PRG #1754*/ B.SEQUENCIAL_PEDIDO, B.CODIGO_CLIENTE,"
        " ROUND(SUM(DECODE(NVL(I.CODIGO_UNIDADE_MEDIDA, 'KG'), 'KG', I.PESO, I.QUANTIDADE) *"
        " I.VALOR_UNITARIO), 2) VALOR"
        " FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
        " JOIN VELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I ON"
        " I.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
        " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :BO"
        " GROUP BY B.SEQUENCIAL_PEDIDO, B.CODIGO_CLIENTE, I.SEQUENCIAL_PRODUTO, I.VALOR_UNITARIO"
        " ORDER BY B.SEQUENCIAL_PEDIDO, B.CODIGO_CLIENTE");
    q.ParamByName("BO").SetAsFloat(BO);
    q.Open();
    rtl::Currency valor;
    rtl::Variant cliente = rtl::Variant::Null();
    if (!q.IsEmpty()) {
        const rtl::Variant pedido = q.FieldByName("SEQUENCIAL_PEDIDO").Value();
        cliente = q.FieldByName("CODIGO_CLIENTE").Value();
        for (q.First(); !q.Eof(); q.Next()) {
            // The rows come sorted by order and customer, so the sum covers the first pair and
            // stops at the first row that belongs to another.
            if (Numero(q.FieldByName("SEQUENCIAL_PEDIDO").Value()) != Numero(pedido) ||
                Numero(q.FieldByName("CODIGO_CLIENTE").Value()) != Numero(cliente))
                break;
            valor += rtl::Currency::FromDouble(Numero(q.FieldByName("VALOR").Value()));
        }
    }
    if (nota.State() == db::DatasetState::Browse)
        nota.Edit();
    // Adding and subtracting is done in Currency, and the result goes back to double only when it
    // is stored, which keeps binary fractions from building up as bulletins come and go.
    const rtl::Currency produtos =
        rtl::Currency::FromDouble(Numero(nota.FieldByName("TOTAL_PRODUTOS").Value()));
    // With products at 500.00 and a bulletin of 131.50, adding gives 631.50 and removing gives
    // 368.50. A bulletin without items has the value zero and leaves the products total as it was.
    rtl::Currency total = produtos + valor;
    if (!Adiciona) {
        total = produtos - valor;
    } else if (Q_BO.IsEmpty()) {
        // The first bulletin decides the customer of the invoice. Setting the field from code does
        // not fire the edit's exit event, so DBEdit1Exit is called by hand.
        nota.FieldByName("CODIGO_CLIENTE").SetValue(cliente);
        DBEdit1Exit(&DBEdit1);
        // An issue date already entered is kept; otherwise the server's date is used, cut to the
        // day.
        if (nota.FieldByName("DATA_EMISSAO").IsNull())
            nota.FieldByName("DATA_EMISSAO").SetAsDateTime(std::floor(DataHoraServidor()));
        // For the first bulletin the total is replaced, not increased: if 500.00 had been typed
        // before, a bulletin of 131.50 leaves 131.50.
        total = valor;
    }
    nota.FieldByName("TOTAL_PRODUTOS").SetAsFloat(total.ToDouble());
    nota.FieldByName("VALOR_TOTAL").SetAsFloat(total.ToDouble());
}

// Lets the user pick a free bulletin, adds its value, binds it and refreshes the figures and the
// items. The refresh at the end also runs after a cancelled search and after an error that was
// reported, but not when the bulletin has no items.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton8Click(Component* Sender) {
    db::Dataset& nota = Nota();
    if (F_PesquisaGlobal5 == nullptr)
        return;
    db::Params p;
    p.CreateParam("EMPRESA").SetValue(nota.FieldByName("CODIGO_EMPRESA").Value());
    // The customer goes in as text because the query compares it with TO_CHAR of the code. Either
    // key is enough, so bulletins of another customer code also appear when its CGC_MATRIZ equals
    // the invoice's CGC_CLIENTE.
    p.CreateParam("CLIENTE").SetAsString(nota.FieldByName("CODIGO_CLIENTE").AsString());
    p.CreateParam("CGC").SetAsString(nota.FieldByName("CGC_CLIENTE").AsString());
    const rtl::Variant bo = F_PesquisaGlobal5->Open(
        "SELECT /*PRG #1754*/ B.ID_BOLETIM_OCORRENCIA_DEV \"Número\", B.DATA \"Data\","
        " B.SEQUENCIAL_PEDIDO \"Pedido\", DECODE(B.GERA_RECEPCAO_FISICA, 1, 'Sim', 'Não')"
        " \"Efetuar Devolução Física\", C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Cliente\""
        " FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
        " JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = B.CODIGO_CLIENTE"
        " WHERE NVL(B.NOTA_ENTRADA, 0) = 0 AND NVL(B.OPERACAO, ' ') <> 'R'"
        " AND B.CODIGO_EMPRESA = :EMPRESA AND (TO_CHAR(C.CODIGO_CLIENTE) = :CLIENTE"
        " OR C.CGC_MATRIZ = :CGC)",
        1, 1, 1, pgStyle::pgWordSearch, "", p);
    if (!bo.IsNull()) {
        if (DBEdit7.Focused() && DBEdit29.CanFocus())
            DBEdit29.SetFocus();
        const double boletim = Numero(bo);
        // Checked before anything changes. PreencherDados reads the customer through the items, so
        // for a first bulletin without any it would put a null customer on the invoice.
        const bool temItens =
            NumeroNota(
                "SELECT /*PRG #1754*/ COUNT(*) FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
                " JOIN VELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I ON"
                " I.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
                " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :BO AND NVL(B.OPERACAO, ' ') <> 'R'",
                {{"BO", rtl::Variant(boletim)}}) > 0;
        if (!temItens) {
            MessageBox(
                "Não foram encontrados itens para este B.O. selecionado ! Favor verificar este "
                "B.O. ",
                ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
            return;
        }
        // Both totals are kept as they stood, nulls included, so that the error handler can put
        // them back.
        const rtl::Variant produtos = nota.FieldByName("TOTAL_PRODUTOS").Value();
        const rtl::Variant total = nota.FieldByName("VALOR_TOTAL").Value();
        try {
            // Has to be read before AbreBoletins, after which the list is no longer empty.
            const bool primeiro = Q_BO.IsEmpty();
            PreencherDados(true, boletim);
            if (primeiro) {
                if (!Editando())
                    nota.Edit();
                // The bulletin row stores the invoice's SEQUENCIAL_NOTA_ENTRADA, so a new header
                // is saved before the first bulletin is bound to it. The dataset then goes back to
                // editing, and the user can carry on with the header.
                Grava();
                nota.Edit();
            }
            VinculaBoletim(boletim, nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
            AbreBoletins();
        } catch (const rtl::EAbort&) {
            // An abort is a silent stop and passes on to the caller. This handler has to stay
            // ahead of the general one, which would show the abort as an error message.
            throw;
        } catch (const std::exception& e) {
            // Undoes the step in the database first and then the totals on screen. Unbinding does
            // no harm if the error came before the bulletin was bound, since the search offered it
            // as free.
            VinculaBoletim(boletim, rtl::Variant::Null());
            if (!Editando())
                nota.Edit();
            nota.FieldByName("TOTAL_PRODUTOS").SetValue(produtos);
            nota.FieldByName("VALOR_TOTAL").SetValue(total);
            MessageBox(std::string("Problemas ao adicionar o B.O.! ") + e.what(),
                       ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        }
    }
    AtualizaValorNota();
    Valor_Total();
    PesoNota();
    // vSelecao is up just while the items are reopened. It is lowered on both paths, because an
    // error that left it set would affect whatever reads it afterwards.
    vSelecao = true;
    try {
        ReabreComNota(Q_Item_Entrada, "SEQUENCIAL_NOTA_ENTRADA");
    } catch (...) {
        vSelecao = false;
        throw;
    }
    vSelecao = false;
    // Comes after the binding, since the bulletin just added may belong to a card-paid order and
    // so force the rule.
    aplicaRegraFinanceira();
    (void)Sender;
}

// Releases the selected bulletin after confirmation and takes its value off the invoice.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton9Click(Component*) {
    if (!SpeedButton9.Enabled() || Q_BO.IsEmpty())
        return;
    // Taken before the question and the changes, so that the unbinding, the totals and a possible
    // rebinding all refer to the same bulletin even if the grid moves.
    const double boletim = Numero(Q_BO.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").Value());
    if (MessageBox("Deseja excluir o registro selecionado?", ".:: Confirmação ::.",
                   MB_YESNO | MB_ICONQUESTION) == IDYES) {
        try {
            VinculaBoletim(boletim, rtl::Variant::Null());
            PreencherDados(false, boletim);
        } catch (const std::exception& e) {
            // Binds the bulletin to the invoice again, so that after an error it still appears in
            // the list reloaded below.
            VinculaBoletim(boletim, Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
            MessageBox(std::string("Problemas ao excluir o B.O.! ") + e.what(),
                       ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        }
    }
    // Runs for either answer to the question. The reload also updates SpeedButton9, which is
    // disabled once the last bulletin is gone.
    AbreBoletins();
    aplicaRegraFinanceira();
}

// Picks the origin invoice of a complement and copies its number, series and partner into the
// header. The search returns just the key, so the chosen row is read a second time with the same
// query.
void TF_Nota_Entrada_Detalhe_Novo::b_NF_OrigemClick(Component*) {
    db::Dataset& nota = Nota();
    if (dbNFOrigem.CanFocus())
        dbNFOrigem.SetFocus();
    if (F_PesquisaGlobal5 == nullptr)
        return;
    // The field DBEdit1 is bound to tells whether this invoice deals with a supplier or a
    // customer. The filter, the columns and the field filled in at the end all follow from it.
    const bool fornecedor = DBEdit1.DataField() == "CODIGO_FORNECEDOR";
    const std::string parceiro =
        rtl::Trim(nota.FieldByName(fornecedor ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE").AsString());
    // The text serves both the search and the second reading, so it must end inside its WHERE
    // clause, where a further AND can be appended. The column titles are also the names read
    // through origem->Field; renaming one means changing it there too. Without a partner the
    // filter is left out and all the invoices of the company are offered.
    const std::string base =
        std::string("SELECT /*PRG #1754*/ N.NOTA_ENTRADA \"N° NF\", N.SERIE \"Série\", ") +
        (fornecedor ? "NVL(N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) \"Fornecedor\","
                      " NVL(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL) \"Razão Social\","
                      " N.SEQUENCIAL_NOTA_ENTRADA \"Chave NF\", NVL(F.CGC, C.CGC) \"CGC\""
                    : "NVL(N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR) \"Cliente\","
                      " NVL(C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) \"Razão Social\","
                      " N.SEQUENCIAL_NOTA_ENTRADA \"Chave NF\"") +
        " FROM VELTA_MAT.NOTA_ENTRADA N"
        " JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA G ON"
        " G.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
        " LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
        " LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
        " WHERE N.CODIGO_EMPRESA = :EMPRESA" +
        (parceiro.empty() ? std::string()
                          : std::string(fornecedor ? " AND TO_CHAR(NVL(N.CODIGO_FORNECEDOR,"
                                                     " N.CODIGO_CLIENTE)) = :PARCEIRO"
                                                   : " AND TO_CHAR(NVL(N.CODIGO_CLIENTE,"
                                                     " N.CODIGO_FORNECEDOR)) = :PARCEIRO"));
    db::Params p;
    p.CreateParam("EMPRESA").SetValue(nota.FieldByName("CODIGO_EMPRESA").Value());
    // PARCEIRO is created under the same condition that puts it into the query, which keeps
    // parameters and text in step.
    if (!parceiro.empty())
        p.CreateParam("PARCEIRO").SetAsString(parceiro);
    // The 5 matches the position of Chave NF, fifth in both variants of the query; the CGC of the
    // supplier variant comes after it so as not to shift it. The result is used as the invoice
    // key, so a column added before it would have to change this number.
    const rtl::Variant chave = F_PesquisaGlobal5->Open(base, 5, 1, 1, pgStyle::pgWordSearch, "", p);
    if (chave.IsNull())
        return;
    db::Params q;
    q.CreateParam("EMPRESA").SetValue(nota.FieldByName("CODIGO_EMPRESA").Value());
    if (!parceiro.empty())
        q.CreateParam("PARCEIRO").SetAsString(parceiro);
    q.CreateParam("CHAVE").SetValue(chave);
    const auto origem = framework::FirstRow(base + " AND N.SEQUENCIAL_NOTA_ENTRADA = :CHAVE", q);
    if (!origem)
        return;
    if (nota.State() == db::DatasetState::Browse)
        nota.Edit();
    nota.FieldByName("NOTA_COMPLEMENTO").SetValue(origem->Field("N° NF"));
    nota.FieldByName("SERIE_COMPLEMENTO").SetValue(origem->Field("Série"));
    if (fornecedor) {
        nota.FieldByName("CODIGO_FORNECEDOR").SetValue(origem->Field("Fornecedor"));
    } else {
        // The Cliente column falls back on the supplier's code when the origin has no customer.
        // The code is therefore read again through a join with CLIENTE, which yields a customer's
        // code and never a supplier's.
        nota.FieldByName("CODIGO_CLIENTE")
            .SetValue(
                ValorNota("SELECT /*PRG #1754*/ C.CODIGO_CLIENTE FROM VELTA_MAT.NOTA_ENTRADA N"
                          " JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
                          " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :CHAVE",
                          {{"CHAVE", chave}}));
    }
    DBEdit1Exit(&DBEdit1);
}

// Offers the receptions still free for the company and supplier of the invoice. On top of the test
// by note number and series in the shared query, it leaves out receptions whose id some invoice
// already carries.
void TF_Nota_Entrada_Detalhe_Novo::SpeedButton7Click(Component*) {
    db::Dataset& nota = Nota();
    if (F_PesquisaGlobal5 == nullptr)
        return;
    db::Params p;
    p.CreateParam("EMPRESA").SetValue(nota.FieldByName("CODIGO_EMPRESA").Value());
    p.CreateParam("FORNECEDOR").SetValue(nota.FieldByName("CODIGO_FORNECEDOR").Value());
    const rtl::Variant recepcao =
        F_PesquisaGlobal5->Open(std::string(kRecepcoesLivres) +
                                    " AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA N2 WHERE"
                                    " N2.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)",
                                1, 1, 1, pgStyle::pgWordSearch, "", p);
    if (recepcao.IsNull())
        return;
    if (nota.State() == db::DatasetState::Browse)
        nota.Edit();
    nota.FieldByName("ID_RECEPCAO_PRODUTO").SetValue(recepcao);
    // The chosen id goes through the same check as a typed one, since setting the field does not
    // fire the exit event. If the check fails, its Abort ends this method as well.
    DBEdit16Exit(&DBEdit16);
}

// Checks the reception number against the receptions free for this company and supplier. An empty
// number is accepted, because the field is optional here.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit16Exit(Component*) {
    db::Dataset& nota = Nota();
    db::Field& campo = nota.FieldByName("ID_RECEPCAO_PRODUTO");
    if (campo.IsNull())
        return;
    // An unchanged number on a saved invoice must skip the test for other users of the reception,
    // as that query would find the invoice itself. With 70 saved, leaving 70 skips the test and
    // typing 71 applies it; a new invoice is always tested.
    const bool alterada = nota.State() == db::DatasetState::Insert ||
                          Numero(campo.OldValue()) != Numero(campo.Value());
    const std::string sql =
        std::string(kRecepcoesLivres) + " AND R.ID_RECEPCAO_PRODUTO = :RECEPCAO" +
        (alterada ? " AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA N2 WHERE"
                    " N2.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)"
                  : "");
    const bool existe =
        LinhaNota(sql, {{"EMPRESA", nota.FieldByName("CODIGO_EMPRESA").Value()},
                        {"FORNECEDOR", nota.FieldByName("CODIGO_FORNECEDOR").Value()},
                        {"RECEPCAO", campo.Value()}})
            .has_value();
    if (existe)
        return;
    MessageBox("Recepção do Produto não informada no Sistema!", ".:: Advertência ::.",
               MB_OK | MB_ICONWARNING);
    // The refused number is cleared before the focus returns, so leaving the field again passes as
    // empty instead of repeating the message.
    campo.Clear();
    if (DBEdit16.CanFocus())
        DBEdit16.SetFocus();
    // Raises the silent EAbort, so whatever called this check stops here without a second message.
    rtl::Abort();
}
