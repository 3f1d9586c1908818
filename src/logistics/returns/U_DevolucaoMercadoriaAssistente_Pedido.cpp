// The goods-return wizard's order dataset: the order generated for the
// returned goods, its defaults and the header checks before each post (the
// return order entry posts it), the new-order step and the box transfers of
// the transfer page.

#include <string>

#include "edoc/expedition/U_ExportacaoProdutosExpedidos.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "logistics/returns/ContextoDevolucao.h"
#include "logistics/returns/U_DevolucaoDigitacaoPedido.h"
#include "logistics/returns/U_DevolucaoMercadoriaAssistente.h"
#include "orders/entry/RegrasCabecalhoPedido.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

namespace {

// The order with its joined names and figures (both branches of the sales
// team: the team's columns are empty texts for an order without one).
constexpr const char* kSqlPedido =
    "SELECT /* PRG #5123 */ P.*, TRUNC(P.DATA_EMISSAO) EMISSAO, RV.NOME REGIAO_VENDA,"
    "       EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE, EC.CPF_CNPJ CGC_CLIENTE,"
    "       EC.FANTASIA NOME_FANTASIA_CLIENTE, EC.NOME RAZAO_SOCIAL_CLIENTE,"
    "       C.SEQUENCIAL_SITUACAO_CLIENTE, C.SEQUENCIAL_TABELA_PRECO TABELA_CLIENTE,"
    "       SC.DESCRICAO DESCRICAO_SITUACAO_CLIENTE, TP.NUMERO_TABELA,"
    "       TP.DESCRICAO DESCRICAO_TABELA_PRECO, CP.CODIGO_CONDICAO_PAGAMENTO,"
    "       CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,"
    "       ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE, ER.NOME RAZAO_SOCIAL_REPRESENTANTE,"
    "       ER.FANTASIA NOME_FANTASIA_REPRESENTANTE, ES.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,"
    "       CA.DESCRICAO DESCRICAO_CATEGORIA, RO.NUMERO_LACRE, EM.RAZAO_SOCIAL,"
    "       SE.DESCRICAO DESCRICAO_SECAO_COMERCIAL, R.PERCENTUAL_LIMITE_PEDIDO,"
    "       CASE WHEN P.ID_EQUIPE_VENDA IS NULL THEN '' ELSE TO_CHAR(EV.CODIGO_EQUIPE_VENDA) END"
    "           CODIGO_EQUIPE_VENDA,"
    "       CASE WHEN P.ID_EQUIPE_VENDA IS NULL THEN '' ELSE EV.DESCRICAO END"
    "           DESCRICAO_EQUIPE_VENDA,"
    "       NVL((SELECT SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U'"
    "                            THEN I.QUANTIDADE * PR.PESO_LIQUIDO * I.VALOR_UNITARIO"
    "                            ELSE I.QUANTIDADE * I.VALOR_UNITARIO END)"
    "              FROM VELTA_VEN.ITEM_PEDIDO I"
    "              JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "             WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0) VALOR_TOTAL,"
    "       NVL((SELECT MAX(X.PEDIDO_MINIMO) FROM VELTA_FIN.ESPECIE_COBRANCA_REPRES X"
    "             WHERE X.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
    "               AND X.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,"
    "       (SELECT COUNT(*) FROM VELTA_VEN.ITEM_PEDIDO I"
    "         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,"
    "       (SELECT COUNT(*) FROM VELTA_MAT.NOTA_SAIDA N"
    "         WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) NOTA_SAIDA,"
    "       NVL((SELECT SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE"
    "                            ELSE PR.PESO_LIQUIDO * I.QUANTIDADE END)"
    "              FROM VELTA_VEN.ITEM_PEDIDO I"
    "              JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "             WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0) PESO,"
    "       CASE WHEN EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_SAIDA N"
    "                          WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) THEN 'FATURADO'"
    "            WHEN P.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO' ELSE 'EXPEDIDO' END"
    "           CONDICAO_PEDIDO"
    "  FROM VELTA_VEN.PEDIDO P"
    "  LEFT JOIN VELTA_FIN.REGIAO_VENDA RV ON RV.ID_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA"
    "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
    "  LEFT JOIN VELTA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE"
    "  LEFT JOIN VELTA_FIN.SITUACAO_CLIENTE SC"
    "    ON SC.ID_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE"
    "  LEFT JOIN VELTA_VEN.TABELA_PRECO TP"
    "    ON TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO"
    "  LEFT JOIN VELTA_FIN.CONDICAO_PAGAMENTO CP"
    "    ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO"
    "  LEFT JOIN VELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE"
    "  LEFT JOIN VELTA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE"
    "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA ES ON ES.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"
    "  LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CA"
    "    ON CA.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
    "  LEFT JOIN VELTA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"
    "  LEFT JOIN VELTA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
    "  LEFT JOIN VELTA_VEN.SECAO_COMERCIAL SE ON SE.ID_SECAO_COMERCIAL = P.ID_SECAO_COMERCIAL"
    "  LEFT JOIN VELTA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA"
    " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_PEDIDO > 0"
    "   AND NVL(P.SITUACAO, 'A') <> 'C'";

// Run when a new order is applied; each parameter takes the value of the dataset field with its
// name. Null discounts are stored as 0 and a null PEDIDO_CLIENTE as 'S/N'. The names and figures
// that kSqlPedido joins in are not written, and a further column of the order has to be added to
// this text before an insert saves it.
constexpr const char* kInsertPedido =
    "INSERT /* PRG #5123 */ INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO,"
    "       CODIGO_EMPRESA, DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE,"
    "       SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE,"
    "       DATA_CHEGADA, DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO, DESCONTO_DUPLICATA,"
    "       DESCONTO_ESPECIAL, PEDIDO_CLIENTE, OBSERVACAO, OBSERVACAO_NOTA, USUARIO_DIGITACAO,"
    "       FORMA_PEDIDO, ID_ESPECIE_COBRANCA, SITUACAO, MERCADO, ORDEM_CARREGAMENTO,"
    "       SEQUENCIAL_REGIAO_VENDA, DATA_CANCELAMENTO, DATA_ENTREGA, ID_SECAO_COMERCIAL,"
    "       ID_EQUIPE_VENDA)"
    " VALUES (:SEQUENCIAL_PEDIDO, :NUMERO_PEDIDO, :CODIGO_EMPRESA, :DATA_EMISSAO,"
    "       :SEQUENCIAL_CATEGORIA_PEDIDO, :CODIGO_CLIENTE, :SEQUENCIAL_TABELA_PRECO,"
    "       :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_REPRESENTANTE, :DATA_CHEGADA,"
    "       NVL(:DESCONTO_PROMOCIONAL, 0), NVL(:DESCONTO_CONCEDIDO, 0),"
    "       NVL(:DESCONTO_DUPLICATA, 0), NVL(:DESCONTO_ESPECIAL, 0), NVL(:PEDIDO_CLIENTE, 'S/N'),"
    "       :OBSERVACAO, :OBSERVACAO_NOTA, :USUARIO_DIGITACAO, :FORMA_PEDIDO,"
    "       :ID_ESPECIE_COBRANCA, :SITUACAO, :MERCADO, :ORDEM_CARREGAMENTO,"
    "       :SEQUENCIAL_REGIAO_VENDA, :DATA_CANCELAMENTO, :DATA_ENTREGA, :ID_SECAO_COMERCIAL,"
    "       :ID_EQUIPE_VENDA)";

// OLD_SEQUENCIAL_PEDIDO is the key as it was read, so the row is found even if the field has
// changed since. SITUACAO, CODIGO_EMPRESA, NUMERO_PEDIDO and ORDEM_CARREGAMENTO are not in the
// list and keep their stored values. A null MERCADO becomes 'I' here, while the insert relies on
// the default from Q_PedidoAfterInsert.
constexpr const char* kUpdatePedido =
    "UPDATE /* PRG #5123 */ VELTA_VEN.PEDIDO SET DATA_EMISSAO = :DATA_EMISSAO,"
    "       SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO,"
    "       CODIGO_CLIENTE = :CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO,"
    "       SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO,"
    "       CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE, DATA_CHEGADA = :DATA_CHEGADA,"
    "       DESCONTO_PROMOCIONAL = NVL(:DESCONTO_PROMOCIONAL, 0),"
    "       DESCONTO_CONCEDIDO = NVL(:DESCONTO_CONCEDIDO, 0),"
    "       DESCONTO_DUPLICATA = NVL(:DESCONTO_DUPLICATA, 0),"
    "       DESCONTO_ESPECIAL = NVL(:DESCONTO_ESPECIAL, 0),"
    "       PEDIDO_CLIENTE = NVL(:PEDIDO_CLIENTE, 'S/N'), OBSERVACAO = :OBSERVACAO,"
    "       OBSERVACAO_NOTA = :OBSERVACAO_NOTA, USUARIO_DIGITACAO = :USUARIO_DIGITACAO,"
    "       FORMA_PEDIDO = :FORMA_PEDIDO, ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA,"
    "       MERCADO = NVL(:MERCADO, 'I'), SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA,"
    "       DATA_CANCELAMENTO = :DATA_CANCELAMENTO, DATA_ENTREGA = :DATA_ENTREGA,"
    "       ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL, ID_EQUIPE_VENDA = :ID_EQUIPE_VENDA,"
    "       COMISSAO = NVL(:COMISSAO, 0), SEQUENCIAL_COTA = :SEQUENCIAL_COTA,"
    "       SEQUENCIAL_REDESPACHO = :SEQUENCIAL_REDESPACHO,"
    "       PREFERENCIA_FATURAMENTO = :PREFERENCIA_FATURAMENTO, VALOR_FRETE = :VALOR_FRETE,"
    "       CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO,"
    "       CODIGO_NATUREZA_REMESSA = :CODIGO_NATUREZA_REMESSA"
    " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO";

// Raises the silent abort and does not return. The checks before the post show their own message
// first and count on the code after this call not being reached.
void Aborta() {
    rtl::Abort();
}

// Asks CanFocus first, so a control that cannot take the focus at the moment is passed over and
// the caller goes on to its abort.
void Foca(WinControl& controle) {
    if (controle.CanFocus())
        controle.SetFocus();
}

// Writes an order key without trailing zeros or separators: 1234.0 gives 1234. Up to ten decimals
// would be kept.
std::string Mostra(double numero) {
    return rtl::FormatFloat("0.##########", numero);
}

// A column of the order being posted.
class Cabecalho {
public:
    explicit Cabecalho(db::Query& q) : q_(q) {}
    // A column that the dataset does not have reads as Null, the same as an empty one, so a wrong
    // name raises no error here.
    rtl::Variant v(const char* campo) const {
        db::Field* f = q_.FindField(campo);
        return f ? f->Value() : rtl::Variant::Null();
    }
    double n(const char* campo) const { return oi::Numero(v(campo)); }
    std::string t(const char* campo) const { return rtl::Trim(rtl::VarToStr(v(campo))); }
    bool vazio(const char* campo) const { return v(campo).IsNullOrEmpty(); }
    // Writes to the current record and skips a column that is not in the dataset, without an
    // error. The record has to be in insert or edit state.
    void define(const char* campo, const rtl::Variant& valor) {
        if (db::Field* f = q_.FindField(campo))
            f->SetValue(valor);
    }

private:
    db::Query& q_;
};

}  // namespace

// Sets up the order dataset: its query, the three statements that write it and its events. It has
// to run once, before AbrePedido, because the SQL text is added rather than replaced and the key
// parameter comes from that text.
void TF_DevolucaoMercadoriaAssistente::MontaPedido() {
    Q_Pedido.SetDatabaseName("Data_Base");
    Q_Pedido.SQL().Add(kSqlPedido);
    // Posts stay in memory until the updates are applied; UPD_Pedido then supplies the statement
    // for each changed row. The select joins many tables, so the write to VELTA_VEN.PEDIDO has to
    // be spelled out.
    Q_Pedido.SetCachedUpdates(true);
    Q_Pedido.SetUpdateObject(&UPD_Pedido);
    UPD_Pedido.InsertSQL().Add(kInsertPedido);
    UPD_Pedido.ModifySQL().Add(kUpdatePedido);
    UPD_Pedido.DeleteSQL().Add(
        "DELETE /* PRG #5123 */ FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = "
        ":OLD_SEQUENCIAL_PEDIDO");
    Q_Pedido.AfterInsert = [this](db::Dataset& d) { Q_PedidoAfterInsert(d); };
    Q_Pedido.BeforePost = [this](db::Dataset& d) { Q_PedidoBeforePost(d); };
    // The format is set after each open, when the field objects exist; 1234.5 then shows with two
    // decimals and a thousands separator.
    Q_Pedido.AfterOpen = [this](db::Dataset&) {
        for (const char* c : {"VALOR_TOTAL"})
            if (db::Field* f = Q_Pedido.FindField(c))
                f->SetDisplayFormat(",0.00");
    };
}

// Closes first so that the new key takes effect on reopening. The select leaves out keys of 0 or
// less and orders with SITUACAO 'C', so the dataset can open empty.
void TF_DevolucaoMercadoriaAssistente::AbrePedido(double sequencialPedido) {
    Q_Pedido.Close();
    Q_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(sequencialPedido);
    Q_Pedido.Open();
}

// Gives a new record its key and starting values. The key comes from the company's sequence before
// the order is written, because NUMERO_PEDIDO, the occurrence row and the box transfer all need
// it.
void TF_DevolucaoMercadoriaAssistente::Q_PedidoAfterInsert(db::Dataset& DataSet) {
    (void)DataSet;
    Cabecalho p(Q_Pedido);
    const double chave = ProximoValorSequencia(SequenciaPedidoEmpresa(contexto->empresa));
    // Remembered in the wizard as the destination order for B_ExportacaoProdutosClick.
    pedido = chave;
    p.define("SEQUENCIAL_PEDIDO", chave);
    p.define("CODIGO_EMPRESA", contexto->empresa);
    p.define("USUARIO_DIGITACAO", UsuarioBanco());
    p.define("MERCADO", "I");
    p.define("SITUACAO", "A");
    // One value serves both dates, so arrival and issue cannot fall on different days around
    // midnight.
    const rtl::TDateTime hoje = rtl::Date();
    p.define("DATA_CHEGADA", rtl::Variant::FromDateTime(hoje));
    p.define("DATA_EMISSAO", rtl::Variant::FromDateTime(hoje));
    p.define("PERCENTUAL_FATURAMENTO", "0");
    p.define("PERCENTUAL_RECEBIMENTO", "0");
    // The number starts as the key in text form: key 1234 gives "1234".
    p.define("NUMERO_PEDIDO", Mostra(chave));
    p.define("ORDEM_CARREGAMENTO", 0);
    v_controla_numeracao_pedido =
        static_cast<int>(oi::Numero(ValorConfiguracao("controla_numeracao_pedido")));
    // With the setting at 1 an occurrence row with both statuses at 0 is written for the same key.
    // It goes straight to the database, apart from the cached order.
    if (v_controla_numeracao_pedido == 1) {
        db::Params v;
        v.CreateParam("ID").SetAsFloat(ProximoValorSequencia("VELTA_VEN.SQ_OCORRENCIA_PEDIDO"));
        v.CreateParam("PEDIDO").SetAsFloat(chave);
        v.CreateParam("EMPRESA").SetValue(contexto->empresa);
        v.CreateParam("USUARIO").SetAsString(UsuarioBanco());
        framework::Execute(
            "BEGIN /* PRG #5123 */"
            " INSERT INTO VELTA_VEN.OCORRENCIA_PEDIDO (ID_OCORRENCIA_PEDIDO, SEQUENCIAL_PEDIDO,"
            "        CODIGO_EMPRESA, DATA_ULT_ALTERACAO, STATUS_PEDIDO, USUARIO_ULT_ALT_PEDIDO,"
            "        STATUS_FATURAMENTO, DATA_PEDIDO)"
            " VALUES (:ID, :PEDIDO, :EMPRESA, SYSDATE, 0, :USUARIO, 0, SYSDATE);"
            " END;",
            v);
    }
}

// Checks the header and fills in its derived columns before every post, in a fixed order: later
// steps read what earlier ones wrote. A failed check shows a message and aborts, so the record is
// not posted and the steps after it do not run.
void TF_DevolucaoMercadoriaAssistente::Q_PedidoBeforePost(db::Dataset& DataSet) {
    (void)DataSet;
    Cabecalho p(Q_Pedido);
    // Null when the order entry is not open, so each step that needs the screen tests it. Without
    // it modo is empty, the team is cleared, the agent's price table and the region mode are not
    // checked, and step 10 goes by the agent.
    TF_DevolucaoDigitacaoPedido* tela = F_DevolucaoDigitacaoPedido;
    // Step 2 asks about another order of the day for a new record, so correcting a stored order
    // does not bring the question up again.
    const bool inserindo = Q_Pedido.State() == db::DatasetState::Insert;
    // Read once at the start; no step below writes these three columns.
    const rtl::Variant cliente = p.v("CODIGO_CLIENTE");
    const rtl::Variant agente = p.v("CODIGO_REPRESENTANTE");
    const rtl::Variant empresa = p.v("CODIGO_EMPRESA");
    const std::string modo = tela ? tela->vFiltro_digitacao_pedido : std::string();

    // 1: the agent's usual way of selling.
    p.define("FORMA_PEDIDO", oi::Valor("SELECT /* PRG #5123 */ VENDA_PADRAO FROM "
                                       "VELTA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :A",
                                       {{"A", agente}}));
    // 2: another order of the client today.
    if (inserindo &&
        oi::Existe("SELECT /* PRG #5123 */ 1 FROM VELTA_VEN.PEDIDO WHERE CODIGO_CLIENTE = :C"
                   "   AND TRUNC(DATA_EMISSAO) = TRUNC(SYSDATE) AND SEQUENCIAL_PEDIDO <> :P",
                   {{"C", cliente}, {"P", p.v("SEQUENCIAL_PEDIDO")}}) &&
        MessageBox("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?",
                   ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
        Aborta();
    // 3 and 4: the client is not blocked and is the agent's.
    if (velta::orders::ClienteBloqueado(cliente)) {
        oi::Erro("Não é possível realizar esta operação com um Cliente Bloqueado!");
        Aborta();
    }
    if (!velta::orders::ClienteDoRepresentante(cliente, agente)) {
        oi::Erro("Esse Cliente não é desse Representante!");
        Aborta();
    }
    // 5: the client's sales region.
    if (p.n("SEQUENCIAL_REGIAO_VENDA") == 0) {
        // A region already on the order is kept. Otherwise the client's is taken, and without one
        // the post stops, since step 11 compares the agent with this region.
        const rtl::Variant regiao = velta::orders::RegiaoVendaCliente(cliente);
        if (regiao.IsNullOrEmpty()) {
            oi::Informacao(
                " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para "
                "o cliente ou informe uma região \r na tela de seleção de pedidos.");
            Aborta();
        }
        p.define("SEQUENCIAL_REGIAO_VENDA", regiao);
    }
    // 6: the sales team.
    if (modo != "E") {
        // Outside mode E the order has no team, even if one had been set before.
        p.define("ID_EQUIPE_VENDA", rtl::Variant::Null());
    } else {
        const std::string usuario = "\"" + UsuarioBanco() + "\"";
        const std::string equipe = p.t("CODIGO_EQUIPE_VENDA");
        if (!equipe.empty() && equipe != "0") {
            // One query tests two things, that the code exists and that the database user belongs
            // to the team. No row can mean either, which is why the message names both.
            const auto time = oi::Linha(
                "SELECT /* PRG #5123 */ EV.ID_EQUIPE_VENDA, EV.DESCRICAO"
                "  FROM VELTA_VEN.EQUIPE_VENDA EV"
                "  JOIN VELTA_VEN.EQUIPE_VENDA_USUARIO EU ON EU.ID_EQUIPE_VENDA = "
                "EV.ID_EQUIPE_VENDA"
                " WHERE EV.CODIGO_EQUIPE_VENDA = :EQUIPE AND EU.USERNAME = USER",
                {{"EQUIPE", equipe}});
            if (time.empty()) {
                oi::Informacao("O usuário " + usuario +
                               " não possui permissão de cadastro de pedidos\rna Equipe de Venda "
                               "informada ou a equipe de venda não existe.\r\rInforme uma Equipe "
                               "de Venda válida!");
                if (tela)
                    Foca(tela->dbEquipeVenda);
                Aborta();
            }
            p.define("ID_EQUIPE_VENDA", time[0]);
            p.define("DESCRICAO_EQUIPE_VENDA", time[1]);
        } else {
            db::Query times("Q_EquipesUsuario");
            times.SetDatabaseName("Data_Base");
            times.SQL().Add(
                "SELECT /* PRG #5123 */ EV.ID_EQUIPE_VENDA, EV.CODIGO_EQUIPE_VENDA, EV.DESCRICAO"
                "  FROM VELTA_VEN.EQUIPE_VENDA EV"
                "  JOIN VELTA_VEN.EQUIPE_VENDA_USUARIO EU ON EU.ID_EQUIPE_VENDA = "
                "EV.ID_EQUIPE_VENDA"
                " WHERE EU.USERNAME = USER");
            times.Open();
            // The number of teams decides: with none the post stops, with two or more the user has
            // to enter one, and with exactly one it is filled in. A user in three teams gets the
            // message and the focus on dbEquipeVenda; a user in one team is not asked.
            const int quantas = times.RecordCount();
            if (quantas == 0) {
                oi::Informacao("O usuário " + usuario +
                               " não possui permissão de cadastro de pedidos\rem nenhuma Equipe "
                               "de Venda. Complemente o cadastro de Equipe de Vendas por "
                               "usuários.");
                Aborta();
            }
            if (quantas > 1) {
                oi::Informacao("O usuário " + usuario +
                               " possui permissão de cadastro de pedidos \rem várias Equipes de "
                               "Vendas. Informe a Equipe de Vendas para continuar.");
                if (tela)
                    Foca(tela->dbEquipeVenda);
                Aborta();
            }
            p.define("ID_EQUIPE_VENDA", times.FieldByName("ID_EQUIPE_VENDA").Value());
            p.define("CODIGO_EQUIPE_VENDA", times.FieldByName("CODIGO_EQUIPE_VENDA").AsString());
            p.define("DESCRICAO_EQUIPE_VENDA", times.FieldByName("DESCRICAO").Value());
        }
    }
    // 7: the category of the agent and/or the client, allowed for the company.
    {
        // The company's setting picks both the condition and the message: 0 checks the agent, 1
        // the client, another accepted value both.
        const int filtro = static_cast<int>(oi::Numero(RetornaValorCampo(
            "VELTA_VEN.PARAMETROS", "FILTRO_CATEGORIA_PEDIDO", "CODIGO_EMPRESA", "", empresa)));
        // An empty text means a setting for which there is no condition. It has to be caught
        // before the query, which would otherwise end in a bare AND. It is raised as an exception
        // carrying the value, since it comes from the company's parameters and not from the order.
        const std::string condicao = velta::orders::SqlCategoriaPermitida(filtro);
        if (condicao.empty())
            throw rtl::Exception("FILTRO_CATEGORIA_PEDIDO inválido nos parâmetros da empresa: " +
                                 std::to_string(filtro));
        const char* mensagem =
            filtro == 0 ? "Esta não é uma Categoria válida para o Agente, ou não permitida para a "
                          "Empresa do Pedido!"
            : filtro == 1 ? "Esta não é uma Categoria válida para o Cliente, ou não permitida "
                            "para a Empresa do Pedido!!"
                          : "Esta não é uma Categoria válida para o Agente/Cliente, ou não "
                            "permitida para a Empresa do Pedido!!";
        if (!oi::Existe("SELECT /*PRG# 0263*/ 1 FROM VELTA_VEN.CATEGORIA_PEDIDO C"
                        " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND " +
                            condicao,
                        {{"CATEGORIA", p.v("SEQUENCIAL_CATEGORIA_PEDIDO")},
                         {"AGENTE", agente},
                         {"CLIENTE", cliente},
                         {"EMPRESA", empresa}})) {
            oi::Informacao(mensagem);
            Aborta();
        }
    }
    // 8: the price table by its number, the agent's.
    {
        // At 1 the agent's price table must also carry the code of the order's company; otherwise
        // :DESCENTRALIZADA = 0 switches that test off in the query. The flag and the company also
        // go into the lookup by number.
        const bool descentralizada =
            oi::Numero(RetornaValorCampo("velta_ven.parametros", "tabela_preco_descentralizada",
                                         "CODIGO_EMPRESA", "", empresa)) == 1;
        // The key is rewritten from the number before the check, so the check sees the table that
        // will be saved, not the one the order was opened with.
        p.define("SEQUENCIAL_TABELA_PRECO", velta::orders::TabelaPrecoPorNumero(
                                                p.v("NUMERO_TABELA"), descentralizada, empresa));
        // The agent's table is checked when the screen is open and its price table button is
        // enabled; with the button disabled the table is taken without this check.
        if (tela && tela->B_TabelaPreco.Enabled() &&
            !oi::Existe("SELECT /* PRG #5123 */ 1 FROM VELTA_VEN.TABELA_PRECO_REPRESENTANTE R"
                        "  JOIN VELTA_VEN.TABELA_PRECO T"
                        "    ON T.SEQUENCIAL_TABELA_PRECO = R.SEQUENCIAL_TABELA_PRECO"
                        " WHERE R.SEQUENCIAL_TABELA_PRECO = :TABELA"
                        "   AND R.CODIGO_REPRESENTANTE = :AGENTE"
                        "   AND (:DESCENTRALIZADA = 0 OR T.CODIGO_EMPRESA = :EMPRESA)",
                        {{"TABELA", p.v("SEQUENCIAL_TABELA_PRECO")},
                         {"AGENTE", agente},
                         {"DESCENTRALIZADA", descentralizada ? 1 : 0},
                         {"EMPRESA", empresa}})) {
            oi::Erro("Essa Tabela de Preço não pertence a este Representante!");
            Aborta();
        }
    }
    // 9: the payment condition by its code, allowed for the client.
    p.define("SEQUENCIAL_CONDICAO_PAGAMENTO",
             oi::Valor("SELECT /* PRG #5123 */ SEQUENCIAL_CONDICAO_PAGAMENTO FROM "
                       "VELTA_FIN.CONDICAO_PAGAMENTO WHERE CODIGO_CONDICAO_PAGAMENTO = :CODIGO",
                       {{"CODIGO", p.v("CODIGO_CONDICAO_PAGAMENTO")}}));
    // Reads the key that step 9 has just resolved from the code, so the two must stay in this
    // order.
    if (!CondicaoAutorizadaCliente(cliente, p.v("SEQUENCIAL_CONDICAO_PAGAMENTO"), empresa)) {
        oi::Erro("Esta Condição de Pagamento não é autorizada para este Cliente!");
        Aborta();
    }
    // 10: the collection species of the client or of the agent.
    if (tela && tela->especie_pagamento_cliente != 0) {
        // The screen's especie_pagamento_cliente chooses the list: nonzero looks at the client's
        // species, 0 or no screen at the agent's.
        if (!oi::Existe("SELECT /* PRG #5123 */ 1 FROM VELTA_FIN.ESPECIE_COBRANCA_CLIENTE"
                        " WHERE ID_ESPECIE_COBRANCA = :E AND CODIGO_CLIENTE = :C",
                        {{"E", p.v("ID_ESPECIE_COBRANCA")}, {"C", cliente}})) {
            oi::Erro("Essa Espécie de Pagamento não é autorizada para este Cliente!");
            Aborta();
        }
    } else if (!oi::Existe("SELECT /* PRG #5123 */ 1 FROM VELTA_FIN.ESPECIE_COBRANCA_REPRES"
                           " WHERE ID_ESPECIE_COBRANCA = :E AND CODIGO_REPRESENTANTE = :A",
                           {{"E", p.v("ID_ESPECIE_COBRANCA")}, {"A", agente}})) {
        oi::Erro("Essa Espécie de Pagamento não é desse Representante!");
        Aborta();
    }
    // 11: region mode: the agent of the order's region (and of the user's).
    if (modo == "R") {
        // When VisualizarPedidos is not 0, TODAS is 1 and a row for any user of the region
        // satisfies the inner EXISTS; at 0 it has to be the current database user. The region
        // needs a row in REGIAO_USUARIO in both cases.
        const bool todas = tela && tela->VisualizarPedidos() != 0;
        // Goes by the agent's entity code, not by CODIGO_REPRESENTANTE, and by the region that
        // step 5 may have filled in.
        if (!oi::Existe(
                "SELECT /* PRG #5123 */ 1 FROM VELTA_FIN.REPRESENTANTE R"
                "  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE"
                "  JOIN VELTA_FIN.REGIAO_REPRESENTANTE RR"
                "    ON RR.SEQUENCIAL_REPRESENTANTE = R.SEQUENCIAL_REPRESENTANTE"
                "  JOIN VELTA_FIN.REGIAO_VENDA RV ON RV.ID_REGIAO_VENDA = "
                "RR.SEQUENCIAL_REGIAO_VENDA"
                " WHERE E.CODIGO_ENTIDADE = :AGENTE AND RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO"
                "   AND EXISTS (SELECT 1 FROM VELTA_FIN.REGIAO_USUARIO RU"
                "                WHERE RU.ID_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA"
                "                  AND (:TODAS = 1 OR RU.USERNAME = USER))",
                {{"AGENTE", p.v("CODIGO_ENTIDADE_REPRESENTANTE")},
                 {"REGIAO", p.v("SEQUENCIAL_REGIAO_VENDA")},
                 {"TODAS", todas ? 1 : 0}})) {
            oi::Informacao("Este não é um agente válido! ");
            Aborta();
        }
    }
    // 12: the client's entity is a client of the agent.
    if (!velta::orders::EntidadeClienteDoRepresentante(p.v("CODIGO_ENTIDADE_CLIENTE"), agente)) {
        oi::Informacao("Este Cliente não pertence ao Agente informado! ");
        Aborta();
    }
    // 13: the order goes into key 0 (the manual transfer offers it).
    InsereClausulaIn(0, p.v("SEQUENCIAL_PEDIDO"));
    // 14: the client's commercial section.
    if (velta::orders::ClienteTemSecoes(cliente) && !p.vazio("ID_SECAO_COMERCIAL")) {
        if (!velta::orders::SecaoDoCliente(cliente, p.v("ID_SECAO_COMERCIAL"))) {
            oi::Erro("Seção inválida para o cliente informado !");
            Aborta();
        }
    } else {
        // Reached when the client has no sections or none was entered; null keeps a section left
        // from another client from staying on the order.
        p.define("ID_SECAO_COMERCIAL", rtl::Variant::Null());
    }
}

// Creates the new order through the return order entry, which works on the wizard's own Q_Pedido.
// A record inserted there leaves its key in pedido, and its post adds the key to list 0.
void TF_DevolucaoMercadoriaAssistente::B_GerarPedidoClick(Component* Sender) {
    (void)Sender;
    AbrePedido(contexto->pedidoDevolvido);
    // Emptied before the entry starts, so that the list holds what this run posts and not the
    // order of an earlier one.
    LimpaClausulaIn(0);
    F_DevolucaoDigitacaoPedido = Create<TF_DevolucaoDigitacaoPedido>(this);
    // Frees the form and clears the global on an exception as well. The global must not keep
    // pointing at a freed form, since Q_PedidoBeforePost tests it for null and then reads from it.
    struct Libera {
        ~Libera() {
            Free(F_DevolucaoDigitacaoPedido);
            F_DevolucaoDigitacaoPedido = nullptr;
        }
    } libera;
    F_DevolucaoDigitacaoPedido->NovoRegistro(Q_Pedido);
    B_Voltar4.SetEnabled(false);
    B_Avancar4.SetEnabled(true);
}

// Moves boxes from the returned order to the one in pedido, so the key from Q_PedidoAfterInsert
// has to be there. For operation 1 at abrangencia 1 the whole move is done after one question; in
// the other cases the transfer screen opens with both orders filled in.
void TF_DevolucaoMercadoriaAssistente::B_ExportacaoProdutosClick(Component* Sender) {
    (void)Sender;
    const double origem = contexto->pedidoDevolvido;
    const double destino = pedido;
    // With valida true the exit handlers are run by hand, as if the user had gone through the
    // fields; with false they are left to the user.
    auto prepara = [&](bool valida) {
        F_ExportacaoProdutosExpedidos = Create<TF_ExportacaoProdutosExpedidos>(this);
        // Set before the order texts and the handlers, so the form already knows that it works for
        // a return when they run.
        F_ExportacaoProdutosExpedidos->executandoDevolucao = true;
        F_ExportacaoProdutosExpedidos->edPedidoOrigem.SetText(Mostra(origem));
        F_ExportacaoProdutosExpedidos->edPedidoDestino.SetText(Mostra(destino));
        if (valida) {
            // Both orders are confirmed before the product fields, whose handlers open the box
            // lists of those orders.
            F_ExportacaoProdutosExpedidos->edPedidoOrigemExit(
                &F_ExportacaoProdutosExpedidos->edPedidoOrigem);
            F_ExportacaoProdutosExpedidos->edPedidoDestinoExit(
                &F_ExportacaoProdutosExpedidos->edPedidoDestino);
            // Every product of both orders: the box lists open.
            for (auto [item, saida] :
                 {std::pair{&F_ExportacaoProdutosExpedidos->edItemOrigem,
                            &TF_ExportacaoProdutosExpedidos::edItemOrigemExit},
                  std::pair{&F_ExportacaoProdutosExpedidos->edItemDestino,
                            &TF_ExportacaoProdutosExpedidos::edItemDestinoExit}}) {
                item->SetText("0");
                (F_ExportacaoProdutosExpedidos->*saida)(item);
            }
        }
    };
    // Declared before the question, so that its destructor covers each way out, including an
    // exception from the transfer. The global is null again afterwards, ready for the next click.
    struct Libera {
        ~Libera() {
            Free(F_ExportacaoProdutosExpedidos);
            F_ExportacaoProdutosExpedidos = nullptr;
        }
    } libera;
    if (contexto->operacaoDevolucao == 1 && contexto->abrangencia == 1) {
        if (MessageBox("Deseja exportar todas as caixas do pedido origem (" + Mostra(origem) +
                           ") para o pedido destino (" + Mostra(destino) + ") gerado?",
                       ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        prepara(true);
        F_ExportacaoProdutosExpedidos->Show();
        F_ExportacaoProdutosExpedidos->Hide();
        // Passing btnInsereTodos as the sender makes this look like a click on that button, which
        // stands for the move of all boxes.
        F_ExportacaoProdutosExpedidos->btnMoverClick(
            &F_ExportacaoProdutosExpedidos->btnInsereTodos);
    } else {
        prepara(false);
        // ShowModal holds the method until the form closes, so Libera frees it after the user is
        // done.
        F_ExportacaoProdutosExpedidos->ShowModal();
    }
}
