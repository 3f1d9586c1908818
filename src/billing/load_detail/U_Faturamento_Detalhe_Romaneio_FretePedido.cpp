// The load detail's freight per order: the manual and the automatic order
// grids, the spread of the manual rate over the orders, the container
// freight check, the manual freight value's exit, the rows whose client
// freight may be typed, and the ICMS withheld on the freight of interstate
// orders.

#include "billing/console/U_Faturamento.h"
#include "billing/load_detail/FreteRomaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Sql.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Valores.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "platform/rtl/FormatFloat.h"

using namespace velta;
using namespace velta::ui;
using namespace detalhe_romaneio;

namespace {

// Runs the query again with the parameter values it already holds, so rows changed in the database
// become visible. The cursor position is lost, so a caller that needs its row must save the key
// first and locate it afterwards.
void Reabre(db::Query& q) {
    q.Close();
    q.Open();
}

// One grid column as data: the dataset field, its caption, its width and whether the user may type
// in it.
struct Coluna {
    const char* campo;
    const char* legenda;
    int largura;
    bool edita;
};

// The field name serves twice, as the tail of the component name and as the binding:
// "cxGrid1DBTableView1" and "CLIENTE" give "cxGrid1DBTableView1CLIENTE". The binding is what lets
// ColumnByFieldName find the column later.
void Colunas(GridTableView& v, const std::string& prefixo, std::initializer_list<Coluna> colunas) {
    for (const Coluna& c : colunas) {
        GridColumn& col = v.CreateColumn(prefixo + c.campo);
        col.SetFieldName(c.campo);
        col.SetCaption(c.legenda);
        col.SetWidth(c.largura);
        col.SetEditing(c.edita);
    }
}

}  // namespace

// Builds both grids in code. It has to run before AtualizaFretePedidos or the scroll handlers,
// because they look columns up by field name and use the result at once. Renaming a field in these
// lists means changing those lookups too.
void TF_Faturamento_Detalhe_Romaneio::MontaFretePedidos() {
    cxGrid1.SetParent(&TabSheet2);
    cxGrid1.SetAlign(Align::alClient);
    GridTableView& m = cxGrid1DBTableView1;
    m.SetDataSource(&DS_PedidoFrete);
    m.SetEditing(true);
    m.SetFooter(true);
    m.SetGroupByBox(false);
    cxGrid1.CreateLevel(&m, "cxGrid1Level1");
    Colunas(m, "cxGrid1DBTableView1",
            {{"SEQUENCIAL_PEDIDO", "Sequencial", 60, false},
             {"NUMERO_PEDIDO", "Pedido", 70, false},
             {"DESCRICAO_CATEGORIA", "Categoria", 120, false},
             {"CLIENTE", "Cliente", 200, false},
             {"CIDADE_CLIENTE", "Cidade", 120, false},
             {"DESPESA_ADICIONAL", "Despesas Adicionais", 90, true},
             {"PESO_BRUTO", "Peso Bruto", 90, false},
             {"VALOR_FRETE", "Frete à Receber Cliente", 110, true},
             {"VALOR_FRETE_PAGAR", "Frete à Pagar Transp.", 110, false},
             {"RATEIO_FRETE", "Rateio Frete", 70, true},
             {"FRETE_BASE_ICMS_RETENCAO", "Base Retenção ICMS", 100, true},
             {"FRETE_ALIQUOTA_ICMS_RETENCAO", "Alíquota Retenção", 90, true},
             {"FRETE_VALOR_ICMS_RETENCAO", "Valor ICMS Retido", 90, false},
             {"FRETE_CFOP_RETENCAO", "Nat. Operação", 90, true},
             {"HABILITA_FRETE_CLIENTE", "Habilita", 40, false}});
    m.ColumnByFieldName("SEQUENCIAL_PEDIDO")->SetVisible(false);
    // Stays hidden because the flag is only needed by the scroll handlers, which read it from the
    // dataset to lock or unlock VALOR_FRETE.
    m.ColumnByFieldName("HABILITA_FRETE_CLIENTE")->SetVisible(false);
    m.ColumnByFieldName("RATEIO_FRETE")->SetCheckBox(1, 0);
    m.ColumnByFieldName("VALOR_FRETE_PAGAR")->SetFooterSummary(SummaryKind::skSum, ",0.00");
    m.ColumnByFieldName("FRETE_CFOP_RETENCAO")->SetButtonCount(1);
    m.ColumnByFieldName("FRETE_CFOP_RETENCAO")->OnButtonClick = [this](GridColumn&, int) {
        CfopRetencaoButtonClick();
    };
    // The retention columns start hidden. FRETE_VALOR_ICMS_RETENCAO is also read-only, since its
    // value is calculated from the base and the rate when either is typed.
    for (const char* campo : {"FRETE_BASE_ICMS_RETENCAO", "FRETE_ALIQUOTA_ICMS_RETENCAO",
                              "FRETE_VALOR_ICMS_RETENCAO", "FRETE_CFOP_RETENCAO"})
        m.ColumnByFieldName(campo)->SetVisible(false);

    cxGridFreteAutomatico.SetParent(&TabFreteAutomatico);
    cxGridFreteAutomatico.SetAlign(Align::alClient);
    GridTableView& a = cxGridFreteAutomaticoDBTableView1;
    a.SetDataSource(&DS_FretePedidoAutomatico);
    a.SetEditing(true);
    a.SetFooter(true);
    a.SetGroupByBox(false);
    cxGridFreteAutomatico.CreateLevel(&a, "cxGridFreteAutomaticoLevel1");
    Colunas(a, "cxGridFreteAutomaticoDBTableView1",
            {{"NUMERO_PEDIDO", "Pedido", 70, false},
             {"DESCRICAO_CATEGORIA", "Categoria", 120, false},
             {"CLIENTE", "Cliente", 220, false},
             {"CIDADE_CLIENTE", "Cidade", 140, false},
             {"DESPESA_ADICIONAL", "Despesas Adicionais", 100, false},
             {"PESO_BRUTO", "Peso Bruto", 90, false},
             {"VALOR_FRETE", "Frete à Receber Cliente", 120, true},
             {"VALOR_FRETE_PAGAR", "Frete à Pagar Transp.", 120, false},
             {"RATEIO_FRETE", "Rateio Frete", 80, true}});
    a.ColumnByFieldName("RATEIO_FRETE")->SetCheckBox(1, 0);
    for (const char* campo : {"VALOR_FRETE", "PESO_BRUTO", "VALOR_FRETE_PAGAR"})
        a.ColumnByFieldName(campo)->SetFooterSummary(SummaryKind::skSum, ",0.00");
}

namespace {

// The load's freight total as the orders give it. An empty total already
// means no freight: a zero leaves it empty, so that opening the freight page
// of a load without freight does not mark it changed.
void AtribuiFrete(db::Query& r, const rtl::Variant& total) {
    const rtl::Variant atual = r.FieldByName("VALOR_FRETE").Value();
    // Both sides count as zero when empty. Empty against 0 returns here and leaves the field
    // untouched; empty against 150 differs and is written; 0 against 0 has no empty side and goes
    // on to Atribui.
    if (Numero(atual) == Numero(total) && (atual.IsNullOrEmpty() || total.IsNullOrEmpty()))
        return;
    Atribui(r, "VALOR_FRETE", total);
}

}  // namespace

// Refreshes the order grid of the freight mode in use and brings the order total back to the load.
// The automatic path only reads; the manual path may first save the load and have the database
// spread the rate. Column visibility is decided again on each run because it depends on the load's
// modality and on the rows found.
void TF_Faturamento_Detalhe_Romaneio::AtualizaFretePedidos() {
    db::Query& r = Romaneio();
    const rtl::Variant romaneio = r.FieldByName("SEQUENCIAL_ROMANEIO").Value();
    // An empty modality also reads as 0, so it shows the payable freight and the spread flag just
    // as an explicit 0 does.
    const bool emitente = Numero(r.FieldByName("CODIGO_MODALIDADE_FRETE").Value()) == 0;
    if (FreteAutomatico()) {
        Q_FretePedidoAutomatico.Close();
        Q_FretePedidoAutomatico.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
        Q_FretePedidoAutomatico.Open();
        GridTableView& a = cxGridFreteAutomaticoDBTableView1;
        a.ColumnByFieldName("VALOR_FRETE_PAGAR")->SetVisible(emitente);
        a.ColumnByFieldName("RATEIO_FRETE")->SetVisible(emitente);
        // The flag is read from the row the query opens on and decides for the whole column. The
        // empty test comes first so that no field is read without a row.
        a.ColumnByFieldName("VALOR_FRETE")
            ->SetVisible(!Q_FretePedidoAutomatico.IsEmpty() &&
                         Numero(Q_FretePedidoAutomatico.FieldByName("COBRAR_FRETE_VENDA").Value()) >
                             0);
        // A closed freight keeps its total. The sum comes ready-made in a field of the row, so no
        // loop over the orders is needed.
        if (!FreteFechado() && !Q_FretePedidoAutomatico.IsEmpty())
            AtribuiFrete(r, Q_FretePedidoAutomatico.FieldByName("VALOR_FRETE_PAGAR_TOTAL").Value());
        return;
    }
    Qr_TipoTabelaFrete.Close();
    Qr_TipoTabelaFrete.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
    Qr_TipoTabelaFrete.Open();
    const bool faixaKm =
        Numero(Qr_TipoTabelaFrete.FieldByName("TIPO_CALCULO_TABELA_FRETE").Value()) == 1;
    Q_PedidoFrete.Close();
    // Only the parameter is set here. Each branch below opens the query itself, after its save or
    // calculation, so that the grid shows the resulting rows.
    Q_PedidoFrete.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
    // Null and zero must be told apart before Numero turns both into 0. Null means no rate yet,
    // and calculation type 1 may supply one; a rate of zero or less, or a load without a vehicle,
    // means no freight; anything else is spread over the orders.
    if (r.FieldByName("VALOR_FRETE_TABELA").IsNull()) {
        if (!faixaKm) {
            AtribuiFrete(r, 0.0);
        } else if (EmEdicao(r)) {
            // The rate found is stored on the load but not spread in this pass. The next call
            // finds it filled in and, if it is positive and there is a vehicle, takes the
            // calculating branch.
            r.FieldByName("VALOR_FRETE_TABELA")
                .SetValue(Qr_TipoTabelaFrete.FieldByName("VALOR_FRETE_ROMANEIO_FAIXA_KM").Value());
            GravaEEdita();
        }
        Q_PedidoFrete.Open();
    } else if (Numero(r.FieldByName("VALOR_FRETE_TABELA").Value()) <= 0 ||
               Vazio(r.FieldByName("CODIGO_VEICULO").Value())) {
        // This zero is provisional: when the freight is open and there are orders, the total read
        // at the end of the method replaces it.
        AtribuiFrete(r, 0.0);
        Q_PedidoFrete.Open();
    } else {
        // The procedure receives only the load's key, so a rate still being edited has to reach
        // the database first or the spread would use the old one.
        if (EmEdicao(r))
            GravaEEdita();
        try {
            Executa(
                {"BEGIN", "  VELTA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL(:SEQUENCIAL_ROMANEIO);",
                 "END;"},
                {{"SEQUENCIAL_ROMANEIO", romaneio}});
        } catch (...) {
            // On failure the query is opened again so that the grid is not left empty, and the
            // error goes on to the caller. The column setup and the total below are then skipped.
            Q_PedidoFrete.Open();
            throw;
        }
        Q_PedidoFrete.Open();
    }
    GridTableView& m = cxGrid1DBTableView1;
    m.ColumnByFieldName("VALOR_FRETE_PAGAR")->SetVisible(emitente);
    m.ColumnByFieldName("RATEIO_FRETE")->SetVisible(emitente);
    m.ColumnByFieldName("VALOR_FRETE")
        ->SetVisible(!Q_PedidoFrete.IsEmpty() &&
                     Numero(Q_PedidoFrete.FieldByName("COBRAR_FRETE_VENDA").Value()) > 0);
    if (!FreteFechado() && !Q_PedidoFrete.IsEmpty())
        AtribuiFrete(r, Q_PedidoFrete.FieldByName("TOTAL_FRETE_PAGAR").Value());
}

// Offers the container freight when it differs from the load's. Returns true only when the user
// accepted and the load's field was changed; no container, equal values or a refusal give false.
bool TF_Faturamento_Detalhe_Romaneio::validarFreteContainer(bool recalcularTotal) {
    db::Query& r = Romaneio();
    // Without GROUP BY the aggregates return one row even when nothing matches, so the fields can
    // be read directly. The highest value is taken, not the sum: containers at 900 and 1200 give
    // 1200.
    auto c =
        Abre({"SELECT /*PRG#4407*/ NVL(MAX(C.VALOR_FRETE), 0) VALOR_FRETE,",
              "       COUNT(DISTINCT C.ID_CONTAINER) QUANTIDADE", "  FROM VELTA_VEN.CONTAINER C",
              "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = C.SEQUENCIAL_PEDIDO",
              " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"},
             {{"SEQUENCIAL_ROMANEIO", r.FieldByName("SEQUENCIAL_ROMANEIO").Value()}});
    const rtl::Currency freteContainer = rtl::CurrencyOf(c->FieldByName("VALOR_FRETE").Value());
    if (Numero(c->FieldByName("QUANTIDADE").Value()) < 1)
        return false;
    db::Field& frete = r.FieldByName("VALOR_FRETE");
    // Compared as Currency, so that binary rounding noise in a double does not raise the question
    // for equal amounts.
    if (freteContainer == rtl::CurrencyOf(frete.Value()))
        return false;
    const std::string formato =
        frete.DisplayFormat().empty() ? std::string("#,##0.00") : frete.DisplayFormat();
    const std::string texto = "O Valor do Frete informado no Container(" +
                              rtl::FormatFloat(formato, freteContainer.ToDouble()) +
                              ") está diferente do valor informado no Fechamento dessa tela(" +
                              rtl::FormatFloat(formato, Numero(frete.Value())) +
                              ").\nDeseja usar o valor informado no Container?";
    if (MessageBox(texto, ".:: Atenção ::.", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return false;
    if (!EmEdicao(r))
        r.Edit();
    frete.SetAsFloat(freteContainer.ToDouble());
    // A caller that refreshes the orders itself passes false, as DBEditValorFreteExit does, to
    // avoid running the calculation twice.
    if (recalcularTotal)
        AtualizaFretePedidos();
    return true;
}

// Settles the manual freight in a fixed order: vehicle, container value, spread over the orders,
// then retention on the resulting shares. In automatic mode only the flag reset and the
// Q_ValorFrete refresh take place.
void TF_Faturamento_Detalhe_Romaneio::DBEditValorFreteExit(Component* Sender) {
    (void)Sender;
    Console().grava_romaneio = false;
    if (!FreteAutomatico()) {
        // Leaves before any recalculation, because AtualizaFretePedidos can set the freight to
        // zero when the load has no vehicle.
        if (Vazio(Romaneio().FieldByName("CODIGO_VEICULO").Value())) {
            Aviso("ATENÇÃO! É necessário informar o veículo.");
            if (DBEditValorFrete.CanFocus())
                DBEditValorFrete.SetFocus();
            return;
        }
        validarFreteContainer(false);
        AtualizaFretePedidos();
        // Must follow AtualizaFretePedidos, since the retention base is FRETE_PEDIDO, each order's
        // share from the spread just made. Orders not flagged as interstate are skipped.
        if (vReterICMSFrete && cPedidoFrete) {
            for (Q_PedidoFrete.First(); !Q_PedidoFrete.Eof(); Q_PedidoFrete.Next()) {
                if (Numero(Q_PedidoFrete.FieldByName("PEDIDO_INTERESTADUAL").Value()) != 1)
                    continue;
                TPedidoFrete& p = *cPedidoFrete;
                p.FSeqPedido = Numero(Q_PedidoFrete.FieldByName("SEQUENCIAL_PEDIDO").Value());
                p.FBase = rtl::CurrencyOf(Q_PedidoFrete.FieldByName("FRETE_PEDIDO").Value());
                const double aliquota =
                    Numero(Q_PedidoFrete.FieldByName("FRETE_ALIQUOTA_ICMS_RETENCAO").Value());
                // The order's own rate wins and the general parameter fills the gap: 7 on the
                // order stays 7, while empty or 0 with a parameter of 12 gives 12. The CFOP below
                // follows the same rule.
                p.FAliquota =
                    aliquota > 0
                        ? aliquota
                        : Numero(Q_Parametros.FieldByName("RETENCAO_ICMS_FRETE_ALIQUOTA").Value());
                const double cfop =
                    Numero(Q_PedidoFrete.FieldByName("FRETE_CFOP_RETENCAO").Value());
                p.FCFOP =
                    cfop > 0 ? cfop
                             : Numero(Q_Parametros.FieldByName("RETENCAO_ICMS_FRETE_CFOP").Value());
                p.CalcularManualRetencaoICMSFrete(true);
            }
            // The loop fills cPedidoFrete and never writes to the dataset, so the rows are read
            // again once all orders are done.
            Reabre(Q_PedidoFrete);
        }
    }
    Q_ValorFrete.Close();
    Q_ValorFrete.ParamByName("SEQUENCIAL_ROMANEIO")
        .SetValue(Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").Value());
    Q_ValorFrete.Open();
}

// ---- the manual grid

void TF_Faturamento_Detalhe_Romaneio::cxGrid1Enter(Component* Sender) {
    (void)Sender;
    // Stores pending changes of the load before the user starts on its orders.
    if (EmEdicao(Romaneio()))
        GravaEEdita();
}

void TF_Faturamento_Detalhe_Romaneio::cxGrid1Exit(Component* Sender) {
    (void)Sender;
    // Posts a row still being edited, so that leaving the grid has the same effect as moving to
    // another row.
    if (EmEdicao(Q_PedidoFrete))
        Q_PedidoFrete.Post();
}

void TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteBeforePost(db::Dataset& DataSet) {
    // Saved now because the after-post step commits the updates and reopens the query, after which
    // the earlier flag can no longer be read from the row.
    oldRateioFreteManual = DataSet.FieldByName("RATEIO_FRETE").OldValue();
}

// Sends the edited order to the database, then recalculates the load only if the expense total or
// the spread flag changed. The load must be in edit mode for that; otherwise just the order is
// stored and the grid refreshed.
void TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteAfterPost(db::Dataset& DataSet) {
    // The key and the new flag are copied before the reopen below, which moves the dataset away
    // from the edited row.
    const rtl::Variant pedido = DataSet.FieldByName("SEQUENCIAL_PEDIDO").Value();
    const double rateioNovo = Numero(DataSet.FieldByName("RATEIO_FRETE").Value());
    // Cached changes have to be applied before the query is closed, or the reopen would discard
    // them.
    Q_PedidoFrete.ApplyUpdates();
    Q_PedidoFrete.CommitUpdates();
    Reabre(Q_PedidoFrete);
    db::Query& r = Romaneio();
    if (EmEdicao(r)) {
        GravaEEdita();
        const rtl::Currency despesas =
            Q_PedidoFrete.IsEmpty()
                ? rtl::Currency()
                : rtl::CurrencyOf(Q_PedidoFrete.FieldByName("DESPESA_ADICIONAL_TOTAL").Value());
        // If the load holds 100.00 and the orders now add up to 130.00, both expense fields become
        // 130.00 and the freight is recalculated. The flag is tested only in the else branch, so
        // one post never recalculates twice.
        if (despesas != rtl::CurrencyOf(r.FieldByName("DESPESA_ADICIONAL_PEDIDO").Value())) {
            r.FieldByName("DESPESA_ADICIONAL_PEDIDO").SetAsFloat(despesas.ToDouble());
            r.FieldByName("DESPESA_ADICIONAL_FRETE").SetAsFloat(despesas.ToDouble());
            AtualizaFretePedidos();
        } else if (rateioNovo != Numero(oldRateioFreteManual)) {
            AtualizaFretePedidos();
        }
    }
    // Reads the rows once more, as the recalculation may have changed them, and then returns the
    // user to the order just edited.
    Reabre(Q_PedidoFrete);
    Q_PedidoFrete.Locate("SEQUENCIAL_PEDIDO", pedido);
}

// A flag of 1 blocks typing, the reverse of what its name suggests; 0 or empty allows it. Editing
// is set for the whole column, so it has to be decided again for each row the cursor reaches.
void TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteAfterScroll(db::Dataset& DataSet) {
    if (DataSet.IsEmpty())
        return;
    cxGrid1DBTableView1.ColumnByFieldName("VALOR_FRETE")
        ->SetEditing(Numero(DataSet.FieldByName("HABILITA_FRETE_CLIENTE").Value()) != 1);
}

void TF_Faturamento_Detalhe_Romaneio::Q_FretePedidoAutomaticoAfterScroll(db::Dataset& DataSet) {
    if (DataSet.IsEmpty())
        return;
    // Same flag meaning as in the manual grid, where 1 locks the value, but here a closed freight
    // locks it for every order as well.
    const bool habilitado = Numero(DataSet.FieldByName("HABILITA_FRETE_CLIENTE").Value()) == 1;
    cxGridFreteAutomaticoDBTableView1.ColumnByFieldName("VALOR_FRETE")
        ->SetEditing(!habilitado && !FreteFechado());
}

// ---- ICMS retention on the freight of interstate orders

void TF_Faturamento_Detalhe_Romaneio::CarregaPedidoFreteDaGrade() {
    // Copies the current row into the shared cPedidoFrete. The loop in DBEditValorFreteExit and
    // earlier validations leave their own order's values there, so it must be loaded again before
    // each calculation.
    if (!cPedidoFrete || Q_PedidoFrete.IsEmpty())
        return;
    TPedidoFrete& p = *cPedidoFrete;
    p.FIndexGrid = Q_PedidoFrete.RecNo();
    p.FSeqPedido = Numero(Q_PedidoFrete.FieldByName("SEQUENCIAL_PEDIDO").Value());
    p.FBase = rtl::CurrencyOf(Q_PedidoFrete.FieldByName("FRETE_BASE_ICMS_RETENCAO").Value());
    p.FAliquota = Numero(Q_PedidoFrete.FieldByName("FRETE_ALIQUOTA_ICMS_RETENCAO").Value());
    p.FCFOP = Numero(Q_PedidoFrete.FieldByName("FRETE_CFOP_RETENCAO").Value());
}

void TF_Faturamento_Detalhe_Romaneio::BaseRetencaoValidate(const rtl::Variant& valor) {
    CarregaPedidoFreteDaGrade();
    if (!cPedidoFrete)
        return;
    // The typed value comes as an argument and is set after the load from the row, which would
    // otherwise overwrite it with the row's base. The calculated amount goes into the row being
    // edited.
    cPedidoFrete->FBase = rtl::CurrencyOf(valor);
    Atribui(Q_PedidoFrete, "FRETE_VALOR_ICMS_RETENCAO",
            cPedidoFrete->CalcularManualRetencaoICMSFrete(false));
}

void TF_Faturamento_Detalhe_Romaneio::AliquotaRetencaoValidate(const rtl::Variant& valor) {
    CarregaPedidoFreteDaGrade();
    if (!cPedidoFrete)
        return;
    // Mirrors the base: the typed rate replaces the one loaded from the row, while the base stays
    // as the row has it.
    cPedidoFrete->FAliquota = Numero(valor);
    Atribui(Q_PedidoFrete, "FRETE_VALOR_ICMS_RETENCAO",
            cPedidoFrete->CalcularManualRetencaoICMSFrete(false));
}

void TF_Faturamento_Detalhe_Romaneio::CfopRetencaoValidate(const rtl::Variant& valor) {
    // An unknown code is said (by the check) and cleared.
    if (Vazio(valor) || ValidaCfopRetencao(Numero(valor)))
        return;
    Atribui(Q_PedidoFrete, "FRETE_CFOP_RETENCAO", rtl::Variant::Null());
}

// Lets the user pick the CFOP from a search limited to operations of type 'S', filtered by name.
// Closing the search without a choice leaves the order as it was.
void TF_Faturamento_Detalhe_Romaneio::CfopRetencaoButtonClick() {
    if (F_PesquisaGlobal == nullptr || Q_PedidoFrete.IsEmpty())
        return;
    F_PesquisaGlobal->Query.SQL().SetText(
        "SELECT /*PRG# 4489*/ CODIGO_NATUREZA_OPERACAO \"Código\", UPPER(NOME) \"Descrição\"   "
        "FROM VELTA_MAT.NATUREZA_OPERACAO  WHERE OPERACAO = 'S' and NOME like :wordsearch ORDER "
        "BY NOME ");
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const rtl::Variant escolhido = F_PesquisaGlobal->Open();
    if (escolhido.IsNullOrEmpty())
        return;
    // A field can be assigned only in edit mode, and the button may be clicked while the row is
    // just being browsed.
    if (!EmEdicao(Q_PedidoFrete))
        Q_PedidoFrete.Edit();
    Q_PedidoFrete.FieldByName("FRETE_CFOP_RETENCAO").SetValue(escolhido);
    // Posted at once so that the choice is stored without waiting for the user to leave the row.
    Q_PedidoFrete.Post();
}
