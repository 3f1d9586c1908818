// The load detail's carrier, vehicle, crew, delivery sector and
// predominant product searches, and the exits of the vehicle, driver, first
// deliverer and sector codes.

#include "billing/load_detail/EquipeRomaneio.h"
#include "billing/console/U_Faturamento.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Sql.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Valores.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal5.h"

using namespace velta;
using namespace velta::ui;
using namespace detalhe_romaneio;

namespace {

// Gives a control the focus only when it is enabled and able to take it, so a search button still
// works when its edit is disabled; the focus then stays where it was.
void Foca(WinControl& controle) {
    if (controle.Enabled() && controle.CanFocus())
        controle.SetFocus();
}

}  // namespace

// The pattern of the searches in this file: put the focus on the code's edit, let the user choose,
// write the code to the load row, then run that edit's exit by hand, since assigning the field
// from code does not raise it.
void TF_Faturamento_Detalhe_Romaneio::b_transportadoraClick(Component* Sender) {
    (void)Sender;
    Foca(DBEdit2);
    if (F_PesquisaGlobal5 == nullptr)
        return;
    // The leading 2 is the position of the code in the select list, as the product search passes 1
    // because its code comes first. Reordering the columns means changing these numbers too.
    const rtl::Variant codigo = F_PesquisaGlobal5->Open(
        "SELECT /*PRG#4407*/ T.RAZAO_SOCIAL \"Razão Social\", T.SEQUENCIAL_TRANSPORTADORA "
        "\"Código\", T.CGC \"CNPJ/CPF\" FROM VELTA_VEN.TRANSPORTADORA T JOIN VELTA_VEN.V_ENTIDADE "
        "E ON E.ID_ENTIDADE = T.ID_ENTIDADE",
        2, 1, 3, pgStyle::pgWordSearch, "");
    // No choice leaves the load row and the screen exactly as they were.
    if (codigo.IsNullOrEmpty())
        return;
    Atribui(Romaneio(), "SEQUENCIAL_TRANSPORTADORA", codigo);
    DBEdit2Exit(nullptr);
}

// Picks the vehicle. The consequences of the choice (description, capacity, freight, crew) are
// left to DBEdit7Exit, so a searched code and a typed one go through the same checks.
void TF_Faturamento_Detalhe_Romaneio::b_veiculoClick(Component* Sender) {
    (void)Sender;
    Foca(DBEdit7);
    if (F_PesquisaGlobal5 == nullptr)
        return;
    // The left joins keep vehicles that have no parameter row or no usual driver, whose
    // "Motorista" is then blank. DISTINCT folds rows that the join to the parameters would
    // otherwise repeat. Only equipment with ATIVO_INATIVO = 'A' is offered.
    const rtl::Variant codigo = F_PesquisaGlobal5->Open(
        "SELECT DISTINCT /*PRG#4407*/ "
        "SUBSTR(VELTA_FRO.DESCRICAO_EQUIPAMENTO(E.CODIGO_EQUIPAMENTO), "
        "1, 30) \"Descrição\", E.CODIGO_EQUIPAMENTO \"Código\", REPLACE(NVL(E.NUMERO_PLACA, "
        "E.PLACA), '-', ' ') \"Placa\", F.NOME \"Motorista\", CASE WHEN E.CONDICAO_EQUIPAMENTO = "
        "'P' THEN 'Próprio' ELSE 'Terceiro' END \"Transporte\" FROM VELTA_FRO.EQUIPAMENTO E LEFT "
        "JOIN VELTA_VEN.PARAMETRO_EQUIPAMENTO PE ON PE.CODIGO_EQUIPAMENTO = E.CODIGO_EQUIPAMENTO "
        "LEFT JOIN VELTA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = PE.CODIGO_MOTORISTA WHERE "
        "E.ATIVO_INATIVO = 'A'",
        2, 1, 3, pgStyle::pgWordSearch, "");
    if (codigo.IsNullOrEmpty())
        return;
    // The code must be in the row before the exit runs, because DBEdit7Exit reads CODIGO_VEICULO
    // from the row and not from a parameter.
    Atribui(Romaneio(), "CODIGO_VEICULO", codigo);
    DBEdit7Exit(nullptr);
}

// Uses the same employee search as the first deliverer; the two handlers differ only in the field
// written and the exit run. DBEdit8Exit then fetches the name and checks that the employee is
// active.
void TF_Faturamento_Detalhe_Romaneio::b_motoristaClick(Component* Sender) {
    (void)Sender;
    Foca(DBEdit8);
    const rtl::Variant codigo = equipe_romaneio::PesquisaFuncionario();
    if (codigo.IsNullOrEmpty())
        return;
    Atribui(Romaneio(), "CODIGO_MOTORISTA", codigo);
    DBEdit8Exit(nullptr);
}

void TF_Faturamento_Detalhe_Romaneio::b_entregadorClick(Component* Sender) {
    (void)Sender;
    Foca(DBEdit9);
    const rtl::Variant codigo = equipe_romaneio::PesquisaFuncionario();
    if (codigo.IsNullOrEmpty())
        return;
    Atribui(Romaneio(), "CODIGO_ENTREGADOR", codigo);
    DBEdit9Exit(nullptr);
}

// Uses the search form that is set up through its properties, so the SQL, the result column and
// the word search flag must all be in place before Open.
void TF_Faturamento_Detalhe_Romaneio::b_setor_entregaClick(Component* Sender) {
    (void)Sender;
    Foca(DBEdit15);
    if (F_PesquisaGlobal == nullptr)
        return;
    F_PesquisaGlobal->Query.SQL().SetText(
        "SELECT /*PRG #4407*/ DESCRICAO \"Descrição\", CODIGO_SETOR_ENTREGA \"Código\" FROM "
        "VELTA_VEN.SETOR_ENTREGA WHERE descricao like :wordsearch");
    // Column 2 of the select above is the sector's code, the value that Open hands back; the
    // description in column 1 is what the :wordsearch condition filters on.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const rtl::Variant codigo = F_PesquisaGlobal->Open();
    if (codigo.IsNullOrEmpty())
        return;
    Atribui(Romaneio(), "CODIGO_SETOR_ENTREGA", codigo);
    DBEdit15Exit(&DBEdit15);
}

// Sets two fields from one choice: the product's code as picked and the sequence that identifies
// the product row.
void TF_Faturamento_Detalhe_Romaneio::B_ProdPredominanteClick(Component* Sender) {
    (void)Sender;
    if (F_PesquisaGlobal5 == nullptr)
        return;
    const rtl::Variant codigo = F_PesquisaGlobal5->Open(
        "SELECT /*PRG#4407*/ P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\" FROM "
        "VELTA_VEN.PRODUTO P",
        1, 2, 1, pgStyle::pgWordSearch, "");
    if (codigo.IsNullOrEmpty())
        return;
    db::Query& r = Romaneio();
    Atribui(r, "CODIGO_PRODUTO", codigo);
    // The sequence is looked up by code. MAX makes the query give one row whatever the number of
    // products with that code: sequences 10 and 25 give 25, and no match gives null.
    Atribui(r, "SQ_PRODUTO_PREDOMINANTE",
            Valor({"SELECT /*PRG#4407*/ MAX(SEQUENCIAL_PRODUTO) FROM VELTA_VEN.PRODUTO",
                   " WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"},
                  {{"CODIGO_PRODUTO", codigo}}));
    DBEProdPredominanteExit(&DBEProdPredominante);
}

// ---- exits

void TF_Faturamento_Detalhe_Romaneio::DBEdit7Exit(Component* Sender) {
    // Everything below works on the console's load row: a blank code clears the description, a
    // changed code is read and checked, and then the crew is proposed and the screen values are
    // refreshed.
    db::Query& r = Romaneio();
    // Shows one of the two capacity texts, never both: CAPACIDADE_CARGA's when the load has a
    // vehicle code above zero, the other one otherwise.
    auto capacidadeVeiculo = [this, &r] {
        const bool veiculo = Numero(r.FieldByName("CODIGO_VEICULO").Value()) > 0;
        DBT_CapacidadeCarga.SetVisible(veiculo);
        DBT_CapacidadeKg.SetVisible(!veiculo);
    };
    // Without a vehicle there is nothing to read or check and no crew to propose, so only the
    // description and the screen values change.
    if (Vazio(r.FieldByName("CODIGO_VEICULO").Value())) {
        Atribui(r, "VEICULO_DESCRICAO", rtl::Variant::Null());
        AtualizaValoresTela();
        return;
    }
    const double codigo = Numero(r.FieldByName("CODIGO_VEICULO").Value());
    // Reading the vehicle is tied to a change of code, so merely tabbing through the field does
    // not rewrite the capacity or run the freight exit again.
    if (codigo != vCodigoVeiculoOld) {
        vCodigoVeiculoOld = codigo;
        const equipe_romaneio::Veiculo v = equipe_romaneio::LeVeiculo(codigo);
        // RecusaVeiculo answers with the reason as text, empty when the vehicle is accepted. On a
        // refusal the method returns before the description, the capacity and the crew are
        // touched.
        if (const std::string recusa = equipe_romaneio::RecusaVeiculo(v); !recusa.empty()) {
            Aviso(recusa);
            FicaNoCampo(Sender, DBEdit7);
            return;
        }
        Atribui(r, "VEICULO_DESCRICAO", v.descricao);
        Atribui(r, "CAPACIDADE_CARGA", v.capacidade);
        capacidadeVeiculo();
        // Manual freight only. It has to come after CAPACIDADE_CARGA is written, so that the
        // freight exit finds the new vehicle's capacity in the row.
        if (Console().frete && !FreteAutomatico())
            DBEditValorFreteExit(&DBEditValorFrete);
        Foca(DBEdit8);
    }
    // Runs whether or not the code changed. The two callbacks are the exits of the driver and
    // first deliverer codes, which is how a proposed employee gets the same name lookup and active
    // check as a typed one.
    equipe_romaneio::PropoeEquipe(
        r, Numero(rtl::Variant(DBEdit7.Text())), [this] { DBEdit8Exit(nullptr); },
        [this] { DBEdit9Exit(nullptr); });
    AtualizaValoresTela();
}

// Writes the name first and complains afterwards, so for an inactive driver the name is already on
// screen when the message appears. The code is not cleared; the user is kept on the field to
// change it.
void TF_Faturamento_Detalhe_Romaneio::DBEdit8Exit(Component* Sender) {
    db::Query& r = Romaneio();
    const equipe_romaneio::Funcionario f =
        equipe_romaneio::LeFuncionario(r.FieldByName("CODIGO_MOTORISTA").Value());
    Atribui(r, "MOTORISTA_NOME", f.nome);
    if (!f.ativo) {
        Erro(
            "Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro de "
            "Entidades! ");
        FicaNoCampo(Sender, DBEdit8);
    }
}

// The same steps as for the driver, on CODIGO_ENTREGADOR and ENTREGADOR_NOME.
void TF_Faturamento_Detalhe_Romaneio::DBEdit9Exit(Component* Sender) {
    db::Query& r = Romaneio();
    const equipe_romaneio::Funcionario f =
        equipe_romaneio::LeFuncionario(r.FieldByName("CODIGO_ENTREGADOR").Value());
    Atribui(r, "ENTREGADOR_NOME", f.nome);
    if (!f.ativo) {
        Erro(
            "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de "
            "Entidades! ");
        FicaNoCampo(Sender, DBEdit9);
    }
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit15Exit(Component* Sender) {
    (void)Sender;
    db::Query& r = Romaneio();
    // Leaving the field while the load is only being viewed must not write to the row, nor does it
    // need the lookup.
    if (!EmEdicao(r))
        return;
    // The sector is looked up by the code the user sees, while the freight queries join on
    // ID_SETOR_ENTREGA; this exit keeps the two in step.
    auto s = Abre({"SELECT /*PRG#4407*/ ID_SETOR_ENTREGA, DESCRICAO FROM VELTA_VEN.SETOR_ENTREGA",
                   " WHERE CODIGO_SETOR_ENTREGA = :CODIGO_SETOR_ENTREGA"},
                  {{"CODIGO_SETOR_ENTREGA", r.FieldByName("CODIGO_SETOR_ENTREGA").Value()}});
    // An unknown code clears the id and the description but leaves the typed code, so a former
    // sector's id cannot go on pricing the load.
    Atribui(r, "ID_SETOR_ENTREGA",
            s->IsEmpty() ? rtl::Variant::Null() : s->FieldByName("ID_SETOR_ENTREGA").Value());
    Atribui(r, "DESCRICAO_SETOR_ENTREGA",
            s->IsEmpty() ? rtl::Variant::Null() : s->FieldByName("DESCRICAO").Value());
    // Comes last so that the refreshed values are worked out with the new sector.
    AtualizaValoresTela();
}
