// The item form's lower tabs: the financial distribution (lines through the
// cost-object dialog, apportionment tables, trip expenses, the
// direct-application box), the lots and validity and the assets' initial
// code (the CIAP panel and the import tab have their own units); with their
// part of the set-up on show.

#include <string>
#include <utility>

#include "framework/global/Controls.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/BensItemEntrada.h"
#include "inbound/items/CamposItem.h"
#include "inbound/items/CiapItemEntrada.h"
#include "inbound/items/ImportacaoItem.h"
#include "inbound/items/LoteValidadeItem.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "inbound/related/MenuGrade.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using inbound_items::Escreve;

namespace {

// Enabled state and colour change together: window colour when the control takes input, menu
// colour when it is locked. It is a template so that memos and edits alike can be passed.
template <class Edicao>
void Cor(Edicao& c, bool habilitado) {
    c.SetEnabled(habilitado);
    c.SetColor(habilitado ? clWindow : clMenu);
}

}  // namespace

// Builds the controls and wires their events but opens no query. Rows and tab visibility wait for
// ExibeAbas, which needs the item and its category. The lots, CIAP and import parts are built by
// their own methods, called from here.
void TF_Nota_Entrada_Detalhe_Item_Novo::MontaAbas() {
    // Without a header form the source is null: the controls bound through liga then get their
    // field name but no data behind it.
    db::DataSource* fonte = cabecalho_ != nullptr ? &cabecalho_->DS_Item_Entrada : nullptr;
    const auto liga = [fonte](auto& controle, const char* campo) {
        controle.SetDataSource(fonte);
        controle.SetDataField(campo);
    };
    const auto botao = [](WinControl& pai, Button& b, const char* legenda, const char* dica) {
        b.SetParent(&pai);
        b.SetCaption(legenda);
        b.SetHint(dica);
    };
    PageControl1.SetParent(this);
    const auto aba = [this](TabSheet& t, const char* legenda) {
        t.SetPageControl(&PageControl1);
        t.SetCaption(legenda);
        // Each tab starts hidden; ExibeAbas shows the ones that the item's category and the
        // invoice call for.
        t.SetTabVisible(false);
    };
    aba(TabSheet2, "Distribuição Financeira");
    aba(tsLoteValidade, "Lote Validade");
    aba(TabSheet1, "Patrimônio");
    aba(tsImportacao, "Importação");
    PageControl1.OnChange = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::PageControl1Change);

    // Distribution.
    Panel5.SetParent(&TabSheet2);
    LabelTabela.SetParent(&Panel5);
    LabelTabela.SetCaption("Tabela");
    Edit2.SetParent(&Panel5);
    SpeedButton1.SetParent(&Panel5);
    SpeedButton1.SetHint("Pesquisar tabela de rateio");
    SpeedButton2.SetParent(&Panel5);
    SpeedButton2.SetHint("Aplicar a tabela de rateio");
    Label29.SetParent(&Panel5);
    Edit2.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::Edit2Exit);
    SpeedButton2.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton2Click);
    Q_Objeto_Custo_Empenho.SetDatabaseName("Data_Base");
    // One row per distribution line of the item. The inner join to EMPENHO means a line is listed
    // only if its code exists there, while cost object, asset and service order may be missing.
    // The fleet order wins over the industrial one in both computed columns: with NUM_OS_FROTAS
    // null and the industrial number 12, NUM_OS_SERVICO is 12.
    Q_Objeto_Custo_Empenho.SQL().SetText(framework::SqlLines({
        "SELECT /*PRG #1757*/ O.ID_OBJETO_CUSTO_ITEM_ENTRADA, O.CODIGO_MATERIAL,",
        "       O.CODIGO_ALMOXARIFADO, O.SEQUENCIAL_NOTA_ENTRADA, O.CODIGO_EMPENHO,",
        "       O.CODIGO_OBJETO_CUSTO, O.VALOR, O.ID_BEM, O.QUANTIDADE_COMBUSTIVEL, O.KM_ATUAL,",
        "       O.NUM_OS_MANUTENCAO_INDUSTRIAL, O.QUANTIDADE_OS_MANUTENCAO, O.NUM_OS_FROTAS,",
        "       OC.DESCRICAO DESCRICAO_OBJETO_CUSTO, E.DESCRICAO DESCRICAO_EMPENHO,",
        "       B.CODIGO_BEM, B.DESCRICAO DESCRICAO_BEM,",
        "       SUBSTR(NVL(TO_CHAR(OSF.DATA_ABERTURA, 'DD/MM/YYYY'), OM.DESCRICAO_ORDEM_SERVICO),",
        "              1, 255) DESC_ORDEM_SERVICO,",
        "       NVL(O.NUM_OS_FROTAS, O.NUM_OS_MANUTENCAO_INDUSTRIAL) NUM_OS_SERVICO",
        "  FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O",
        "  JOIN VELTA_GER.EMPENHO E ON E.CODIGO_EMPENHO = O.CODIGO_EMPENHO",
        "  LEFT JOIN VELTA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO",
        "  LEFT JOIN VELTA_FIS.BEM B ON B.ID_BEM = O.ID_BEM",
        "  LEFT JOIN VELTA_FRO.ORDEM_SERVICO OSF ON OSF.SEQUENCIAL_ORDEM_SERVICO = O.NUM_OS_FROTAS",
        "  LEFT JOIN VELTA_MAN.ORDEM_SERVICO OM",
        "    ON OM.SEQUENCIAL_ORDEM_SERVICO = O.NUM_OS_MANUTENCAO_INDUSTRIAL",
        " WHERE O.CODIGO_MATERIAL = :MATERIAL AND O.CODIGO_ALMOXARIFADO = :ALMOXARIFADO",
        "   AND O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
        " ORDER BY O.ID_OBJETO_CUSTO_ITEM_ENTRADA",
    }));
    cxGridDistribuicao.SetParent(&TabSheet2);
    cxGridDistribuicao.SetDataSource(&DS_Objeto_Custo_Empenho);
    cxGridDistribuicao.SetReadOnly(true);
    botao(TabSheet2, b_add_obj_custo_empenho, "Adiciona", "Adiciona um novo registro");
    botao(TabSheet2, b_modify_obj_custo_empenho, "Modifica", "Edita o registro corrente");
    botao(TabSheet2, b_exc_obj_custo_empenho, "Exclui   ", "Exclui o registro corrente");
    botao(TabSheet2, btnDespesa, "Despesa", "Incluir despesas de viagem");
    b_add_obj_custo_empenho.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_add_obj_custo_empenhoClick);
    b_modify_obj_custo_empenho.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_modify_obj_custo_empenhoClick);
    b_exc_obj_custo_empenho.OnClick =
        Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_exc_obj_custo_empenhoClick);
    // The expense dialog works on a stored item, so pending edits are saved first. False is passed
    // because an item that is not being edited has nothing to save. The lines are read again
    // whatever the dialog's result, as it may have added some.
    btnDespesa.OnClick = [this](Component*) {
        if (!btnDespesa.Enabled() || !GravaItemParaLinha(false))
            return;
        // Taken after the save, so the dialog receives the values as they stand after the item's
        // normalisation.
        const ItemDistribuicao item = ItemDaDistribuicao();
        TF_Nota_Entrada_Detalhe_Item_Despesa_Novo dialogo(this, item, NotaValor("CODIGO_EMPRESA"),
                                                          NotaValor("CODIGO_FORNECEDOR"));
        dialogo.ShowModal();
        AbreDistribuicao();
    };
    // The lines' menu: each item runs its button while that is enabled.
    Despesa1.SetCaption("Despesa");
    PopupMenu2.Add(&Despesa1);
    // Each handler keeps its own copy of the button's pointer, because the loop's binding is gone
    // by the time of the click. The button is also passed as the sender, as if it had been pressed
    // itself.
    for (const auto& [item, botao] :
         {std::pair{&Adiciona1, &b_add_obj_custo_empenho},
          std::pair{&Modifica1, &b_modify_obj_custo_empenho},
          std::pair{&Exclui1, &b_exc_obj_custo_empenho}, std::pair{&Despesa1, &btnDespesa}})
        item->OnClick = [b = botao](Component*) {
            if (b->Enabled() && b->OnClick)
                b->OnClick(b);
        };
    cxGridDistribuicao.SetPopupMenu(&PopupMenu2);
    cbTipoAplicacao.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::cbTipoAplicacaoClick);

    // Lots.
    Q_LoteValidade.SetDatabaseName("Data_Base");
    // Two sources of lots: those entered for this item, and those reaching it through a transfer
    // row, which show the transferred quantity. NOT EXISTS keeps a lot found in both from being
    // listed twice: lot 7 of 100 with a transfer row of 40 to the same item appears once, with 40.
    Q_LoteValidade.SQL().SetText(framework::SqlLines({
        "SELECT /*PRG #1757*/ P.CODIGO_PRODUTO, P.DESCRICAO, U.DESCRICAO DESCRICAO_UNIDADE_MEDIDA,",
        "       L.ID_LOTE_VALIDADE, L.SEQUENCIAL_ITEM_ENTRADA, L.SEQUENCIAL_PRODUTO, L.QUANTIDADE,",
        "       L.DATA_VALIDADE, L.NUMERO_LOTE_FABRICA, L.DOCUMENTO, L.REFERENCIA, L.REFERENCIA2",
        "  FROM VELTA_MAT.LOTE_VALIDADE L",
        "  JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO",
        "  LEFT JOIN VELTA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = "
        "P.CODIGO_UNIDADE_MEDIDA",
        " WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA",
        "   AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.LOTE_VALIDADE_TRANSFERENCIA T",
        "        WHERE T.ID_LOTE_VALIDADE = L.ID_LOTE_VALIDADE",
        "          AND T.SEQUENCIAL_ITEM_ENTRADA = L.SEQUENCIAL_ITEM_ENTRADA)",
        "UNION ALL",
        "SELECT P.CODIGO_PRODUTO, P.DESCRICAO, U.DESCRICAO, L.ID_LOTE_VALIDADE,",
        "       NVL(L.SEQUENCIAL_ITEM_ENTRADA, T.SEQUENCIAL_ITEM_ENTRADA), L.SEQUENCIAL_PRODUTO,",
        "       T.QUANTIDADE, L.DATA_VALIDADE, L.NUMERO_LOTE_FABRICA, L.DOCUMENTO, L.REFERENCIA,",
        "       L.REFERENCIA2",
        "  FROM VELTA_MAT.LOTE_VALIDADE_TRANSFERENCIA T",
        "  JOIN VELTA_MAT.LOTE_VALIDADE L ON L.ID_LOTE_VALIDADE = T.ID_LOTE_VALIDADE",
        "  JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO",
        "  LEFT JOIN VELTA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = "
        "P.CODIGO_UNIDADE_MEDIDA",
        " WHERE T.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA",
        // In the order the lots were numbered: a lot just added is the last.
        "ORDER BY 4",
    }));
    DBGrid2.SetParent(&tsLoteValidade);
    DBGrid2.SetDataSource(&DS_LoteValidade);
    for (const auto& [campo, legenda] :
         {std::pair{"ID_LOTE_VALIDADE", "Nº Lote"}, std::pair{"CODIGO_PRODUTO", "Código"},
          std::pair{"DESCRICAO", "Produto"}, std::pair{"DESCRICAO_UNIDADE_MEDIDA", "Unidade"},
          std::pair{"QUANTIDADE", "Qtde"}, std::pair{"DATA_VALIDADE", "Validade"},
          std::pair{"NUMERO_LOTE_FABRICA", "N° Lote Fábrica"}, std::pair{"DOCUMENTO", "At./Cert."},
          std::pair{"REFERENCIA", "Pureza"}, std::pair{"REFERENCIA2", "Germinação"}})
        DBGrid2.AddColumn(campo, legenda);
    botao(tsLoteValidade, b_AdicionaLote, "Adiciona", "Adiciona um novo registro");
    botao(tsLoteValidade, b_ModificaLote, "Modifica", "Edita o registro corrente");
    botao(tsLoteValidade, b_ExcluiLote, "Exclui   ", "Exclui o registro corrente");
    LabelTotalLote.SetParent(&tsLoteValidade);
    b_ModificaLote.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_ModificaLoteClick);
    b_ExcluiLote.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_ExcluiLoteClick);
    b_AdicionaLote.OnClick = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::b_AdicionaLoteClick);
    // These entries call the handlers directly, without the enabled test that PopupMenu2 makes.
    // The delete handler therefore tests its own button, and Ctrl+Delete does nothing while that
    // button is disabled.
    inbound::MontaMenuGrade(DBGrid2, PopupMenu3,
                            {{&Adiciona2, "Adiciona", ShortCut(VK_INSERT, 0),
                              [this] { b_AdicionaLoteClick(&Adiciona2); }},
                             {&Exclui2, "Exclui", ShortCut(VK_DELETE, ssCtrl),
                              [this] { b_ExcluiLoteClick(&Exclui2); }}});
    MontaLotes();

    // Assets and CIAP.
    LabelCodigoBemInicial.SetParent(&TabSheet1);
    LabelCodigoBemInicial.SetCaption("Código Bem Inicial");
    DBEdit34.SetParent(&TabSheet1);
    liga(DBEdit34, "CODIGO_BEM_INICIAL");
    LabelDescricaoBem.SetParent(&TabSheet1);
    LabelDescricaoBem.SetCaption("Descrição");
    DBEdit21.SetParent(&TabSheet1);
    liga(DBEdit21, "DESCRICAO_BEM");
    DBEdit34.OnEnter = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit34Enter);
    DBEdit34.OnExit = Bind(this, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit34Exit);
    MontaCiap();

    MontaImportacao();
}

// A snapshot of the values the distribution routines need, with the keys of both item and invoice.
// It does not follow later edits, so callers build a new one after saving the item.
ItemDistribuicao TF_Nota_Entrada_Detalhe_Item_Novo::ItemDaDistribuicao() const {
    ItemDistribuicao i;
    i.sequencialItemEntrada = Valor("SEQUENCIAL_ITEM_ENTRADA");
    i.sequencialNotaEntrada = NotaValor("SEQUENCIAL_NOTA_ENTRADA");
    i.codigoMaterial = Valor("CODIGO_MATERIAL");
    i.codigoAlmoxarifado = Valor("CODIGO_ALMOXARIFADO");
    i.codigoEmpresa = NotaValor("CODIGO_EMPRESA");
    i.valorMercadoria = Dinheiro("VALOR_MERCADORIA");
    i.despesasAcessorias = Dinheiro("DESPESAS_ACESSORIAS");
    i.valorIpi = Dinheiro("VALOR_IPI");
    i.valorFrete = Dinheiro("VALOR_FRETE");
    i.valorIcmsSt = Dinheiro("VALOR_ICMS_ST");
    i.valorDescontoItem = Dinheiro("VALOR_DESCONTO_ITEM");
    return i;
}

// ---- distribution -----------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::AbreDistribuicao() {
    // The query is closed before its parameters change and opened again, which is also how the
    // grid picks up lines written by the dialogs and by direct deletes.
    Q_Objeto_Custo_Empenho.Close();
    Q_Objeto_Custo_Empenho.ParamByName("MATERIAL").SetAsFloat(Valor("CODIGO_MATERIAL"));
    Q_Objeto_Custo_Empenho.ParamByName("ALMOXARIFADO").SetAsFloat(Valor("CODIGO_ALMOXARIFADO"));
    Q_Objeto_Custo_Empenho.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
        .SetAsFloat(NotaValor("SEQUENCIAL_NOTA_ENTRADA"));
    Q_Objeto_Custo_Empenho.Open();
    // The material is fixed while the item has lines.
    const bool semLinhas = !PossuiLinhasDistribuicao(ItemDaDistribuicao());
    // The present state is part of the test, so this can lock the two controls but never enables
    // one that other code has disabled.
    DBEdit1.SetEnabled(semLinhas && DBEdit1.Enabled());
    b_fornecedor.SetEnabled(semLinhas && b_fornecedor.Enabled());
}

// Stores the item before its distribution is touched. Returns true when the save went through or
// there was nothing to save, and false when a validation aborted it. On each way out, BeforePost
// is put back before the item returns to edit mode.
bool TF_Nota_Entrada_Detalhe_Item_Novo::GravaItemParaLinha(bool emEdicao) {
    db::Dataset& item = Item();
    // With emEdicao true the item is put in edit mode, so the save below runs even if the user
    // changed nothing. With false, only an edit already under way is saved.
    if (emEdicao && !ItemEditando())
        item.Edit();
    // The header's full check compares the distribution with the item's
    // value, which the line being worked on is about to change: only the
    // item's normalisation runs before this save.
    db::Dataset::Event antes = std::exchange(item.BeforePost, nullptr);
    // Stays false if EAbort ends the save; the abort is absorbed below, and callers see only this
    // result.
    bool gravado = false;
    try {
        if (ItemEditando()) {
            // The event is detached, so the header's normalisation has to be called by hand here,
            // ahead of the post.
            if (cabecalho_ != nullptr)
                cabecalho_->BeforePostItemEntrada();
            Grava();
        }
        gravado = true;
    } catch (const rtl::EAbort&) {
    } catch (...) {
        // The handler must go back before the exception travels on; otherwise later posts of this
        // item would run without the header's check.
        item.BeforePost = std::move(antes);
        if (!ItemEditando())
            item.Edit();
        throw;
    }
    item.BeforePost = std::move(antes);
    // Posting leaves the dataset in browse mode. The form expects to go on editing, and several
    // handlers write to the item only while ItemEditando() holds.
    if (!ItemEditando())
        item.Edit();
    return gravado;
}

// The counterpart of GravaItemParaLinha with BeforePost left attached, so the header's full check
// applies. An abort becomes false; other exceptions go straight to the caller.
bool TF_Nota_Entrada_Detalhe_Item_Novo::GravaItemEmEdicao() {
    bool gravado = false;
    try {
        Grava();
        gravado = true;
    } catch (const rtl::EAbort&) {
    }
    if (!ItemEditando())
        Item().Edit();
    return gravado;
}

// Rebuilds the grid's columns. Besides serving the tab, it is called directly from ExibeAbas and
// cbTipoAplicacaoClick whenever they show the tab.
void TF_Nota_Entrada_Detalhe_Item_Novo::TabSheet2Show(Component*) {
    // The fuel and service-order columns, by the category and the invoice.
    const bool combustivel =
        MaterialFamiliaCombustivel(Valor("CODIGO_MATERIAL"), NotaValor("CODIGO_EMPRESA")) &&
        CategoriaValor("INFORMAR_EQUIPAMENTO_ITEM") == 1;
    const bool ordem = NotaValor("EXIGE_OS_MNT_APLICACAO_DIRETA") == 1;
    // Clearing first keeps repeated calls from adding the same columns again.
    cxGridDistribuicao.ClearColumns();
    cxGridDistribuicao.AddColumn("CODIGO_OBJETO_CUSTO", "Objeto Custo");
    cxGridDistribuicao.AddColumn("DESCRICAO_OBJETO_CUSTO", "Descrição", 160);
    // The field is the same in both cases; only the heading depends on the unified chart of
    // accounts.
    cxGridDistribuicao.AddColumn("CODIGO_EMPENHO",
                                 plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    cxGridDistribuicao.AddColumn("DESCRICAO_EMPENHO", "Descrição", 160);
    cxGridDistribuicao.AddColumn("CODIGO_BEM", "Bem");
    cxGridDistribuicao.AddColumn("VALOR", "Valor", 90);
    // Both conditions are needed: a fuel material under a category that does not ask for the
    // equipment gets no fuel columns.
    if (combustivel) {
        cxGridDistribuicao.AddColumn("QUANTIDADE_COMBUSTIVEL", "Qtde. Comb");
        cxGridDistribuicao.AddColumn("KM_ATUAL", "Km Atual");
    }
    if (ordem) {
        cxGridDistribuicao.AddColumn("NUM_OS_SERVICO", "OS");
        cxGridDistribuicao.AddColumn("QUANTIDADE_OS_MANUTENCAO", "Qtde. OS");
    }
}

// The order matters: the warehouse is checked first, then the item is saved, and only then is the
// balance read, so that the line proposed matches the saved item. The dialog opens last and the
// grid is reread after it.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_add_obj_custo_empenhoClick(Component*) {
    if (!b_add_obj_custo_empenho.Enabled())
        return;
    // The item's warehouse must serve the company and hold the material.
    if (Valor("CODIGO_ALMOXARIFADO") > 0 && cabecalho_ != nullptr &&
        cabecalho_
            ->ValidaAlmoxarifado(Valor("CODIGO_ALMOXARIFADO"), EmpresaDoItem(),
                                 Valor("CODIGO_MATERIAL"))
            .empty()) {
        // An empty answer from ValidaAlmoxarifado counts as a refusal. Focus goes to DBEdit1, the
        // direct-application flag is cleared if the item is being edited, and nothing is saved.
        // The check is skipped when the item has no warehouse code or there is no header.
        if (DBEdit1.CanFocus())
            DBEdit1.SetFocus();
        if (ItemEditando())
            Escreve(Item(), "APLICACAO_DIRETA", 0);
        return;
    }
    if (!GravaItemParaLinha(true))
        return;
    const TotaisCusto totais = TotaisCustoItem(ItemDaDistribuicao());
    // A zero balance stops the user only if something was already distributed. With 500
    // distributed and 0 left the warning appears; an item of no value yet, with 0 and 0, still
    // opens the dialog.
    if (totais.aDistribuir == rtl::Currency() && totais.distribuido > rtl::Currency()) {
        MessageDlg("Não há mais Saldo a ser Distribuído!!!", MsgDlgType::mtWarning, mbOK);
        return;
    }
    ValidaNotaAlmoxarifado();
    LinhaDistribuicao linha;
    // The new line starts with the whole remaining balance: with 700 distributed and 300 left, the
    // dialog proposes 300.
    linha.valor = totais.aDistribuir;
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo dialogo(this, *this, linha);
    dialogo.ShowModal();
    AbreDistribuicao();
}

// The grid only tells which line was chosen. The line itself is looked up again among the item's
// stored lines, so the dialog does not work from the grid's joined row. If the line is no longer
// there, no dialog opens and the grid is just refreshed.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_modify_obj_custo_empenhoClick(Component*) {
    if (!b_modify_obj_custo_empenho.Enabled() || !GravaItemParaLinha(true))
        return;
    if (!Q_Objeto_Custo_Empenho.Active() || Q_Objeto_Custo_Empenho.IsEmpty())
        return;
    // Read before the dialog and the refresh, since AbreDistribuicao closes this query and the
    // current row is lost.
    const double id = Q_Objeto_Custo_Empenho.FieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").AsFloat();
    for (const LinhaDistribuicao& l : LinhasDistribuicaoItem(ItemDaDistribuicao()))
        if (l.id == id) {
            TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo dialogo(this, *this, l);
            dialogo.ShowModal();
            break;
        }
    AbreDistribuicao();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_exc_obj_custo_empenhoClick(Component*) {
    if (!b_exc_obj_custo_empenho.Enabled() || !Q_Objeto_Custo_Empenho.Active() ||
        Q_Objeto_Custo_Empenho.IsEmpty())
        return;
    if (MessageDlg("Deseja excluir registro?", MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    // The delete goes by the line's key and not through the grid's query, so the row disappears
    // from view only with the reopening that follows.
    ExcluiLinhaDistribuicao(
        Q_Objeto_Custo_Empenho.FieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").AsFloat());
    AbreDistribuicao();
}

// Shows the description of the table typed in. Text that is not a number blanks the label; an
// empty box leaves it unchanged.
void TF_Nota_Entrada_Detalhe_Item_Novo::Edit2Exit(Component*) {
    const std::string texto = rtl::Trim(Edit2.Text());
    if (texto.empty())
        return;
    double tabela = 0;
    Label29.SetCaption(rtl::TryStrToFloat(texto, tabela) ? DescricaoTabelaRateio(tabela) : "");
}

// Applies an apportionment table to the item. The item is saved before the box is even read, so
// the table is worked out on the current values; an empty box or a refusal then ends the click
// with the item saved and no lines added.
void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton2Click(Component*) {
    if (!GravaItemParaLinha(true))
        return;
    const std::string texto = rtl::Trim(Edit2.Text());
    if (texto.empty())
        return;
    // The name in the question is the label filled by Edit2Exit, which lets the user confirm the
    // table by description and not by number.
    if (MessageDlg("Deseja incluir a Distribuição Financeira com base na Tabela " +
                       Label29.Caption() + "?",
                   MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    AplicaTabelaRateio(rtl::StrToFloat(texto), ItemDaDistribuicao());
    AbreDistribuicao();
}

// Keeps box, tab and stored lines consistent. An item with lines must stay marked as direct
// application; otherwise the box decides whether the tab shows, unless the category always
// requires the distribution.
void TF_Nota_Entrada_Detalhe_Item_Novo::cbTipoAplicacaoClick(Component*) {
    // Setting Checked from code can raise the click again; this flag makes that nested call return
    // at once.
    if (marcandoAplicacao_)
        return;
    const ItemDistribuicao item = ItemDaDistribuicao();
    if (PossuiLinhasDistribuicao(item) && Visible() && !Novo) {
        if (!cbTipoAplicacao.Checked()) {
            // Ticked again without running this handler a second time.
            marcandoAplicacao_ = true;
            cbTipoAplicacao.SetChecked(true);
            // The field is set along with the box, so the item is not left holding 0 while its
            // lines still exist.
            if (ItemEditando())
                Escreve(Item(), "APLICACAO_DIRETA", 1);
            marcandoAplicacao_ = false;
        }
        MessageDlg(
            "Não é possível desabilitar esta opção, pois existe uma ou mais distribuições "
            "financeiras relacionadas !",
            MsgDlgType::mtError, mbOK);
        return;
    }
    // Changes made while the form is not yet on show have no effect here; ExibeAbas settles the
    // tabs itself.
    if (!Visible())
        return;
    verificaAplicacaoDireta();
    // A category that asks for cost objects shows the tab whether or not the box is ticked, and
    // unticking then deletes nothing.
    if (CategoriaValor("OBJETO_CUSTO_ITEM_NOTA_ENTRADA") != 0) {
        TabSheet2.SetTabVisible(true);
        TabSheet2Show(&TabSheet2);
    } else if (cbTipoAplicacao.Checked()) {
        TabSheet2.SetTabVisible(true);
        TabSheet2Show(&TabSheet2);
        Cor(DBMemo1, true);
    } else {
        TabSheet2.SetTabVisible(false);
        Cor(DBMemo1, false);
        // On a visible form with Novo false, an item with lines has already returned above, so
        // lines can be found here only while Novo is set.
        ExcluiLinhasDistribuicaoItem(item);
        AbreDistribuicao();
    }
    AjustaForm();
}

// ---- lots -------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::AbreLotes() {
    // Rereads the lots of the current item together with their total. Each change to the lots made
    // by direct SQL has to end here, or the grid and the label keep the old figures.
    Q_LoteValidade.Close();
    Q_LoteValidade.ParamByName("SEQUENCIAL_ITEM_ENTRADA")
        .SetAsFloat(Valor("SEQUENCIAL_ITEM_ENTRADA"));
    Q_LoteValidade.Open();
    // The total comes from TotalLoteItem and not from adding up the grid's rows. It is shown with
    // three decimals, so 12 appears with three zeros, followed by the item's unit.
    LabelTotalLote.SetCaption(
        "Total do Lote " +
        rtl::FormatFloat("###,###,##0.000", TotalLoteItem(Valor("SEQUENCIAL_ITEM_ENTRADA"))) + " " +
        Texto("CODIGO_UNIDADE_MEDIDA"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::PageControl1Change(Component*) {
    // Lots are tied to the item by SEQUENCIAL_ITEM_ENTRADA, so an item still being inserted is
    // saved on the first change of tab. An abort is absorbed: the tab still changes, but
    // lotesLiberados_ is not set.
    if (Item().State() == db::DatasetState::Insert) {
        try {
            Grava();
            lotesLiberados_ = true;
        } catch (const rtl::EAbort&) {
        }
        // After a successful save the item is in browse mode and goes back to edit; after an abort
        // it is still in insert mode and is left alone.
        if (!ItemEditando())
            Item().Edit();
    }
    if (PageControl1.ActivePage() != &tsLoteValidade)
        return;
    const bool lotes = ControlaLoteValidade(Texto("UTILIZA_LOTE_VALIDADE"),
                                            NotaValor("TRANSFERENCIA"), NotaTexto("SITUACAO"));
    DBGrid2.SetEnabled(lotes);
    // With ORIGEM "R" the set of lots is fixed: existing ones can be modified if lots are
    // controlled, but none can be added or removed.
    const bool devolucao = NotaTexto("ORIGEM") == "R";
    b_AdicionaLote.SetEnabled(lotes && !devolucao);
    b_ModificaLote.SetEnabled(lotes);
    b_ExcluiLote.SetEnabled(lotes && !devolucao);
    ConfiguraEdicaoLotes(devolucao);
    AbreLotes();
    // An item without lots gets them generated, and the second read brings them into the grid.
    // Since this happens only when the list is empty, coming back to the tab does not generate
    // them again.
    if (Q_LoteValidade.IsEmpty()) {
        GeraLotesItem(Valor("SEQUENCIAL_ITEM_ENTRADA"), Valor("CODIGO_MATERIAL"));
        AbreLotes();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_ModificaLoteClick(Component*) {
    // Cleared even when the edit below is refused, so a flag left from an earlier addition does
    // not carry over to this click.
    ClickAdiciona = false;
    // Editing starts only from browse mode, so a lot already being inserted or changed is not
    // disturbed.
    if (b_ModificaLote.Enabled() && Q_LoteValidade.Active() && !Q_LoteValidade.IsEmpty() &&
        Q_LoteValidade.State() == db::DatasetState::Browse)
        Q_LoteValidade.Edit();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_ExcluiLoteClick(Component*) {
    if (!b_ExcluiLote.Enabled() || !Q_LoteValidade.Active() || Q_LoteValidade.IsEmpty())
        return;
    if (MessageDlg("Deseja excluir registro?", MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    // The lot's key goes in as a parameter, taken from the current row after the user has
    // confirmed.
    db::Params p;
    p.CreateParam("LOTE").SetAsFloat(Q_LoteValidade.FieldByName("ID_LOTE_VALIDADE").AsFloat());
    framework::Execute("DELETE FROM VELTA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = :LOTE", p);
    AbreLotes();
}

// ---- assets: the initial code ----------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit34Enter(Component*) {
    // The next free code is proposed only for an empty box on an item in edit; a code already
    // there is never replaced.
    if (rtl::Trim(DBEdit34.Text()).empty() && ItemEditando())
        Escreve(Item(), "CODIGO_BEM_INICIAL", ProximoCodigoBem());
    codBemNew = Texto("CODIGO_BEM_INICIAL");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit34Exit(Component*) {
    codBemNew = Texto("CODIGO_BEM_INICIAL");
    // An empty code is accepted. A filled one is checked within the company against other items,
    // leaving out this item's own sequence so that its stored code does not count as a duplicate.
    if (!codBemNew.empty() && CodigoBemDeOutroItem(codBemNew, Valor("SEQUENCIAL_ITEM_ENTRADA"),
                                                   NotaValor("CODIGO_EMPRESA"))) {
        MessageDlg("O Código do Bem informado já existe! Por favor verifique",
                   MsgDlgType::mtInformation, mbOK);
        if (DBEdit34.CanFocus())
            DBEdit34.SetFocus();
        // Raises EAbort, which ends the handler here, so the item is not stored with the duplicate
        // code.
        rtl::Abort();
    }
    // A code other than the one shown: the item is stored with it, and its
    // units listed again.
    if (codBemNew != codBemOld && Item().State() == db::DatasetState::Edit && gravaItemSemEventos())
        AbreSeriePlaca();
}

// ---- set-up on show ------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::ExibeAbas() {
    // From here on the item counts as existing, so cbTipoAplicacaoClick refuses to untick an item
    // that has lines.
    Novo = false;
    ClickAdiciona = false;
    // The distribution: its strip under the unified chart, the lines.
    Panel5.SetVisible(plano_contas_unificado == 1);
    AbreDistribuicao();
    // The same rule as in cbTipoAplicacaoClick: the category's demand or the ticked box is enough
    // to show the tab.
    const bool distribuicao =
        CategoriaValor("OBJETO_CUSTO_ITEM_NOTA_ENTRADA") != 0 || cbTipoAplicacao.Checked();
    TabSheet2.SetTabVisible(distribuicao);
    if (distribuicao)
        TabSheet2Show(&TabSheet2);
    // Expenses also write distribution lines, so their button follows the delete button's state.
    btnDespesa.SetEnabled(b_exc_obj_custo_empenho.Enabled());
    // The lots.
    tsLoteValidade.SetTabVisible(Texto("UTILIZA_LOTE_VALIDADE") == "S" &&
                                 NotaValor("TRANSFERENCIA") == 0 && NotaTexto("SITUACAO") != "C" &&
                                 NotaTexto("SITUACAO") != "R" && NotaTexto("SITUACAO") != "O");
    if (tsLoteValidade.TabVisible())
        AbreLotes();
    // The assets and the CIAP panel.
    const ControlePatrimonial c = ControleDaCategoria();
    // Kept in members because the visibility tests below and other methods of the form depend on
    // them.
    controle_patrimonial = c.controle;
    vOperacaoControlePatrimonial = c.operacao;
    TabSheet1.SetTabVisible(controle_patrimonial == 1);
    // Operation 'R' keeps the assets tab but hides the CIAP panel and the initial code: control 1
    // with 'R' shows the tab alone.
    const bool comCiap = controle_patrimonial == 1 && vOperacaoControlePatrimonial != 'R';
    PnlPatrimonioCiap.SetVisible(comCiap);
    DBEdit34.SetVisible(comCiap);
    LabelCodigoBemInicial.SetVisible(comCiap);
    // The initial code can be typed only while the item has none; one that is already filled is
    // shown locked.
    DBEdit34.SetEnabled(comCiap && Texto("CODIGO_BEM_INICIAL").empty());
    if (comCiap) {
        // The stored number of instalments is read before the click handler below runs and written
        // back after it, so the stored number prevails whatever the handler does to the field. An
        // item without a sequence has none stored and gives Null.
        const rtl::Variant parcelas =
            Valor("SEQUENCIAL_ITEM_ENTRADA") > 0
                ? RetornaValorCampo("VELTA_MAT.ITEM_ENTRADA", "NUMERO_PARCELA_CIAP_BEM",
                                    "SEQUENCIAL_ITEM_ENTRADA", "",
                                    rtl::Variant(Valor("SEQUENCIAL_ITEM_ENTRADA")))
                : rtl::Variant::Null();
        // Tag is 0 just for this call and 1 afterwards, which lets the handler tell the set-up
        // from a user's click.
        cbGerarCIAP.SetTag(0);
        cbGerarCIAPClick(&cbGerarCIAP);
        cbGerarCIAP.SetTag(1);
        // Written only to an item in edit, and not when nothing was stored, so a null never
        // replaces the field's value.
        if (ItemEditando() && !parcelas.IsNullOrEmpty())
            Escreve(Item(), "NUMERO_PARCELA_CIAP_BEM", parcelas);
        HabilitaValorOriginalCiap();
    }
    ConfiguraPatrimonio();
    // The import data.
    tsImportacao.SetTabVisible(CategoriaValor("IMPORTACAO") == 1);
    if (tsImportacao.TabVisible())
        AbreAdicoes();
    MostraIntermediador(IntermediadorVisivel(rgTipoIntermediador.ItemIndex()));
    // Runs after MostraIntermediador, so for a sea route these two controls end up visible
    // whatever that call did with them.
    if (ViaMaritima(rgViaTransporteIntermediador.ItemIndex())) {
        lbValorAdicionalRenovacao.SetVisible(true);
        DBEValorAdicionalRenovacao.SetVisible(true);
    }
    // Left until the tabs' visibility is settled. The distribution is the page to open on; if it
    // is hidden, the current page stays.
    if (TabSheet2.TabVisible())
        PageControl1.SetActivePage(&TabSheet2);
    edtNotaRemessa.SetReadOnly(false);
}
