/*
 * Ties the items of one order of a load to an export-lot invoice and records, item by item, the
 * quantity exported and the RE number. edtPedidoExit checks the order, edtNFeLoteExit opens
 * Q_Itens for that order and invoice, the grid edits the rows in memory, and B_ConfirmarClick
 * writes them in one transaction. The search buttons fill an edit and then call its exit handler,
 * so typed and searched values share one path. Pairs of current and Old fields tell those handlers
 * whether anything changed. FSequencialRomaneio must hold the load's key before the form is shown.
 */
#include "billing/console/U_FaturamentoRemessaFormacaoLote.h"

#include "billing/TransacaoBilling.h"

#include "framework/search/C_PesquisaGlobal5.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_FaturamentoRemessaFormacaoLote* F_FaturamentoRemessaFormacaoLote = nullptr;

namespace {

void Erro(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtError, mbOK);
}

// The export-by-lot orders of the load.
constexpr const char* kPedidosLote =
    "  FROM VELTA_VEN.PEDIDO P"
    "  JOIN VELTA_VEN.CATEGORIA_PEDIDO CP"
    "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
    "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
    " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO"
    "   AND NVL(CP.VENDA_EXPORTACAO_LOTE, 0) = 1";

// The items of an invoice (NF) whose operation forms an export lot, with
// their product (PN).
constexpr const char* kItensFormacaoLote =
    "  JOIN VELTA_NFE.ITEM_NOTA INF ON INF.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
    "  JOIN VELTA_MAT.NATUREZA_OPERACAO NOP\n"
    "    ON NOP.CODIGO_NATUREZA_OPERACAO = TRUNC(INF.CFOP)\n"
    "   AND NVL(NOP.REMESSA_FORMACAO_LOTE, 0) = 1\n"
    "  JOIN VELTA_VEN.PRODUTO PN ON PN.SEQUENCIAL_PRODUTO = INF.SEQUENCIAL_PRODUTO\n";

// What the orders still in force exported against a lot-formation invoice
// for a material (`outros`: leaving the order item itself out).
std::string Exportado(bool outros) {
    // SUM over no rows gives null, which NVL turns into 0. An order with a null SITUACAO counts as
    // in force, while one with a BOLETIM_OCORRENCIA_DEV row does not. The text uses the aliases
    // NS, PR and, with `outros`, IP of the query around it, so it works only inside one that
    // defines them.
    return std::string(
               "NVL((SELECT SUM(E.QUANTIDADE_EXPORTADA)"
               "       FROM VELTA_VEN.ITEM_PEDIDO_EXPORTACAO E"
               "       JOIN VELTA_VEN.ITEM_PEDIDO I2"
               "         ON I2.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO"
               "       JOIN VELTA_VEN.PEDIDO P2 ON P2.SEQUENCIAL_PEDIDO = I2.SEQUENCIAL_PEDIDO"
               "      WHERE E.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
               "        AND E.CODIGO_MATERIAL = PR.CODIGO_MATERIAL"
               "        AND NVL(P2.SITUACAO, 'A') NOT IN ('C', 'R')"
               "        AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
               "                         WHERE B.SEQUENCIAL_PEDIDO = P2.SEQUENCIAL_PEDIDO)") +
           (outros ? "        AND E.SEQUENCIAL_ITEM_PEDIDO <> IP.SEQUENCIAL_ITEM_PEDIDO" : "") +
           "), 0)";
}

// One branch of the items: the invoice chosen by key, or typed by number.
std::string Ramo(bool porChave) {
    // The balance is the invoice quantity less what is already exported. With 100 on the invoice,
    // 30 exported by other items and 20 by this one, the branch by key gives 100 - 30 = 70,
    // because confirming replaces the item's own 20; the branch by number gives 100 - 50 = 50.
    const std::string saldo = "INF.QUANTIDADE - " + Exportado(porChave);
    // Invoice item and order item meet on CODIGO_MATERIAL, so their products may differ as long as
    // the material is the same. The branch by key proposes the whole balance for export, the other
    // the order item's quantity. Pairs with no balance left drop out. A null :NUMERO_RE becomes
    // thirty blanks, which is why later code trims the column before testing it.
    return "SELECT NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NF.NOME_DEST, "
           "NS.SEQUENCIAL_NOTA_SAIDA,\n"
           "       IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PEDIDO, PR.CODIGO_MATERIAL,\n"
           "       PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO, INF.UNIDADE_MEDIDA,\n"
           "       " +
           saldo +
           " SALDO_REMESSA,\n"
           "       " +
           (porChave ? saldo : std::string("IP.QUANTIDADE")) +
           " QTDE_EXPORTADA,\n"
           "       NVL(:NUMERO_RE, RPAD(' ', 30)) NUMERO_RE\n"
           "  FROM VELTA_NFE.NOTA_FISCAL NF\n" +
           std::string(kItensFormacaoLote) +
           "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
           "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
           "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
           "   AND PR.CODIGO_MATERIAL = PN.CODIGO_MATERIAL\n"
           " WHERE NF.SITUACAO = 'A'\n" +
           (porChave ? "   AND NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
                     : "   AND NF.NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO\n") +
           "   AND " + saldo + " > 0\n";
}

}  // namespace

TF_FaturamentoRemessaFormacaoLote::TF_FaturamentoRemessaFormacaoLote(Component* AOwner)
    : TF_Single_Form(AOwner, "F_FaturamentoRemessaFormacaoLote") {
    SetCaption("Remessa Formação Lote");
    SetBounds(0, 0, 760, 460);
    B_Sair.SetCaption("&Cancelar");
    B_Confirmar.SetParent(B_Sair.Parent());
    B_Confirmar.SetBounds(B_Sair.Left() + B_Sair.Width(), B_Sair.Top(), B_Sair.Width(),
                          B_Sair.Height());
    B_Confirmar.SetCaption("&Ok");
    struct Campo {
        Label* rotulo;
        Control* edit;
        const char* legenda;
        int topo;
    };
    for (const Campo& c : {Campo{&lblRomaneio, &edtRomaneio, "Romaneio", 48},
                           Campo{&lblPedido, &edtPedido, "Pedido", 76},
                           Campo{&lblNFeLote, &edtNFeLote, "NFe Lote", 104},
                           Campo{&lblNumeroRE, &edtNumeroRE, "Número RE", 132}}) {
        c.rotulo->SetParent(this);
        c.rotulo->SetBounds(8, c.topo, 90, 13);
        c.rotulo->SetCaption(c.legenda);
        c.edit->SetParent(this);
        c.edit->SetBounds(100, c.topo - 3, 120, 21);
    }
    edtRomaneio.SetReadOnly(true);
    for (CurrencyEdit* e : {&edtPedido, &edtNFeLote}) {
        e->SetDecimalPlaces(0);
        e->SetDisplayFormat("0");
    }
    for (auto [botao, texto, topo] :
         {std::tuple{&btnPedido, &txtPedido, 72}, std::tuple{&btnNFeLote, &txtNFeLote, 100}}) {
        botao->SetParent(this);
        botao->SetBounds(224, topo, 22, 21);
        botao->SetGlyph("search");
        texto->SetParent(this);
        texto->SetBounds(252, topo + 4, 400, 13);
    }
    grdItens.SetParent(this);
    grdItens.SetBounds(8, 160, 744, 260);
    grdItens.SetDataSource(&DS_Itens);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        bool editavel;
    };
    // Q_ItensBeforePost measures the exported quantity against SALDO_REMESSA, so that column stays
    // read-only; only the quantity and the RE number are open to typing.
    for (const Coluna& c : {Coluna{"CODIGO_PRODUTO", "Produto", 70, false},
                            Coluna{"DESCRICAO_PRODUTO", "Descrição", 300, false},
                            Coluna{"SALDO_REMESSA", "Qtde Lote", 90, false},
                            Coluna{"QTDE_EXPORTADA", "Qtde Exportada", 100, true},
                            Coluna{"NUMERO_RE", "Número RE", 140, true}})
        grdItens.AddColumn(c.campo, c.titulo, c.largura).ReadOnly = !c.editavel;
    pnlAguarde.SetParent(this);
    pnlAguarde.SetBounds(180, 200, 400, 60);
    pnlAguarde.SetCaption("Por favor aguarde... Localizando os dados da NFe Lote Informada");
    pnlAguarde.SetVisible(false);

    Q_Itens.SetDatabaseName("Data_Base");
    // UNION ALL needs both branches to list the same columns in the same order, so a new column
    // belongs in Ramo. Each branch has a parameter of its own, ID_NOTA_FISCAL or NUMERO_DOCUMENTO;
    // SEQUENCIAL_PEDIDO and NUMERO_RE serve both.
    Q_Itens.SQL().SetText("SELECT /*PRG#4407*/ X.* FROM (\n" + Ramo(true) + "UNION ALL\n" +
                          Ramo(false) + ") X ORDER BY X.CODIGO_PRODUTO");
    // The items are edited in memory; only "&Ok" writes the ties.
    Q_Itens.SetCachedUpdates(true);
    Q_Itens.SetUpdateObject(&Upd_Itens);
    Q_Itens.BeforePost = [this](db::Dataset& d) { Q_ItensBeforePost(d); };
    // Without rows there is nothing for an RE number to fill, so its edit is enabled only with
    // items loaded.
    Q_Itens.AfterOpen = [this](db::Dataset& d) { edtNumeroRE.SetEnabled(!d.IsEmpty()); };
    Q_Transacao.SetDatabaseName("Data_Base");
    Q_Transacao.SQL().SetText("select 1 from dual");

    btnPedido.OnClick = Bind(this, &TF_FaturamentoRemessaFormacaoLote::btnPedidoClick);
    edtPedido.OnExit = Bind(this, &TF_FaturamentoRemessaFormacaoLote::edtPedidoExit);
    btnNFeLote.OnClick = Bind(this, &TF_FaturamentoRemessaFormacaoLote::btnNFeLoteClick);
    edtNFeLote.OnEnter = Bind(this, &TF_FaturamentoRemessaFormacaoLote::edtNFeLoteEnter);
    edtNFeLote.OnExit = Bind(this, &TF_FaturamentoRemessaFormacaoLote::edtNFeLoteExit);
    edtNumeroRE.OnExit = Bind(this, &TF_FaturamentoRemessaFormacaoLote::edtNumeroREExit);
    B_Confirmar.OnClick = Bind(this, &TF_FaturamentoRemessaFormacaoLote::B_ConfirmarClick);
    // F3 clicks the button beside the edit. The pointer is copied into the handler because the
    // loop variable is gone by the time a key is pressed.
    for (auto [edit, botao] :
         {std::pair{&edtPedido, &btnPedido}, std::pair{&edtNFeLote, &btnNFeLote}})
        edit->OnKeyDown = [b = botao](Component*, Word& Key, ShiftState Shift) {
            if (Key == VK_F3 && Shift == 0) {
                Key = 0;
                b->Click();
            }
        };
}

void TF_FaturamentoRemessaFormacaoLote::FormShow(Component* Sender) {
    TF_Single_Form::FormShow(Sender);
    edtRomaneio.SetText(rtl::FloatToStr(FSequencialRomaneio));
    // The state is zeroed together with the edits. A leftover Old value could make the exit
    // handlers take a new order or invoice for an unchanged one.
    FSequencialPedido = FSequencialPedidoOLD = 0;
    FIDNotaFiscal = FIDNotaFiscalOld = FNumeroNFe = FNumeroNFeOld = 0;
    edtPedido.SetValue(0);
    txtPedido.SetCaption("");
    edtNFeLote.SetValue(0);
    txtNFeLote.SetCaption("");
    edtNumeroRE.SetText("");
    edtNumeroRE.SetEnabled(false);
    Q_Transacao.Close();
    Q_Transacao.Open();
    db::Params p;
    p.CreateParam("ROMANEIO").SetAsFloat(FSequencialRomaneio);
    velta::db::Query pedidos;
    pedidos.SetDatabaseName("Data_Base");
    pedidos.SQL().SetText(
        "SELECT /*PRG#4407*/ P.SEQUENCIAL_PEDIDO FROM VELTA_VEN.PEDIDO P"
        " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO");
    pedidos.ParamByName("ROMANEIO").SetAsFloat(FSequencialRomaneio);
    pedidos.Open();
    // A load with exactly one order has it filled in and then checked as if typed; setting the
    // value moves no focus, so the exit handler is called by hand. With none or several orders the
    // field stays at 0.
    if (pedidos.RecordCount() == 1) {
        edtPedido.SetValue(pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        edtPedidoExit(&edtPedido);
    }
}

void TF_FaturamentoRemessaFormacaoLote::btnPedidoClick(Component* Sender) {
    (void)Sender;
    if (edtPedido.CanFocus())
        edtPedido.SetFocus();
    if (F_PesquisaGlobal5 == nullptr)
        return;
    // The load's key bound as the text's :ROMANEIO.
    db::Params romaneio;
    romaneio.CreateParam("ROMANEIO").SetAsFloat(FSequencialRomaneio);
    const rtl::Variant pedido = F_PesquisaGlobal5->Open(
        "SELECT /*PRG#4407*/ P.SEQUENCIAL_PEDIDO \"Pedido\", C.NOME_FANTAZIA \"Nome Fantasia\"" +
            std::string(kPedidosLote),
        1, 2, 3, pgStyle::pgWordSearch, "", romaneio);
    if (pedido.IsNull())
        return;
    edtPedido.SetValue(pedido.AsFloat());
    edtPedidoExit(&edtPedido);
}

void TF_FaturamentoRemessaFormacaoLote::LimpaPedido() {
    txtPedido.SetCaption("");
    // With the remembered order at 0, the next valid one counts as changed in edtPedidoExit, even
    // when it is the same order typed again.
    FSequencialPedidoOLD = 0;
    edtNFeLote.SetValue(0);
    edtNFeLoteExit(&edtNFeLote);
}

// Accepts an order only if it belongs to this load and its category is marked for export by lot,
// as kPedidosLote demands. An accepted order different from the last one drops the invoice,
// because the items depend on both; the same order again leaves the invoice and the edited rows
// alone.
void TF_FaturamentoRemessaFormacaoLote::edtPedidoExit(Component* Sender) {
    (void)Sender;
    FSequencialPedido = edtPedido.Value();
    if (FSequencialPedido <= 0) {
        LimpaPedido();
        return;
    }
    db::Params p;
    p.CreateParam("ROMANEIO").SetAsFloat(FSequencialRomaneio);
    p.CreateParam("PEDIDO").SetAsFloat(FSequencialPedido);
    const auto linha =
        framework::FirstRow("SELECT /*PRG#4407*/ C.NOME_FANTAZIA" + std::string(kPedidosLote) +
                                "   AND P.SEQUENCIAL_PEDIDO = :PEDIDO",
                            p);
    if (!linha) {
        Erro("Atenção! Pedido não localizado. Por favor verifique! ");
        // An order outside the load is never kept: its items could be tied.
        FSequencialPedido = 0;
        edtPedido.SetValue(0);
        LimpaPedido();
        return;
    }
    txtPedido.SetCaption(rtl::VarToStr(linha->Field("NOME_FANTAZIA")));
    if (FSequencialPedido != FSequencialPedidoOLD) {
        edtNFeLote.SetValue(0);
        // The key has to be 0 before the call: with key and number both at 0, edtNFeLoteExit
        // closes the items of the invoice loaded before.
        FIDNotaFiscal = 0;
        edtNFeLoteExit(&edtNFeLote);
    }
    FSequencialPedidoOLD = FSequencialPedido;
}

void TF_FaturamentoRemessaFormacaoLote::btnNFeLoteClick(Component* Sender) {
    (void)Sender;
    if (FSequencialPedido <= 0) {
        Erro("Atenção! É necessário informa o Pedido. Por favor verifique! ");
        if (edtPedido.CanFocus())
            edtPedido.SetFocus();
        return;
    }
    if (edtNFeLote.CanFocus())
        edtNFeLote.SetFocus();
    if (F_PesquisaGlobal5 == nullptr)
        return;
    db::Params pedido;
    pedido.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(FSequencialPedido);
    // The sum covers just the lot-forming items whose material is on the order, per unit of
    // measure. It is the quantity sent, not the balance, so an invoice already used up can be
    // listed and is then reported by edtNFeLoteExit.
    const rtl::Variant chave = F_PesquisaGlobal5->Open(
        "SELECT /*PRG#4407*/ NF.ID_NOTA_FISCAL \"Chave\", NF.DATA_EMISSAO \"Data Emissão\",\n"
        "       NF.ESPECIE \"Espécie\", NF.SERIE \"Série\", NF.NUMERO_DOCUMENTO \"Documento\",\n"
        "       NF.NOME_DEST \"Cliente\", SUM(INF.QUANTIDADE) \"Qtde Enviada\",\n"
        "       INF.UNIDADE_MEDIDA \"Unidade Medida\"\n"
        "  FROM VELTA_NFE.NOTA_FISCAL NF\n" +
            std::string(kItensFormacaoLote) +
            " WHERE NF.SITUACAO = 'A'\n"
            "   AND PN.CODIGO_MATERIAL IN (SELECT PR.CODIGO_MATERIAL FROM VELTA_VEN.ITEM_PEDIDO "
            "IP\n"
            "         JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
            "        WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)\n"
            " GROUP BY NF.ID_NOTA_FISCAL, NF.DATA_EMISSAO, NF.ESPECIE, NF.SERIE,\n"
            "          NF.NUMERO_DOCUMENTO, NF.NOME_DEST, INF.UNIDADE_MEDIDA\n"
            " ORDER BY NF.DATA_EMISSAO DESC",
        1, 2, 3, pgStyle::pgWordSearch, "", pedido);
    if (chave.IsNull())
        return;
    FIDNotaFiscal = chave.AsFloat();
    // Zeroing the Old values gets past the early return in edtNFeLoteExit, so picking the same
    // invoice again reloads its items.
    FIDNotaFiscalOld = FNumeroNFe = FNumeroNFeOld = 0;
    edtNFeLote.SetValue(FIDNotaFiscal);
    edtNFeLoteExit(&edtNFeLote);
}

void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteEnter(Component* Sender) {
    (void)Sender;
    FNumeroNFeOld = edtNFeLote.Value();
}

// Loads the items when the key or the number has changed and clears them when both are 0. A typed
// document number is replaced by the invoice's key: typing 1234 for the invoice with key 900
// leaves 900 in the edit.
void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteExit(Component* Sender) {
    (void)Sender;
    FNumeroNFe = edtNFeLote.Value();
    // Without this, merely passing through the field would reopen the query and lose the
    // quantities edited in memory.
    if (FIDNotaFiscalOld == FIDNotaFiscal && FNumeroNFe == FNumeroNFeOld)
        return;
    if (FIDNotaFiscal <= 0 && FNumeroNFe <= 0) {
        edtNFeLote.SetValue(0);
        txtNFeLote.SetCaption("");
        Q_Itens.Close();
        edtNumeroRE.SetEnabled(false);
        FIDNotaFiscalOld = FNumeroNFeOld = 0;
        return;
    }
    pnlAguarde.SetVisible(true);
    Q_Itens.Close();
    Q_Itens.ParamByName("ID_NOTA_FISCAL").SetAsFloat(FIDNotaFiscal);
    Q_Itens.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(FSequencialPedido);
    Q_Itens.ParamByName("NUMERO_RE").SetAsString(edtNumeroRE.Text());
    Q_Itens.ParamByName("NUMERO_DOCUMENTO").SetAsFloat(FNumeroNFe);
    try {
        Q_Itens.Open();
    } catch (...) {
        // The waiting panel has to go away on failure too; the exception then carries on to the
        // caller.
        pnlAguarde.SetVisible(false);
        throw;
    }
    pnlAguarde.SetVisible(false);
    // The query stays open without rows here, a state that B_ConfirmarClick refuses.
    if (Q_Itens.IsEmpty()) {
        Erro(
            "Atenção! NFe Lote não localizada ou não possuem Qtde a Serem Exportada. Por favor "
            "verifique! ");
        return;
    }
    txtNFeLote.SetCaption(Q_Itens.FieldByName("NOME_DEST").AsString());
    // All four fields take the key, since that is what the edit shows from now on; leaving it
    // again unchanged compares 900 with 900 and returns early.
    FIDNotaFiscal = FIDNotaFiscalOld = FNumeroNFe = FNumeroNFeOld =
        Q_Itens.FieldByName("ID_NOTA_FISCAL").AsFloat();
    edtNFeLote.SetValue(FIDNotaFiscal);
}

void TF_FaturamentoRemessaFormacaoLote::edtNumeroREExit(Component* Sender) {
    (void)Sender;
    const std::string re = rtl::Trim(edtNumeroRE.Text());
    if (re.empty() || !Q_Itens.Active())
        return;
    for (Q_Itens.First(); !Q_Itens.Eof(); Q_Itens.Next()) {
        // Only rows with a blank RE number are filled, so a number typed for one item survives.
        if (!rtl::Trim(Q_Itens.FieldByName("NUMERO_RE").AsString()).empty())
            continue;
        Q_Itens.Edit();
        // The number is set before the Post because Q_ItensBeforePost refuses a row without one.
        Q_Itens.FieldByName("NUMERO_RE").SetAsString(re);
        Q_Itens.Post();
    }
    Q_Itens.First();
}

void TF_FaturamentoRemessaFormacaoLote::Q_ItensBeforePost(db::Dataset& d) {
    // Equal is allowed: with a balance of 70, 70 passes and 71 is refused. Cancel drops the row's
    // edit, and Abort then stops the Post.
    if (d.FieldByName("QTDE_EXPORTADA").AsFloat() > d.FieldByName("SALDO_REMESSA").AsFloat()) {
        Erro(
            "Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote. Por favor "
            "verifique! ");
        d.Cancel();
        rtl::Abort();
    }
    if (rtl::Trim(d.FieldByName("NUMERO_RE").AsString()).empty()) {
        Erro("Atenção! É obrigatório informar o Número RE. Por favor verifique! ");
        d.Cancel();
        rtl::Abort();
    }
}

void TF_FaturamentoRemessaFormacaoLote::B_ConfirmarClick(Component* Sender) {
    (void)Sender;
    // Returns nothing, so `return recusa(...)` shows the message, moves the focus and ends the
    // handler in one statement.
    auto recusa = [](const std::string& texto, WinControl& campo) {
        Erro(texto);
        if (campo.CanFocus())
            campo.SetFocus();
    };
    if (FSequencialPedido <= 0)
        return recusa("É obrigatório informar o Pedido.", edtPedido);
    if (FIDNotaFiscal <= 0)
        return recusa("É obrigatório informar a NFe Lote.", edtNFeLote);
    if (rtl::Trim(edtNumeroRE.Text()).empty())
        return recusa("É obrigatório informar o Número RE.", edtNumeroRE);
    if (!Q_Itens.Active() || Q_Itens.IsEmpty())
        return recusa("Não existem itens para serem incluídos.", grdItens);
    // A row still being edited has to be posted before the loop reads it, which also runs its
    // checks. This stands outside the try, so a refusal is not reported as a failed insert.
    if (Q_Itens.State() == db::DatasetState::Edit)
        Q_Itens.Post();
    try {
        // One transaction spans the whole loop: Commit comes after the last row, so a failure on
        // an earlier one leaves the block before anything is committed.
        billing::Transacao transacao;
        for (Q_Itens.First(); !Q_Itens.Eof(); Q_Itens.Next()) {
            // Delete and insert run as one block, so confirming an item again replaces its
            // quantity: 20 and later 35 leaves 35, not 55. The parameters take their names from
            // the Q_Itens columns, so column and bind must stay spelled alike.
            db::Params p;
            for (const char* campo : {"SEQUENCIAL_ITEM_PEDIDO", "CODIGO_MATERIAL", "QTDE_EXPORTADA",
                                      "NUMERO_RE", "SEQUENCIAL_NOTA_SAIDA"})
                p.CreateParam(campo).SetValue(Q_Itens.FieldByName(campo).Value());
            // Only the item's own tie to this invoice and material is
            // replaced: other orders' exports stay.
            framework::Execute(
                "BEGIN /*PRG#4407*/\n"
                "  DELETE FROM VELTA_VEN.ITEM_PEDIDO_EXPORTACAO\n"
                "   WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
                "     AND CODIGO_MATERIAL = :CODIGO_MATERIAL\n"
                "     AND SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO;\n"
                "  INSERT INTO VELTA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO,\n"
                "         SEQUENCIAL_ITEM_PEDIDO, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, "
                "NUMERO_RE,\n"
                "         SEQUENCIAL_NOTA_SAIDA)\n"
                "  VALUES (VELTA_VEN.SQ_ITEM_PEDIDO_EXPEDIR.NEXTVAL, :SEQUENCIAL_ITEM_PEDIDO,\n"
                "          :CODIGO_MATERIAL, :QTDE_EXPORTADA, TRIM(:NUMERO_RE), "
                ":SEQUENCIAL_NOTA_SAIDA);\n"
                "END;",
                p);
        }
        transacao.Commit();
    } catch (const std::exception& e) {
        Erro(std::string("Falha ao inserir a Remessa Formação Lote. Erro: ") + e.what());
        // The form stays open with its rows after a failure, so the user can try again; Close is
        // reached only after the commit.
        return;
    }
    Close();
}

VELTA_REGISTER_FORM(TF_FaturamentoRemessaFormacaoLote)
