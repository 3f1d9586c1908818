// The header rules that run before every post of the order header
// (MainTable), whatever screen posts it: they complete the columns the order
// derives, check the order against its client, agent, category, price table,
// payment condition, collection species, region, sales team and credit
// limits, and refuse the post with the plant's messages. A refusal aborts
// silently after its message; the detail's save rolls back what the rules
// already wrote.

#include <string>
#include <vector>

#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "orders/entry/RegrasCabecalhoPedido.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

namespace {

const char* const kAdvertencia = ".:: Advertência ::.";

// The order being posted: its values, old values and state.
class Cabecalho {
public:
    // The state is read once here and kept, so the two flags stay the same for the whole run of
    // the rules even though they write to the same row. If the dataset is in neither Insert nor
    // Edit, both flags are false and the rules that ask for either one are skipped.
    explicit Cabecalho(db::Query& q)
        : q_(q),
          inserindo_(q.State() == db::DatasetState::Insert),
          editando_(q.State() == db::DatasetState::Edit) {}

    bool inserindo() const { return inserindo_; }
    bool editando() const { return editando_; }
    // A column that the query doesn't carry reads as null instead of failing, so n(), t() and
    // nulo() can be asked about columns that only some of the posting screens select. The price is
    // that a misspelt name goes unnoticed: it looks like an empty column.
    rtl::Variant v(const char* campo) const {
        db::Field* f = q_.FindField(campo);
        return f ? f->Value() : rtl::Variant::Null();
    }
    double n(const char* campo) const { return oi::Numero(v(campo)); }
    std::string t(const char* campo) const { return rtl::VarToStr(v(campo)); }
    bool nulo(const char* campo) const { return v(campo).IsNullOrEmpty(); }
    // The column changed since the edit began (editing only).
    bool mudou(const char* campo) const {
        // An insert has no earlier value to compare with, so the answer is false there. Rules that
        // must also run for a new order therefore pair this test with inserindo().
        if (!editando_)
            return false;
        db::Field* f = q_.FindField(campo);
        // Both values are compared as text, so null and an empty string count as equal. The
        // current value includes whatever an earlier rule wrote through define(), so a derived
        // column can count as changed although the user didn't touch it.
        return f && rtl::VarToStr(f->OldValue()) != rtl::VarToStr(f->Value());
    }
    // Gives the value from before the edit, which rules 34, 44 and 53 need because their decision
    // depends on what the order is moving away from.
    rtl::Variant antigo(const char* campo) const {
        db::Field* f = q_.FindField(campo);
        return f ? f->OldValue() : rtl::Variant::Null();
    }
    // Writes into the row that is about to be posted, so the value goes out with the same post and
    // later rules read it back through v(). A column the query doesn't carry is skipped without a
    // word.
    void define(const char* campo, const rtl::Variant& valor) {
        if (db::Field* f = q_.FindField(campo))
            f->SetValue(valor);
    }

private:
    db::Query& q_;
    bool inserindo_;
    bool editando_;
};

// Abort raises a silent exception, so control doesn't come back to the caller. The rules lean on
// this: ValidaCep, for example, indexes the city row straight after the branch that refuses an
// empty one.
void Aborta() {
    rtl::Abort();
}

void Foca(WinControl& controle) {
    // Focusing a hidden or disabled control raises an error, which would replace the intended
    // silent abort. When the control can't take the focus, the user just gets the refusal.
    if (controle.CanFocus())
        controle.SetFocus();
}

// The three address checks of an entity's or a client's postal code.
void ValidaCep(const rtl::Variant& cep, const std::string& avisoSemCep,
               const std::string& avisoSemCidade) {
    // A null postal code and one made of blanks are treated alike, and both stop before the
    // lookup.
    if (rtl::Trim(rtl::VarToStr(cep)).empty()) {
        oi::Aviso(avisoSemCep);
        Aborta();
    }
    // The left join keeps a postal code that exists but has no city, returning a row of nulls. An
    // unknown postal code returns no row at all. The next test covers both cases with one message.
    const std::vector<rtl::Variant> cidade = oi::Linha(
        "SELECT CI.CODIGO_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE"
        "  FROM VELTA_FIN.CEP C LEFT JOIN VELTA_FIN.CIDADE CI"
        "    ON CI.CODIGO_CIDADE = C.CODIGO_CIDADE"
        " WHERE C.CEP = :CEP",
        {{"CEP", cep}});
    if (cidade.empty() || cidade[0].IsNullOrEmpty()) {
        oi::Aviso(avisoSemCidade + "\nCEP: " + rtl::VarToStr(cep));
        Aborta();
    }
    // Reached only with a city found, so the message can name its code and description.
    if (cidade[2].IsNullOrEmpty()) {
        oi::Aviso(
            "Verifique o cadastro de cidade!\nCódigo do município no IBGE não informado!\n"
            "Cidade: " +
            rtl::VarToStr(cidade[0]) + " - " + rtl::VarToStr(cidade[1]));
        Aborta();
    }
}

// The latest row of the client's block history (greatest date, then id).
std::vector<rtl::Variant> UltimoBloqueio(const rtl::Variant& cliente) {
    return oi::Linha(
        "SELECT /*PRG# 0263*/ TIPO, TIPO_MOTIVO FROM VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE"
        " WHERE CODIGO_CLIENTE = :CLIENTE"
        " ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC",
        {{"CLIENTE", cliente}});
}

}  // namespace

// Checks the address of the client's entity first and then the client's own, as they are two
// separate postal codes with different registrations to correct. The first failure aborts, so a
// client with both wrong is told about the entity first.
void ValidaEnderecosCliente(const rtl::Variant& cliente) {
    ValidaCep(oi::Valor("SELECT E.CEP FROM VELTA_FIN.CLIENTE C JOIN VELTA_VEN.ENTIDADE E"
                        "    ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE C.CODIGO_CLIENTE = :CLIENTE",
                        {{"CLIENTE", cliente}}),
              "Verifique o cadastro de entidade!\nCEP da entidade do cliente não informado!",
              "Verifique o cadastro de CEP!\nCidade não informada para o CEP da entidade do "
              "cliente!");
    ValidaCep(oi::Valor("SELECT CEP FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE",
                        {{"CLIENTE", cliente}}),
              "Verifique o detalhe do cliente no cadastro de entidade!\nCEP do cliente não "
              "informado!",
              "Verifique o cadastro de CEP!\nCidade não informada para o CEP do cliente!");
}

// The numbered rules run in order and depend on it: several derive a column that later ones read
// back, such as the region, the price table and the payment condition. The first refusal ends the
// run, so the user sees one problem per attempt. When the detail form doesn't exist, d is null and
// the rules that need its controls or limits are skipped, so new uses of d need the same guard.
void TF_DigitacaoPedido::MainTableBeforePost(db::Dataset& DataSet) {
    (void)DataSet;
    // This exit skips the derived columns as well as the checks, so a post made in selection mode
    // or with validation switched off stores the row as it stands.
    if (vSelecao || !validarGravacaoPedido)
        return;
    Cabecalho p(MainTable);
    TF_DigitacaoPedidoDetalhe* d = F_DigitacaoPedidoDetalhe;
    // Two companies are in play: this one comes from oi::Empresa(), while the next is the company
    // stored on the order. The parameter, duplicate and SEFAZ steps mix them deliberately by name,
    // so check which one a rule uses before copying it.
    const rtl::Variant empresaLista = oi::Empresa();
    const rtl::Variant empresa = p.v("CODIGO_EMPRESA");
    const rtl::Variant cliente = p.v("CODIGO_CLIENTE");
    const rtl::Variant agente = p.v("CODIGO_REPRESENTANTE");
    const double categoria = p.n("SEQUENCIAL_CATEGORIA_PEDIDO");

    // 1: an active category.
    if ((p.inserindo() || p.mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) &&
        !CategoriaPedidoAtiva(categoria)) {
        if (d)
            Foca(d->DBEdit3);
        Aborta();
    }
    // 2: the freight kind follows the modality.
    {
        const double modalidade = p.n("CODIGO_MODALIDADE_FRETE");
        // Modalities 1, 2 and 4 give "F", and anything else gives "C". Modality 4 is stored as
        // "F", modality 3 as "C", and an order without a modality as "C" too. The value is
        // rewritten on every validated post, so a kind typed by hand doesn't survive.
        const bool fob = !p.nulo("CODIGO_MODALIDADE_FRETE") &&
                         (modalidade == 1 || modalidade == 2 || modalidade == 4);
        p.define("TIPO_FRETE", fob ? "F" : "C");
    }
    // 3: every item has an ICMS group row for the new category.
    if (p.editando() && !p.nulo("SEQUENCIAL_CATEGORIA_PEDIDO") &&
        p.mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) {
        // The category is already changed in memory but not yet in the database, so the new
        // category and the destination are bound from the row being posted, while the items come
        // from the stored order.
        db::Query q("Q_GrupoIcms");
        q.SetDatabaseName("Data_Base");
        // The count is a subquery, not a join, so a product with no matching group row still
        // appears, with QTD 0. A product whose ID_GRUPO_ICMS is null also counts 0, since null
        // equals nothing in SQL, and is reported too.
        q.SQL().Add(
            "SELECT /*PRG# 0263*/ PR.CODIGO_PRODUTO, SUBSTR(PR.NOME, 1, 20) NOME, PR.ID_GRUPO_ICMS,"
            "       (SELECT COUNT(*) FROM VELTA_VEN.ITEM_GRUPO_ICMS G"
            "         WHERE G.ID_GRUPO_ICMS = PR.ID_GRUPO_ICMS AND G.DESTINO = :DESTINO"
            "           AND G.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA) QTD"
            "  FROM VELTA_VEN.ITEM_PEDIDO IT"
            "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO"
            " WHERE IT.SEQUENCIAL_PEDIDO = :PEDIDO ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO");
        q.ParamByName("DESTINO").SetValue(p.v("CODIGO_REGIAO_UF"));
        q.ParamByName("CATEGORIA").SetAsFloat(categoria);
        q.ParamByName("PEDIDO").SetValue(p.v("SEQUENCIAL_PEDIDO"));
        q.Open();
        std::string produtos, grupo;
        for (; !q.Eof(); q.Next()) {
            grupo = q.FieldByName("ID_GRUPO_ICMS").AsString();
            if (q.FieldByName("QTD").AsFloat() == 0)
                produtos += q.FieldByName("CODIGO_PRODUTO").AsString() + " " +
                            q.FieldByName("NOME").AsString() + "\n";
        }
        // The loop gathers every failing product before refusing, so the user can correct them all
        // in one pass.
        if (!produtos.empty()) {
            MessageBox(
                "Operação cancelada! Os seguintes itens não possuem grupo de icms "
                "informado para a categoria " +
                    rtl::FormatFloat("0", categoria) + " e destino " + p.t("CODIGO_REGIAO_UF") +
                    "\nGrupo ICMS: " + grupo + "\nProdutos: \n" + produtos,
                Caption(), MB_OK | MB_ICONEXCLAMATION);
            Aborta();
        }
    }
    // 4 and 5: the addresses of the client's entity and of the client.
    if (!cliente.IsNullOrEmpty())
        ValidaEnderecosCliente(cliente);
    // 6: without the company's SEFAZ query an order is enabled.
    {
        // A company without a parameter row is treated like one with the query switched off.
        const std::vector<rtl::Variant> par = oi::Linha(
            "SELECT NVL(CONSULTAR_SEFAZ_PEDIDO, 0) FROM VELTA_VEN.PARAMETROS"
            " WHERE CODIGO_EMPRESA = :EMPRESA",
            {{"EMPRESA", empresa}});
        // Fills the situation only where it is empty, so an answer already stored on the order is
        // kept. The SEFAZ step further down may still replace the value written here.
        if ((par.empty() || oi::Numero(par[0]) == 0) && p.nulo("SITUACAO_SINTEGRA"))
            p.define("SITUACAO_SINTEGRA", "H");
    }
    // 7: the client's sales region.
    if (p.n("SEQUENCIAL_REGIAO_VENDA") == 0) {
        const rtl::Variant regiao = orders::RegiaoVendaCliente(cliente);
        if (regiao.IsNullOrEmpty()) {
            oi::Informacao(
                " Este cliente não tem uma região de venda cadastrada.\n Cadastre uma região para "
                "o cliente ou informe uma região \n na tela de seleção de pedidos.");
            Aborta();
        }
        // Must happen before the region is read into its own variable below, because the region
        // rules, the agreement of the user with the region and the sector lookup all work from
        // that later copy.
        p.define("SEQUENCIAL_REGIAO_VENDA", regiao);
    }
    // 8: the reserved NF-e number.
    if (d && d->pnlNumeroReservado.Visible()) {
        // A series without a number passes; it is a number above zero without its series that is
        // refused.
        if (p.n("NUMERO_RESERVADO_NOTA") > 0 && rtl::Trim(p.t("SERIE_RESERVADO_NOTA")).empty()) {
            oi::Aviso(
                "O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está "
                "vazio! Por Favor Verifique!");
            Aborta();
        }
        // Runs whenever the panel is visible, even with no number typed, and before most of the
        // other checks. A later refusal therefore relies on the caller's rollback to undo whatever
        // it stored.
        geraRegistroNumeroReservado();
    }
    // The filter chosen for the order entry selects which of the two commercial structures is
    // enforced. With any other value, both the region checks and the team checks are skipped.
    const bool modoRegiao = vFiltro_digitacao_pedido == "R";
    const bool modoEquipe = vFiltro_digitacao_pedido == "E";
    // A closed or empty permission query counts as 0, that is, without the wider permission, so a
    // user with no permission row gets the stricter checks.
    const double visualizarPedidos =
        Q_VerificaPermissao.Active() && !Q_VerificaPermissao.IsEmpty()
            ? oi::Numero(Q_VerificaPermissao.FieldByName("VISUALIZAR_PEDIDOS").Value())
            : 0;
    const double visualizarRegioes = oi::Numero(oi::Valor(
        "SELECT NVL(VISUALIZAR_REGIOES, 0) FROM VELTA_RH.FUNCIONARIO WHERE USERNAME = USER", {}));
    // Read after rule 7 so that it holds the derived region when the order came without one.
    const rtl::Variant regiao = p.v("SEQUENCIAL_REGIAO_VENDA");
    // Tells whether the region is assigned to the database user. It is a lambda so that the query
    // runs only on the paths that need the answer.
    auto regiaoDoUsuario = [&] {
        return oi::Existe(
            "SELECT 1 FROM VELTA_FIN.REGIAO_USUARIO WHERE ID_REGIAO_VENDA = :REGIAO"
            " AND USERNAME = TRIM(USER)",
            {{"REGIAO", regiao}});
    };
    // The agent is matched by the code of its entity, not by the representative code used in the
    // client, table and species rules, so the two codes can't be swapped here.
    auto agenteDaRegiao = [&] {
        return oi::Existe(
            "SELECT 1 FROM VELTA_FIN.REGIAO_REPRESENTANTE RR"
            "  JOIN VELTA_FIN.REPRESENTANTE R ON R.SEQUENCIAL_REPRESENTANTE = "
            "RR.SEQUENCIAL_REPRESENTANTE"
            "  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"
            " WHERE RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO AND E.CODIGO_ENTIDADE = :AGENTE",
            {{"REGIAO", regiao}, {"AGENTE", p.v("CODIGO_ENTIDADE_REPRESENTANTE")}});
    };
    // 9: the region exists / is the user's.
    if (modoRegiao) {
        // A user with VISUALIZAR_PEDIDOS needs the region merely to exist; anyone else needs it
        // assigned to them. For the first kind of user, the assignment is tested later, in rules
        // 27 to 30, where VISUALIZAR_REGIOES can waive it.
        const bool permitida =
            visualizarPedidos != 0
                ? oi::Existe("SELECT 1 FROM VELTA_FIN.REGIAO_VENDA WHERE ID_REGIAO_VENDA = :REGIAO",
                             {{"REGIAO", regiao}})
                : regiaoDoUsuario();
        if (!permitida) {
            oi::Erro("Região de Venda não permitida para o usuário! ");
            Aborta();
        }
    }
    // 10 to 13: the sales team.
    if (!modoEquipe)
        p.define("ID_EQUIPE_VENDA", rtl::Variant::Null());
    if (modoEquipe) {
        // The code is trimmed so that blanks count as no team, and the trimmed text is also what
        // both queries below compare.
        const std::string equipe = rtl::Trim(p.t("CODIGO_EQUIPE_VENDA"));
        if (equipe.empty()) {
            oi::Informacao(
                "Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique.");
            Aborta();
        }
        // One query answers two questions, whether the team exists and whether the user belongs to
        // it. No row can mean either, which is why the message mentions both.
        const std::vector<rtl::Variant> time = oi::Linha(
            "SELECT EV.ID_EQUIPE_VENDA, EV.DESCRICAO FROM VELTA_VEN.EQUIPE_VENDA EV"
            "  JOIN VELTA_VEN.EQUIPE_VENDA_USUARIO EU ON EU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA"
            " WHERE EV.CODIGO_EQUIPE_VENDA = :EQUIPE AND EU.USERNAME = USER",
            {{"EQUIPE", equipe}});
        if (time.empty()) {
            oi::Informacao("O usuário \"" + UsuarioBanco() +
                           "\" não possui permissão de cadastro de pedidos\nna Equipe de Venda "
                           "informada ou a equipe de venda não existe.\n\nInforme uma Equipe de "
                           "Venda válida!");
            if (d)
                Foca(d->dbEquipeVenda);
            Aborta();
        }
        // The user types the team's code; the id and the description follow from it here, so they
        // can't drift from the code after it is changed.
        p.define("ID_EQUIPE_VENDA", time[0]);
        p.define("DESCRICAO_EQUIPE_VENDA", time[1]);
        // Now the agent's side: the representative must be a member of the same team, again by
        // entity code. The user's own link to the team is tested again through the join.
        if (!oi::Existe("SELECT 1 FROM VELTA_VEN.EQUIPE_VENDA_MEMBRO M"
                        "  JOIN VELTA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA"
                        "  JOIN VELTA_VEN.EQUIPE_VENDA_USUARIO EU ON EU.ID_EQUIPE_VENDA = "
                        "EV.ID_EQUIPE_VENDA"
                        " WHERE EV.CODIGO_EQUIPE_VENDA = :EQUIPE AND EU.USERNAME = USER"
                        "   AND M.CODIGO_ENTIDADE = :AGENTE",
                        {{"EQUIPE", equipe}, {"AGENTE", p.v("CODIGO_ENTIDADE_REPRESENTANTE")}})) {
            oi::Aviso(
                "Este representante não existe ou não está relacionado\ncom a Equipe de "
                "Venda informada !");
            // DBEdit1 may be disabled or hidden at this point, in which case the focus goes to the
            // page control instead.
            if (d) {
                if (d->DBEdit1.CanFocus())
                    d->DBEdit1.SetFocus();
                else
                    Foca(d->PageControl1);
            }
            Aborta();
        }
    }
    // 14
    codigo_agente = p.n("CODIGO_REPRESENTANTE");
    // 15: another open order of the client for the same delivery day.
    if (oi::Numero(oi::Parametro("VALIDAR_DUPLICIDADE_PEDIDO")) == 1 &&
        (p.editando() || p.inserindo())) {
        // Both dates are truncated, so orders for 08:00 and 17:00 of the same day count as the
        // same delivery. Orders already on a romaneio, or in a situation other than E or A, don't
        // count, and the order itself is excluded so that editing it doesn't match its own row.
        const std::vector<rtl::Variant> outro = oi::Linha(
            "SELECT /*PRG# 0263*/ DATA_ENTREGA, NVL(DATA_EMISSAO, DATA_CRIACAO)"
            "  FROM VELTA_VEN.PEDIDO"
            " WHERE CODIGO_EMPRESA = :EMPRESA AND CODIGO_CLIENTE = :CLIENTE"
            "   AND TRUNC(DATA_ENTREGA) = TRUNC(:ENTREGA) AND SITUACAO IN ('E', 'A')"
            "   AND SEQUENCIAL_ROMANEIO IS NULL AND SEQUENCIAL_PEDIDO <> :PEDIDO",
            {{"EMPRESA", empresaLista},
             {"CLIENTE", cliente},
             {"ENTREGA", p.v("DATA_ENTREGA")},
             {"PEDIDO", p.v("SEQUENCIAL_PEDIDO")}});
        if (!outro.empty()) {
            // The flag is set when the user has already answered No. A further attempt then aborts
            // without asking again, and if the detail is in the middle of saving the order, its
            // edit is cancelled and the form closed first.
            if (vValidouDuplicidadePedido) {
                if (d && d->GravandoPedido) {
                    d->Cancela();
                    d->Close();
                }
                Aborta();
            }
            // Yes simply lets the remaining rules go on and records nothing, so the question comes
            // back at the next post while the other order is still open.
            if (MessageBox("Esse cliente já possui pedido para a entrega no dia " +
                               rtl::FormatDateTime("dd/mm/yyyy", outro[0].AsDateTime()) +
                               ". Este pedido foi digitado em " +
                               rtl::FormatDateTime("dd/mm/yyyy", outro[1].AsDateTime()) +
                               "! Deseja continuar?",
                           ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES) {
                vValidouDuplicidadePedido = true;
                Aborta();
            }
        }
    }
    // 16 and 17: blocked clients (card orders are not held).
    if (p.t("TIPO_ESPECIE_COBRANCA") != "CT") {
        // Only the order's own client goes through this general test. The remessa client below is
        // held for one block motive alone.
        if (orders::ClienteBloqueado(cliente)) {
            oi::Erro("Não é possível realizar esta operação com um Cliente Bloqueado!");
            Aborta();
        }
        if (!p.nulo("CODIGO_CLIENTE_REMESSA")) {
            const std::vector<rtl::Variant> remessa = UltimoBloqueio(p.v("CODIGO_CLIENTE_REMESSA"));
            // Only the latest history row counts: a block with motive 7 followed by a row of
            // another type no longer holds the order, and neither does a latest block with a
            // different motive. A client without history passes.
            if (!remessa.empty() && rtl::VarToStr(remessa[0]) == "B" &&
                oi::Numero(remessa[1]) == 7) {
                oi::Erro(
                    "Não é possível gravar o Pedido porque o Cliente da Nota de Remessa está "
                    "\"NEGATIVADO - INATIVO NA SEFAZ\"!");
                Aborta();
            }
        }
    }
    // 18: the client is the agent's.
    if (!orders::ClienteDoRepresentante(cliente, agente)) {
        oi::Erro("Esse Cliente não é deste Representante!");
        Aborta();
    }
    // 19 and 20: the price table by its number, not blocked.
    const bool descentralizada = oi::Numero(oi::Parametro("TABELA_PRECO_DESCENTRALIZADA")) == 1;
    const rtl::Variant numeroTabela = p.v("NUMERO_TABELA");
    {
        // The number is what the user works with; the internal key is looked up again on every
        // post, so it follows a changed number. The decentralised setting and the company are
        // handed to the lookup as well.
        const rtl::Variant tabela =
            orders::TabelaPrecoPorNumero(numeroTabela, descentralizada, empresaLista);
        // An unknown number is stored as key 0 rather than null, which also overwrites the key of
        // a table chosen earlier.
        p.define("SEQUENCIAL_TABELA_PRECO", tabela.IsNullOrEmpty() ? rtl::Variant(0) : tabela);
    }
    // Read back after the write, so the blocked test and the ownership test look at the table just
    // derived and not at the one the order had before.
    const rtl::Variant tabela = p.v("SEQUENCIAL_TABELA_PRECO");
    // Sorting by date descending puts the latest occurrence first, and that one decides: a table
    // blocked and later released is accepted.
    if (rtl::VarToStr(oi::Valor("SELECT SITUACAO FROM VELTA_VEN.OCORRENCIA_TABELA_PRECO"
                                " WHERE SEQUENCIAL_TABELA_PRECO = :TABELA ORDER BY DATA DESC",
                                {{"TABELA", tabela}})) == "B") {
        oi::Erro("Não é possível realizar esta operação com uma Tabela Bloqueada!");
        Aborta();
    }
    // 21: the table is the agent's or the client's.
    if (d && d->B_TabelaPreco.Enabled() && (p.editando() || p.inserindo()) &&
        !oi::Existe("SELECT 1 FROM VELTA_VEN.TABELA_PRECO_REPRESENTANTE"
                    " WHERE SEQUENCIAL_TABELA_PRECO = :TABELA AND CODIGO_REPRESENTANTE = :AGENTE"
                    " UNION ALL SELECT 1 FROM VELTA_FIN.CLIENTE_TABELA_PRECO"
                    " WHERE SEQUENCIAL_TABELA_PRECO = :TABELA AND CODIGO_CLIENTE = :CLIENTE",
                    {{"TABELA", tabela}, {"AGENTE", agente}, {"CLIENTE", cliente}})) {
        // One row on either side of the union is enough, so a table tied to the client passes even
        // if the agent doesn't have it. The rule is left out while the detail's table button is
        // disabled.
        oi::Aviso("Essa Tabela de Preço não pertence a este Representante!");
        Aborta();
    }
    // 22 to 24: the payment condition.
    {
        const rtl::Variant condicao = oi::Valor(
            "SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM VELTA_FIN.CONDICAO_PAGAMENTO"
            " WHERE CODIGO_CONDICAO_PAGAMENTO = :CODIGO",
            {{"CODIGO", p.v("CODIGO_CONDICAO_PAGAMENTO")}});
        // The key is derived from the typed code on every post. Rule 50 notices a changed
        // condition through this write, since it compares the key and not the code.
        p.define("SEQUENCIAL_CONDICAO_PAGAMENTO", condicao);
    }
    const rtl::Variant condicao = p.v("SEQUENCIAL_CONDICAO_PAGAMENTO");
    // Both tests are needed in this order of messages: a condition that is neither authorised nor
    // has instalments falls through to the next rule and is reported as lacking instalments, the
    // more basic problem.
    if (!CondicaoAutorizadaCliente(cliente, condicao, empresa) && CondicaoTemParcelas(condicao)) {
        // Without instalments the next rule says so.
        oi::Erro("Esta Condição de Pagamento não é autorizada para este Cliente!");
        Aborta();
    }
    if (!CondicaoTemParcelas(condicao)) {
        oi::Erro("Esta Condição de Pagamento não possui parcelas cadastradas !");
        Aborta();
    }
    // Takes the table's number, not its internal key, unlike the blocked and ownership checks
    // above.
    if (!CondicaoUsavelNaTabela(numeroTabela, condicao)) {
        oi::Aviso(
            "Esta Condição de Pagamento não está cadastrada para a tabela de preço "
            "informada !");
        Aborta();
    }
    // 25 and 26: the collection species of the client or of the agent.
    const rtl::Variant especie = p.v("ID_ESPECIE_COBRANCA");
    // Any value other than 0 in this parameter turns off the species check for client and agent
    // alike. The region's own species list further down still applies.
    if (oi::Numero(oi::Parametro("BUSCA_ESPECIE_COBRANCA_VENDA")) == 0) {
        // The detail decides whose list is consulted. Without the detail form, the agent's list is
        // used.
        const bool doCliente = d && d->especie_pagamento_cliente != 0;
        // The package function judges the species against the payment condition. Its answer must
        // be 1 in both branches, in addition to the species being on the client's or the agent's
        // list.
        const bool permitida =
            oi::Numero(oi::Valor(
                "SELECT VELTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(:ESPECIE,"
                " :CONDICAO) FROM DUAL",
                {{"ESPECIE", especie}, {"CONDICAO", condicao}})) == 1;
        if (doCliente) {
            if (!permitida ||
                !oi::Existe("SELECT 1 FROM VELTA_FIN.ESPECIE_COBRANCA_CLIENTE"
                            " WHERE ID_ESPECIE_COBRANCA = :ESPECIE AND CODIGO_CLIENTE = :CLIENTE",
                            {{"ESPECIE", especie}, {"CLIENTE", cliente}})) {
                oi::Erro(
                    "Essa Espécie Cobrança não é autorizada para este Cliente ou não "
                    "permitida para a Condição de Pagamento!");
                // The species box is enabled and whitened before the focus is requested, because
                // Foca passes over a disabled control and the user would have no way to correct
                // the species.
                d->DBEdit11.SetEnabled(true);
                d->DBEdit11.SetColor(clWhite);
                Foca(d->DBEdit11);
                Aborta();
            }
        } else if (!permitida || !oi::Existe("SELECT 1 FROM VELTA_FIN.ESPECIE_COBRANCA_REPRES"
                                             " WHERE ID_ESPECIE_COBRANCA = :ESPECIE"
                                             "   AND CODIGO_REPRESENTANTE = :AGENTE",
                                             {{"ESPECIE", especie}, {"AGENTE", agente}})) {
            oi::Erro(
                "Essa Espécie Cobrança não é desse Representante ou não permitida para a "
                "Condição de Pagamento!");
            Aborta();
        }
    }
    // 27 to 30: region mode.
    if (modoRegiao) {
        // The list is optional per region: a region with no species rows accepts every species,
        // while a region with rows accepts just those. If it lists species 2 and 5, an order with
        // 7 is refused, but the same order passes in a region that lists none.
        if (oi::Existe("SELECT 1 FROM VELTA_FIN.REGIAO_ESPECIE_COBRANCA"
                       " WHERE SEQUENCIAL_REGIAO_VENDA = :REGIAO",
                       {{"REGIAO", regiao}}) &&
            !oi::Existe("SELECT 1 FROM VELTA_FIN.REGIAO_ESPECIE_COBRANCA"
                        " WHERE SEQUENCIAL_REGIAO_VENDA = :REGIAO AND ID_ESPECIE_COBRANCA = "
                        ":ESPECIE",
                        {{"REGIAO", regiao}, {"ESPECIE", especie}})) {
            oi::Erro("Espécie de Cobrança não permitida para esta Região de Venda! ");
            Aborta();
        }
        // With VISUALIZAR_PEDIDOS the agent must belong to the region, and the user must either
        // see all regions or have this one assigned. Without it, both links are required and
        // VISUALIZAR_REGIOES isn't considered. The first branch tells the two failures apart; the
        // second gives a single message.
        if (visualizarPedidos != 0) {
            if (!agenteDaRegiao()) {
                oi::Informacao("Este agente não é permitido para a região do cliente!");
                Aborta();
            }
            if (visualizarRegioes == 0 && !regiaoDoUsuario()) {
                oi::Informacao(
                    "Região de Venda não permitida para o usuário!\nUsuário sem "
                    "permissão de visualizar todas as regiões de venda");
                Aborta();
            }
        } else if (!agenteDaRegiao() || !regiaoDoUsuario()) {
            oi::Informacao(
                "Este não é um agente válido ou \nRegião de Venda não permitida para "
                "o usuário! ");
            Aborta();
        }
    }
    // 31: the category of the agent and/or the client, allowed for the company.
    double retornoTerceiro = 0;
    {
        const int filtro = static_cast<int>(
            oi::Numero(RetornaValorCampo("VELTA_VEN.PARAMETROS", "FILTRO_CATEGORIA_PEDIDO",
                                         "CODIGO_EMPRESA", "", empresaLista)));
        // The helper returns a piece of SQL for the chosen filter, and an empty piece means no
        // filtering. Its text is appended to the query below, so the bind names it uses must be
        // among those passed there: AGENTE, CLIENTE and EMPRESA.
        const std::string dono = orders::SqlCategoriaPermitida(filtro);
        const char* mensagem = "";
        // These cases go hand in hand with the filters the helper knows. A filter added there
        // needs its text here too, or the refusal would show an empty message.
        switch (filtro) {
            case 0:
                mensagem =
                    "Categoria de Pedido inválida para o Agente ou não permitida para a "
                    "empresa do  Pedido!";
                break;
            case 1:
                mensagem =
                    "Categoria de Pedido inválida para o Cliente ou não permitida para a "
                    "empresa do  Pedido!";
                break;
            case 2:
            case 3:
                mensagem =
                    "Categoria de Pedido inválida para o Agente/Cliente! ou não permitida "
                    "para a empresa do  Pedido!";
                break;
            default:
                break;  // no category filter
        }
        if (!dono.empty()) {
            // The query does double duty: having a row at all means the category is permitted, and
            // the column it returns feeds rule 33.
            const std::vector<rtl::Variant> linha = oi::Linha(
                "SELECT NVL(C.RETORNO_BENEF_TERCEIRO, 0) FROM VELTA_VEN.CATEGORIA_PEDIDO C"
                " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND " +
                    dono,
                {{"CATEGORIA", categoria},
                 {"AGENTE", agente},
                 {"CLIENTE", cliente},
                 {"EMPRESA", empresa}});
            if (linha.empty()) {
                oi::Informacao(mensagem);
                Aborta();
            }
            // Stays at its initial 0 when there is no category filter, and the warehouse rule
            // below is then not applied.
            retornoTerceiro = oi::Numero(linha[0]);
        }
    }
    // 32: the client (by entity code) is the agent's.
    if (!orders::EntidadeClienteDoRepresentante(p.v("CODIGO_ENTIDADE_CLIENTE"), agente)) {
        oi::Informacao("Este Cliente não pertence ao Agente informado! ");
        Aborta();
    }
    // 33: a third party's stock needs its warehouse.
    if (retornoTerceiro == 1 &&
        !oi::Existe("SELECT 1 FROM VELTA_MAT.V_ALMOXARIFADO WHERE ID_ENTIDADE_RELACIONADA = :E",
                    {{"E", p.v("CODIGO_ENTIDADE_CLIENTE")}})) {
        oi::Erro(
            "Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o "
            "terceiro " +
            p.t("CODIGO_ENTIDADE_CLIENTE") + " - " +
            rtl::VarToStr(oi::Valor(
                "SELECT RAZAO_SOCIAL FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE",
                {{"CLIENTE", cliente}})));
        Aborta();
    }
    // 34: a category change in expedition keeps the entry-consistency kind.
    {
        // The situation is compared as displayed text, accents included, so a change of wording in
        // SITUACAO_PED would switch this rule off.
        const std::string situacao = p.t("SITUACAO_PED");
        if (p.editando() && (situacao == "Expedido" || situacao == "Em Expedição") &&
            p.mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) {
            // The same statement reads the parameter for the old and the new category. A move from
            // 0 to 1 or from 1 to 0 is refused; a move between two categories that share the value
            // passes.
            const char* const sql =
                "SELECT NVL(GERA_CONSISTENCIA_ENTRADA, 0) FROM VELTA_VEN.CATEGORIA_PEDIDO"
                " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C";
            const double antes =
                oi::Numero(oi::Valor(sql, {{"C", p.antigo("SEQUENCIAL_CATEGORIA_PEDIDO")}}));
            const double agora = oi::Numero(oi::Valor(sql, {{"C", categoria}}));
            if (antes != agora) {
                oi::Informacao(
                    "Não é permitido alterar a Categoria Pedido " +
                    rtl::VarToStr(p.antigo("SEQUENCIAL_CATEGORIA_PEDIDO")) + " para categoria " +
                    rtl::FormatFloat("0", categoria) +
                    ", pois divergem no parâmetro Gera Consistência Entrada.\nInforme uma "
                    "categoria com o parâmetro Gera Consistência Entrada, parametrizado conforme a "
                    "categoria anterior, ou caso \nseja necessário gere um novo pedido com a "
                    "categoria desejada, e transfira as caixas expedidas pelo programa de "
                    "\"Exportação Produtos Expedidos\".");
                Aborta();
            }
        }
    }
    // 35 and 36: credit and per-order limits.
    if (d) {
        // An edit that leaves total, client and category alone isn't checked again, so a note or a
        // date can still be changed on an order whose client has since gone over the limit. A new
        // order with total 0 has nothing to check yet.
        const bool verificaCredito =
            (p.inserindo() && p.n("VALOR_TOTAL") != 0) ||
            (p.editando() && (p.mudou("VALOR_TOTAL") || p.mudou("CODIGO_CLIENTE") ||
                              p.mudou("SEQUENCIAL_CATEGORIA_PEDIDO")));
        if (verificaCredito && d->UltrapassouLimiteCredito(false)) {
            MessageBox("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !", kAdvertencia,
                       MB_OK | MB_ICONEXCLAMATION);
            Aborta();
        }
        // Unlike the credit limit, this one is tested on every post made with the detail present,
        // whatever was changed.
        if (d->UltrapassouLimitePedido()) {
            MessageBox("Valor do Pedido Ultrapassou o limite por pedido do Cliente !", kAdvertencia,
                       MB_OK | MB_ICONEXCLAMATION);
            Aborta();
        }
        // 37 to 39: the discounts' ceilings.
        struct Teto {
            // Zero means that no ceiling applies. The limit itself is allowed: with a ceiling of
            // 5, a discount of 5 passes and 5.01 is refused, while with 0 a discount of 30 passes.
            double ate;
            const char* campo;
            const char* mensagem;
        };
        // The ceilings are read from the detail at this moment, and the first discount over its
        // own ceiling stops the loop, so the order of the entries decides which message comes
        // first.
        for (const Teto& teto :
             {Teto{d->promocional_ate, "DESCONTO_PROMOCIONAL",
                   "O desconto promocional informado é maior que o desconto promocional máximo "
                   "permitido."},
              Teto{d->especial_ate, "DESCONTO_ESPECIAL",
                   "O desconto especial informado é maior que o desconto especial máximo "
                   "permitido."},
              Teto{d->financeiro_ate, "DESCONTO_DUPLICATA",
                   "O desconto financeiro informado é maior que o desconto financeiro máximo "
                   "permitido."}})
            if (teto.ate != 0 && p.n(teto.campo) > teto.ate) {
                oi::Erro(teto.mensagem);
                Aborta();
            }
    }
    // 40: the delivery place chosen in the detail.
    if (d && d->Q_LocalEntrega.Active())
        p.define("SEQUENCIAL_LOCAL_ENTREGA", d->DBLookupComboBox2.KeyValue().IsNullOrEmpty()
                                                 ? rtl::Variant::Null()
                                                 : d->DBLookupComboBox2.KeyValue());
    // 41: the commercial section of the client.
    {
        // A client with sections may leave the column empty; a filled one must belong to that
        // client.
        if (orders::ClienteTemSecoes(cliente) && !p.nulo("ID_SECAO_COMERCIAL")) {
            if (!orders::SecaoDoCliente(cliente, p.v("ID_SECAO_COMERCIAL"))) {
                oi::Erro("Seção inválida para o cliente informado !");
                Aborta();
            }
        } else {
            // Clears a section left over from a previous client. The agreement search below reads
            // the column afterwards and so doesn't match on the stale section.
            p.define("ID_SECAO_COMERCIAL", rtl::Variant::Null());
        }
    }
    // 42: the SUFRAMA validity of the client.
    if (oi::Numero(oi::Valor("SELECT NVL(VALIDA_SUFRAMA, 0) FROM VELTA_VEN.CATEGORIA_PEDIDO"
                             " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C",
                             {{"C", categoria}})) == 1) {
        // Today's date comes from the database, not from the workstation, so a wrong local clock
        // doesn't affect the validity.
        const std::vector<rtl::Variant> suframa = oi::Linha(
            "SELECT NUMERO_SUFRAMA, DATA_VALIDADE_SUFRAMA, TRUNC(SYSDATE)"
            "  FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
            {{"C", cliente}});
        // A client without a SUFRAMA number isn't checked, but a number without a validity date is
        // refused like an expired one. Int drops the time of day, so a validity ending today still
        // passes and one that ended yesterday doesn't.
        if (!suframa.empty() && !rtl::Trim(rtl::VarToStr(suframa[0])).empty() &&
            (suframa[1].IsNullOrEmpty() ||
             rtl::Int(suframa[2].AsDateTime()) > rtl::Int(suframa[1].AsDateTime()))) {
            // Left empty when there is no date, because the conversion below is meant for a filled
            // value.
            const std::string validade =
                suframa[1].IsNullOrEmpty()
                    ? std::string()
                    : rtl::FormatDateTime("dd/mm/yyyy", suframa[1].AsDateTime());
            oi::Erro("A data de validade SUFRAMA deste cliente venceu dia " + validade +
                     "!\r\nAtualize o cadastro do Cliente ou escolha outra Categoria de Pedido "
                     "que não valide clientes suframa.");
            // Tells the detail that the chosen category didn't pass, since the abort itself
            // carries no reason.
            if (d)
                d->Categoria_OK = false;
            Aborta();
        }
    }
    // 43: an order grouped by the platform's order grouping.
    if (p.editando() && d && !d->modifica_item && p.n("PEDIDO_PLATAFORMA") == 1 &&
        rtl::VarToStr(ValorConfiguracao("utiliza_pedido_plataforma")) == "1" &&
        oi::Numero(oi::Valor(
            "SELECT COUNT(*) FROM VELTA_VEN.ITEM_DISTRIBUICAO_PEDIDO I"
            "  JOIN VELTA_VEN.DISTRIBUICAO_PEDIDO D ON D.ID_DISTRIBUICAO_PEDIDO = "
            "I.ID_DISTRIBUICAO_PEDIDO"
            "  LEFT JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO"
            "   AND NVL(N.SITUACAO, 'A') <> 'C'"
            " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO",
            {{"PEDIDO", p.v("SEQUENCIAL_PEDIDO")}})) == 1) {
        oi::Erro(
            "Alteração não permitida! O Pedido já foi agrupado pelo programa de "
            "Agrupamento de Pedidos!");
        Aborta();
    }
    // 44: an invoiced order with its NF-e transmitted keeps its situation.
    if (p.editando() && p.mudou("SITUACAO") && rtl::VarToStr(p.antigo("SITUACAO")) == "F") {
        // With several outgoing notes, the one with the lowest sequence is examined. No electronic
        // note, or one in situation "D", leaves the order's situation free to change.
        const std::vector<rtl::Variant> nfe = oi::Linha(
            "SELECT NF.SITUACAO FROM VELTA_MAT.NOTA_SAIDA N"
            "  JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"
            " WHERE N.SEQUENCIAL_PEDIDO = :PEDIDO ORDER BY N.SEQUENCIAL_NOTA_SAIDA",
            {{"PEDIDO", p.v("SEQUENCIAL_PEDIDO")}});
        if (!nfe.empty() && rtl::VarToStr(nfe[0]) != "D") {
            oi::Erro(
                "Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal "
                "transmitida!");
            Aborta();
        }
    }
    // 45: the port of an indirect export.
    if (d && d->Tab_Exp.TabVisible() && d->Q_Item_Pedido.Active() && !d->Q_Item_Pedido.IsEmpty() &&
        !p.nulo("SEQUENCIAL_PORTO") &&
        oi::Numero(oi::Valor("SELECT NVL(VENDA_EXPORTACAO_INDIRETA, 0) FROM "
                             "VELTA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C",
                             {{"C", categoria}})) > 0 &&
        !oi::Existe("SELECT 1 FROM VELTA_VEN.PORTO WHERE SEQUENCIAL_PORTO = :P",
                    {{"P", p.v("SEQUENCIAL_PORTO")}})) {
        oi::Aviso(
            "ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com "
            "um valor válido! Por favor verifique.");
        // Pages are counted from 0, so 5 is the sixth tab. Inserting or moving a tab before it
        // means changing this number.
        d->PageControl1.SetActivePageIndex(5);
        Aborta();
    }
    // 46 and 47: the SEFAZ situation of the client and of the remessa client.
    if (d &&
        (p.inserindo() || p.mudou("CODIGO_CLIENTE") || p.mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) &&
        d->ativaConsultaSEFAZ(categoria)) {
        // Asked again only for a new order or after a change of client or category, so ordinary
        // edits don't trigger the consultation. The answer is stored on the order, replacing the
        // one from rule 6, and shown in the detail.
        const std::string situacao =
            consultaSituacaoSefazCliente(oi::Numero(empresaLista), oi::Numero(cliente));
        p.define("SITUACAO_SINTEGRA", situacao);
        d->mostraSituacaoSefaz(situacao);
    }
    // Works without the detail form, unlike the consultation above, and also reacts to a category
    // change, not just to a new remessa client.
    if (p.inserindo() || p.mudou("CODIGO_CLIENTE_REMESSA") ||
        p.mudou("SEQUENCIAL_CATEGORIA_PEDIDO"))
        ConsultaClienteNotaRemessaSituacaoSEFAZ();
    // 48 and 49
    if (origem == "BO")
        p.define("ORIGEM", "R");
    // Depends on the line above, which may just have set ORIGEM to "R" for this same post.
    if (modoEquipe && p.t("ORIGEM") == "R" && p.nulo("CODIGO_EQUIPE_VENDA")) {
        oi::Aviso("Atenção! Informe a Equipe de Venda!");
        Aborta();
    }
    // 50: the commercial agreement.
    if (p.inserindo() || p.mudou("CODIGO_EMPRESA") || p.mudou("CODIGO_CLIENTE") ||
        p.mudou("CODIGO_REPRESENTANTE") || p.mudou("ID_ESPECIE_COBRANCA") ||
        p.mudou("SEQUENCIAL_CONDICAO_PAGAMENTO") || p.mudou("ID_SECAO_COMERCIAL")) {
        // An empty column in an agreement works as a wildcard, so a row fits when each of its
        // filled columns matches the order. The client may also match through its network: with
        // INCLUIR_REDE on, an agreement made for the head office applies to a client whose
        // CGC_MATRIZ is that office's CGC. RANK_ sorts first, so such a row is used only when no
        // row for the client itself, or for clients in general, fits. The triggers above mirror
        // the criteria here; a new criterion belongs in both.
        const std::vector<rtl::Variant> acordo = oi::Linha(
            "SELECT VALOR, ACRESCER FROM ("
            " SELECT CASE WHEN NVL(CD.DESCONTO_FINANCEIRO, 0) > 0 THEN CD.DESCONTO_FINANCEIRO"
            "             ELSE CD.DESCONTO_INSTRUCAO END VALOR,"
            "        CASE WHEN NVL(CD.DESCONTO_FINANCEIRO, 0) > 0"
            "             THEN CD.DESCONTO_FINANCEIRO_ACRESCIDO"
            "             ELSE CD.DESCONTO_INSTRUCAO_ACRESCIDO END ACRESCER,"
            "        CASE WHEN CD.CODIGO_CLIENTE = :CLIENTE OR CD.CODIGO_CLIENTE IS NULL"
            "             THEN 0 ELSE 1 END RANK_,"
            "        CD.CODIGO_EMPRESA, CD.CODIGO_CLIENTE, CD.CODIGO_REPRESENTANTE,"
            "        CD.SEQUENCIAL_ESPECIE_COBRANCA ID_ESPECIE_COBRANCA, "
            "CD.SEQUENCIAL_CONDICAO_PAGAMENTO"
            "   FROM VELTA_VEN.CONDICAO_DESCONTO CD"
            "  WHERE (CD.CODIGO_EMPRESA IS NULL OR CD.CODIGO_EMPRESA = :EMPRESA)"
            "    AND (CD.CODIGO_REPRESENTANTE IS NULL OR CD.CODIGO_REPRESENTANTE = :AGENTE)"
            "    AND (CD.SEQUENCIAL_ESPECIE_COBRANCA IS NULL OR CD.SEQUENCIAL_ESPECIE_COBRANCA = "
            ":ESPECIE)"
            "    AND (CD.SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL"
            "         OR CD.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO)"
            "    AND (NVL(CD.ID_SECAO_COMERCIAL, 0) = 0 OR CD.ID_SECAO_COMERCIAL = :SECAO)"
            "    AND (CD.CODIGO_CLIENTE IS NULL OR CD.CODIGO_CLIENTE = :CLIENTE"
            "         OR (NVL(CD.INCLUIR_REDE, 0) = 1 AND EXISTS (SELECT 1"
            "               FROM VELTA_FIN.CLIENTE M, VELTA_FIN.CLIENTE F"
            "              WHERE M.CODIGO_CLIENTE = CD.CODIGO_CLIENTE"
            "                AND F.CODIGO_CLIENTE = :CLIENTE AND M.CGC = F.CGC_MATRIZ)))"
            ") ORDER BY RANK_, CODIGO_EMPRESA DESC, CODIGO_CLIENTE DESC,"
            " CODIGO_REPRESENTANTE DESC, ID_ESPECIE_COBRANCA DESC,"
            " SEQUENCIAL_CONDICAO_PAGAMENTO DESC",
            {{"CLIENTE", cliente},
             {"EMPRESA", empresa},
             {"AGENTE", agente},
             {"ESPECIE", especie},
             {"CONDICAO", condicao},
             {"SECAO", p.v("ID_SECAO_COMERCIAL")}});
        // Value and increase flag come from the same kind of discount: financial 2 with
        // instruction 5 gives 2 and the financial flag, while financial 0 gives 5 and the
        // instruction flag. When no agreement fits, both columns are cleared so that those of the
        // previous client or condition don't remain on the order.
        p.define("CONDICAO_DESCONTO_VALOR", acordo.empty() ? rtl::Variant::Null() : acordo[0]);
        p.define("CONDICAO_DESCONTO_ACRESCER", acordo.empty() ? rtl::Variant::Null() : acordo[1]);
    }
    // 51: the return note a category demands.
    if (d && d->pnlNotaDevolucao.Visible() && p.nulo("NOTA_DEVOLUCAO")) {
        oi::Erro(
            "Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por "
            "Favor verifique!");
        Foca(d->DBNotaDevolucao);
        Aborta();
    }
    // 52: the sector of the region.
    if (oi::Numero(regiao) != 0)
        p.define("SEQUENCIAL_SETOR_VENDA",
                 oi::Valor("SELECT SEQUENCIAL_SETOR_VENDA FROM VELTA_FIN.REGIAO_VENDA"
                           " WHERE ID_REGIAO_VENDA = :REGIAO",
                           {{"REGIAO", regiao}}));
    // 53: a distribution switched off drops the stores' quantities.
    if (p.n("DISTRIBUICAO_REDE") == 0 && p.editando() &&
        oi::Numero(p.antigo("DISTRIBUICAO_REDE")) == 1) {
        db::Params params;
        params.CreateParam("PEDIDO").SetValue(p.v("SEQUENCIAL_PEDIDO"));
        // The quantities hang from the order's items, so they are reached through the items' keys.
        // The deletion happens before the header itself is posted and counts on the caller's
        // rollback if a later rule or the post fails. Only a change from 1 to 0 gets here; an
        // order that was never distributed runs no deletion.
        velta::framework::DataBase().ExecSQL(
            "DELETE /*PRG# 0263*/ FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"
            " WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT SEQUENCIAL_ITEM_PEDIDO"
            "   FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO)",
            params);
    }
    // 54: export layouts need the delivery date.
    {
        // Only layouts 3 and 5 make the delivery date mandatory; with the others it may stay empty
        // here.
        const double layout = oi::Numero(oi::Parametro("LAYOUT_EXPORTACAO_DADOS"));
        if ((layout == 3 || layout == 5) && p.nulo("DATA_ENTREGA")) {
            oi::Informacao("É necessário informar a data de entrega!");
            if (d) {
                // The box is ticked before the focus is requested, as Foca does nothing if the
                // date control can't take it at that moment.
                d->CheckBox1.SetChecked(true);
                Foca(d->AdrockDBDateTimeEdit1);
            }
            Aborta();
        }
    }
    // 55 and 56: active client and agent entities.
    if (oi::Numero(cliente) > 0 &&
        EntidadeAtiva(oi::Numero(
            oi::Valor("SELECT ID_ENTIDADE FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                      {{"C", cliente}}))) != 1) {
        // Any answer other than 1 counts as inactive. Orders with no client code, or code 0, skip
        // the check, and the agent's check below works in the same way.
        oi::Erro(
            "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro "
            "de Entidades! ");
        Aborta();
    }
    if (oi::Numero(agente) > 0 &&
        EntidadeAtiva(oi::Numero(oi::Valor("SELECT ID_ENTIDADE FROM VELTA_FIN.REPRESENTANTE WHERE "
                                           "CODIGO_REPRESENTANTE = :A",
                                           {{"A", agente}}))) != 1) {
        oi::Erro(
            "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro "
            "de Entidades! ");
        Aborta();
    }
    // 57: freight charged to the client only with modality 0 or 3.
    {
        const double modalidade = p.n("CODIGO_MODALIDADE_FRETE");
        // This is narrower than the split in rule 2: modality 9, for example, is stored there as
        // "C", yet charging the freight to the client is refused here. With COBRAR_FRETE_VENDA
        // off, every modality passes.
        if (modalidade != 0 && modalidade != 3 && p.n("COBRAR_FRETE_VENDA") == 1) {
            oi::Erro(
                "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO "
                "ou TRÊS! ");
            Aborta();
        }
    }
}
