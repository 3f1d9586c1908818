#pragma once

// "Desfazer Faturamento" of a load's invoices, alike in both
// electronic-document consoles: the ticked rows of the load list checked
// (something ticked, each in typing), the question, the re-delivery orders
// left unticked asked about, then each ticked row undone in its own
// transaction: the database's undo of the order, the retained ICMS-ST units
// given back to the other sales of the same purchase items and the undone
// sale's control rows deleted, then the reclassification webhook told. A
// failure rolls that row back and stops the run; rows undone before it
// stay undone. The reclassification webhook and the ICMS-ST steps are the
// routines below, also on their own.

#include <functional>
#include <string>

#include "edoc/common/SelecaoFaturamento.h"

namespace velta::db {
class Dataset;
class Query;
}  // namespace velta::db

// One ticked row of the load list.
struct LinhaDesfazerFaturamento {
    double romaneio = 0;
    double pedido = 0;
    double notaSaida = 0;
    bool reentrega = false;
    bool exigeChaveAdquirente = false;
    bool remessaFechada = false;
    double notaRemessaReferenciada = 0;
};

struct AcoesDesfazerFaturamento {
    // The console's buttons off (false, false) and on again.
    std::function<void(bool habilitar, bool manterExtras)> habilitarBotoes;
    // The selection taken again and its rows marked in the list.
    std::function<void()> remarcar;
    // A console's own check of one row before it is undone (aborts to
    // refuse); none: no check.
    std::function<void(const LinhaDesfazerFaturamento&)> verificarLinha;
};

// The whole button on the console's load list with its selection (key 1),
// checked as `documento`: false when the check, the question or the
// re-delivery question stopped it; errors of a row reach the caller after
// that row's rollback, the buttons on and the selection marked again.
bool DesfazerFaturamentoRomaneio(velta::db::Query& lista, velta::db::Dataset& selecao,
                                 DocumentoDesfazer documento,
                                 const AcoesDesfazerFaturamento& acoes);

// Gives the units of the purchase items the outbound note used back to the
// first control row of the other sales of each item (bought less what those
// sales used, when above 0); inside the caller's transaction.
void RecalcularControleIcmsStRetido(double notaSaida);
// Deletes the outbound note's retained ICMS-ST control rows.
void ExcluirControleIcmsStRetido(double notaSaida);
// Some order of the load has an item with batches whose product is an
// entry product with a material of an EFD item type.
bool RomaneioComPedidoLote(double sequencialRomaneio);
// Tells the reclassification webhook (API "TavoroniWebhooks", resource
// "Reclassificacao") the load's operation with type "FAT" and flag "N",
// only for a load with batch items and the resource configured; an answer
// other than "OK" or any error raises "Erro ao comunicar com o WebHooks "
// + CR + the reason.
void EnviarReclassificacaoWebhook(const std::string& romaneio, const std::string& operacao);
