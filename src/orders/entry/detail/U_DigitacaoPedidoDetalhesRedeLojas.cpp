#include "orders/entry/detail/U_DigitacaoPedidoDetalhesRedeLojas.h"

#include <set>

#include "framework/search/C_Filter.h"
#include "framework/global/DataBaseAccess.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

TF_DigitacaoPedidoDetalhesRedeLojas* F_DigitacaoPedidoDetalhesRedeLojas = nullptr;

namespace {

// The lowest of the columns 1 to 50 that no store of the order holds; 0
// when every one is taken.
int ColunaLivre(db::Database& banco, const rtl::Variant& pedido) {
    db::Params params;
    params.CreateParam("PEDIDO").SetValue(pedido);
    db::Statement s = banco.Prepare(
        "SELECT DISTINCT COLUNA FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"
        " WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND COLUNA IS NOT NULL");
    s.Bind(params);
    std::set<int> ocupadas;
    while (s.Step())
        ocupadas.insert(static_cast<int>(s.Value(0).AsFloat()));
    s.Reset();
    for (int n = 1; n <= TF_DigitacaoPedidoDetalhesRedeLojas::kMaximoLojas; ++n)
        if (!ocupadas.count(n))
            return n;
    return 0;
}

rtl::Variant PedidoDoDetalhe() {
    if (F_DigitacaoPedidoDetalhe == nullptr || F_DigitacaoPedidoDetalhe->MainTable == nullptr)
        return rtl::Variant::Null();
    return F_DigitacaoPedidoDetalhe->MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value();
}

}  // namespace

TF_DigitacaoPedidoDetalhesRedeLojas::TF_DigitacaoPedidoDetalhesRedeLojas(Component* AOwner,
                                                                         std::string name)
    : TF_Single_Form5(AOwner, std::move(name)) {
    SetCaption("Redes Lojas");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 760, 460);
    MontaBotaoBarra(ToolBar1, B_Adicionar, "&Confirmar", "Adicionar Lojas Selecionadas");
    B_Adicionar.OnClick = Bind(this, &TF_DigitacaoPedidoDetalhesRedeLojas::B_AdicionarClick);

    Q_RedesLojas.SetDatabaseName("Data_Base");
    Q_RedesLojas.SetCachedUpdates(true);
    Q_RedesLojas.SetUpdateObject(&UPD_RedesLojas);  // no statements: ticks are never written
    Q_RedesLojas.SQL().Add(
        "SELECT /*PRG#270*/ CASE WHEN D.COLUNA IS NULL THEN 0 ELSE 1 END SELECIONADO,"
        "       CASE WHEN D.COLUNA IS NULL THEN 0 ELSE 1 END OLD_SELECAO,"
        "       (SELECT COUNT(DISTINCT X.CODIGO_CLIENTE) FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE X"
        "         WHERE X.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) QTDE_ADICIONADA,"
        "       D.COLUNA, C.CODIGO_CLIENTE, C.CGC, C.NOME_FANTAZIA, C.RAZAO_SOCIAL,"
        "       NVL((SELECT H.TIPO FROM VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H"
        "             WHERE H.ID_HISTORICO_BLOQUEIO = (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO)"
        "                     FROM VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2"
        "                    WHERE H2.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
        "                      AND H2.DATA = (SELECT MAX(H3.DATA)"
        "                            FROM VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H3"
        "                           WHERE H3.CODIGO_CLIENTE = C.CODIGO_CLIENTE))), 'D')"
        "         SITUACAO_CLIENTE"
        "  FROM VELTA_VEN.PEDIDO P"
        "  JOIN VELTA_FIN.CLIENTE O ON O.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
        "  JOIN VELTA_FIN.CLIENTE C ON C.CGC_MATRIZ = NVL(O.CGC_MATRIZ, O.CGC)"
        "  LEFT JOIN (SELECT CODIGO_CLIENTE, MIN(COLUNA) COLUNA"
        "               FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"
        "              WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO GROUP BY CODIGO_CLIENTE) D"
        "    ON D.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
        " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
        " ORDER BY NVL(D.COLUNA, 9999), C.RAZAO_SOCIAL, C.CODIGO_CLIENTE");
    Q_RedesLojas.AfterOpen = [this](db::Dataset& d) {
        if (db::Field* f = d.FindField("SELECIONADO"))
            f->OnChange = [this](db::Field&) { cxGridRedesLojasDBTVSELECIONADOPropertiesChange(); };
    };

    cxGridRedesLojas.SetParent(this);
    cxGridRedesLojas.SetAlign(Align::alClient);
    cxGridRedesLojasDBTV.SetDataSource(&DS_RedesLojas);
    cxGridRedesLojasDBTV.SetKeyFieldNames("CODIGO_CLIENTE");
    cxGridRedesLojasDBTV.SetEditing(true);
    struct Coluna {
        const char* campo;
        const char* legenda;
        int largura;
    };
    for (const Coluna& c : {Coluna{"SELECIONADO", "", 30}, Coluna{"CODIGO_CLIENTE", "Código", 70},
                            Coluna{"CGC", "CNPJ", 130}, Coluna{"NOME_FANTAZIA", "Fantasia", 170},
                            Coluna{"RAZAO_SOCIAL", "Razão Social", 230},
                            Coluna{"SITUACAO_CLIENTE", "Situação", 90}}) {
        GridColumn& coluna =
            cxGridRedesLojasDBTV.CreateColumn(std::string("cxGridRedesLojasDBTV") + c.campo);
        coluna.SetFieldName(c.campo);
        coluna.SetCaption(c.legenda);
        coluna.SetWidth(c.largura);
        coluna.SetEditing(std::string(c.campo) == "SELECIONADO");
        if (std::string(c.campo) == "SELECIONADO")
            coluna.SetCheckBox(1, 0);
    }
    if (GridColumn* situacao = cxGridRedesLojasDBTV.ColumnByFieldName("SITUACAO_CLIENTE"))
        situacao->OnGetDisplayText = [](GridColumn&, int, std::string& texto) {
            texto = texto == "B" ? "Bloqueado" : "Desbloqueado";
        };
    cxGridRedesLojasDBTV.OnGetContentStyle = [this](GridTableView&, int registro, GridColumn*,
                                                    CellStyle& estilo) {
        cxGridRedesLojasDBTVCustomDrawCell(registro, estilo);
    };
    cxGridRedesLojas.CreateLevel(&cxGridRedesLojasDBTV, "cxGridRedesLojasLevel1");
}

TF_DigitacaoPedidoDetalhesRedeLojas::~TF_DigitacaoPedidoDetalhesRedeLojas() {
    if (F_DigitacaoPedidoDetalhesRedeLojas == this)
        F_DigitacaoPedidoDetalhesRedeLojas = nullptr;
}

void TF_DigitacaoPedidoDetalhesRedeLojas::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    Q_RedesLojas.Close();
    Q_RedesLojas.ParamByName("SEQUENCIAL_PEDIDO").SetValue(PedidoDoDetalhe());
    Q_RedesLojas.Open();
    qtdeAdicionada =
        Q_RedesLojas.IsEmpty()
            ? 0
            : static_cast<int>(oi::Numero(Q_RedesLojas.FieldByName("QTDE_ADICIONADA").Value()));
}

void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVSELECIONADOPropertiesChange() {
    if (desmarcando_ || !Q_RedesLojas.Active() || Q_RedesLojas.IsEmpty())
        return;
    db::Field& selecionado = Q_RedesLojas.FieldByName("SELECIONADO");
    auto recusa = [&](const char* texto) {
        MessageBox(texto, ".:: Advertência ::.", MB_OK | MB_ICONERROR);
        desmarcando_ = true;
        selecionado.SetAsFloat(0);
        desmarcando_ = false;
    };
    if (oi::Numero(selecionado.Value()) == 0) {
        --qtdeAdicionada;
        return;
    }
    if (Q_RedesLojas.FieldByName("SITUACAO_CLIENTE").AsString() == "B")
        return recusa("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique.");
    if (qtdeAdicionada + 1 > kMaximoLojas)
        return recusa(
            "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor "
            "verifique.");
    ++qtdeAdicionada;
}

void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVCustomDrawCell(int RecordIndex,
                                                                             CellStyle& Style) {
    const GridColumn* coluna = cxGridRedesLojasDBTV.ColumnByFieldName("SITUACAO_CLIENTE");
    const bool bloqueado =
        coluna != nullptr && rtl::VarToStr(cxGridRedesLojasDBTV.Value(RecordIndex, *coluna)) == "B";
    Style.TextColor = bloqueado ? clRed : clBlack;
}

void TF_DigitacaoPedidoDetalhesRedeLojas::B_AdicionarClick(Component* Sender) {
    (void)Sender;
    gravaLojasSelecionadas();
    Close();
}

// One transaction for the whole confirmation.
void TF_DigitacaoPedidoDetalhesRedeLojas::gravaLojasSelecionadas() {
    if (Q_RedesLojas.State() != db::DatasetState::Browse)
        Q_RedesLojas.Post();
    const rtl::Variant pedido = PedidoDoDetalhe();
    db::Database& banco = velta::framework::DataBase();
    const bool propria = !banco.InTransaction();
    if (propria)
        banco.StartTransaction();
    try {
        db::Params params;
        params.CreateParam("PEDIDO").SetValue(pedido);
        if (qtdeAdicionada <= 0) {
            banco.ExecSQL(
                "DELETE /*PRG#270*/ FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"
                " WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                params);
        } else {
            for (Q_RedesLojas.First(); !Q_RedesLojas.Eof(); Q_RedesLojas.Next()) {
                const double antes = oi::Numero(Q_RedesLojas.FieldByName("OLD_SELECAO").Value());
                const double agora = oi::Numero(Q_RedesLojas.FieldByName("SELECIONADO").Value());
                if (antes == agora)
                    continue;
                db::Params loja;
                loja.CreateParam("PEDIDO").SetValue(pedido);
                loja.CreateParam("LOJA").SetValue(
                    Q_RedesLojas.FieldByName("CODIGO_CLIENTE").Value());
                if (agora == 1) {
                    // The lowest column no store of the order holds.
                    const int coluna = ColunaLivre(banco, pedido);
                    if (coluna == 0)
                        continue;  // fifty stores already
                    loja.CreateParam("COLUNA").SetAsFloat(coluna);
                    banco.ExecSQL(
                        "INSERT /*PRG#270*/ INTO VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"
                        " (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO,"
                        "  CODIGO_CLIENTE, COLUNA)"
                        " SELECT VELTA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, :PEDIDO,"
                        "        IT.SEQUENCIAL_ITEM_PEDIDO, :LOJA, :COLUNA"
                        "   FROM VELTA_VEN.ITEM_PEDIDO IT WHERE IT.SEQUENCIAL_PEDIDO = :PEDIDO",
                        loja);
                } else {
                    banco.ExecSQL(
                        "DELETE /*PRG#270*/ FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"
                        " WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND CODIGO_CLIENTE = :LOJA",
                        loja);
                }
            }
        }
        if (propria)
            banco.Commit();
    } catch (...) {
        if (propria && banco.InTransaction())
            banco.Rollback();
        throw;
    }
}

VELTA_REGISTER_FORM(TF_DigitacaoPedidoDetalhesRedeLojas)
