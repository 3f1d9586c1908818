// The return wizard's reason, the order of another sale, the record of the
// return with the update of the returned order, and what the instruction
// step hands on.

#include <exception>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "logistics/returns/ContextoDevolucao.h"
#include "logistics/returns/U_DevolucaoMercadoriaAssistente.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Takes a return from its reason to its record in the database and then to the values for the
// collection instruction. The search handlers fill a field and run its exit handler, which checks
// it and enables the button onward. B_AtualizaPedidoClick combines the reason with
// sequencial_pedido_abatimento, sets tipo_devolucao and writes the return and its items under one
// savepoint. PreparaInstrucao later reads those two members, so for a return against another sale
// the order has to be checked and the return recorded before it is called.
TF_PesquisaGlobal2& Pesquisa() {
    if (F_PesquisaGlobal2 == nullptr)
        F_PesquisaGlobal2 = App().CreateForm<TF_PesquisaGlobal2>();
    return *F_PesquisaGlobal2;
}

// Turns the 0 that means no order into a database null: 0 gives Null, 4711 gives 4711. Both
// procedure calls use it, so an unset sequencial_pedido_abatimento is not sent as key 0.
rtl::Variant NuloSeZero(double numero) {
    return numero == 0 ? rtl::Variant::Null() : rtl::Variant(numero);
}

}  // namespace

// ---- reason (page 6)

void TF_DevolucaoMercadoriaAssistente::B_PesquisaMotivoClick(Component* Sender) {
    const rtl::Variant codigo = Pesquisa().Open(
        "select /* PRG #5123 */ codigo_motivo_devolucao_venda \"Código\", descricao "
        "\"Descrição\" from velta_ven.motivo_devolucao_venda",
        1, 2, 1, pgStyle::pgWordSearch);
    if (codigo.IsNull())
        return;
    edtMotivo.SetValue(codigo.AsFloat());
    // A picked code takes the same path as a typed one, so the check, the description and the
    // button are handled in one place.
    edtMotivoExit(Sender);
}

void TF_DevolucaoMercadoriaAssistente::edtMotivoExit(Component* Sender) {
    (void)Sender;
    const double codigo = edtMotivo.Value();
    if (codigo == 0) {
        MessageBox("É necessário informar o motivo da Devolução! ", ".:: Informação ::.",
                   MB_OK | MB_ICONINFORMATION);
        if (edtMotivo.CanFocus())
            edtMotivo.SetFocus();
        return;
    }
    const rtl::Variant descricao =
        RetornaValorCampo("VELTA_VEN.MOTIVO_DEVOLUCAO_VENDA", "DESCRICAO",
                          "CODIGO_MOTIVO_DEVOLUCAO_VENDA", "", rtl::Variant(codigo));
    lblDescricaoMotivo.SetCaption(descricao.IsNull() ? std::string() : descricao.AsString());
    B_Avancar6.SetEnabled(true);
}

// ---- order of another sale (page 10)

std::string TF_DevolucaoMercadoriaAssistente::SqlPedidosAbatimento(bool umPedido) const {
    // One rule serves the search list and the check of a typed order: same client, same agent as
    // the returned order, and at least one linked title without DATA_BAIXA. EXISTS keeps an order
    // with three open titles to one row.
    std::string sql =
        "SELECT /* PRG #5123 */ P.SEQUENCIAL_PEDIDO \"Pedido\", P.CODIGO_EMPRESA \"Empresa\","
        "       P.SEQUENCIAL_ROMANEIO \"Romaneio\", P.DATA_EMISSAO \"Emissão\""
        "  FROM VELTA_VEN.PEDIDO P"
        " WHERE P.CODIGO_CLIENTE = :CLIENTE"
        "   AND P.CODIGO_REPRESENTANTE = (SELECT D.CODIGO_REPRESENTANTE FROM VELTA_VEN.PEDIDO D"
        "                                  WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO_DEVOLVIDO)"
        "   AND EXISTS (SELECT 1 FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R"
        "                 JOIN VELTA_FIN.TITULO_RECEBER T"
        "                   ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
        "                WHERE R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
        "                  AND T.DATA_BAIXA IS NULL)";
    // The text ends inside its WHERE clause, so a condition can be appended. It adds a third
    // parameter, which the caller binds when it passes true.
    if (umPedido)
        sql += " AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";
    return sql;
}

void TF_DevolucaoMercadoriaAssistente::B_PesquisaPedidoClick(Component* Sender) {
    db::Params p;
    p.CreateParam("CLIENTE").SetAsFloat(contexto->cliente);
    p.CreateParam("PEDIDO_DEVOLVIDO").SetAsFloat(contexto->pedidoDevolvido);
    const rtl::Variant escolhido =
        Pesquisa().Open(SqlPedidosAbatimento(false), 1, 1, 1, pgStyle::pgWordSearch, p);
    if (escolhido.IsNull())
        return;
    edtPedido.SetValue(escolhido.AsFloat());
    edtPedidoExit(Sender);
}

// Runs the search's own query narrowed to one order; a row means that the order qualifies, so the
// list and the check cannot drift apart.
bool TF_DevolucaoMercadoriaAssistente::ValidaPedidoAbatimento(double sequencialPedido) const {
    db::Params p;
    p.CreateParam("CLIENTE").SetAsFloat(contexto->cliente);
    p.CreateParam("PEDIDO_DEVOLVIDO").SetAsFloat(contexto->pedidoDevolvido);
    p.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(sequencialPedido);
    return framework::FirstRow(SqlPedidosAbatimento(true), p).has_value();
}

void TF_DevolucaoMercadoriaAssistente::edtPedidoExit(Component* Sender) {
    (void)Sender;
    const double pedido = edtPedido.Value();
    if (pedido <= 0)
        return;
    if (ValidaPedidoAbatimento(pedido)) {
        // Kept for B_AtualizaPedidoClick, which sends it to both procedures, and for
        // PreparaInstrucao, which uses it as the order when the type is O.
        sequencial_pedido_abatimento = pedido;
        B_Avancar10.SetEnabled(true);
    } else {
        B_Avancar10.SetEnabled(false);
    }
}

// ---- the return and the returned order (page 0)

std::string TF_DevolucaoMercadoriaAssistente::TipoDevolucao(const ContextoDevolucao& c) {
    // quebraPeso wins over the operation: operation 8 with it gives Q, not O. Without it 3 and 4
    // give B, 1 gives R, 8 gives O, and other values such as 0 or 6 give D.
    if (c.quebraPeso)
        return "Q";
    switch (c.operacaoDevolucao) {
        case 3:
        case 4:
            return "B";
        case 1:
            return "R";
        case 8:
            return "O";
        default:
            return "D";
    }
}

// Climbs from the returned order, held as an item of a distribution, to the distribution's own
// order and its outgoing invoice. That order must have a linked title; with several invoices the
// one with the lowest SEQUENCIAL_NOTA_SAIDA is taken. On false, agrupador is left as the caller
// passed it.
bool TF_DevolucaoMercadoriaAssistente::BuscaPedidoAgrupador(double pedidoDevolvido,
                                                            PedidoAgrupador& agrupador) {
    db::Params p;
    p.CreateParam("PEDIDO").SetAsFloat(pedidoDevolvido);
    const auto linha = framework::FirstRow(
        "SELECT /* PRG #5123 */ D.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA,"
        "       N.VALOR_TOTAL"
        "  FROM VELTA_VEN.DISTRIBUICAO_PEDIDO D"
        "  JOIN VELTA_VEN.ITEM_DISTRIBUICAO_PEDIDO IP"
        "    ON IP.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO"
        "  JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO"
        " WHERE IP.SEQUENCIAL_PEDIDO = :PEDIDO"
        "   AND EXISTS (SELECT 1 FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R"
        "                WHERE R.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO)"
        " ORDER BY N.SEQUENCIAL_NOTA_SAIDA",
        p);
    if (!linha)
        return false;
    agrupador.pedido = linha->Field("SEQUENCIAL_PEDIDO").AsFloat();
    agrupador.notaSaida = linha->Field("SEQUENCIAL_NOTA_SAIDA").AsFloat();
    return true;
}

// After a Yes, INCLUI_DEVOLUCAO creates the return and hands back its id, then atualiza_pedido
// runs once per returned item with that id. The outcome is collected in erro, and the members and
// buttons are set from it after the try block.
void TF_DevolucaoMercadoriaAssistente::B_AtualizaPedidoClick(Component* Sender) {
    (void)Sender;
    if (MessageBox("Confirma atualização do pedido? ", ".:: Confirmação ::.",
                   MB_YESNO | MB_ICONQUESTION) == IDYES) {
        tipo_devolucao = TipoDevolucao(*contexto);
        // The invoice of the returned order is the default. For a grouped order the grouping
        // order's invoice replaces it when one is found, while the order key sent stays that of
        // the returned order.
        double nota = contexto->notaSaida;
        PedidoAgrupador agrupador;
        if (contexto->pedidoAgrupado == 1 &&
            BuscaPedidoAgrupador(contexto->pedidoDevolvido, agrupador))
            nota = agrupador.notaSaida;
        const double motivo = edtMotivo.Value();
        db::Database& banco = framework::DataBase();
        std::string erro;
        try {
            // The return and every item update, or none of them.
            db::Database::Savepoint ponto(banco);
            db::Query inclui("Q_IncluiDevolucao");
            inclui.SetDatabaseName("Data_Base");
            inclui.SQL().Add(
                "BEGIN /* PRG #5123 */ VELTA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO("
                "P_SEQUENCIAL_PEDIDO => :P_SEQUENCIAL_PEDIDO,"
                " P_SEQUENCIAL_NOTA_SAIDA => :P_SEQUENCIAL_NOTA_SAIDA,"
                " P_CODIGO_MOTIVO_DEVOLUCAO => :P_CODIGO_MOTIVO_DEVOLUCAO,"
                " P_TIPO_DEVOLUCAO => :P_TIPO_DEVOLUCAO,"
                " P_SEQUENCIAL_PEDIDO_ABATIMENTO => :P_SEQUENCIAL_PEDIDO_ABATIMENTO,"
                " P_ID_DEVOLUCAO_PEDIDO => :P_ID_DEVOLUCAO_PEDIDO); END;");
            inclui.ParamByName("P_SEQUENCIAL_PEDIDO").SetAsFloat(contexto->pedidoDevolvido);
            inclui.ParamByName("P_SEQUENCIAL_NOTA_SAIDA").SetAsFloat(nota);
            inclui.ParamByName("P_CODIGO_MOTIVO_DEVOLUCAO").SetAsFloat(motivo);
            inclui.ParamByName("P_TIPO_DEVOLUCAO").SetAsString(tipo_devolucao);
            inclui.ParamByName("P_SEQUENCIAL_PEDIDO_ABATIMENTO")
                .SetValue(NuloSeZero(sequencial_pedido_abatimento));
            inclui.ParamByName("P_ID_DEVOLUCAO_PEDIDO").SetAsFloat(0);
            inclui.ParamByName("P_ID_DEVOLUCAO_PEDIDO").direction = db::ParamDirection::Output;
            inclui.ExecSQL();
            const double id = inclui.ParamByName("P_ID_DEVOLUCAO_PEDIDO").AsFloat();

            db::Query atualiza("Q_AtualizaPedido");
            atualiza.SetDatabaseName("Data_Base");
            atualiza.SQL().Add(
                "/* PRG #5123 */ BEGIN velta_ven.pkg_devolucao_pedido.atualiza_pedido("
                ":id_devolucao_pedido, :sequencial_pedido, :codigo_motivo_devolucao,"
                " :sequencial_produto, :tipo_devolucao, :desconto, :quantidade_devolvida,"
                " :sequencial_pedido_abatimento); END;");
            db::Dataset& itens = *contexto->itensDevolvidos;
            for (itens.First(); !itens.Eof(); itens.Next()) {
                atualiza.ParamByName("id_devolucao_pedido").SetAsFloat(id);
                atualiza.ParamByName("sequencial_pedido").SetAsFloat(contexto->pedidoDevolvido);
                atualiza.ParamByName("codigo_motivo_devolucao").SetAsFloat(motivo);
                atualiza.ParamByName("sequencial_produto")
                    .SetValue(itens.FieldByName("SEQUENCIAL_PRODUTO").Value());
                atualiza.ParamByName("tipo_devolucao").SetAsString(tipo_devolucao);
                atualiza.ParamByName("desconto").SetValue(itens.FieldByName("DESCONTO").Value());
                atualiza.ParamByName("quantidade_devolvida")
                    .SetValue(itens.FieldByName("QUANTIDADE").Value());
                atualiza.ParamByName("sequencial_pedido_abatimento")
                    .SetValue(NuloSeZero(sequencial_pedido_abatimento));
                atualiza.ExecSQL();
            }
            // Reached after the last item has gone through. An exception in a call jumps past it,
            // and past the new id in contexto, so the changes are not kept.
            ponto.Keep();
            contexto->idDevolucaoPedido = id;
        } catch (const rtl::EAbort&) {
            // A single blank marks a silent abort: it is not empty, so the failure branch runs,
            // and the comparison with it there suppresses the message.
            erro = " ";
        } catch (const std::exception& e) {
            erro = e.what();
        }
        if (erro.empty()) {
            MessageBox("Processamento Concluído!", ".:: Informação ::.",
                       MB_OK | MB_ICONINFORMATION);
            atualiza_item = true;
            B_Voltar0.SetEnabled(false);
            B_Avancar0.SetEnabled(true);
        } else {
            atualiza_item = false;
            contexto->idDevolucaoPedido = 0;
            if (erro != " ")
                MessageBox(erro, ".:: Advertência ::.", MB_OK | MB_ICONERROR);
            B_Avancar0.SetEnabled(false);
            B_Voltar0.SetEnabled(true);
        }
    }
    // Stands outside the confirmation, so an answer of No also gets here, with atualiza_item
    // unchanged. True locks the button, which keeps the return from being recorded a second time;
    // after a failure it stays usable for another attempt.
    B_AtualizaPedido.SetEnabled(!atualiza_item);
}

// ---- what the instruction step hands on

double TF_DevolucaoMercadoriaAssistente::CodigoParametroFinanceiro(const char* coluna) const {
    db::Dataset* p = contexto->parametrosFinanceiros;
    // The pointer is tested first and Active before IsEmpty, so the dataset is read when it is
    // there and open. Without a row, or with a null column, the code is 0.
    if (p == nullptr || !p->Active() || p->IsEmpty())
        return 0;
    const db::Field& f = p->FieldByName(coluna);
    return f.IsNull() ? 0 : f.AsFloat();
}

TF_DevolucaoMercadoriaAssistente::PreparoInstrucao
TF_DevolucaoMercadoriaAssistente::PreparaInstrucao(bool integral) const {
    const ContextoDevolucao& c = *contexto;
    PreparoInstrucao preparo;
    preparo.sqlTitulos = c.sqlTitulosAbertos;
    preparo.sequencialPedido = c.pedidoDevolvido;
    // An integral return keeps the returned order. Otherwise type O takes the other sale's order,
    // and a grouped order takes the grouping order if one is found. tipo_devolucao comes from
    // B_AtualizaPedidoClick, which must have run first.
    if (!integral) {
        PedidoAgrupador agrupador;
        if (tipo_devolucao == "O")
            preparo.sequencialPedido = sequencial_pedido_abatimento;
        else if (c.pedidoAgrupado == 1 && BuscaPedidoAgrupador(c.pedidoDevolvido, agrupador))
            preparo.sequencialPedido = agrupador.pedido;
    }
    const int op = c.operacaoDevolucao;
    // Stays null when no rule below matches, for instance operation 3 with integral true, or
    // operation 5; the code and description are then left as PreparoInstrucao starts them.
    const char* coluna = nullptr;
    if (integral) {
        if (op == 0 || op == 1)
            coluna = c.abrangencia == 1 ? "codigo_instrucao_integral" : "codigo_instrucao_parcial";
    } else if ((op == 0 && c.quebraPeso) || op == 6) {
        // Tested ahead of the general case for 0 and 1: operation 0 with quebraPeso ends here,
        // while operation 1 with it goes on to the next branch.
        coluna = "classificacao_sem_envio";
    } else if (op == 0 || op == 1) {
        coluna = c.abrangencia == 1 ? "codigo_instrucao_integral" : "codigo_instrucao_parcial";
    } else if (op == 3 || op == 4) {
        coluna = "codigo_bonificacao";
    } else if (op == 8) {
        coluna = "devolucao_outra_venda_s_envio";
    }
    if (coluna != nullptr) {
        preparo.codigoInstrucao = CodigoParametroFinanceiro(coluna);
        const rtl::Variant d = RetornaValorCampo("VELTA_FIN.INSTRUCAO_COBRANCA", "DESCRICAO",
                                                 "CODIGO_INSTRUCAO_COBRANCA", "",
                                                 rtl::Variant(preparo.codigoInstrucao));
        preparo.descricaoInstrucao = d.IsNull() ? std::string() : d.AsString();
    }
    return preparo;
}
