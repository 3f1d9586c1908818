#pragma once

// TF_LiberacaoPreco: the price releases of one company. A release is one
// special price of one product for one client through one agent, under one
// price table and (optionally) one payment condition, on a day or a range of
// days. The list owns the release dataset MainTable with its insert defaults
// and its rule chain before every post (the user's authority bands included);
// the release dialog TF_LiberacaoPrecoDetalhe edits its current row and the
// batch sheet TF_LiberacaoPrecoProduto opens from "Planilha de Liberação".
//
// The order detail creates the list hidden and drives it to open the release
// dialog for one order item.
//
// Fields of MainTable read by the dialog and the callers: the release's own
// columns, CODIGO_ENTIDADE_CLIENTE, "Cliente", CODIGO_ENTIDADE_REPRESENTANTE,
// "Representante", CODIGO_PRODUTO, "Produto", "Número Tabela", "Tabela Preço",
// CODIGO_CONDICAO_PAGAMENTO, "Condição Pagamento", VARIACAO_UNIDADE_VENDIDA
// and USUARIO ("Usuário Liberação"). The previous and the released price and
// the first day are the columns PRECO_ANTERIOR, PRECO_LIBERADO and
// DATA_VENCIMENTO, captioned "Preço Anterior", "Preço Liberado" and "Data".

#include <string>
#include <vector>

#include "framework/forms/C_EntryGrid5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace velta::orders {

// The price of a product in a price table for a payment condition and a
// quantity sold: the table's row (PRECO, DESCONTO, the quantity bands) with
// the addition and the discount limit of the table's condition.
struct PrecoTabelaLiberacao {
    bool encontrado = false;
    rtl::Currency preco;
    rtl::Currency precoCusto;
    int vendaLiberada = 0;
};
PrecoTabelaLiberacao consultaPrecoTabela(const rtl::Variant& tabela, const rtl::Variant& produto,
                                         const rtl::Variant& condicao, double quantidade);

// The word search of the global search dialog on `sql` with its parameters
// `parametros`: column `resultado` of the chosen row; Null when cancelled or
// when there is no dialog.
rtl::Variant PesquisaPalavra(const std::string& sql, int resultado, int padrao, int operador,
                             const db::Params& parametros = {});

// The FROM/WHERE text of the payment conditions a client may take under a
// price table (the conditions of the client's credit situation that the
// table allows), over the aliases P (condition), S (situation) and C
// (client), with the parameters :CLIENTE and :TABELA.
std::string SqlCondicoesLiberacao();
// The search of those conditions ("Descrição", "Código"), with the same
// parameters; `marca` opens the select list.
std::string SqlPesquisaCondicoesLiberacao(const std::string& marca);
// The parameters of that search for a client and a table.
db::Params ParametrosCondicoesLiberacao(double cliente, double tabela);
// The condition is one of those.
bool CondicaoPermitidaLiberacao(const rtl::Variant& cliente, const rtl::Variant& tabela,
                                const rtl::Variant& condicao);

// One authority band of the connected user: a discount percentage range, or
// a discount value range when `valor` is set; both limits inside.
struct FaixaLiberacao {
    double minimo = 0;
    double maximo = 0;
    bool valor = false;
};
// The connected user's bands, lowest minimum first; `porTipo`: one range per
// kind (the lowest minimum and the highest maximum of the kind's bands).
std::vector<FaixaLiberacao> FaixasLiberacaoUsuario(bool porTipo = false);
// The user may release prices outside the bands
// (VELTA_RH.FUNCIONARIO.PERMITE_PREC_FORA_FX_LIBERACAO).
bool PermiteLiberacaoForaAlcada();

// The outcome of the authority test of a discount (previous price above the
// released one).
struct AlcadaLiberacao {
    enum class Resultado { DentroDaFaixa, ForaDaFaixaPermitido, Recusado } resultado;
    // The refusal's text (empty unless refused).
    std::string mensagem;
};
// Any band holding its kind of discount lets it through; with
// `ultimaDecide` (one range per kind) only the last range decides.
AlcadaLiberacao VerificaAlcadaLiberacao(rtl::Currency anterior, rtl::Currency liberado,
                                        bool ultimaDecide = false);

}  // namespace velta::orders

class TF_LiberacaoPrecoDetalhe;

class TF_LiberacaoPreco : public TF_EntryGrid5 {
    VELTA_UI_CLASS("TF_LiberacaoPreco")
public:
    explicit TF_LiberacaoPreco(velta::ui::Component* AOwner, std::string name = "F_LiberacaoPreco");
    ~TF_LiberacaoPreco() override;

    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBLookupComboBox DBLookupComboBox1{this, "DBLookupComboBox1"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::ui::Panel Panel2{this, "Panel2"};
    velta::ui::SpeedButton SpeedButton1{this, "SpeedButton1"};

    // The companies the user may use ("(NN) RAZAO_SOCIAL"); the current row
    // is the selected company.
    velta::db::Query Q_Empresa{"Q_Empresa"};
    velta::db::DataSource DS_Empresa{&Q_Empresa, "DS_Empresa"};
    // The selected company's sales parameters (tabela_preco_descentralizada).
    velta::db::Query Q_Parametros{"Q_Parametros"};
    // The user's permission to release outside the bands.
    velta::db::Query Q_PermissaoUsuario{"Q_PermissaoUsuario"};

    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void FormDestroy(velta::ui::Component* Sender) override;
    // Reloads the list for the selected company and re-reads its parameters.
    void B_LocalizaClick(velta::ui::Component* Sender) override;
    // "&Novo", "&Altera", "&Exclui" and the grid's double click, by sender.
    void B_NovoClick(velta::ui::Component* Sender);
    void B_AlteraClick(velta::ui::Component* Sender) override { B_NovoClick(Sender); }
    void B_ExcluiClick(velta::ui::Component* Sender) override { B_NovoClick(Sender); }
    void B_PrintClick(velta::ui::Component* Sender) override;
    // "Planilha de Liberação": the batch sheet, then the list reopened.
    void SpeedButton1Click(velta::ui::Component* Sender);

    void MainTableAfterOpen(velta::db::Dataset& DataSet);
    void MainTableAfterInsert(velta::db::Dataset& DataSet);
    void MainTableBeforePost(velta::db::Dataset& DataSet);

    // The selected company's code (Null without a company).
    velta::rtl::Variant EmpresaSelecionada() const;
    // Price tables belong to a company (tabela_preco_descentralizada = 1).
    bool TabelaDescentralizada();

private:
    void MontaTela();
    void MontaDatasets();
    void LeParametros();
    // The authority test of the post (step 6): records the user, may set
    // LIBERADO_PRECO_FORA_ALCADA, aborts on a refusal.
    void VerificaAlcada(velta::db::Dataset& DataSet);
};

extern TF_LiberacaoPreco* F_LiberacaoPreco;
