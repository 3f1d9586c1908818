// The load detail's closing and reopening of the load ("&Fechar Romaneio" /
// "&Reabrir Romaneio"). Each is one transaction: a refusal on the way
// leaves the load and its items as they were.

#include <cmath>

#include "billing/console/U_Faturamento.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Sql.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Valores.h"
#include "framework/global/Lookups.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;
using namespace detalhe_romaneio;

namespace {

// A refusal of the closing: its message was shown, the work is undone.
struct Recusa {};

// Round(x) as the expected quantity is rounded: to the nearest integer,
// halves to the even one.
double ArredondaInteiro(double x) {
    // The fraction is measured from the floor, so negative values work too: 2.5 gives 2, 3.5 gives
    // 4, and -2.5 has floor -3, which is odd, and gives -2.
    double inteiro = std::floor(x);
    const double resto = x - inteiro;
    if (resto > 0.5 || (resto == 0.5 && std::fmod(inteiro, 2) != 0))
        inteiro += 1;
    return inteiro;
}

// Turns a number into text for the messages. detalhe_romaneio::Numero goes the other way, from a
// field value to a number, which is why calls to that one are written with their namespace.
std::string Numero(double v) {
    return rtl::FloatToStr(v);
}

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::btnEncerrarClick(Component* Sender) {
    (void)Sender;
    if (!btnEncerrar.Enabled())
        return;
    TF_Faturamento& console = Console();
    console.grava_romaneio = true;
    db::Query& r = Romaneio();
    // Decided once and kept, because the work below changes the very fields that tell whether the
    // load is closed.
    const bool fechar = !RomaneioEncerrado();
    const std::string pergunta =
        fechar ? "Deseja fechar o Romaneio? " : "Deseja reabrir o romaneio? ";
    if (MessageDlg(pergunta, MsgDlgType::mtConfirmation, mbYesNo) == mrYes) {
        if (fechar) {
            // The seal typed into the focused edit reaches the field first.
            if (DBEditLacre.Focused() && cxDBTimeEditLacre.CanFocus())
                cxDBTimeEditLacre.SetFocus();
            if (Vazio(r.FieldByName("NUMERO_LACRE").Value())) {
                Erro("Atenção! É necessário informar o número do lacre!");
                return;
            }
            // FieldByName raises an error for a column the query lacks, so FindField has to be
            // asked first.
            const bool rota = r.FindField("POLYLINE_ROTEIRIZADOR") != nullptr &&
                              !Vazio(r.FieldByName("POLYLINE_ROTEIRIZADOR").Value());
            if (Q_Parametros.FieldByName("LAYOUT_INTEGRACAO").AsString() == "T" && rota) {
                if (rtl::Trim(DBEdit2.Text()).empty()) {
                    Aviso(
                        "Atenção! É Necessário selecionar a Transportadora para a utilização do "
                        "Monitoramento de Viagens Trafegus!");
                    return;
                }
                if (rtl::Trim(DBEdit8.Text()).empty()) {
                    Aviso(
                        "Atenção! É Necessário selecionar o Motorista para a utilização do "
                        "Monitoramento de Viagens Trafegus!");
                    return;
                }
            }
            vCodigoModalidadeFrete = static_cast<int>(
                detalhe_romaneio::Numero(r.FieldByName("CODIGO_MODALIDADE_FRETE").Value()));
            const double romaneio =
                detalhe_romaneio::Numero(r.FieldByName("SEQUENCIAL_ROMANEIO").Value());
            // Freight must be closed first only when the parameter is 1 and the modality is 0, or
            // is 3 and cobrarFreteCliente agrees. Modality 1 gives false at once, and
            // cobrarFreteCliente is called for modality 3 alone. With the parameter query closed
            // or empty the result is also false.
            console.frete =
                console.Q_Parametros.Active() && !console.Q_Parametros.IsEmpty() &&
                detalhe_romaneio::Numero(
                    console.Q_Parametros.FieldByName("FECHAMENTO_FRETE_FATURAMENTO").Value()) ==
                    1 &&
                (vCodigoModalidadeFrete == 0 ||
                 (vCodigoModalidadeFrete == 3 && console.cobrarFreteCliente(romaneio)));
            // Called before the check, so it runs even when the open freight refuses the closing.
            HabilitaBotoesFrete();
            if (console.grava_romaneio && console.frete && FreteFechado() == false) {
                Aviso(
                    "Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número "
                    "do lacre!");
                return;
            }
        } else {
            // A single order with an invoicing date or situation F is enough to refuse the
            // reopening. Like the checks for closing, this runs before the transaction, so a plain
            // return has nothing to undo.
            auto faturado =
                Abre({"SELECT /*PRG#4407*/ SEQUENCIAL_PEDIDO FROM VELTA_VEN.PEDIDO",
                      " WHERE (DATA_FATURAMENTO IS NOT NULL OR SITUACAO = 'F')",
                      "   AND SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"},
                     {{"SEQUENCIAL_ROMANEIO", r.FieldByName("SEQUENCIAL_ROMANEIO").Value()}});
            if (!faturado->IsEmpty()) {
                Erro("Atenção romaneio já faturado! Não é permitido desfazer o encerramento!");
                return;
            }
        }

        db::Database& banco = r.GetDatabase();
        // When the caller already has a transaction open, the work joins it, and both commit and
        // rollback are left to that caller.
        const bool propria = !banco.InTransaction();
        if (propria)
            banco.StartTransaction();
        // Copied before anything is changed, because the failure path writes them back. On
        // closing, the seal copied is the one just typed, so a refusal does not make the user type
        // it again.
        const rtl::Variant lacre = r.FieldByName("NUMERO_LACRE").Value();
        const rtl::Variant dataLiberacao = r.FieldByName("DATA_LIBERACAO_FATURAMENTO").Value();
        const rtl::Variant usuarioLiberacao =
            r.FieldByName("USUARIO_LIBERACAO_FATURAMENTO").Value();
        try {
            // Done inside the try, so a failure to post the item being edited takes the same way
            // back as the other errors.
            if (EmEdicao(Q_Item_Pedido))
                Q_Item_Pedido.Post();
            if (fechar) {
                const bool consistePeso =
                    console.Q_Parametros.Active() && !console.Q_Parametros.IsEmpty() &&
                    detalhe_romaneio::Numero(
                        console.Q_Parametros.FieldByName("CONSISTE_EXPED_PESO_LIQUIDO").Value()) ==
                        1;
                // Checks and changes share this pass, so cancelled items may already be posted
                // when a later item is refused. Only the rollback and the reopening of the query
                // take them back.
                for (Q_Item_Pedido.First(); !Q_Item_Pedido.Eof(); Q_Item_Pedido.Next()) {
                    db::Query& i = Q_Item_Pedido;
                    auto valor = [&i](const char* campo) {
                        return detalhe_romaneio::Numero(i.FieldByName(campo).Value());
                    };
                    const bool cancelado = valor("CANCELADO") == 1;
                    const std::string produto = i.FieldByName("CODIGO_PRODUTO").AsString() + " - " +
                                                i.FieldByName("DESCRICAO").AsString();
                    if (valor("QUANTIDADE_PESO") == 0 && !cancelado) {
                        Erro("Atenção! Informe o Peso para o Produto " + produto);
                        // Thrown rather than returned, so that the handler below undoes the work;
                        // it then ends quietly, since the message has been shown.
                        throw Recusa{};
                    }
                    if (valor("QUANTIDADE_EXPEDIDO") == 0 && !cancelado) {
                        Erro("Atenção! Informe a Quantidade para o Produto " + produto);
                        throw Recusa{};
                    }
                    if (consistePeso) {
                        // Also keeps the division below from having a zero divisor.
                        if (valor("PESO_LIQUIDO") == 0) {
                            Erro("Atenção! Informe o Peso Líquido para o Produto " + produto);
                            throw Recusa{};
                        }
                        // Expected count from the weight: 100 with a net weight of 10 per unit
                        // gives 10, and shipped quantities from 9 to 11 pass while 12 is refused.
                        const double prevista = valor("QUANTIDADE_PESO") / valor("PESO_LIQUIDO");
                        if (std::fabs(prevista - valor("QUANTIDADE_EXPEDIDO")) > 1.0) {
                            Erro("Atenção! Quantidade x Peso divergente. Pedido: " +
                                 i.FieldByName("NUMERO_PEDIDO").AsString() + ", Produto " +
                                 produto + ". Quantidade Prevista " +
                                 Numero(ArredondaInteiro(prevista + 0.4999)) +
                                 " quantidade informada " +
                                 Numero(Arredonda2(valor("QUANTIDADE_EXPEDIDO"))));
                            throw Recusa{};
                        }
                    }
                    if (cancelado) {
                        i.Edit();
                        i.FieldByName("ROTULO").SetAsString("CANCELADO");
                        i.FieldByName("EXPEDIDO").SetAsInteger(1);
                        i.FieldByName("QUANTIDADE").SetAsInteger(0);
                        i.Post();
                    }
                }
                // Fields can be assigned only while the dataset is in edit state. The release is
                // stamped here, after the loop, so it is written only when no item was refused.
                if (!EmEdicao(r))
                    r.Edit();
                r.FieldByName("DATA_LIBERACAO_FATURAMENTO").SetAsDateTime(DataHoraServidor());
                r.FieldByName("USUARIO_LIBERACAO_FATURAMENTO").SetAsString(UsuarioBanco());
                r.Post();
                // Sends the cached change of the load to the database within the transaction. The
                // cache itself is kept until CommitUpdates, after the commit.
                r.ApplyUpdates();
                for (Q_Item_Pedido.First(); !Q_Item_Pedido.Eof(); Q_Item_Pedido.Next()) {
                    db::Query& i = Q_Item_Pedido;
                    // Marks the items of mode B that have a shipped quantity. Cancelled items are
                    // left out because the first pass has already marked them.
                    if (detalhe_romaneio::Numero(i.FieldByName("QUANTIDADE_EXPEDIDO").Value()) >
                            0 &&
                        i.FieldByName("MODO_EMBARQUE").AsString() == "B" &&
                        detalhe_romaneio::Numero(i.FieldByName("CANCELADO").Value()) == 0) {
                        i.Edit();
                        i.FieldByName("EXPEDIDO").SetAsInteger(1);
                        i.Post();
                    }
                }
            } else {
                if (!EmEdicao(r))
                    r.Edit();
                r.FieldByName("DATA_LIBERACAO_FATURAMENTO").Clear();
                r.FieldByName("USUARIO_LIBERACAO_FATURAMENTO").Clear();
                // The seal is cleared with the release data, so closing again will ask for a
                // number.
                r.FieldByName("NUMERO_LACRE").Clear();
                for (Q_Item_Pedido.First(); !Q_Item_Pedido.Eof(); Q_Item_Pedido.Next()) {
                    db::Query& i = Q_Item_Pedido;
                    i.Edit();
                    // Undoes what closing did to cancelled items of this mode: the label goes, and
                    // the quantity, set to 0 then, comes back from QUANTIDADE_ORIGINAL.
                    if (detalhe_romaneio::Numero(i.FieldByName("CANCELADO").Value()) == 1 &&
                        i.FieldByName("MODO_EMBARQUE").AsString() == "B") {
                        i.FieldByName("ROTULO").Clear();
                        i.FieldByName("QUANTIDADE")
                            .SetValue(i.FieldByName("QUANTIDADE_ORIGINAL").Value());
                    }
                    // Applies to each item, cancelled or not.
                    i.FieldByName("EXPEDIDO").SetAsInteger(0);
                    i.Post();
                }
                r.Post();
                r.ApplyUpdates();
            }
            if (propria)
                banco.Commit();
        } catch (...) {
            // The second test covers a transaction that has already ended, for example when the
            // commit itself was what failed.
            if (propria && banco.InTransaction())
                banco.Rollback();
            // What the datasets show goes back to what the database holds.
            if (EmEdicao(Q_Item_Pedido))
                Q_Item_Pedido.Cancel();
            Q_Item_Pedido.Close();
            Q_Item_Pedido.Open();
            // The load may have been posted before the failure, so it is put back into edit state
            // before the saved values are written into it.
            if (!EmEdicao(r))
                r.Edit();
            r.FieldByName("NUMERO_LACRE").SetValue(lacre);
            r.FieldByName("DATA_LIBERACAO_FATURAMENTO").SetValue(dataLiberacao);
            r.FieldByName("USUARIO_LIBERACAO_FATURAMENTO").SetValue(usuarioLiberacao);
            // Throws the current exception again just to sort it by type. A refusal ends here, and
            // anything else leaves the inner try and reaches the caller, after the datasets were
            // restored in both cases.
            try {
                throw;
            } catch (const Recusa&) {
                return;
            }
        }
        // Empties the cache of changes only now that the work has succeeded; the load then returns
        // to edit state, so the form can go on being typed in.
        r.CommitUpdates();
        r.Edit();
        Q_Item_Pedido.First();
    }
    // Final steps.
    ConfiguraRomaneioEncerrado(r.FieldByName("NUMERO_LACRE").AsString());
    EdicaoColunasItem(!RomaneioEncerrado());
}
