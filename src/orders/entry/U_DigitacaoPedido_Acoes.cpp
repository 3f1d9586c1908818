// The order list's actions on its current order: the permissions of
// "&Altera", "&Cancela" (a bulletin order and a live invoice refused, then
// the cancellation dialog), "&Mover" / "Desfazer &Mover" with its refusals,
// "Est&oque" (the stock balance dialog),
// the delete operations other screens call, and the audit row.

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/U_DigitacaoPedidoCancelamento.h"
#include "orders/entry/U_DigitacaoPedidoMover.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "orders/estoque/U_DigitacaoPedidoConsultaSaldo.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

namespace {

// A column the query lacks reads as empty text and raises nothing. That keeps the log line going,
// but in a comparison such as CONDICAO_PEDIDO == "FATURADO" a missing column simply makes the test
// false.
std::string Campo(const db::Query& q, const char* nome) {
    const db::Field* f = q.FindField(nome);
    return f != nullptr ? f->AsString() : std::string();
}

// Refuses in doubt: a permission query that is closed or has no row counts as no permission, and
// so does a column value other than 1.
bool Permissao(db::Query& permissoes, const char* coluna) {
    return permissoes.Active() && !permissoes.IsEmpty() &&
           permissoes.FieldByName(coluna).AsFloat() == 1;
}

void Aviso(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
}

}  // namespace

void TF_DigitacaoPedido::InstalaAcoes() {
    btnCancela.OnClick = Bind(this, &TF_DigitacaoPedido::btnCancelaClick);
    btnMover.OnClick = Bind(this, &TF_DigitacaoPedido::btnMoverClick);
}

// Reads the list's current row, so the text describes the order as the list last loaded it. It has
// to be built before the row is changed or the list moves to another order.
std::string TF_DigitacaoPedido::LogAlteracao() const {
    const db::Query& q = MainTable;
    return "(Alteração): Pedido: " + Campo(q, "NUMERO_PEDIDO") + " - Usuário: " + UsuarioBanco() +
           "; Data: " + rtl::DateTimeToStr(DataHoraServidor()) +
           "; Cliente: " + Campo(q, "CODIGO_CLIENTE") + "-" + Campo(q, "NOME_FANTAZIA") +
           "; Agente: " + Campo(q, "CODIGO_REPRESENTANTE") + "-" +
           Campo(q, "NOME_FANTASIA_REPRESENTANTE") + "; Valor: " + Campo(q, "VALOR_TOTAL") +
           "; Cond Pagto: " + Campo(q, "CODIGO_CONDICAO_PAGAMENTO") + "-" +
           Campo(q, "DESCRICAO_CONDICAO_PAGAMENTO") + "; Peso: " + Campo(q, "PESO") +
           "; Qtde Itens: " + Campo(q, "QUANTIA_ITENS") +
           "; Categoria Pedido: " + Campo(q, "SEQUENCIAL_CATEGORIA_PEDIDO");
}

bool TF_DigitacaoPedido::PermiteAlterarPedido() {
    // Filled before any test, so Log holds the order's values also for the other origins, which
    // return at once, and when the change is refused.
    Log = LogAlteracao();
    if (origem != "CA")
        return true;
    // Has to come before the Permissao calls below, which deny everything while
    // Q_VerificaPermissao is closed or empty.
    BuscaPermissaoUsuario();
    // Either sign is enough: the condition text, or a MODO_EMBARQUE above 0 on an order whose
    // condition reads otherwise.
    const bool expedido = Campo(MainTable, "CONDICAO_PEDIDO") == "EXPEDIDO" ||
                          oi::Numero(MainTable.FieldByName("MODO_EMBARQUE").Value()) > 0;
    if (expedido) {
        if (!Permissao(Q_VerificaPermissao, "ALTERAR_PEDIDOS")) {
            Aviso(
                "ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as "
                "permissões do funcionário!");
            B_Altera.SetEnabled(false);
            return false;
        }
        // A shipped order is settled here. With ALTERAR_PEDIDOS granted, the test for approved
        // orders below is not made, even if its category requires approval.
        return true;
    }
    const std::string aprovacao = Campo(MainTable, "CATG_NECESSITA_APROVACAO");
    // The category flag is accepted as "S" or "1". The refusal needs all the conditions together:
    // an order in a category without the flag, or one not yet approved, may be changed without
    // ALTERA_PEDIDO_APROVADO.
    if ((aprovacao == "S" || aprovacao == "1") && Campo(MainTable, "SITUACAO") == "A" &&
        Campo(MainTable, "SITUACAO_PED") == "Aprovado" &&
        !Permissao(Q_VerificaPermissao, "ALTERA_PEDIDO_APROVADO")) {
        Aviso(
            "ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as "
            "permissões do funcionário!");
        B_Altera.SetEnabled(false);
        return false;
    }
    return true;
}

void TF_DigitacaoPedido::reabreListaPedidos() {
    // The key is copied before Close, as the current row is gone afterwards. An empty list leaves
    // it null, and then the reopened list stays where Open puts it.
    const rtl::Variant chave = MainTable.Active() && !MainTable.IsEmpty()
                                   ? MainTable.FieldByName("SEQUENCIAL_PEDIDO").Value()
                                   : rtl::Variant::Null();
    MainTable.Close();
    MainTable.Open();
    if (!chave.IsNullOrEmpty())
        MainTable.Locate("SEQUENCIAL_PEDIDO", chave);
}

void TF_DigitacaoPedido::btnCancelaClick(Component* Sender) {
    (void)Sender;
    // The button's state is tested again because the handler is a method that can be called
    // without a click, and a disabled button must still block the cancellation.
    if (!MainTable.Active() || MainTable.IsEmpty() || !btnCancela.Enabled())
        return;
    if (MessageDlg("Deseja cancelar o pedido selecionado ?", MsgDlgType::mtConfirmation, mbYesNo) !=
        mrYes)
        return;
    const rtl::Variant pedido = MainTable.FieldByName("SEQUENCIAL_PEDIDO").Value();
    // The link is looked up before the invoice test, so an order tied to a return report is
    // refused whatever its condition, with no further question.
    const rtl::Variant boletim = oi::Valor(
        "SELECT /*PRG# 0263*/ ID_BOLETIM_OCORRENCIA_DEV FROM VELTA_VEN.BOLETIM_PEDIDO_REFATURADO"
        " WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
        {{"PEDIDO", pedido}});
    if (!boletim.IsNullOrEmpty()) {
        Aviso("Não é possivel Cancelar o Pedido " + rtl::VarToStr(pedido) +
              ", ele esta vinculado ao Boletim de Ocorrencia " + rtl::VarToStr(boletim));
        return;
    }
    if (Campo(MainTable, "CONDICAO_PEDIDO") == "FATURADO") {
        // A null SITUACAO is read as 'X' and so counts as a live invoice; only 'C' lets the order
        // through. With two invoices, one 'C' and one null, the cancellation is refused. Once none
        // is live, an invoiced order is confirmed a second time.
        if (oi::Existe("SELECT /*PRG# 0263*/ 1 FROM VELTA_MAT.NOTA_SAIDA"
                       " WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND NVL(SITUACAO, 'X') <> 'C'",
                       {{"PEDIDO", pedido}})) {
            Aviso("É necessário cancelar a(s) nota(s) referente(s) a este pedido! ");
            return;
        }
        if (MessageDlg("Confirma o cancelamento do pedido?", MsgDlgType::mtConfirmation, mbYesNo) !=
            mrYes)
            return;
    }
    Cancela_Pedido(pedido.AsFloat());
    // Cancela_Pedido reports no result, so the list is reloaded also when the user backed out of
    // the question about the route planner.
    reabreListaPedidos();
}

void TF_DigitacaoPedido::Cancela_Pedido(double pedido) {
    const std::vector<rtl::Variant> roteirizador = oi::Linha(
        "SELECT /*PRG# 0263*/ ID_RETORNO_ROTEIRIZADOR, ID_RETORNO_ROTEIRIZADOR_PEDIDO"
        "  FROM VELTA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO"
        " WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND CODIGO_EMPRESA = :EMPRESA",
        {{"PEDIDO", pedido}, {"EMPRESA", EmpresaEscolhida()}});
    // No row gives 0, which skips the question below; the order is then taken straight to the
    // cancellation dialog.
    const double idRoteirizador = roteirizador.empty() ? 0 : oi::Numero(roteirizador[0]);
    if (idRoteirizador > 0 &&
        MessageDlg("O pedido que está tentando cancelar está vinculado ao roteirizador " +
                       rtl::VarToStr(roteirizador[0]) + ", deseja realmente cancelar o pedido?",
                   MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    auto* dialogo = Create<TF_DigitacaoPedidoCancelamento>(nullptr);
    F_DigitacaoPedidoCancelamento = dialogo;
    // The dialog is created without an owner, so this method has to free it on both ways out. The
    // exception is passed on after the release, and the caller's reload of the list is then
    // skipped.
    try {
        dialogo->pedido = pedido;
        dialogo->ShowModal();
    } catch (...) {
        Free(dialogo);
        throw;
    }
    Free(dialogo);
}

void TF_DigitacaoPedido::AjustaBotaoMover() {
    if (!MainTable.Active() || MainTable.IsEmpty() || PedidoCancelado()) {
        btnMover.SetCaption("&Mover");
        return;
    }
    // Looks at the row of this number in the order's own company; btnMoverClick looks for the same
    // mark in another company. Only a mark on the current order itself offers the undo.
    const bool movido = oi::Existe(
        "SELECT /*PRG# 0263*/ 1 FROM VELTA_VEN.PEDIDO WHERE NUMERO_PEDIDO = :NUMERO"
        "   AND CODIGO_EMPRESA = :EMPRESA AND CODIGO_EMPRESA_MOVIDO IS NOT NULL",
        {{"NUMERO", MainTable.FieldByName("NUMERO_PEDIDO").Value()},
         {"EMPRESA", MainTable.FieldByName("CODIGO_EMPRESA").Value()}});
    // The caption is also state: btnMoverClick compares it with "&Mover" to choose between moving
    // and undoing, so a changed text must be changed there too.
    btnMover.SetCaption(movido ? "Desfazer &Mover" : "&Mover");
}

void TF_DigitacaoPedido::btnMoverClick(Component* Sender) {
    (void)Sender;
    if (!MainTable.Active() || MainTable.IsEmpty())
        return;
    const double romaneio = oi::Numero(MainTable.FieldByName("SEQUENCIAL_ROMANEIO").Value());
    // The refusals run from here in a fixed order and the first that applies ends the click, so an
    // order that is both in a load and cancelled reports only the load.
    if (romaneio > 0) {
        Aviso(
            "Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no "
            "Romaneio " +
            Campo(MainTable, "SEQUENCIAL_ROMANEIO") + "! Por favor verifique.");
        return;
    }
    if (Campo(MainTable, "CONDICAO_PEDIDO") == "CANCELADO") {
        Aviso(
            "Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por "
            "favor verifique.");
        return;
    }
    if (oi::Numero(MainTable.FieldByName("FECHADO").Value()) == 0) {
        Aviso(
            "Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por "
            "favor verifique.");
        return;
    }
    // Finds the number marked as moved under another company. With the cursor on order 500 of
    // company 1 and a row 500 of company 2 whose CODIGO_EMPRESA_MOVIDO is 1, the message says it
    // moved from 1 to 2. On the row of company 2 itself this finds nothing, and the dialog opens
    // to undo the move.
    const std::vector<rtl::Variant> movido = oi::Linha(
        "SELECT /*PRG# 0263*/ CODIGO_EMPRESA_MOVIDO, CODIGO_EMPRESA FROM VELTA_VEN.PEDIDO"
        " WHERE NUMERO_PEDIDO = :NUMERO AND CODIGO_EMPRESA <> :EMPRESA"
        "   AND CODIGO_EMPRESA_MOVIDO IS NOT NULL",
        {{"NUMERO", MainTable.FieldByName("NUMERO_PEDIDO").Value()},
         {"EMPRESA", MainTable.FieldByName("CODIGO_EMPRESA").Value()}});
    if (!movido.empty()) {
        Aviso("Atenção, este pedido foi movido da Empresa " + rtl::VarToStr(movido[0]) +
              " para a empresa " + rtl::VarToStr(movido[1]) +
              ". Desfaça a movimentação inicial para que seja possível movê-lo para outra "
              "empresa.");
        return;
    }
    auto* dialogo = Create<TF_DigitacaoPedidoMover>(this);
    F_DigitacaoPedidoMover = dialogo;
    try {
        // Set before ShowModal, which returns only once the dialog is closed.
        dialogo->vDesfazer = btnMover.Caption() != "&Mover";
        dialogo->ShowModal();
    } catch (...) {
        Free(dialogo);
        throw;
    }
    Free(dialogo);
    // The search is run again however the dialog was closed, since its result is not read; an
    // exception leaves before this line.
    Pesquisa();
}

void TF_DigitacaoPedido::B_Pesquisa_PrincipalClick(Component* Sender) {
    (void)Sender;
    auto* dialogo = Create<TF_DigitacaoPedidoConsultaSaldo>(this);
    F_DigitacaoPedidoConsultaSaldo = dialogo;
    try {
        // Unlike after a move, the order list is not reloaded when this dialog closes.
        dialogo->ShowModal();
    } catch (...) {
        Free(dialogo);
        throw;
    }
    Free(dialogo);
}

void TF_DigitacaoPedido::excluiPedidoRoteirizador(int codigoEmpresa, int idRoteirizadorPedido) {
    db::Params p;
    p.CreateParam("EMPRESA").SetAsInteger(codigoEmpresa);
    p.CreateParam("ID").SetAsInteger(idRoteirizadorPedido);
    // The COMMIT inside the block ends the transaction of the session it runs in, so a caller's
    // pending work in that session becomes permanent with it. excluiPedido below joins the
    // caller's transaction instead.
    framework::Execute(
        "BEGIN DELETE FROM VELTA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO"
        " WHERE ID_RETORNO_ROTEIRIZADOR_PEDIDO = :ID AND CODIGO_EMPRESA = :EMPRESA; COMMIT; END;",
        p);
}

void TF_DigitacaoPedido::excluiPedido(int codigoEmpresa, int sequencialPedido) {
    // The three deletes are one transaction: an order is never left without
    // its items or its integration rows half removed.
    db::Database& banco = MainTable.GetDatabase();
    // Only a transaction started here is committed or rolled back here. Inside a caller's
    // transaction the deletes stay pending, and the rethrown exception tells the caller to decide
    // about its own work.
    const bool propria = !banco.InTransaction();
    if (propria)
        banco.StartTransaction();
    try {
        db::Params p;
        p.CreateParam("EMPRESA").SetAsInteger(codigoEmpresa);
        p.CreateParam("PEDIDO").SetAsInteger(sequencialPedido);
        banco.ExecSQL("DELETE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO", p);
        banco.ExecSQL("DELETE FROM VELTA_VEN.PEDIDO_INTEGRACAO WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                      p);
        banco.ExecSQL(
            "DELETE FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"
            " AND CODIGO_EMPRESA = :EMPRESA",
            p);
        if (propria)
            banco.Commit();
    } catch (...) {
        // InTransaction is asked again because the failure may have come when no transaction was
        // open any more, for instance from StartTransaction's successor Commit.
        if (propria && banco.InTransaction())
            banco.Rollback();
        throw;
    }
}

void TF_DigitacaoPedido::excluiIntegracao(int codigoEmpresa, int sequencialPedido) {
    (void)codigoEmpresa;
    // The order's key alone selects the rows; the company passed in has no effect. As in
    // excluiPedidoRoteirizador, the block commits by itself.
    db::Params p;
    p.CreateParam("PEDIDO").SetAsInteger(sequencialPedido);
    framework::Execute(
        "BEGIN DELETE FROM VELTA_VEN.PEDIDO_INTEGRACAO WHERE SEQUENCIAL_PEDIDO = :PEDIDO;"
        " COMMIT; END;",
        p);
}

void TF_DigitacaoPedido::Registra_Log_Velta(std::string& log, const std::string& action,
                                            const std::string& form) {
    if (rtl::VarToStr(ValorConfiguracao("ativa_log_auditoria")) == "0") {
        // Written apart from the caller's work: the row stays when the
        // caller rolls back, also when the program stops before the caller's
        // transaction ends, and a failure to write it is ignored.
        db::Params p;
        p.CreateParam("FORM").SetAsString(form);
        p.CreateParam("ACAO").SetAsString(action);
        p.CreateParam("OBSERVACAO").SetAsString(log);
        // Failures are caught at two levels: the block's own handler swallows errors of the
        // INSERT, and the catch takes what the call itself raises, such as a lost connection.
        try {
            MainTable.GetDatabase().RunAutonomous(
                "BEGIN INSERT INTO VELTA.LOG_VELTA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)"
                " VALUES (USER, SYSDATE, :FORM, :ACAO, :OBSERVACAO);"
                " EXCEPTION WHEN OTHERS THEN NULL; END;",
                p);
        } catch (const std::exception&) {
        }
    }
    // The caller's string is emptied on both paths, whether or not a row was written, so one text
    // is not logged twice and the next entry has to build its own.
    log.clear();
}
