// The batch sheet's rows: the product of a row, the rules of a row's save
// and its write, the removal of a product's releases.

#include <string>

#include "framework/global/Lookups.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "orders/price_release/U_LiberacaoPreco.h"
#include "orders/price_release/U_LiberacaoPrecoProduto.h"
#include "orders/price_release/U_LiberacaoPrecoProduto_Sql.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

namespace {

// Reads a null or empty value as 0, so that blank cells can be compared with 0 and bound as
// numbers.
double N(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

const char* const kRefusaTodas =
    "Selecione a empresa da liberação: não é possível liberar preços para <Todas> as "
    "empresas.";

// The matching releases of the product :PRODUTO.
std::string DoProduto() {
    // Callers have to bind :PRODUTO and the seven parameters of FiltroLiberacoes. The update and
    // the delete share this subquery, so both act on the same set of releases.
    return "SELECT L.ID_LIBERACAO_PRECO FROM VELTA_VEN.LIBERACAO_PRECO L"
           " WHERE L.SEQUENCIAL_PRODUTO = :PRODUTO AND" +
           velta::orders::planilha::FiltroLiberacoes();
}

}  // namespace

// Fills the row from its code with a single query. produto[0] to produto[2] rely on the order of
// the selected columns: product key, description, table price. The code column's validation calls
// it with validando_ set, which keeps these writes from triggering the validations again.
void TF_LiberacaoPrecoProduto::buscaProdutoPlanilha() {
    db::Field& codigo = Q_Produtos.FieldByName("CODIGO_PRODUTO");
    const std::vector<rtl::Variant> produto =
        oi::Linha("SELECT /*PRG#6575*/ P.SEQUENCIAL_PRODUTO, P.DESCRICAO, " +
                      orders::planilha::SqlPrecoTabela("P.SEQUENCIAL_PRODUTO") +
                      "  FROM VELTA_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :CODIGO",
                  {{"CODIGO", rtl::Variant(codigo.AsString())},
                   {"TABELA", v_sequencial_tabela_preco},
                   {"CONDICAO", v_sequencial_condicao_pagamento}});
    if (produto.empty()) {
        oi::Erro("Produto não encontrado!");
        // Clearing the code sends the Post below into the empty code branch of
        // Q_ProdutosBeforePost, which cancels the row and aborts.
        codigo.Clear();
        Q_Produtos.Post();  // a row without a code is dropped
        return;
    }
    Q_Produtos.FieldByName("SEQUENCIAL_PRODUTO").SetValue(produto[0]);
    Q_Produtos.FieldByName("DESCRICAO").SetValue(produto[1]);
    Q_Produtos.FieldByName("PRECO_ANTERIOR").SetValue(produto[2]);
    // The values of a product typed earlier in the same row must not carry over to the new one.
    // With the released price at 0, GravaLiberacao writes nothing until a price is entered.
    for (const char* campo : {"PRECO_LIBERADO", "COMISSAO", "ALTERA_COMISSAO"})
        Q_Produtos.FieldByName(campo).SetAsFloat(0);
}

// Checks the row and then writes it to LIBERACAO_PRECO through GravaLiberacao. The write comes
// last, so a refused row does not reach the table. An empty code cancels the row silently; the
// other refusals show a warning and abort the Post without cancelling, so the row can still be
// corrected.
void TF_LiberacaoPrecoProduto::Q_ProdutosBeforePost(db::Dataset& DataSet) {
    auto campo = [&DataSet](const char* nome) -> db::Field& { return DataSet.FieldByName(nome); };
    if (campo("CODIGO_PRODUTO").IsNull() || campo("CODIGO_PRODUTO").AsString().empty()) {
        DataSet.Cancel();
        rtl::Abort();
    }
    // Company 0 is the <Todas> choice. A release belongs to one company, and FiltroLiberacoes
    // compares CODIGO_EMPRESA by equality, so there is no key to save under.
    if (EmpresaCombo() == 0) {
        oi::Aviso(kRefusaTodas);
        rtl::Abort();
    }
    // A commission is kept only together with a released price, so both commission fields go back
    // to 0 when the price is 0 or blank.
    if (N(campo("PRECO_LIBERADO").Value()) == 0) {
        campo("COMISSAO").SetAsFloat(0);
        campo("ALTERA_COMISSAO").SetAsInteger(0);
    }
    // Condition 0 means that no payment condition was chosen. It skips this check, and
    // GravaLiberacao stores it as null.
    if (v_sequencial_condicao_pagamento != 0 &&
        !orders::CondicaoPermitidaLiberacao(v_codigo_cliente, v_sequencial_tabela_preco,
                                            v_sequencial_condicao_pagamento)) {
        oi::Aviso(
            "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");
        rtl::Abort();
    }
    int foraAlcada = 0;
    const rtl::Currency anterior = rtl::CurrencyOf(campo("PRECO_ANTERIOR").Value());
    const rtl::Currency liberado = rtl::CurrencyOf(campo("PRECO_LIBERADO").Value());
    // Only a price below the table price is tested against the limits. With a table price of
    // 100.00, a release at 90.00 is checked, while 100.00 or 110.00 goes on with foraAlcada at 0.
    if (liberado != rtl::Currency() && anterior > liberado) {
        using R = orders::AlcadaLiberacao::Resultado;
        const orders::AlcadaLiberacao alcada =
            orders::VerificaAlcadaLiberacao(anterior, liberado, true);
        if (alcada.resultado == R::Recusado) {
            oi::Aviso(alcada.mensagem);
            rtl::Abort();
        }
        // A price outside the range but permitted is still saved; the 1 marks it in
        // LIBERADO_PRECO_FORA_ALCADA.
        foraAlcada = alcada.resultado == R::ForaDaFaixaPermitido ? 1 : 0;
    }
    GravaLiberacao(DataSet, foraAlcada);
}

// Saves the row as an update of the matching releases or, when there are none, as a new release.
// Because a price of 0 returns early, setting it on a product already released leaves the stored
// release as it is; removing one is done by B_ExcluiClick.
void TF_LiberacaoPrecoProduto::GravaLiberacao(db::Dataset& DataSet, int foraAlcada) {
    // A released price of 0 writes nothing.
    if (N(DataSet.FieldByName("PRECO_LIBERADO").Value()) == 0)
        return;
    auto campo = [&DataSet](const char* nome) { return DataSet.FieldByName(nome).Value(); };
    db::Params p;
    // The number is drawn before it is known whether the INSERT will run, so a save that only
    // updates leaves a gap in the sequence.
    p.CreateParam("ID").SetAsFloat(ProximoValorSequencia("VELTA_VEN.SQ_LIBERACAO_PRECO"));
    p.CreateParam("EMPRESA").SetAsFloat(EmpresaCombo());
    p.CreateParam("REPRESENTANTE").SetAsFloat(v_codigo_representante);
    p.CreateParam("CLIENTE").SetAsFloat(v_codigo_cliente);
    p.CreateParam("TABELA").SetAsFloat(v_sequencial_tabela_preco);
    p.CreateParam("CONDICAO").SetAsFloat(v_sequencial_condicao_pagamento);
    p.CreateParam("PRODUTO").SetValue(campo("SEQUENCIAL_PRODUTO"));
    p.CreateParam("PRECO_ANTERIOR").SetValue(campo("PRECO_ANTERIOR"));
    p.CreateParam("PRECO_LIBERADO").SetValue(campo("PRECO_LIBERADO"));
    if (CheckBox1.Checked())
        p.CreateParam("PESO").SetValue(rtl::Variant::Null());
    else
        p.CreateParam("PESO").SetValue(campo("PESO_MINIMO_LIBERACAO"));
    p.CreateParam("COMISSAO").SetAsFloat(N(campo("COMISSAO")));
    p.CreateParam("ALTERA_COMISSAO").SetAsFloat(N(campo("ALTERA_COMISSAO")));
    p.CreateParam("REDE").SetAsInteger(CheckBox1.Checked() ? 1 : 0);
    p.CreateParam("VENDA_LIBERADA").SetAsFloat(N(campo("VENDA_LIBERADA")));
    p.CreateParam("FORA_ALCADA").SetAsInteger(foraAlcada);
    p.CreateParam("DATA_VENCIMENTO").SetAsDateTime(AdrockDateTimeEdit1.Date());
    p.CreateParam("DATA_VENCIMENTO_FINAL").SetAsDateTime(AdrockDateTimeEdit2.Date());
    p.CreateParam("USUARIO").SetAsString(UsuarioBanco());
    const std::string valores =
        " PRECO_ANTERIOR = :PRECO_ANTERIOR, PRECO_LIBERADO = :PRECO_LIBERADO,"
        " PESO_MINIMO_LIBERACAO = :PESO, DATA_VENCIMENTO = :DATA_VENCIMENTO,"
        " DATA_VENCIMENTO_FINAL = :DATA_VENCIMENTO_FINAL, COMISSAO = :COMISSAO,"
        " ALTERA_COMISSAO = :ALTERA_COMISSAO, REDE = :REDE, VENDA_LIBERADA = :VENDA_LIBERADA,"
        " LIBERADO_PRECO_FORA_ALCADA = :FORA_ALCADA, USUARIO = :USUARIO";
    db::Database& banco = Q_Produtos.GetDatabase();
    // A transaction that is already open is joined and left for its owner to end; only one started
    // here is committed or rolled back here.
    const bool propria = !banco.InTransaction();
    if (propria)
        banco.StartTransaction();
    try {
        const std::int64_t alteradas =
            banco.ExecSQL("UPDATE /*PRG #6575*/ VELTA_VEN.LIBERACAO_PRECO SET" + valores +
                              " WHERE ID_LIBERACAO_PRECO IN (" + DoProduto() + ")",
                          p);
        // Inserting only when nothing was updated keeps a second save of the same row from adding
        // another release. With sheet dates 10 to 20, a release running from 1 to 31 matches and
        // takes the sheet's dates, while one running from 1 to 15 does not match and a new release
        // is inserted beside it.
        if (alteradas == 0)
            banco.ExecSQL(
                "INSERT /*PRG #6575*/ INTO VELTA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO,"
                " CODIGO_EMPRESA, CODIGO_REPRESENTANTE, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO,"
                " SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR,"
                " PRECO_LIBERADO, PESO_MINIMO_LIBERACAO, DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL,"
                " COMISSAO, ALTERA_COMISSAO, REDE, VENDA_LIBERADA, LIBERADO_PRECO_FORA_ALCADA,"
                " USUARIO) VALUES (:ID, :EMPRESA, :REPRESENTANTE, :CLIENTE, :TABELA,"
                " DECODE(:CONDICAO, 0, NULL, :CONDICAO), :PRODUTO, :PRECO_ANTERIOR,"
                " :PRECO_LIBERADO, :PESO, :DATA_VENCIMENTO, :DATA_VENCIMENTO_FINAL, :COMISSAO,"
                " :ALTERA_COMISSAO, :REDE, :VENDA_LIBERADA, :FORA_ALCADA, :USUARIO)",
                p);
        if (propria)
            banco.Commit();
    } catch (...) {
        if (propria && banco.InTransaction())
            banco.Rollback();
        // Thrown again so that the Post fails as well, instead of the grid treating the row as
        // saved.
        throw;
    }
}

void TF_LiberacaoPrecoProduto::B_ExcluiClick(Component* Sender) {
    (void)Sender;
    if (!Q_Produtos.Active() || Q_Produtos.IsEmpty())
        return;
    if (MessageBox("Deseja excluir registro?", "Atenção", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (Q_Produtos.State() == db::DatasetState::Insert)
        Q_Produtos.Cancel();
    else if (Q_Produtos.State() == db::DatasetState::Edit)
        Q_Produtos.Post();
    if (EmpresaCombo() == 0) {
        oi::Aviso(kRefusaTodas);
        return;
    }
    db::Params p;
    p.CreateParam("EMPRESA").SetAsFloat(EmpresaCombo());
    p.CreateParam("REPRESENTANTE").SetAsFloat(v_codigo_representante);
    p.CreateParam("CLIENTE").SetAsFloat(v_codigo_cliente);
    p.CreateParam("TABELA").SetAsFloat(v_sequencial_tabela_preco);
    p.CreateParam("CONDICAO").SetAsFloat(v_sequencial_condicao_pagamento);
    p.CreateParam("PRODUTO").SetValue(Q_Produtos.FieldByName("SEQUENCIAL_PRODUTO").Value());
    p.CreateParam("DATA_VENCIMENTO").SetAsDateTime(AdrockDateTimeEdit1.Date());
    p.CreateParam("DATA_VENCIMENTO_FINAL").SetAsDateTime(AdrockDateTimeEdit2.Date());
    Q_Produtos.GetDatabase().ExecSQL(
        "DELETE /*PRG #6575*/ FROM VELTA_VEN.LIBERACAO_PRECO"
        " WHERE ID_LIBERACAO_PRECO IN (" +
            DoProduto() + ")",
        p);
    // Reopening reads the rows again, so a default product whose releases were deleted comes back
    // with its table price and a released price of 0.
    Q_Produtos.Close();
    Q_Produtos.Open();
}
