// The batch sheet's searches: client, agent, price table and payment
// condition of the header, and the product of a grid row. The search dialog
// takes a text without parameters: the sheet's keys are numbers, written
// into it as digits.

#include <string>

#include "orders/price_release/U_LiberacaoPreco.h"
#include "orders/price_release/U_LiberacaoPrecoProduto.h"
#include "orders/price_release/U_LiberacaoPrecoProduto_Sql.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/FormatFloat.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The searches' keys as parameters.
db::Params Chaves(std::initializer_list<std::pair<const char*, double>> chaves) {
    // Each key is bound as a number, and its name has to match the :NAME written in the SQL it
    // goes with.
    db::Params p;
    for (const auto& [nome, valor] : chaves)
        p.CreateParam(nome).SetAsFloat(valor);
    return p;
}

// Entity code, trade name, name and tax id of the clients or agents with a
// live link between them; `juncao` joins the entity E to the link CR.
std::string SqlEntidadesVinculadas(const std::string& juncao, const std::string& filtro) {
    // `juncao` has to bring the remaining tables and the WHERE, because the text appended after it
    // starts with AND; a `filtro` that is not empty has to start with AND too. DISTINCT folds an
    // entity with several links into one line. A link is live only while both exclusion columns
    // are null.
    return "SELECT DISTINCT /*PRG #6575*/ E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\","
           " E.NOME \"Razão Social\", E.CPF_CNPJ \"CNPJ\""
           "  FROM VELTA_FIN.CLIENTE_REPRESENTANTE CR, " +
           juncao + " AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL" + filtro +
           " ORDER BY E.FANTASIA";
}

}  // namespace

// Common path of the four header searches. `resultado` is the position, counted from 1, of the
// column whose value goes into the edit. An empty answer returns early and leaves the edit's text
// alone. Otherwise the exit handler is called by hand with the edit as its Sender, so a picked
// value is handled like one typed and left.
void TF_LiberacaoPrecoProduto::Pesquisa(Edit& edit, const std::string& sql, int resultado,
                                        int padrao, int operador,
                                        void (TF_LiberacaoPrecoProduto::*saida)(Component*),
                                        const db::Params& parametros) {
    const rtl::Variant valor =
        orders::PesquisaPalavra(sql, resultado, padrao, operador, parametros);
    if (valor.IsNullOrEmpty())
        return;
    edit.SetText(rtl::VarToStr(valor));
    (this->*saida)(&edit);
}

void TF_LiberacaoPrecoProduto::NumEditKeyDown(Component* Sender, Word& Key, ShiftState Shift) {
    (void)Shift;
    if (Key != VK_F3)
        return;
    // F3 does the same as the search button paired with the field, and only while that button is
    // enabled, so the keyboard cannot open a search that the mouse cannot. The key is set to 0
    // before the click, which marks it as handled before the dialog opens.
    const std::pair<Component*, SpeedButton*> botoes[] = {{&NumEdit2, &SpeedButton8},
                                                          {&NumEdit1, &SpeedButton2},
                                                          {&NumEdit3, &SpeedButton3},
                                                          {&NumEdit4, &SpeedButton4}};
    for (auto [edit, botao] : botoes) {
        if (edit == Sender && botao->Enabled()) {
            Key = 0;
            botao->Click();
        }
    }
}

// The client search is the only one of the four without a key from another field. The agent search
// needs the client, the table search the agent and the company, and the condition search the
// client and the table, so the header is meant to be filled in that order.
void TF_LiberacaoPrecoProduto::SpeedButton8Click(Component* Sender) {
    (void)Sender;
    Pesquisa(NumEdit2,
             SqlEntidadesVinculadas("VELTA_FIN.CLIENTE C, VELTA_VEN.ENTIDADE E"
                                    " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE"
                                    " AND C.ID_ENTIDADE = E.ID_ENTIDADE",
                                    ""),
             1, 2, 3, &TF_LiberacaoPrecoProduto::NumEdit2Exit);
}

void TF_LiberacaoPrecoProduto::SpeedButton2Click(Component* Sender) {
    (void)Sender;
    Pesquisa(NumEdit1,
             SqlEntidadesVinculadas("VELTA_FIN.REPRESENTANTE R, VELTA_VEN.ENTIDADE E"
                                    " WHERE CR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE"
                                    " AND R.ID_ENTIDADE = E.ID_ENTIDADE",
                                    " AND CR.CODIGO_CLIENTE = :CODIGO_CLIENTE"),
             1, 2, 3, &TF_LiberacaoPrecoProduto::NumEdit1Exit,
             Chaves({{"CODIGO_CLIENTE", v_codigo_cliente}}));
}

void TF_LiberacaoPrecoProduto::SpeedButton3Click(Component* Sender) {
    (void)Sender;
    // Offers the company's tables that are assigned to the agent. NVL counts a null CANCELADO as
    // not cancelled; a plain comparison with 1 would drop those rows, since null is neither equal
    // nor different.
    Pesquisa(NumEdit3,
             "SELECT /*PRG #6575*/ T.NUMERO_TABELA \"Número Tabela\", T.DESCRICAO \"Descrição\""
             "  FROM VELTA_VEN.TABELA_PRECO T, VELTA_VEN.TABELA_PRECO_REPRESENTANTE TP"
             " WHERE TP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO"
             "   AND TP.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE"
             "   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA   AND NVL(T.CANCELADO, 0) <> 1",
             1, 1, 3, &TF_LiberacaoPrecoProduto::NumEdit3Exit,
             Chaves({{"CODIGO_REPRESENTANTE", v_codigo_representante},
                     {"CODIGO_EMPRESA", EmpresaCombo()}}));
}

void TF_LiberacaoPrecoProduto::SpeedButton4Click(Component* Sender) {
    (void)Sender;
    // The value taken here is the second column of the result, not the first as in the other three
    // searches.
    Pesquisa(NumEdit4, orders::SqlPesquisaCondicoesLiberacao(""), 2, 1, 3,
             &TF_LiberacaoPrecoProduto::NumEdit4Exit,
             orders::ParametrosCondicoesLiberacao(v_codigo_cliente, v_sequencial_tabela_preco));
}

void TF_LiberacaoPrecoProduto::DTVProdutoCODIGO_PRODUTOPropertiesButtonClick(Component* Sender,
                                                                             int AButtonIndex) {
    (void)Sender;
    (void)AButtonIndex;
    // The column's button stays usable by itself, so the state of B_Adiciona is tested here to
    // keep products from being picked while adding is disabled.
    if (!Q_Produtos.Active() || !B_Adiciona.Enabled())
        return;
    const rtl::Variant codigo =
        orders::PesquisaPalavra(orders::planilha::SqlPesquisaProdutos(), 1, 2, 1);
    if (codigo.IsNullOrEmpty())
        return;
    // A field can be assigned only in Edit or Insert, and the code column's validation ignores
    // changes in other states. A row already being inserted is kept, so the code goes into that
    // row.
    if (Q_Produtos.State() != db::DatasetState::Edit &&
        Q_Produtos.State() != db::DatasetState::Insert)
        Q_Produtos.Edit();
    // The code column's validation looks the product up.
    Q_Produtos.FieldByName("CODIGO_PRODUTO").SetValue(codigo);
}
