/*
 * Moves the current order of the order list to another company, or undoes such a move when
 * vDesfazer is true. A move is left to a database procedure; an undo deletes the order in its
 * present company and reactivates the one it came from, by statements run here in one transaction.
 * FormCreate resets vDesfazer and exibeDadosPedido, called by FormShow, reads it, so an undo has
 * to be requested between the two. The order's data is read from the current row of
 * F_DigitacaoPedido->MainTable both when shown and when confirmed.
 */
#include "orders/entry/U_DigitacaoPedidoMover.h"

#include <string>

#include "framework/search/C_Filter.h"
#include "framework/global/DataBaseAccess.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe_Tela.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::orders::tela;

TF_DigitacaoPedidoMover* F_DigitacaoPedidoMover = nullptr;

namespace {

// Dereferences the order list form unchecked: callers must first make sure that it exists.
db::Query& PedidoDaLista() {
    return F_DigitacaoPedido->MainTable;
}

// Falls back to the alternative column only when the first one is missing from the query, not when
// it is null; with neither present the text is empty.
std::string Texto(const char* campo, const char* alternativo = nullptr) {
    const db::Query& q = PedidoDaLista();
    const db::Field* f = q.FindField(campo);
    if (f == nullptr && alternativo != nullptr)
        f = q.FindField(alternativo);
    return f != nullptr ? f->AsString() : std::string();
}

}  // namespace

TF_DigitacaoPedidoMover::TF_DigitacaoPedidoMover(Component* AOwner, std::string name)
    : TF_Single_Form5(AOwner, std::move(name)) {
    SetCaption("Mover Pedido");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 460, 260);
    MontaBotaoBarra(ToolBar1, B_Confirmar, "&Confirmar", "Confirmar");
    B_Confirmar.OnClick = Bind(this, &TF_DigitacaoPedidoMover::B_ConfirmarClick);
    Coloca(gbPedidoOrigem, *this, 8, 44, 440, 150);
    gbPedidoOrigem.SetCaption("Pedido Origem");
    // Six rows 21 pixels apart, from 18 to 123, inside the group box.
    int topo = 18;
    for (auto [rotulo, texto, legenda] :
         {std::tuple{&lblEmpresa, &txtEmpresa, "Empresa"},
          std::tuple{&lblPedido, &txtPedido, "Pedido"},
          std::tuple{&lblAgente, &txtAgente, "Agente"},
          std::tuple{&lblCliente, &txtCliente, "Cliente"},
          std::tuple{&lblCategoria, &txtCategoria, "Categoria"},
          std::tuple{&lblTotalPedido, &txtTotalPedido, "Total Pedido"}}) {
        Legenda(*rotulo, gbPedidoOrigem, legenda, 8, topo, 80);
        Legenda(*texto, gbPedidoOrigem, "", 92, topo, 340);
        topo += 21;
    }
    Legenda(lblEmpresaDestino, *this, "Empresa Destino", 8, 202, 100);
    Coloca(ComboEmpresa, *this, 8, 218, 440, 21);
    ComboEmpresa.SetListSource(&DS_Empresa);
    ComboEmpresa.SetKeyField("CODIGO_EMPRESA");
    ComboEmpresa.SetListField("RAZAO_SOCIAL");
    // Offers the companies listed in EMPRESAS_PERMITIDAS except the order's own. The code is
    // padded to two digits, as in "(03)", so sorting by the text puts 02 before 10.
    Q_Empresa.SQL().SetText(
        "SELECT /*PRG#263*/ E.CODIGO_EMPRESA,"
        "       '(' || TO_CHAR(E.CODIGO_EMPRESA, 'fm00') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL"
        "  FROM VELTA_FIS.EMPRESA E"
        " WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VELTA.EMPRESAS_PERMITIDAS)"
        "   AND E.CODIGO_EMPRESA <> :CODIGO_EMPRESA_ORIGEM"
        " ORDER BY 2");
}

TF_DigitacaoPedidoMover::~TF_DigitacaoPedidoMover() {
    if (F_DigitacaoPedidoMover == this)
        F_DigitacaoPedidoMover = nullptr;
}

void TF_DigitacaoPedidoMover::FormCreate(Component* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    vDesfazer = false;
}

void TF_DigitacaoPedidoMover::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    exibeDadosPedido();
}

// Fills the labels from the current order, reloads the destination companies and sets the combo
// for a move or an undo.
void TF_DigitacaoPedidoMover::exibeDadosPedido() {
    if (F_DigitacaoPedido == nullptr || !F_DigitacaoPedido->MainTable.Active() ||
        F_DigitacaoPedido->MainTable.IsEmpty())
        return;  // no order list: nothing to move
    db::Query& p = PedidoDaLista();
    txtEmpresa.SetCaption(Texto("CODIGO_EMPRESA") + " - " +
                          F_DigitacaoPedido->Q_Empresa.FieldByName("RAZAO_SOCIAL").AsString());
    txtPedido.SetCaption(Texto("NUMERO_PEDIDO"));
    txtAgente.SetCaption(Texto("CODIGO_ENTIDADE_REPRESENTANTE") + " - " +
                         Texto("NOME_FANTASIA_REPRESENTANTE"));
    // The client's name may come under either of two column names, hence the alternative.
    txtCliente.SetCaption(Texto("CODIGO_ENTIDADE_CLIENTE") + " - " +
                          Texto("NOME_FANTASIA_CLIENTE", "NOME_FANTAZIA"));
    txtCategoria.SetCaption(Texto("SEQUENCIAL_CATEGORIA_PEDIDO") + " - " +
                            Texto("DESCRICAO_CATEGORIA"));
    // DisplayText keeps the field's display format, which Texto would not.
    txtTotalPedido.SetCaption(p.FieldByName("VALOR_TOTAL_GRID").DisplayText());
    // The query is closed before its parameter changes, so that Open runs it for this order's
    // company.
    Q_Empresa.Close();
    Q_Empresa.ParamByName("CODIGO_EMPRESA_ORIGEM")
        .SetValue(p.FieldByName("CODIGO_EMPRESA").Value());
    Q_Empresa.Open();
    const rtl::Variant movido = p.FieldByName("CODIGO_EMPRESA_MOVIDO").Value();
    // An undo can only go back to the recorded company, so the combo is locked on it. Otherwise
    // the first company offered is preselected, or none if the list is empty.
    if (vDesfazer && !movido.IsNullOrEmpty()) {
        ComboEmpresa.SetKeyValue(movido);
        ComboEmpresa.SetEnabled(false);
    } else {
        ComboEmpresa.SetKeyValue(Q_Empresa.IsEmpty()
                                     ? rtl::Variant::Null()
                                     : Q_Empresa.FieldByName("CODIGO_EMPRESA").Value());
        ComboEmpresa.SetEnabled(true);
    }
}

// Picks the destination in order of preference: the recorded company for an undo, the company
// chosen in the combo, the current row of the list, and finally null, on which B_ConfirmarClick
// stops. Reads the order's row, so the list form must exist.
rtl::Variant TF_DigitacaoPedidoMover::EmpresaDestino() const {
    const rtl::Variant movido = PedidoDaLista().FieldByName("CODIGO_EMPRESA_MOVIDO").Value();
    if (vDesfazer && !movido.IsNullOrEmpty())
        return movido;
    const rtl::Variant escolhida = ComboEmpresa.KeyValue();
    if (!escolhida.IsNullOrEmpty())
        return escolhida;
    if (Q_Empresa.Active() && !Q_Empresa.IsEmpty())
        return Q_Empresa.FieldByName("CODIGO_EMPRESA").Value();
    return rtl::Variant::Null();
}

// Repeats the check for an order, finds the destination and then takes one of two paths, each with
// its own confirmation.
void TF_DigitacaoPedidoMover::B_ConfirmarClick(Component* Sender) {
    (void)Sender;
    if (F_DigitacaoPedido == nullptr || !F_DigitacaoPedido->MainTable.Active() ||
        F_DigitacaoPedido->MainTable.IsEmpty())
        return;
    db::Query& p = PedidoDaLista();
    const rtl::Variant destino = EmpresaDestino();
    if (destino.IsNullOrEmpty())
        return;
    const std::string numero = Texto("NUMERO_PEDIDO");
    const std::string empresa = Texto("CODIGO_EMPRESA");
    const std::string textoDestino = rtl::VarToStr(destino);
    if (!vDesfazer) {
        if (MessageDlg("O Pedido " + numero + " será cancelado na Empresa " + empresa +
                           " e será movido para a Empresa " + textoDestino +
                           ". Confirma a operação?",
                       MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
            return;
        db::Params params;
        params.CreateParam("PEDIDO").SetValue(p.FieldByName("SEQUENCIAL_PEDIDO").Value());
        params.CreateParam("DESTINO").SetValue(destino);
        // The block commits on the server, so no transaction is opened here. If the procedure
        // raises, the COMMIT is not reached and the form stays open.
        framework::Execute(
            "BEGIN VELTA_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA(:PEDIDO, :DESTINO); COMMIT; END;",
            params);
        Close();
        return;
    }
    if (MessageDlg("O Pedido " + numero + " será excluído na Empresa " + empresa +
                       " e será reativado para a Empresa " + textoDestino +
                       ". Confirma a operação?",
                   MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    // An order already on a load, such as SEQUENCIAL_ROMANEIO 12, is refused before anything is
    // deleted.
    if (p.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat() > 0) {
        MessageBox("Atenção! O pedido " + numero + " está adicionado ao Romaneio " +
                       Texto("SEQUENCIAL_ROMANEIO") +
                       ". Para que seja possível desfazer a transferência de empresa, remova o "
                       "pedido da carga.",
                   ".:: Atenção ::.", MB_OK | MB_ICONWARNING);
        return;
    }
    db::Database& banco = p.GetDatabase();
    // A transaction is started only if none is running; one opened elsewhere is neither committed
    // nor rolled back here, but left to its owner.
    const bool propria = !banco.InTransaction();
    if (propria)
        banco.StartTransaction();
    try {
        // One parameter set serves all four statements, each of which names only some of the
        // values.
        db::Params params;
        params.CreateParam("PEDIDO").SetValue(p.FieldByName("SEQUENCIAL_PEDIDO").Value());
        params.CreateParam("EMPRESA").SetValue(p.FieldByName("CODIGO_EMPRESA").Value());
        params.CreateParam("NUMERO").SetValue(p.FieldByName("NUMERO_PEDIDO").Value());
        params.CreateParam("MOVIDO").SetValue(p.FieldByName("CODIGO_EMPRESA_MOVIDO").Value());
        params.CreateParam("SITUACAO").SetValue(p.FieldByName("SITUACAO_MOVIDO").Value());
        // Rows that refer to the order go before the order itself. The update then finds the
        // original by company and number: undoing order 150 moved from company 1 to 2 deletes it
        // in 2, and order 150 of company 1 gets back the status in SITUACAO_MOVIDO and loses its
        // cancellation date and reason.
        for (const char* sql :
             {"DELETE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
              "DELETE FROM VELTA_VEN.PEDIDO_INTEGRACAO WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
              "DELETE FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"
              " AND CODIGO_EMPRESA = :EMPRESA",
              "UPDATE VELTA_VEN.PEDIDO SET SITUACAO = :SITUACAO, DATA_CANCELAMENTO = NULL,"
              " SEQUENCIAL_MOTIVO_CANCELAMENTO = NULL"
              " WHERE CODIGO_EMPRESA = :MOVIDO AND NUMERO_PEDIDO = :NUMERO"})
            banco.ExecSQL(sql, params);
        Close();
        if (propria)
            banco.Commit();
    } catch (const rtl::EAbort&) {
        // InTransaction is asked again because the transaction may already have ended when the
        // exception arrives.
        if (propria && banco.InTransaction())
            banco.Rollback();
        // An abort is passed on without a message, as EAbort stands for a silent cancellation.
        throw;
    } catch (const std::exception& e) {
        if (propria && banco.InTransaction())
            banco.Rollback();
        // Other errors end here: the user sees the text and the exception goes no further.
        MessageBox(e.what(), ".:: Erro ::.", MB_OK | MB_ICONERROR);
    }
}

VELTA_REGISTER_FORM(TF_DigitacaoPedidoMover)
