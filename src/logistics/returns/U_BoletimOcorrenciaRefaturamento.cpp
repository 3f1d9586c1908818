/*
 * Lists the incident reports flagged for re-invoicing and turns the selected one into a new order.
 * Refatura drives the sequence: CarregaBoletim copies the current grid row into boletim,
 * CriaPedido inserts an order header taken from the returned order, and the order detail opens
 * while the global BoletimRefaturamento points at boletim. When the detail returns, an order left
 * without items is undone through DesfazerRefaturamento, and the list is queried again so the grid
 * shows the resulting pending state.
 */
#include "logistics/returns/U_BoletimOcorrenciaRefaturamento.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_BoletimOcorrenciaRefaturamento* F_BoletimOcorrenciaRefaturamento = nullptr;

namespace {

// The hand-over to the order detail lasts while the detail is open.
class Entrega {
public:
    // Stores the address, not a copy, so the report must outlive this object. Refatura passes the
    // form's own boletim member, which does.
    explicit Entrega(TBoletimRefaturamento& boletim) { BoletimRefaturamento = &boletim; }
    // Runs on an exception too, so the global does not keep pointing at a report after the detail
    // has gone.
    ~Entrega() { BoletimRefaturamento = nullptr; }
    // A copy would clear the global in its own destructor while the first object still needs it.
    Entrega(const Entrega&) = delete;
    Entrega& operator=(const Entrega&) = delete;
};

// Null or empty becomes 0, so a missing number and a stored zero look the same to the callers.
double Numero(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

}  // namespace

TF_BoletimOcorrenciaRefaturamento::TF_BoletimOcorrenciaRefaturamento(Component* AOwner,
                                                                     std::string name)
    : Form(AOwner, std::move(name)) {
    SetCaption("Boletim de Ocorrência - Refaturamento");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 720, 330);
    grdBoletins.SetParent(this);
    grdBoletins.SetBounds(8, 8, 700, 250);
    grdBoletins.SetDataSource(&DS_Boletins);
    grdBoletins.SetReadOnly(true);
    grdBoletins.AddColumn("ID_BOLETIM_OCORRENCIA_DEV", "Boletim", 70);
    grdBoletins.AddColumn("SEQUENCIAL_PEDIDO", "Pedido Devolvido", 110);
    grdBoletins.AddColumn("RAZAO_SOCIAL", "Cliente", 250);
    grdBoletins.AddColumn("DESC_RAFATURAMENTO", "Refaturado", 80);
    grdBoletins.AddColumn("OBSERVACAO", "Observação", 170);
    chkMantemPendente.SetParent(this);
    chkMantemPendente.SetBounds(8, 270, 260, 17);
    chkMantemPendente.SetCaption("Manter pendente se o pedido for desfeito");
    B_Refaturar.SetParent(this);
    B_Refaturar.SetBounds(480, 266, 110, 25);
    B_Refaturar.SetCaption("&Refaturar");
    B_Refaturar.OnClick = Bind(this, &TF_BoletimOcorrenciaRefaturamento::B_RefaturarClick);
    B_Sair.SetParent(this);
    B_Sair.SetBounds(598, 266, 110, 25);
    B_Sair.SetCaption("&Sair");
    B_Sair.OnClick = [this](Component*) { Close(); };

    Q_Boletins.SetDatabaseName("Data_Base");
    // The left joins keep reports whose returned order, client or load is missing; CriaPedido
    // later refuses those without an order. A pending flag of 0 or null reads 'SIM' in the grid,
    // any other value 'NÃO'. The alias DESC_RAFATURAMENTO must keep this spelling, because the
    // grid column and CarregaBoletim look it up by name.
    Q_Boletins.SQL().Add(
        "SELECT /*PRG# 8339*/ B.ID_BOLETIM_OCORRENCIA_DEV, B.CODIGO_EMPRESA, B.SEQUENCIAL_PEDIDO,"
        "       B.OBSERVACAO, NVL(B.PENDENTE_REFATURAMENTO, 0) PENDENTE_REFATURAMENTO,"
        "       CASE WHEN NVL(B.PENDENTE_REFATURAMENTO, 0) = 0 THEN 'SIM' ELSE 'NÃO' END"
        "           DESC_RAFATURAMENTO,"
        "       C.RAZAO_SOCIAL, R.UF_PLACA, R.CODIGO_VEICULO, R.PLACA_VEICULO, R.PLACA_CARRETA,"
        "       R.PLACA_CARRETA2, R.NUMERO_LACRE, R.SEQUENCIAL_TRANSPORTADORA"
        "  FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
        "  LEFT JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO"
        "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
        "  LEFT JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
        " WHERE NVL(B.REFATURAMENTO, 0) = 1"
        " ORDER BY B.ID_BOLETIM_OCORRENCIA_DEV");
    OnShow = Bind(this, &TF_BoletimOcorrenciaRefaturamento::FormShow);
}

TF_BoletimOcorrenciaRefaturamento::~TF_BoletimOcorrenciaRefaturamento() {
    // Another instance may have taken over the global; it is cleared just when it still points
    // here.
    if (F_BoletimOcorrenciaRefaturamento == this)
        F_BoletimOcorrenciaRefaturamento = nullptr;
}

void TF_BoletimOcorrenciaRefaturamento::FormShow(Component* Sender) {
    (void)Sender;
    // Closing first forces the query to run again, which lets Refatura call this handler to
    // refresh the list.
    Q_Boletins.Close();
    Q_Boletins.Open();
}

// Reads the row the grid stands on, so Q_Boletins must be open and not empty; Refatura checks both
// before calling.
void TF_BoletimOcorrenciaRefaturamento::CarregaBoletim() {
    const auto campo = [this](const char* nome) { return Q_Boletins.FieldByName(nome).Value(); };
    // Starts from an empty record so that nothing of the previously loaded report remains.
    boletim = TBoletimRefaturamento{};
    boletim.id_boletim_ocorrencia_dev = Numero(campo("ID_BOLETIM_OCORRENCIA_DEV"));
    boletim.uf_placa = rtl::VarToStr(campo("UF_PLACA"));
    boletim.placa_veiculo = rtl::VarToStr(campo("PLACA_VEICULO"));
    boletim.placa_carreta = rtl::VarToStr(campo("PLACA_CARRETA"));
    boletim.placa_carreta2 = rtl::VarToStr(campo("PLACA_CARRETA2"));
    boletim.numero_lacre = rtl::VarToStr(campo("NUMERO_LACRE"));
    // Vehicle and carrier stay variants: a null key is passed on as null instead of turning into
    // 0.
    boletim.codigo_veiculo = campo("CODIGO_VEICULO");
    boletim.sequencial_transportadora = campo("SEQUENCIAL_TRANSPORTADORA");
    boletim.pendente_refaturamento = Numero(campo("PENDENTE_REFATURAMENTO"));
    boletim.desc_rafaturamento = rtl::VarToStr(campo("DESC_RAFATURAMENTO"));
    boletim.mantemPendente = chkMantemPendente.Checked();
}

// Returns the new order's key, or 0 when the report names no existing order: the inner join then
// finds no row. The source is read again from the database by the report's key, not from the grid
// row.
double TF_BoletimOcorrenciaRefaturamento::CriaPedido(double boletimId) {
    db::Params p;
    p.CreateParam("BOLETIM").SetAsFloat(boletimId);
    const auto origem = framework::FirstRow(
        "SELECT /*PRG# 8339*/ B.CODIGO_EMPRESA, B.SEQUENCIAL_PEDIDO FROM "
        "VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
        "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO"
        " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM",
        p);
    if (!origem)
        return 0;
    const rtl::Variant empresa = origem->Field("CODIGO_EMPRESA").IsNullOrEmpty()
                                     ? EmpresaAtual()
                                     : origem->Field("CODIGO_EMPRESA");
    db::Database& banco = framework::DataBase();
    // An exception in the sequence call or the insert leaves before Keep, so the savepoint is not
    // confirmed.
    db::Database::Savepoint ponto(banco);
    const double pedido = ProximoValorSequencia(SequenciaPedidoEmpresa(empresa));
    db::Params v;
    v.CreateParam("PEDIDO").SetAsFloat(pedido);
    v.CreateParam("EMPRESA").SetValue(empresa);
    // Feeds the client subquery below, where MIN skips nulls. Items naming clients 520, none and
    // 310 give 310; if no item names one, NVL falls back to the returned order's client.
    v.CreateParam("BOLETIM").SetAsFloat(boletimId);
    v.CreateParam("DEVOLVIDO").SetValue(origem->Field("SEQUENCIAL_PEDIDO"));
    // The header of the returned order, for the client the report's goods
    // go to (the first item naming one, else the returned order's client).
    framework::Execute(
        "INSERT /*PRG# 8339*/ INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO,"
        "       CODIGO_EMPRESA, DATA_EMISSAO, DATA_CHEGADA, DATA_ENTREGA, DATA_CRIACAO,"
        "       SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
        "       SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA,"
        "       SEQUENCIAL_REGIAO_VENDA, ID_EQUIPE_VENDA, ID_SECAO_COMERCIAL, MERCADO, TIPO_FRETE,"
        "       CODIGO_MODALIDADE_FRETE, SITUACAO, FECHADO, SITUACAO_SINTEGRA, PEDIDO_CLIENTE,"
        "       USUARIO_DIGITACAO, ORDEM_CARREGAMENTO)"
        " SELECT :PEDIDO, TO_CHAR(:PEDIDO), :EMPRESA, TRUNC(SYSDATE), TRUNC(SYSDATE),"
        "        TRUNC(SYSDATE), SYSDATE, P.SEQUENCIAL_CATEGORIA_PEDIDO,"
        "        NVL((SELECT MIN(I.CLIENTE_DESTINO_REFATURAMENTO)"
        "               FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I"
        "              WHERE I.ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM), P.CODIGO_CLIENTE),"
        "        P.CODIGO_REPRESENTANTE, P.SEQUENCIAL_TABELA_PRECO,"
        "        P.SEQUENCIAL_CONDICAO_PAGAMENTO, P.ID_ESPECIE_COBRANCA,"
        "        P.SEQUENCIAL_REGIAO_VENDA, P.ID_EQUIPE_VENDA, P.ID_SECAO_COMERCIAL,"
        "        NVL(P.MERCADO, 'I'), P.TIPO_FRETE, P.CODIGO_MODALIDADE_FRETE, 'A', 0,"
        "        P.SITUACAO_SINTEGRA, 'S/N', USER, 0"
        "   FROM VELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :DEVOLVIDO",
        v);
    ponto.Keep();
    return pedido;
}

// Returns true once an order was created and its detail shown, even if that order is then undone
// for lack of items.
bool TF_BoletimOcorrenciaRefaturamento::Refatura() {
    if (!Q_Boletins.Active() || Q_Boletins.IsEmpty())
        return false;
    CarregaBoletim();
    const double pedido = CriaPedido(boletim.id_boletim_ocorrencia_dev);
    if (pedido == 0) {
        MessageBox("O Boletim de Ocorrência não informa o pedido devolvido!", ".:: Atenção ::.",
                   MB_OK | MB_ICONWARNING);
        return false;
    }
    pedidoRefaturamento = pedido;
    db::Database& banco = framework::DataBase();
    {
        // The inner block ends the hand-over as soon as the detail returns. The undo further down
        // works without the global, since it receives boletim as an argument.
        Entrega entrega(boletim);
        EditaPedidoDoRomaneio(this, pedido, "BO");
    }
    // Nothing was copied into the order: it goes with its links.
    db::Params p;
    p.CreateParam("PEDIDO").SetAsFloat(pedido);
    // The count hangs on the order's own row. If the order was already deleted in the detail, no
    // row comes back and the undo is skipped; a result of 0 means the header exists without items.
    const auto resto = framework::FirstRow(
        "SELECT /*PRG# 8339*/ (SELECT COUNT(*) FROM VELTA_VEN.ITEM_PEDIDO I"
        "                       WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) ITENS"
        "  FROM VELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO",
        p);
    if (resto && Numero(resto->Field("ITENS")) == 0) {
        // Overrides the check box value loaded by CarregaBoletim, and has to be set before boletim
        // is handed to the undo.
        boletim.mantemPendente = true;
        DesfazerRefaturamento(banco, boletim, pedido);
    }
    // The detail or the undo may have changed the pending flag, so the list is read again.
    FormShow(this);
    return true;
}

void TF_BoletimOcorrenciaRefaturamento::B_RefaturarClick(Component* Sender) {
    (void)Sender;
    Refatura();
}

VELTA_REGISTER_FORM(TF_BoletimOcorrenciaRefaturamento)
