/*
 * Moves shipped boxes (rows of ITEM_PEDIDO_LOTE) between two orders, each in the local database or
 * behind the @MASTER link. Leaving an order field runs lookupPedido, which records where the order
 * lives; leaving an item field runs escolheProduto, which resolves the item and has abreCaixas
 * fill that side's grid. The arrow buttons meet in btnMoverClick, which passes one direction to
 * transfereCaixas; that method moves the boxes in one transaction and reloads both grids. The
 * recorded location picks the tables of the later statements, so an order must be looked up before
 * its boxes. The cancellation entries drive these same methods from code.
 */
#include "edoc/expedition/U_ExportacaoProdutosExpedidos.h"

#include <map>
#include <set>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using framework::SqlLines;

TF_ExportacaoProdutosExpedidos* F_ExportacaoProdutosExpedidos = nullptr;

namespace {

// The two values a side's link string takes once its order is found; it is empty after a lookup
// that found nothing. SqlCaixas also returns the value as the TIPO column.
const std::string kLocal = "LOCAL";
const std::string kRemoto = "REMOTO";

// A table of VELTA_VEN here or at the master database.
std::string T(const std::string& tabela, bool remoto) {
    // VELTA_VEN.PEDIDO becomes VELTA_VEN.PEDIDO@MASTER, Oracle's database link notation. The
    // schema is part of the argument, so the VELTA_FIN customer table goes through here as well.
    return tabela + (remoto ? "@MASTER" : "");
}

// Marks an edit's exit handler as running: the focus it moves on raises
// the same exit again, which must not run twice.
struct SaidaEmCurso {
    // All the exit handlers of the form share this one flag, so while one runs the others return
    // at once too. The destructor clears it even when Erro leaves by exception; otherwise no field
    // would be checked again after the first error.
    bool& ativo;
    explicit SaidaEmCurso(bool& a) : ativo(a) { ativo = true; }
    ~SaidaEmCurso() { ativo = false; }
};

// Shows the message and then raises through Abort, so it does not come back. Callers rely on that:
// lookupPedido dereferences its result right after the error branch. FormClose catches the EAbort
// to go on with the next product.
[[noreturn]] void Erro(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtError, mbOK);
    rtl::Abort();
}

void Executa(const std::string& sql) {
    db::Params nenhum;
    framework::Execute(sql, nenhum);
}

// Blank or non-numeric text counts as 0, which the rest of the form reads as "no order" in an
// order field and "all products" in an item field.
double Numero(const Edit& e) {
    return rtl::StrToFloatDef(rtl::Trim(e.Text()), 0);
}

// The query of one grid: the boxes of an order, optionally of one product. The product filter
// works on PI, the product ordered, while the PRODUTO column shows PE, the product in the box; the
// two differ when a box was shipped against a composite item. PE is an outer join, so a box
// without a known product still appears, with " - " as its text.
std::string SqlCaixas(bool remoto) {
    // Code 123 is shown as "00000123 - " and the name. CODIGO_SIF prefers the value of the
    // production table linked to the box number and falls back to the one on the entry lot. Those
    // VELTA_PCP tables are read locally even when the order is at the master.
    return SqlLines(
        {"SELECT /*6174*/ '" + std::string(remoto ? kRemoto : kLocal) + "' TIPO,",
         "       L.ID_ITEM_PEDIDO_LOTE, L.SEQUENCIAL_ITEM_PEDIDO, L.NUMERO_CAIXA,",
         "       L.SEQUENCIAL_PRODUTO,",
         "       SUBSTR(TO_CHAR(PE.CODIGO_PRODUTO, 'FM00000000') || ' - ' || PE.NOME, 1, 250) "
         "PRODUTO,",
         "       L.PESO, L.DATA_PRODUCAO, L.QUANTIDADE, I.SEQUENCIAL_PRODUTO PRODUTO_PEDIDO,",
         "       L.SEQUENCIAL_PRODUTO PRODUTO_EXPEDIDO,",
         "       NVL((SELECT MAX(T.SIF) FROM VELTA_PCP.ITEM_TABELA_PCP T",
         "              JOIN VELTA_PCP.LOTE_ENTRADA LE ON LE.ID_TABELA_PCP = T.ID_TABELA_PCP",
         "             WHERE LE.NUMERO_CAIXA = L.NUMERO_CAIXA),",
         "           (SELECT MAX(LE.CODIGO_SIF) FROM VELTA_PCP.LOTE_ENTRADA LE",
         "             WHERE LE.NUMERO_CAIXA = L.NUMERO_CAIXA)) CODIGO_SIF",
         "  FROM " + T("VELTA_VEN.ITEM_PEDIDO_LOTE", remoto) + " L",
         "  JOIN " + T("VELTA_VEN.ITEM_PEDIDO", remoto) +
             " I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO",
         "  JOIN " + T("VELTA_VEN.PRODUTO", remoto) +
             " PI ON PI.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
         "  LEFT JOIN " + T("VELTA_VEN.PRODUTO", remoto) +
             " PE ON PE.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO",
         " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
         "   AND (:CODIGO_PRODUTO = 0 OR PI.CODIGO_PRODUTO = :CODIGO_PRODUTO)",
         " ORDER BY L.NUMERO_CAIXA, L.ID_ITEM_PEDIDO_LOTE"});
}

// The items of an order that can take a box of a product: the product
// itself, or a product holding it one or two composition levels down.
std::string SqlItemDestino(bool remoto) {
    // An item id of 0 accepts any item of the order. The caller takes the first row, so the lowest
    // item id wins and an exact match has no priority: if item 5 is a kit holding product C and
    // item 9 is C itself, a box of C goes to item 5. A product three levels down matches nothing.
    const std::string item = T("VELTA_VEN.ITEM_PEDIDO", remoto);
    const std::string comp = T("VELTA_VEN.COMPOSICAO", remoto);
    return SqlLines({"SELECT /*6174*/ I.SEQUENCIAL_ITEM_PEDIDO FROM " + item + " I",
                     " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                     "   AND (:SEQUENCIAL_ITEM_PEDIDO = 0 OR I.SEQUENCIAL_ITEM_PEDIDO = "
                     ":SEQUENCIAL_ITEM_PEDIDO)",
                     "   AND (I.SEQUENCIAL_PRODUTO = :PRODUTO",
                     "        OR EXISTS (SELECT 1 FROM " + comp + " C",
                     "                    WHERE C.SEQUENCIAL_PRODUTO_PAI = I.SEQUENCIAL_PRODUTO",
                     "                      AND C.SEQUENCIAL_PRODUTO_FILHO = :PRODUTO)",
                     "        OR EXISTS (SELECT 1 FROM " + comp + " C JOIN " + comp +
                         " C2 ON C2.SEQUENCIAL_PRODUTO_PAI = C.SEQUENCIAL_PRODUTO_FILHO",
                     "                    WHERE C.SEQUENCIAL_PRODUTO_PAI = I.SEQUENCIAL_PRODUTO",
                     "                      AND C2.SEQUENCIAL_PRODUTO_FILHO = :PRODUTO))",
                     " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"});
}

// The statement that moves one box, by where the two orders live.
std::string SqlMove(const std::string& de, const std::string& para) {
    // The variants below take the same two binds, the box id and the destination item id, so
    // transfereCaixas can run whichever text it gets without knowing which one it is.
    const bool deRemoto = de == kRemoto;
    const bool paraRemoto = para == kRemoto;
    // Within the local database the box row is only pointed at another item; its id and its other
    // columns stay as they are.
    if (!deRemoto && !paraRemoto)
        return SqlLines({"BEGIN", "  UPDATE VELTA_VEN.ITEM_PEDIDO_LOTE",
                         "     SET SEQUENCIAL_ITEM_PEDIDO = :SEQ_ITEM_PEDIDO_DESTINO",
                         "   WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE;",
                         "  VELTA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO("
                         ":ID_ITEM_PEDIDO_LOTE);",
                         "END;"});
    // Both orders at the master: the same update, run there with replication mode on. The inner
    // block switches the mode off on success and on failure, and RAISE then passes the error on,
    // so a failed move neither leaves the mode on nor goes unnoticed.
    if (deRemoto && paraRemoto)
        return SqlLines({"BEGIN", "  VELTA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER;", "  BEGIN",
                         "    UPDATE VELTA_VEN.ITEM_PEDIDO_LOTE@MASTER",
                         "       SET SEQUENCIAL_ITEM_PEDIDO = :SEQ_ITEM_PEDIDO_DESTINO",
                         "     WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE;",
                         "    VELTA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO@MASTER("
                         ":ID_ITEM_PEDIDO_LOTE);",
                         "    VELTA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER;", "  EXCEPTION",
                         "    WHEN OTHERS THEN",
                         "      VELTA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER;", "      RAISE;",
                         "  END;", "END;"});
    // Between databases a box cannot be repointed, so its row is copied to the destination and
    // deleted at the origin. The box therefore gets a new ID_ITEM_PEDIDO_LOTE, and ids read before
    // the move no longer find it.
    const std::string origem = T("VELTA_VEN.ITEM_PEDIDO_LOTE", deRemoto);
    const std::string destino = T("VELTA_VEN.ITEM_PEDIDO_LOTE", paraRemoto);
    // The new id must come from the sequence of the database that receives the row, since the two
    // databases number their boxes separately.
    const std::string sequencia = paraRemoto ? "VELTA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL@MASTER"
                                             : "VELTA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL";
    // The insert comes first because it reads the row that the delete removes. Columns and SELECT
    // values pair by position, so a new column must be added at the same place in both lists. The
    // current account, return, reception and issue columns are not carried over: they become NULL,
    // LIBERADO becomes 1 and the creator is the current database user. Replication mode is on at
    // both ends and is switched off at both, also on error.
    return SqlLines(
        {"BEGIN",
         "  VELTA.PKG_RPL.ENABLE_REPLICATION_MODE;",
         "  VELTA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER;",
         "  BEGIN",
         "    INSERT INTO " + destino +
             " (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, NUMERO_CAIXA,",
         "        DATA_PRODUCAO, SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_MOVIMENTACAO, "
         "PESO_EMBALAGEM,",
         "        DISTRIBUIDO, ID_LOTE_VALIDADE, ID_ITEM_PRATELEIRA, CODIGO_ALMOXARIFADO,",
         "        SEQUENCIAL_CONTA_CORRENTE, DATA_DEVOLUCAO, ID_ITEM_RECEPCAO_PRODUTO,",
         "        ID_ITEM_SAIDA_PRODUTO, CONTA_CORRENTE_CANCELADA, LIBERADO, USUARIO_CRIACAO)",
         "    SELECT " + sequencia +
             ", :SEQ_ITEM_PEDIDO_DESTINO, L.ID_LOTE, L.PESO, "
             "L.NUMERO_CAIXA,",
         "           L.DATA_PRODUCAO, L.SEQUENCIAL_PRODUTO, L.QUANTIDADE, L.DATA_MOVIMENTACAO,",
         "           L.PESO_EMBALAGEM, L.DISTRIBUIDO, L.ID_LOTE_VALIDADE, L.ID_ITEM_PRATELEIRA,",
         "           L.CODIGO_ALMOXARIFADO, NULL, NULL, NULL, NULL, NULL, 1, TRIM(USER)",
         "      FROM " + origem + " L WHERE L.ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE;",
         "    DELETE FROM " + origem + " WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE;",
         "    VELTA.PKG_RPL.DISABLE_REPLICATION_MODE;",
         "    VELTA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER;",
         "  EXCEPTION",
         "    WHEN OTHERS THEN",
         "      VELTA.PKG_RPL.DISABLE_REPLICATION_MODE;",
         "      VELTA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER;",
         "      RAISE;",
         "  END;",
         "END;"});
}

// The order's customer and company, here or at the master database.
std::optional<rtl::Variant> ClientePedido(double pedido, bool remoto, bool excluiFaturado,
                                          bool excluiCancelado) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    // NVL is needed because NULL <> 'F' is not true in SQL: without it, an order that has no
    // status yet would be filtered out as if it were invoiced or cancelled.
    std::string filtro;
    if (excluiFaturado)
        filtro += " AND NVL(P.SITUACAO, ' ') <> 'F'";
    if (excluiCancelado)
        filtro += " AND NVL(P.SITUACAO, ' ') <> 'C'";
    // The outer join keeps an order whose customer row is missing. The result then holds a null
    // name, which still counts as found; nullopt means that the order does not exist or that a
    // filter excluded it.
    const auto r = FirstRow(SqlLines({"SELECT /*6174*/ C.RAZAO_SOCIAL, P.CODIGO_EMPRESA FROM " +
                                          T("VELTA_VEN.PEDIDO", remoto) + " P",
                                      "  LEFT JOIN " + T("VELTA_FIN.CLIENTE", remoto) +
                                          " C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
                                      " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO" + filtro}),
                            p);
    if (!r)
        return std::nullopt;
    return r->values[0];
}

}  // namespace

TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(Component* AOwner)
    : TF_Single_Form(AOwner, "F_ExportacaoProdutosExpedidos") {
    SetCaption("Exportação de Produtos Expedidos");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 1000, 560);
    // References to the controls of one side, so that a single loop lays out both. The left side
    // spans 8 to 468, the button panel 472 to 528 and the right side 532 to 992, inside a form
    // 1000 wide.
    struct LadoTela {
        GroupBox& grupo;
        const char* titulo;
        Edit& pedido;
        SpeedButton& pesquisaPedido;
        Label& cliente;
        Edit& item;
        SpeedButton& pesquisaItem;
        Label& produto;
        DBGrid& grade;
        db::DataSource& fonte;
        int esquerda;
    };
    for (LadoTela l :
         {LadoTela{gbOrigem, " Origem ", edPedidoOrigem, btnPesquisaPedidoOrigem, lblClienteOrigem,
                   edItemOrigem, btnPesquisaItemOrigem, lblItemOrigem, grdOrigem, DS_Origem, 8},
          LadoTela{gbDestino, " Destino ", edPedidoDestino, btnPesquisaPedidoDestino,
                   lblClienteDestino, edItemDestino, btnPesquisaItemDestino, lblItemDestino,
                   grdDestino, DS_Destino, 532}}) {
        l.grupo.SetParent(this);
        l.grupo.SetCaption(l.titulo);
        l.grupo.SetBounds(l.esquerda, 40, 460, 500);
        l.pedido.SetParent(&l.grupo);
        l.pedido.SetBounds(60, 20, 90, 21);
        l.pesquisaPedido.SetParent(&l.grupo);
        l.pesquisaPedido.SetBounds(152, 20, 23, 22);
        l.pesquisaPedido.SetGlyph("search");
        l.cliente.SetParent(&l.grupo);
        l.cliente.SetBounds(180, 22, 270, 17);
        l.cliente.SetCaption("-");
        l.item.SetParent(&l.grupo);
        l.item.SetBounds(60, 46, 90, 21);
        l.item.SetText("0");
        l.pesquisaItem.SetParent(&l.grupo);
        l.pesquisaItem.SetBounds(152, 46, 23, 22);
        l.pesquisaItem.SetGlyph("search");
        l.produto.SetParent(&l.grupo);
        l.produto.SetBounds(180, 48, 270, 17);
        l.produto.SetCaption("<Todos>");
        l.grade.SetParent(&l.grupo);
        l.grade.SetBounds(8, 74, 444, 418);
        l.grade.SetReadOnly(true);
        // transfereCaixas reads the selected rows for the single-arrow buttons, so multiple
        // selection is what lets several boxes go in one move.
        l.grade.SetOptions(l.grade.Options() | dgRowSelect | dgMultiSelect);
        l.grade.SetDataSource(&l.fonte);
        l.grade.AddColumn("NUMERO_CAIXA", "Número Caixa", 90);
        l.grade.AddColumn("PRODUTO", "Produto", 160);
        l.grade.AddColumn("DATA_PRODUCAO", "Data Produção", 80);
        l.grade.AddColumn("PESO", "Peso", 60).DisplayFormat = "##,###,##0.0";
        l.grade.AddColumn("QUANTIDADE", "Qtde", 40);
        l.grade.AddColumn("CODIGO_SIF", "SIF", 40);
        l.grade.AddColumn("ID_ITEM_PEDIDO_LOTE", "Seq Item Lote", 80);
    }
    pnlBotoes.SetParent(this);
    pnlBotoes.SetBounds(472, 200, 56, 140);
    struct BotaoMove {
        SpeedButton& b;
        const char* legenda;
        const char* dica;
    };
    int topo = 0;
    // The four buttons share one handler, which tells them apart by the address of the sender.
    // Each is 30 high with a gap of 4, so the tops are 0, 34, 68 and 102 and the last ends at 132
    // within the panel's 140.
    for (BotaoMove m : {BotaoMove{btnInsere, ">", "Insere o registro selecionado"},
                        BotaoMove{btnInsereTodos, ">>", "Insere todos registros"},
                        BotaoMove{btnRetorna, "<", "Retorna o registro selecionado"},
                        BotaoMove{btnRetornaTodos, "<<", "Retorna todos registros"}}) {
        m.b.SetParent(&pnlBotoes);
        m.b.SetCaption(m.legenda);
        m.b.SetHint(m.dica);
        m.b.SetBounds(4, topo, 48, 30);
        m.b.OnClick = Bind(this, &TF_ExportacaoProdutosExpedidos::btnMoverClick);
        topo += 34;
    }
    edPedidoOrigem.OnExit = Bind(this, &TF_ExportacaoProdutosExpedidos::edPedidoOrigemExit);
    edPedidoDestino.OnExit = Bind(this, &TF_ExportacaoProdutosExpedidos::edPedidoDestinoExit);
    edItemOrigem.OnExit = Bind(this, &TF_ExportacaoProdutosExpedidos::edItemOrigemExit);
    edItemDestino.OnExit = Bind(this, &TF_ExportacaoProdutosExpedidos::edItemDestinoExit);
    // Searches the local orders only; an order at the master has to be typed. The exit handler is
    // called by hand after the text is set, because filling the field from code does not leave it
    // and the order would otherwise not be looked up.
    auto pesquisaPedido = [this](bool origem) {
        Edit& e = origem ? edPedidoOrigem : edPedidoDestino;
        // Evaluated at each click, not when the form is built, so the origin search includes
        // invoiced orders once a cancellation has set its flag. The destination search leaves them
        // out in both modes.
        const std::string filtro =
            origem ? (executandoCancelamentoNFe ? "" : " WHERE NVL(P.SITUACAO, ' ') <> 'F'")
                   : " WHERE NVL(P.SITUACAO, ' ') <> 'F'";
        const std::string colunas =
            origem ? "P.SEQUENCIAL_PEDIDO \"Pedido\", P.NUMERO_PEDIDO \"Nr. Pedido\", "
                   : "P.SEQUENCIAL_PEDIDO \"Pedido\", ";
        const rtl::Variant v = F_PesquisaGlobal2->Open(
            "SELECT /*6174*/ " + colunas +
                "P.DATA_EMISSAO \"Data Emissão\", C.RAZAO_SOCIAL \"Cliente\" FROM VELTA_VEN.PEDIDO "
                "P LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE" +
                filtro,
            1, 1, 4, pgStyle::pgWordSearch);
        if (v.IsNull())
            return;
        e.SetText(rtl::VarToStr(v));
        if (origem)
            edPedidoOrigemExit(&e);
        else
            edPedidoDestinoExit(&e);
    };
    // The search lambda is captured by value: it is a local of the constructor and is gone by the
    // time the button is clicked.
    btnPesquisaPedidoOrigem.OnClick = [pesquisaPedido](Component*) { pesquisaPedido(true); };
    btnPesquisaPedidoDestino.OnClick = [pesquisaPedido](Component*) { pesquisaPedido(false); };
    OnClose = [this](Component* s, CloseAction& a) { FormClose(s, a); };
    // FormCreate's state.
    executandoDevolucao = false;
    vFinalizadaTransferencia = false;
    executandoCancelamentoNFe = false;
    vSimilarComposicao = true;
    nTodos = 0;
}

TF_ExportacaoProdutosExpedidos::~TF_ExportacaoProdutosExpedidos() {
    // The grids let go of their data sources first, so that neither still refers to one while the
    // members are being destroyed.
    grdOrigem.SetDataSource(nullptr);
    grdDestino.SetDataSource(nullptr);
    // Cleared only when it points at this form, so that destroying one instance does not drop the
    // pointer to another.
    if (F_ExportacaoProdutosExpedidos == this)
        F_ExportacaoProdutosExpedidos = nullptr;
}

// ---- lookups -------------------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::lookupPedido(bool origem) {
    Edit& e = origem ? edPedidoOrigem : edPedidoDestino;
    double& antigo = origem ? pedidoOrigemAntigo : pedidoDestinoAntigo;
    std::string& link = origem ? link_PedidoOrigem : link_PedidoDestino;
    Label& cliente = origem ? lblClienteOrigem : lblClienteDestino;
    db::Query& grade = origem ? Q_Origem : Q_Destino;
    const double pedido = Numero(e);
    // A number equal to the last accepted one is not looked up again, which keeps the open grid
    // when the user merely passes through the field. A new number first closes the grid and clears
    // the link, so boxes of the previous order cannot be moved under the new number.
    if (pedido != 0 && pedido != antigo) {
        grade.Close();
        link.clear();
        // A return moves the boxes of its invoiced order, as a cancelled
        // NF-e does: the move itself admits invoiced origins in both.
        const bool excluiFaturado = !origem || (!executandoCancelamentoNFe && !executandoDevolucao);
        // A cancelled order may still give its boxes away but may not receive any.
        const bool excluiCancelado = !origem;
        auto achado = ClientePedido(pedido, false, excluiFaturado, excluiCancelado);
        if (achado) {
            link = kLocal;
        } else {
            // The master is asked only when the order is not found locally. A failure of that
            // query counts as "not found", so with the link down the user gets the ordinary
            // message instead of a database error.
            try {
                achado = ClientePedido(pedido, true, excluiFaturado, excluiCancelado);
            } catch (const std::exception&) {
                achado.reset();
            }
            if (achado)
                link = kRemoto;
        }
        if (!achado) {
            cliente.SetCaption("");
            // The undo of a transfer runs this code without showing the form, and a control that
            // is not showing cannot take the focus.
            if (Showing())
                e.SetFocus();
            Erro(origem ? "Pedido Inexistente ou já Faturado!"
                        : "Pedido Inexistente, Cancelado ou já Faturado!");
        }
        cliente.SetCaption(rtl::VarToStr(*achado));
    } else if (pedido == 0) {
        cliente.SetCaption("-");
    }
    // Compares the numbers alone, whatever database each order was found in, and does so when the
    // destination is looked up.
    if (!origem && Numero(edPedidoOrigem) == Numero(edPedidoDestino)) {
        if (Showing())
            e.SetFocus();
        Erro("Pedido de Origem e Destino iguais, verifique!");
    }
    // Stored only after the checks have passed, so a number that was refused is looked up again at
    // the next exit.
    antigo = pedido;
}

void TF_ExportacaoProdutosExpedidos::edPedidoOrigemExit(Component* /*Sender*/) {
    if (saindo_)
        return;
    SaidaEmCurso guarda{saindo_};
    lookupPedido(true);
}

void TF_ExportacaoProdutosExpedidos::edPedidoDestinoExit(Component* /*Sender*/) {
    if (saindo_)
        return;
    SaidaEmCurso guarda{saindo_};
    lookupPedido(false);
}

// True when the boxes of the order cannot be moved all at once and the user must go item by item.
// The first query looks for a composite product, by its own flag or by the COMPOSICAO_VIRTUAL
// function on its material; only if there is none does the second look for a product with a
// substitute.
bool TF_ExportacaoProdutosExpedidos::origemComComposicaoOuSimilar(const std::string& tipo,
                                                                  double pedido) {
    const bool remoto = tipo == kRemoto;
    db::Params p;
    p.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    const std::string item = T("VELTA_VEN.ITEM_PEDIDO", remoto);
    const bool composto =
        FirstRow(SqlLines({"SELECT /*6174*/ 1 FROM " + item + " I JOIN " +
                               T("VELTA_VEN.PRODUTO", remoto) +
                               " PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                           " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                           "   AND (NVL(PR.ROMANEIO_COMPOSICAO, 0) = 1",
                           "        OR VELTA_MAT.COMPOSICAO_VIRTUAL(PR.CODIGO_MATERIAL) = 1)"}),
                 p)
            .has_value();
    if (composto)
        return true;
    // A product counts as similar on either side of a GRUPO_PRODUTO row: as the member or as the
    // product it replaces.
    return FirstRow(SqlLines({"SELECT /*6174*/ 1 FROM " + item + " I",
                              " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                              "   AND EXISTS (SELECT 1 FROM " +
                                  T("VELTA_VEN.GRUPO_PRODUTO", remoto) + " G",
                              "                WHERE G.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                              "                   OR G.PRODUTO_SUBSTITUIDO = "
                              "I.SEQUENCIAL_PRODUTO)"}),
                    p)
        .has_value();
}

// Turns the product code typed on one side into an order item and loads that side's boxes. Code 0
// stands for all products and stores item 0, which SqlItemDestino reads as "any item". Every
// refusal leaves through Erro before abreCaixas, so the grid keeps what it had.
void TF_ExportacaoProdutosExpedidos::escolheProduto(bool origem) {
    Edit& pedidoEdit = origem ? edPedidoOrigem : edPedidoDestino;
    Edit& itemEdit = origem ? edItemOrigem : edItemDestino;
    Label& rotulo = origem ? lblItemOrigem : lblItemDestino;
    double& item = origem ? nSeqItemPedidoOrigem : nSeqItemPedidoDestino;
    const std::string& link = origem ? link_PedidoOrigem : link_PedidoDestino;
    const double pedido = Numero(pedidoEdit);
    if (pedido == 0)
        return;
    const double codigo = Numero(itemEdit);
    if (codigo != 0) {
        db::Params p;
        p.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
        p.CreateParam("CODIGO_PRODUTO").SetAsFloat(codigo);
        std::optional<framework::Row> r;
        // Tries the local tables, then the master's, and stops at the first hit; a failed query
        // counts as no hit. If the product is on items 7 and 12 of the order, item 7 is kept as
        // the target, while the grid, which filters by product code, shows the boxes of both.
        for (bool remoto : {false, true}) {
            try {
                r = FirstRow(SqlLines({"SELECT /*6174*/ PR.NOME, I.SEQUENCIAL_ITEM_PEDIDO FROM " +
                                           T("VELTA_VEN.ITEM_PEDIDO", remoto) + " I JOIN " +
                                           T("VELTA_VEN.PRODUTO", remoto) +
                                           " PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                                       " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                                       "   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO",
                                       " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"}),
                             p);
            } catch (const std::exception&) {
                r.reset();
            }
            if (r)
                break;
        }
        if (!r) {
            rotulo.SetCaption("");
            if (Showing())
                itemEdit.SetFocus();
            Erro("Item Pedido inexistente!");
        }
        rotulo.SetCaption(rtl::VarToStr(r->values[0]));
        item = r->values[1].AsFloat();
    } else {
        // Only the origin is refused: a composite or similar product needs a destination item
        // picked for it, and "all" picks none. The destination may stay on "all" here.
        if (origem && origemComComposicaoOuSimilar(link, pedido)) {
            rotulo.SetCaption("");
            if (Showing())
                itemEdit.SetFocus();
            // Which of the two: the composite test first.
            db::Params p;
            p.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
            const bool remoto = link == kRemoto;
            const bool composto =
                FirstRow(SqlLines({"SELECT /*6174*/ 1 FROM " + T("VELTA_VEN.ITEM_PEDIDO", remoto) +
                                       " I JOIN " + T("VELTA_VEN.PRODUTO", remoto) +
                                       " PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                                   " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                                   "   AND (NVL(PR.ROMANEIO_COMPOSICAO, 0) = 1",
                                   "        OR VELTA_MAT.COMPOSICAO_VIRTUAL(PR.CODIGO_MATERIAL) = "
                                   "1)"}),
                         p)
                    .has_value();
            Erro(composto
                     ? "O Pedido Origem possui itens com produto composto! É necessário "
                       "transferir item a item!"
                     : "O Pedido Origem possui itens com produto similar! É necessário transferir "
                       "item a item!");
        }
        rotulo.SetCaption("<Todos>");
        item = 0;
    }
    abreCaixas(origem);
    // The cancellation's transfer shows the form with the destination fixed
    // (disabled): nothing to focus then.
    if (origem && Showing() && edPedidoDestino.Enabled())
        edPedidoDestino.SetFocus();
}

// Reloads one grid from the texts of its two fields. The SQL is set at each opening because the
// table names depend on where the order lives, and the parameters are filled after it because they
// belong to the new text.
void TF_ExportacaoProdutosExpedidos::abreCaixas(bool origem) {
    db::Query& q = origem ? Q_Origem : Q_Destino;
    const std::string& link = origem ? link_PedidoOrigem : link_PedidoDestino;
    q.Close();
    q.SQL().SetText(SqlCaixas(link == kRemoto));
    q.ParamByName("SEQUENCIAL_PEDIDO")
        .SetAsFloat(Numero(origem ? edPedidoOrigem : edPedidoDestino));
    q.ParamByName("CODIGO_PRODUTO").SetAsFloat(Numero(origem ? edItemOrigem : edItemDestino));
    // The selection is dropped once the new rows are in: it holds bookmarks of the previous
    // result, which transfereCaixas would follow to the wrong boxes.
    q.Open();
    (origem ? grdOrigem : grdDestino).ClearSelection();
    habilitaBotoesTransferencia();
}

void TF_ExportacaoProdutosExpedidos::edItemOrigemExit(Component* /*Sender*/) {
    if (saindo_)
        return;
    SaidaEmCurso guarda{saindo_};
    escolheProduto(true);
}

void TF_ExportacaoProdutosExpedidos::edItemDestinoExit(Component* /*Sender*/) {
    if (saindo_)
        return;
    SaidaEmCurso guarda{saindo_};
    escolheProduto(false);
}

// A move needs at least one box on the side it leaves and an open query on the side it enters. The
// receiving side may be empty, as it is before the first box arrives.
void TF_ExportacaoProdutosExpedidos::habilitaBotoesTransferencia() {
    const bool origem = Q_Origem.Active();
    const bool destino = Q_Destino.Active();
    btnInsere.SetEnabled(origem && !Q_Origem.IsEmpty() && destino);
    btnInsereTodos.SetEnabled(btnInsere.Enabled());
    btnRetorna.SetEnabled(destino && !Q_Destino.IsEmpty() && origem);
    btnRetornaTodos.SetEnabled(btnRetorna.Enabled());
}

// ---- moves ---------------------------------------------------------------------

void TF_ExportacaoProdutosExpedidos::btnMoverClick(Component* Sender) {
    const bool paraDestino = Sender == &btnInsere || Sender == &btnInsereTodos;
    const bool todos = Sender == &btnInsereTodos || Sender == &btnRetornaTodos;
    // 1 for all boxes to the destination, 2 for all boxes back, 0 for a move of selected boxes.
    nTodos = Sender == &btnInsereTodos ? 1 : Sender == &btnRetornaTodos ? 2 : 0;
    // A cancellation moves everything without asking, since the program starts that move itself;
    // moving selected boxes asks even then.
    if (!todos || !executandoCancelamentoNFe) {
        const std::string pergunta =
            todos ? "Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido "
                    "origem/destino ?"
                  : "Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens "
                    "de pedido origem/destino ?";
        if (MessageBox(pergunta, ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    // For a return the two sides swap completely: order, item and location. The target item is
    // then the one chosen on the origin side, or 0 for any.
    if (paraDestino)
        transfereCaixas(grdOrigem, Numero(edPedidoOrigem), Numero(edPedidoDestino),
                        nSeqItemPedidoDestino, link_PedidoOrigem, link_PedidoDestino, todos);
    else
        transfereCaixas(grdDestino, Numero(edPedidoDestino), Numero(edPedidoOrigem),
                        nSeqItemPedidoOrigem, link_PedidoDestino, link_PedidoOrigem, todos);
}

// Cancels a move against its opposite. Only the newest control row of the box counts: after 100 to
// 200, a move from 200 back to 100 deletes that row and returns true, so the caller writes none. A
// move from 200 on to 300 does not match; the row stays, false is returned and the caller adds a
// new one.
bool TF_ExportacaoProdutosExpedidos::removeControleEtiqueta(const std::string& caixa,
                                                            double pedidoA, double pedidoB) {
    db::Params p;
    p.CreateParam("NUMERO_CAIXA").SetAsString(caixa);
    const auto r = FirstRow(
        SqlLines({"SELECT /*6174*/ ID_CONTROLE_ETIQUETA, SEQUENCIAL_PEDIDO_ORIGEM,",
                  "       SEQUENCIAL_PEDIDO_DESTINO FROM VELTA_VEN.CONTROLE_ETIQUETA",
                  " WHERE NUMERO_CAIXA = :NUMERO_CAIXA ORDER BY ID_CONTROLE_ETIQUETA DESC"}),
        p);
    if (!r)
        return false;
    const double o = r->values[1].AsFloat();
    const double d = r->values[2].AsFloat();
    if (!((o == pedidoA && d == pedidoB) || (o == pedidoB && d == pedidoA)))
        return false;
    db::Params del;
    del.CreateParam("ID").SetValue(r->values[0]);
    framework::Execute("DELETE FROM VELTA_VEN.CONTROLE_ETIQUETA WHERE ID_CONTROLE_ETIQUETA = :ID",
                       del);
    return true;
}

void TF_ExportacaoProdutosExpedidos::transfereCaixas(DBGrid& origemGrid, double pedidoOrigem,
                                                     double pedidoDestino, double itemDestino,
                                                     const std::string& tipoOrigem,
                                                     const std::string& tipoDestino, bool todos) {
    // List 1 collects the items the boxes leave and list 2 the items they enter; the recalculation
    // blocks below read them from CLAUSULA_IN. They are emptied first so that items of an earlier
    // move are not processed again.
    LimpaClausulaIn(1);
    LimpaClausulaIn(2);
    db::Dataset& fonte = *origemGrid.DataSet();
    if (!fonte.Active() || fonte.IsEmpty()) {
        // When a transfer is being undone, having no boxes to return is a normal outcome and not
        // an error.
        if (vDesfazerTransferenciaPedido)
            return;
        Erro("Nenhum Registro encontrado para transferir !");
    }
    // When the origin is narrowed to one product, the destination item must be chosen too,
    // whichever way the boxes go.
    if (Numero(edItemOrigem) != 0 && Numero(edItemDestino) == 0)
        Erro("Selecione o item de destino!");
    // The boxes to move, in selection order.
    std::vector<rtl::Variant> caixas;
    // The ids are copied out before anything is written, because the moving loop repositions this
    // same dataset with Locate and would disturb a walk over its rows or its selection.
    if (todos) {
        for (fonte.First(); !fonte.Eof(); fonte.Next())
            caixas.push_back(fonte.FieldByName("ID_ITEM_PEDIDO_LOTE").Value());
    } else {
        for (const db::Bookmark& b : origemGrid.SelectedRows()) {
            fonte.GotoBookmark(b);
            caixas.push_back(fonte.FieldByName("ID_ITEM_PEDIDO_LOTE").Value());
        }
    }
    if (caixas.empty())
        Erro(
            "Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha "
            "desejada !");
    if (pedidoOrigem == 0)
        Erro("É necessário selecionar o pedido onde se encontram as etiquetas !");
    if (pedidoDestino == 0)
        Erro("É necessário selecionar o pedido para onde serão movidas as etiquetas !");
    // The order tested is the one the boxes leave, which for a return button is the order in the
    // destination field. Returns and NF-e cancellations are exempt because their boxes come from
    // an invoiced order.
    if (!executandoDevolucao && !executandoCancelamentoNFe) {
        db::Params p;
        p.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedidoOrigem);
        const auto s = FirstRow("SELECT /*6174*/ SITUACAO FROM " +
                                    T("VELTA_VEN.PEDIDO", tipoOrigem == kRemoto) +
                                    " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                                p);
        if (s && rtl::VarToStr(s->values[0]) == "F")
            Erro("Não é permitido exportar caixas de Pedidos já Faturados!");
    }

    db::Database& base = framework::DataBase();
    // A transaction already open belongs to the caller: it is joined here and neither committed
    // nor rolled back, so the caller decides about these moves together with its own work.
    const bool propria = !base.InTransaction();
    if (propria)
        base.StartTransaction();
    std::string faltantes;
    std::vector<std::string> movidas;
    try {
        // Both texts depend only on where the two orders live, so they are built once and run
        // again for each box with new binds.
        const std::string mover = SqlMove(tipoOrigem, tipoDestino);
        const std::string alvo = SqlItemDestino(tipoDestino == kRemoto);
        std::string produtoAnterior;
        for (const rtl::Variant& id : caixas) {
            if (!fonte.Locate("ID_ITEM_PEDIDO_LOTE", id))
                continue;
            db::Params q;
            q.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedidoDestino);
            q.CreateParam("SEQUENCIAL_ITEM_PEDIDO").SetAsFloat(itemDestino);
            q.CreateParam("PRODUTO").SetAsFloat(fonte.FieldByName("PRODUTO_EXPEDIDO").AsFloat());
            const auto item = FirstRow(alvo, q);
            // A product that no destination item can take is skipped and reported at the end; the
            // other boxes still move. Names are compared with the previous missing one only, so
            // boxes of A, A, B, A are reported as A, B, A.
            if (!item) {
                const std::string produto = fonte.FieldByName("PRODUTO").AsString();
                if (produto != produtoAnterior) {
                    if (faltantes.empty())
                        faltantes =
                            "Os seguintes produtos não estão cadastrados no pedido destino e não "
                            "puderam ser transferidos.";
                    faltantes += "\r" + produto;
                }
                produtoAnterior = produto;
                continue;
            }
            db::Params m;
            m.CreateParam("ID_ITEM_PEDIDO_LOTE").SetValue(id);
            m.CreateParam("SEQ_ITEM_PEDIDO_DESTINO").SetValue(item->values[0]);
            framework::Execute(mover, m);
            // The dataset was loaded before the move, so this field still gives the item the box
            // has just left.
            InsereClausulaIn(1, fonte.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
            InsereClausulaIn(2, item->values[0]);
            db::Params c;
            c.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedidoOrigem);
            c.CreateParam("NUMERO_CAIXA").SetAsString(fonte.FieldByName("NUMERO_CAIXA").AsString());
            framework::Execute(
                SqlLines({"BEGIN", "  IF NVL((SELECT CP.GERA_CONSISTENCIA_ENTRADA",
                          "             FROM VELTA_VEN.PEDIDO P",
                          "             JOIN VELTA_VEN.CATEGORIA_PEDIDO CP",
                          "               ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = "
                          "P.SEQUENCIAL_CATEGORIA_PEDIDO",
                          "            WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO), 0) = 1 "
                          "THEN",
                          "    DELETE FROM VELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO",
                          "     WHERE NUMERO_CAIXA = :NUMERO_CAIXA",
                          "       AND SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;", "  END IF;",
                          "END;"}),
                c);
            movidas.push_back(fonte.FieldByName("NUMERO_CAIXA").AsString());
        }
        // The items are recalculated after the loop and not box by box: when 30 boxes leave one
        // item, DISTINCT makes that a single call.
        if (!movidas.empty()) {
            // The items the boxes left are recalculated only for a local origin in an ordinary
            // transfer; a return or a cancellation leaves them as they are.
            if (tipoOrigem == kLocal && !executandoDevolucao && !executandoCancelamentoNFe)
                Executa(SqlLines({"BEGIN", "  FOR R IN (SELECT DISTINCT I.SEQUENCIAL_ITEM_PEDIDO",
                                  "              FROM VELTA_VEN.ITEM_PEDIDO I",
                                  "             WHERE I.SEQUENCIAL_ITEM_PEDIDO IN",
                                  "                   (SELECT C.NUMERO FROM VELTA.CLAUSULA_IN C "
                                  "WHERE C.CHAVE = 1)) LOOP",
                                  "    VELTA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO("
                                  "R.SEQUENCIAL_ITEM_PEDIDO);",
                                  "  END LOOP;", "END;"}));
            const bool remoto = tipoDestino != kLocal;
            // The receiving items are handled in every mode: each is first marked EXPEDIDO and
            // then recalculated by the package of the database it lives in.
            Executa(SqlLines(
                {"BEGIN", "  FOR R IN (SELECT DISTINCT I.SEQUENCIAL_ITEM_PEDIDO",
                 "              FROM " + T("VELTA_VEN.ITEM_PEDIDO", remoto) + " I",
                 "             WHERE I.SEQUENCIAL_ITEM_PEDIDO IN",
                 "                   (SELECT C.NUMERO FROM VELTA.CLAUSULA_IN C WHERE C.CHAVE = "
                 "2)) LOOP",
                 "    UPDATE " + T("VELTA_VEN.ITEM_PEDIDO", remoto) +
                     " SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = R.SEQUENCIAL_ITEM_PEDIDO;",
                 std::string("    VELTA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO") +
                     (remoto ? "@MASTER" : "") + "(R.SEQUENCIAL_ITEM_PEDIDO);",
                 "  END LOOP;", "END;"}));
        }
        if (faltantes.empty()) {
            // Every moved box gets its control row (a move back cancels the
            // row of the move out).
            const std::string usuario = UsuarioBanco();
            for (const std::string& caixa : movidas) {
                if (removeControleEtiqueta(caixa, pedidoOrigem, pedidoDestino))
                    continue;
                db::Params ins;
                ins.CreateParam("ID").SetAsFloat(
                    ProximoValorSequencia("VELTA_VEN.SQ_CONTROLE_ETIQUETA"));
                ins.CreateParam("NUMERO_CAIXA").SetAsString(caixa);
                ins.CreateParam("ORIGEM").SetAsFloat(pedidoOrigem);
                ins.CreateParam("DESTINO").SetAsFloat(pedidoDestino);
                ins.CreateParam("DATA").SetAsDateTime(rtl::Now());
                ins.CreateParam("USUARIO").SetAsString(usuario);
                framework::Execute(
                    SqlLines({"INSERT INTO VELTA_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA,",
                              "       NUMERO_CAIXA, SEQUENCIAL_PEDIDO_ORIGEM, "
                              "SEQUENCIAL_PEDIDO_DESTINO,",
                              "       DATA_TRANSFERENCIA, USUARIO_TRANSFERENCIA)",
                              "VALUES (:ID, :NUMERO_CAIXA, :ORIGEM, :DESTINO, :DATA, :USUARIO)"}),
                    ins);
            }
        }
        if (propria)
            base.Commit();
    } catch (const std::exception& e) {
        // The grids are reloaded after the rollback so that they show the boxes where they really
        // are. The message is copied beforehand and raised again as a plain rtl::Exception, so a
        // caller gets the text but not the original exception type.
        if (propria && base.InTransaction())
            base.Rollback();
        const std::string texto = e.what();
        abreCaixas(true);
        abreCaixas(false);
        throw rtl::Exception(texto);
    }
    // Both sides are reloaded before the list of missing products is shown, so the user reads it
    // with the result of the move already on screen.
    abreCaixas(true);
    abreCaixas(false);
    if (!faltantes.empty())
        MessageDlg(faltantes, MsgDlgType::mtInformation, mbOK);
}

// ---- the cancellation's entries ------------------------------------------------

void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(double AOrigem, double ADestino) {
    // Entry for the cancellation of an NF-e; with either order missing it does nothing. The flag
    // is set before the form opens because the lookups in FormShow admit an invoiced origin only
    // with it. Setting the texts does not look the orders up; FormShow does that.
    if (AOrigem == 0 || ADestino == 0)
        return;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    edPedidoOrigem.SetText(rtl::FloatToStr(AOrigem));
    edPedidoDestino.SetText(rtl::FloatToStr(ADestino));
    edItemOrigem.SetText("0");
    edItemDestino.SetText("0");
    // Tested against the local tables because no lookup has run yet and the link is not known. The
    // result decides whether FormShow moves everything by itself or leaves the user to go item by
    // item.
    vSimilarComposicao = origemComComposicaoOuSimilar(kLocal, AOrigem);
    // The undo needs the fields filled but no window; it calls FormShow itself.
    if (!vDesfazerTransferenciaPedido)
        ShowModal();
}

void TF_ExportacaoProdutosExpedidos::FormShow(Component* Sender) {
    TF_Single_Form::FormShow(Sender);
    // The move buttons stay off until abreCaixas has opened both grids and
    // habilitaBotoesTransferencia can judge them.
    for (SpeedButton* b : {&btnInsere, &btnInsereTodos, &btnRetorna, &btnRetornaTodos})
        b->SetEnabled(false);
    // Orders filled in from code have had no exit event, so they are looked up here. This also
    // sets their links, which the box queries below depend on.
    if (Numero(edPedidoOrigem) != 0) {
        lookupPedido(true);
        edPedidoOrigem.SetEnabled(false);
    }
    if (Numero(edPedidoDestino) != 0) {
        lookupPedido(false);
        edPedidoDestino.SetEnabled(false);
    }
    // An ordinary opening ends here, and so does an undo: its caller goes on in the opposite
    // direction, and the automatic move below would send the boxes forward again.
    if (!executandoCancelamentoNFe || vDesfazerTransferenciaPedido)
        return;
    // Nothing needs a choice by the user, so the form loads both sides and runs the "all" move
    // itself as it opens.
    if (!vSimilarComposicao) {
        edItemOrigem.SetEnabled(true);
        escolheProduto(true);
        if (Q_Origem.Active() && !Q_Origem.IsEmpty()) {
            escolheProduto(false);
            btnInsereTodos.SetEnabled(true);
            btnMoverClick(&btnInsereTodos);
        }
        // Loads the destination also when the origin had no boxes and the block above was skipped.
        edItemDestino.SetEnabled(true);
        escolheProduto(false);
    }
    // With composite or similar products the user still has to work item by item, so the controls
    // stay usable; after the automatic move they are locked and the form only shows the result.
    // The order search buttons are off in both cases.
    for (Control* c : std::initializer_list<Control*>{
             &edPedidoOrigem, &edPedidoDestino, &edItemOrigem, &edItemDestino, &gbOrigem,
             &gbDestino, &pnlBotoes, &btnRetornaTodos, &btnRetorna, &btnInsereTodos,
             &btnPesquisaItemOrigem, &btnPesquisaItemDestino})
        c->SetEnabled(vSimilarComposicao);
    btnPesquisaPedidoOrigem.SetEnabled(false);
    btnPesquisaPedidoDestino.SetEnabled(false);
}

// Leaves in vFinalizadaTransferencia whether the origin order has been emptied of boxes. Outside a
// cancellation, or with no origin order, it is false.
void TF_ExportacaoProdutosExpedidos::FormClose(Component* /*Sender*/, CloseAction& /*Action*/) {
    vFinalizadaTransferencia = false;
    if (!executandoCancelamentoNFe || Numero(edPedidoOrigem) <= 0)
        return;
    // Such an order cannot be loaded with "all products", because escolheProduto refuses that, so
    // each product code of the order is loaded in turn and its grid examined.
    if (vSimilarComposicao) {
        db::Query q;
        q.SQL().SetText(
            SqlLines({"SELECT /*6174*/ DISTINCT PR.CODIGO_PRODUTO FROM VELTA_VEN.ITEM_PEDIDO I",
                      "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                      " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"}));
        q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(Numero(edPedidoOrigem));
        q.Open();
        std::vector<rtl::Variant> itens;
        for (; !q.Eof(); q.Next())
            itens.push_back(q.Fields(0).Value());
        q.Close();
        // Starts true only if the order has items, so an order without any does not count as
        // transferred.
        vFinalizadaTransferencia = !itens.empty();
        edItemOrigem.SetEnabled(true);
        for (const auto& item : itens) {
            edItemOrigem.SetText(rtl::VarToStr(item));
            // A refused product must not stop the form from closing or keep the other products
            // from being checked.
            try {
                escolheProduto(true);
            } catch (const rtl::EAbort&) {
            }
            // Once one product still has boxes the answer stays false: remaining counts of 0, 2
            // and 0 give true, false, false.
            if (vFinalizadaTransferencia)
                vFinalizadaTransferencia = Q_Origem.Active() && Q_Origem.IsEmpty();
        }
    } else {
        // Without such products a single query with code 0 covers the whole order.
        edItemOrigem.SetText("0");
        abreCaixas(true);
        vFinalizadaTransferencia = Q_Origem.IsEmpty();
    }
}

// Takes back the transfer when a cancellation is abandoned or repeated from the destination side;
// true means that the caller may go on. With either order missing there is nothing to take back. A
// failed write leaves as an exception, not as false.
bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(double AOrigem,
                                                                              double ADestino) {
    if (AOrigem == 0 || ADestino == 0)
        return true;
    // Must be set before SetarPedidoOrigemDestino, which would otherwise show the form and wait
    // for the user, and before FormShow, which would move the boxes forward.
    vDesfazerTransferenciaPedido = true;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    SetarPedidoOrigemDestino(AOrigem, ADestino);
    for (Edit* e : {&edPedidoOrigem, &edPedidoDestino, &edItemOrigem, &edItemDestino})
        e->SetEnabled(true);
    // Called directly because the form is never shown here: its lookups set the links that the
    // grids and the move need.
    FormShow(this);
    // Composite or similar products cannot be returned in one go, so nothing is moved here. The
    // call succeeds only if the destination order holds no more boxes, that is, if the user has
    // already returned them by hand.
    if (vSimilarComposicao) {
        db::Params p;
        p.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(ADestino);
        if (FirstRow(SqlLines({"SELECT /*6174*/ 1 FROM VELTA_VEN.ITEM_PEDIDO_LOTE L",
                               "  JOIN VELTA_VEN.ITEM_PEDIDO I",
                               "    ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO",
                               " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"}),
                     p)) {
            MessageDlg(
                "Não é possível prosseguir com o Cancelamento porque restaram itens da expedição "
                "pra serem transferidos para o Pedido de Destino! Por favor, clique novamente em "
                "\"Transferência Expedição\" de todos os Pedidos de Destino",
                MsgDlgType::mtError, mbOK);
            return false;
        }
        return true;
    }
    // Both grids must be loaded first: the boxes to return are read from the destination's grid.
    // The move then runs without a question because the cancellation flag is set.
    escolheProduto(true);
    escolheProduto(false);
    btnRetornaTodos.SetEnabled(true);
    btnMoverClick(&btnRetornaTodos);
    return true;
}

VELTA_REGISTER_FORM(TF_ExportacaoProdutosExpedidos)
