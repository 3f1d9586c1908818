// The lookup lists of the paying banks whose forms of entry come from the
// database (Banrisul, Safra, Sofisa and Sicoob): the bank's forms of
// entry, DOC purposes, service-type complements and TED purposes, reopened
// for the row's bank whenever its tab is shown.

#include <string>

#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"

using namespace velta;
using namespace velta::ui;

namespace {

std::unique_ptr<db::Query> ListaDoBanco(const char* nome, const std::string& colunas,
                                        const char* visao, const char* ordem) {
    auto q = std::make_unique<db::Query>(nome);
    q->SQL().SetText("SELECT /*PRG #6018 */ " + colunas + " FROM " + visao +
                     " WHERE CODIGO_BANCO = :CODIGO_BANCO ORDER BY " + ordem);
    return q;
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaListasPagamentoBanco() {
    Q_ModalidadePagFor = ListaDoBanco(
        "Q_ModalidadePagFor",
        "MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO, EVIAR_OBSERVACAO",
        "VELTA_FIN.V_DESCRICAO_MODALIDADE_PAGTO", "DESCRICAO_MODALIDADE");
    Q_FinalidadeDocPagto =
        ListaDoBanco("Q_FinalidadeDocPagto", "*", "VELTA_FIN.V_FINALIDADE_DOC_PAGTO", "2");
    Q_CompTipoServicoPagto =
        ListaDoBanco("Q_CompTipoServicoPagto", "*", "VELTA_FIN.V_COMP_TIPO_SERVICO_PAGTO", "2");
    Q_FinalidadeTedPagto =
        ListaDoBanco("Q_FinalidadeTedPagto", "*", "VELTA_FIN.V_FINALIDADE_TED_PAGTO", "2");
    DS_ModalidadePagFor = std::make_unique<db::DataSource>();
    DS_ModalidadePagFor->SetDataSet(Q_ModalidadePagFor.get());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreListasPagamentoBanco() {
    const double banco = BancoDaLinha();
    for (db::Query* q : {Q_ModalidadePagFor.get(), Q_FinalidadeDocPagto.get(),
                         Q_CompTipoServicoPagto.get(), Q_FinalidadeTedPagto.get()}) {
        q->Close();
        q->ParamByName("CODIGO_BANCO").SetAsFloat(banco);
        q->Open();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ListaFormaLancamentoChange(Component* Sender) {
    auto* lista = dynamic_cast<DBLookupComboBox*>(Sender);
    db::Dataset* q = Linha();
    if (lista == nullptr || q == nullptr)
        return;
    if (q->State() == db::DatasetState::Edit || q->State() == db::DatasetState::Insert)
        q->FieldByName("DESCRICAO_MODALIDADE").SetAsString(lista->Text());
    AjustaCamposModalidade();
}
