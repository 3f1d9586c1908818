/*
 * Sets up a read-only grid over one order's transaction history. The constructor prepares the
 * query text, the amount's format and the columns but reads nothing; the data is fetched in
 * FormShow, with the order number set beforehand. Showing the form again therefore reads the
 * history again, for whichever order is set by then.
 */
#include "orders/card/U_HistoricoTransacaoPagamento.h"

#include "platform/db/dataset/Field.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_HistoricoTransacaoPagamento* F_HistoricoTransacaoPagamento = nullptr;

namespace {

// Status 8 and any code outside 1-7 (none included) read "Chargeback".
constexpr const char* kHistorico =
    "SELECT /*PRG#270*/ DECODE(HTC.OPERACAO, 'A', 'Pré-Autorização Crédito',"
    "         'C', 'Cancelamento', 'P', 'Consulta Pré-Autorização',"
    "         'F', 'Consulta Faturamento', 'V', 'Captura de Valor', NULL) OPERACAO,"
    "       HTC.DATA, HTC.DATA_EVENTO, HTC.VIGENCIA_AUTORIZACAO, HTC.VALOR,"
    "       CASE HTC.STATUS WHEN 1 THEN 'Pendente' WHEN 2 THEN 'Pago' WHEN 3 THEN 'Negado'"
    "            WHEN 4 THEN 'Expirado' WHEN 5 THEN 'Cancelado' WHEN 6 THEN 'Não Finalizado'"
    "            WHEN 7 THEN 'Autorizado' ELSE 'Chargeback' END STATUS,"
    "       M.SIGNIFICADO MOTIVO"
    "  FROM VELTA_VEN.HISTORICO_TRANSACAO_CARTAO HTC"
    "  LEFT JOIN VELTA_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO M ON M.CODIGO_RESPOSTA = HTC.MOTIVO"
    " WHERE HTC.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
    " ORDER BY HTC.DATA, HTC.DATA_EVENTO, HTC.ID_HISTORICO_TRANSACAO_CARTAO";

}  // namespace

TF_HistoricoTransacaoPagamento::TF_HistoricoTransacaoPagamento(Component* AOwner, std::string name)
    : TF_Single_Form5(AOwner, std::move(name)) {
    SetCaption("Histórico Transação Pagamento");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 886, 360);
    Q_HistoricoTransacaoPagamento.SQL().SetText(kHistorico);
    // The format is applied after each opening, once the result's fields are there to be found.
    // The leading comma asks for thousands separators.
    Q_HistoricoTransacaoPagamento.AfterOpen = [](db::Dataset& d) {
        if (db::Field* valor = d.FindField("VALOR"))
            valor->SetDisplayFormat(",0.00");
    };
    cxGridTransacao.SetParent(this);
    cxGridTransacao.SetAlign(Align::alClient);
    cxGridTransacao.SetDataSource(&DS_HistoricoTransacaoPagamento);
    cxGridTransacao.SetReadOnly(true);
    // The campo names must match the aliases of the SELECT; OPERACAO, STATUS and MOTIVO are the
    // texts it builds or joins, not the stored codes.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"OPERACAO", "Operação", 160},
                   {"DATA", "Data", 110},
                   {"DATA_EVENTO", "Data Evento", 110},
                   {"VIGENCIA_AUTORIZACAO", "Vigência", 110},
                   {"VALOR", "Valor", 90},
                   {"STATUS", "Status", 85},
                   {"MOTIVO", "Motivo", 190}};
    for (const auto& c : colunas)
        cxGridTransacao.AddColumn(c.campo, c.titulo, c.largura).TitleAlignment =
            Alignment::taCenter;
}

TF_HistoricoTransacaoPagamento::~TF_HistoricoTransacaoPagamento() {
    // The global is cleared only if it points to this form, so destroying another instance does
    // not lose the current one.
    if (F_HistoricoTransacaoPagamento == this)
        F_HistoricoTransacaoPagamento = nullptr;
}

void TF_HistoricoTransacaoPagamento::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Closed first so that the new parameter takes effect on a query left open by an earlier
    // showing. If no order was set, the number is 0.
    Q_HistoricoTransacaoPagamento.Close();
    Q_HistoricoTransacaoPagamento.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(VSequencialPedido);
    Q_HistoricoTransacaoPagamento.Open();
}

VELTA_REGISTER_FORM(TF_HistoricoTransacaoPagamento)
