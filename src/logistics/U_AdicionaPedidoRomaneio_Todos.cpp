// ">>" of the load assembly: every candidate into a new load, a picked load
// or the load in work.

#include <string>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "logistics/U_AdicionaPedidoRomaneio.h"
#include "logistics/U_AdicionaPedidoRomaneio_Comum.h"
#include "platform/db/Database.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using montagem::Chave;

// Puts every candidate into a load, creating or picking one when sequencial_romaneio is empty and
// otherwise adding to the load in work. The click handler reopens the candidates, sorts them into
// lists and then follows one of those two paths. A new or picked load goes through the queue and
// IncluiPedidosRomaneio; for a load in work the base variant updates each order directly through
// ColocaNoRomaneio, while the loading-order variant queues and includes them one at a time. Both
// paths end by reopening the two lists and rebuilding clausula_in from the load.
void TAdicionaPedidoRomaneio::ColocaNoRomaneio(double pedido, int numero, double romaneio) {
    db::Params p;
    p.CreateParam("ordem_carregamento").SetAsInteger(numero);
    p.CreateParam("sequencial_romaneio").SetAsFloat(romaneio);
    p.CreateParam("sequencial_pedido").SetAsFloat(pedido);
    // An order another load took meanwhile stays out.
    if (framework::DataBase().ExecSQL(
            "UPDATE VELTA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :ordem_carregamento, "
            "SEQUENCIAL_ROMANEIO = :sequencial_romaneio WHERE SEQUENCIAL_PEDIDO = "
            ":sequencial_pedido AND (SEQUENCIAL_ROMANEIO IS NULL OR SEQUENCIAL_ROMANEIO = "
            ":sequencial_romaneio)",
            p) == 0)
        MessageDlg("Atenção! O Pedido " + Chave(pedido) +
                       " já pertence a outro Romaneio e não foi incluído.",
                   MsgDlgType::mtWarning, mbOK);
}

void TAdicionaPedidoRomaneio::b_Adiciona_TodosClick(Component* Sender) {
    (void)Sender;
    if (carregamento && Q_Pedidos.Active() && !Q_Pedidos.IsEmpty() &&
        Q_Pedidos.FieldByName("QTDE_MARCHANT").AsFloat() > 1) {
        MessageDlg(montagem::kMarchant, MsgDlgType::mtError, mbOK);
        return;
    }
    // The queue left by an earlier action is emptied first, so that only orders from this click
    // are included.
    clausula_in.clear();
    count = 0;
    sequencialPedidosIncluir.clear();
    AbrePedidos();
    if (Q_Pedidos.IsEmpty())
        return;
    // Every candidate, in list order, marchant orders apart.
    std::vector<double> marchant, outros, todos;
    std::string textoMarchant;
    for (Q_Pedidos.First(); !Q_Pedidos.Eof(); Q_Pedidos.Next()) {
        const double pedido = Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        todos.push_back(pedido);
        if (carregamento)
            continue;
        if (Q_Pedidos.FieldByName("COMPOSICAO").AsString() == "R" &&
            Q_Pedidos.FieldByName("QTDE_MARCHANT").AsFloat() > 0) {
            marchant.push_back(pedido);
            textoMarchant += Chave(pedido) + ", ";
        } else {
            outros.push_back(pedido);
        }
    }
    if (carregamento)
        viewPedidos.SelectAll();
    // The loop left the query at its end; primeiroMarchant needs the first row again.
    Q_Pedidos.First();
    const bool primeiroMarchant = !carregamento &&
                                  Q_Pedidos.FieldByName("COMPOSICAO").AsString() == "R" &&
                                  Q_Pedidos.FieldByName("QTDE_MARCHANT").AsFloat() > 0;
    const std::string informaMarchant =
        " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os "
        "pedidos: " +
        textoMarchant + "não serão incluidos no romaneio!";

    if (sequencial_romaneio.empty()) {
        std::vector<double> incluir = todos;
        if (!carregamento) {
            // In the base variant, marchant orders 10 and 11 alone are refused, order 10 alone
            // goes in, and 10 together with 20 and 21 leaves 10 out and includes 20 and 21.
            if (marchant.size() > 1 && outros.empty()) {
                MessageDlg(montagem::kMarchant, MsgDlgType::mtError, mbOK);
                return;
            }
            if (!marchant.empty() && !outros.empty())
                MessageDlg(informaMarchant, MsgDlgType::mtInformation, mbOK);
            incluir = outros.empty() ? marchant : outros;
        }
        codigo_empresa = 0;
        // A false result ends the action before any order is numbered or queued.
        if (!CriaRomaneio())
            return;
        ordem_carregamento = MaiorOrdemCarregamento();
        {
            // The numbers in one transaction, not one a statement.
            db::Database::Savepoint numeracao(framework::DataBase());
            int i = 0;
            // With three orders the base variant writes 1, 2, 3. With loading order and a picked
            // load whose highest number is 7, it writes 8, 9, 10. A new load with loading order
            // gets no number here, but from RenumeraPelaLista below.
            for (double pedido : incluir) {
                // Base: each order numbered by its place; loading order: the
                // picked load's numbers go on.
                if (!carregamento)
                    AtualizaOrdemCarregamento(pedido, ++i);
                else if (existe_romaneio)
                    AtualizaOrdemCarregamento(pedido, ordem_carregamento + 1);
                Fila(pedido);
                ++ordem_carregamento;
            }
            // Reached only when every order was numbered and queued; an exception leaves the block
            // without Keep.
            numeracao.Keep();
        }
        IncluiPedidosRomaneio(ordem_carregamento);
        AbrePedidos();
        AbreRomaneio();
        // Renumbering works on the load list, so the list is opened before it, and once more
        // afterwards to show the new numbers.
        if (!existe_romaneio) {
            RenumeraPelaLista(true);
            AbreRomaneio();
        }
    } else {
        const double romaneio = rtl::StrToFloatDef(sequencial_romaneio, 0);
        AbreRomaneio();
        if (!carregamento) {
            if (!Q_Pedido_Romaneio.IsEmpty() &&
                Q_Pedido_Romaneio.FieldByName("MARCHANT").AsFloat() > 0) {
                MessageDlg(montagem::kJaPossuiMarchant, MsgDlgType::mtInformation, mbOK);
                return;
            }
            if (primeiroMarchant) {
                MessageDlg(informaMarchant, MsgDlgType::mtInformation, mbOK);
                if (outros.empty())
                    return;
            }
        }
        ordem_carregamento = MaiorOrdemCarregamento();
        // The number after the load list's last row, growing with every
        // order put in.
        int ultimo = 0;
        // Starts from the last row in the list's order; an empty load leaves ultimo at 0, so its
        // first order gets 1.
        if (!Q_Pedido_Romaneio.IsEmpty()) {
            Q_Pedido_Romaneio.Last();
            ultimo = Q_Pedido_Romaneio.FieldByName("ORDEM_CARREGAMENTO").AsInteger();
        }
        // The base variant walks outros alone, so marchant candidates stay out of a load in work
        // whatever their place in the list.
        for (double pedido : carregamento ? todos : outros) {
            const int numero = existe_romaneio ? ordem_carregamento + 1 : ultimo + 1;
            if (!carregamento) {
                // Straight into the load, without the inclusion's checks.
                ColocaNoRomaneio(pedido, numero, romaneio);
                ultimo = numero;
            } else {
                // The queue is replaced by this single order, so that each inclusion call carries
                // its own loading number. ultimo moves on only if the order was really included.
                clausula_in = Chave(pedido);
                sequencialPedidosIncluir.assign(1, pedido);
                count = 1;
                if (IncluiPedidosRomaneio(numero) > 0)
                    ultimo = numero;
            }
            ++ordem_carregamento;
        }
        AbrePedidos();
        AbreRomaneio();
    }
    clausula_in.clear();
    // Gives the load's orders in list order as comma-separated text, for example 12,15,18; an
    // empty load leaves it empty.
    for (double pedido : PedidosDaLista(Q_Pedido_Romaneio))
        clausula_in += (clausula_in.empty() ? "" : ",") + Chave(pedido);
    Termina();
}
