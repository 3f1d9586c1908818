/*
 * Answers questions about titles, categories, entities, weighings and permissions from the
 * database before a screen accepts an action. Queries bind their values by name, and what a
 * missing row means is settled in each function: some refuse, some allow, one raises. Numeric and
 * text fields pass through NumberOf and TextOf, so Null reads as 0 or empty text. The slip checks
 * are layered: an invoice is split into groups of titles, one title of each group is checked, and
 * that check asks for the homologation of its account. Nothing is kept between calls.
 */
#include "framework/global/CommercialChecks.h"

#include <array>
#include <utility>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using velta::framework::FirstRow;
using velta::framework::Row;
using velta::framework::SqlLines;
using velta::rtl::Variant;

namespace {

constexpr const char* kLineBreak = "\r\n";
constexpr const char* kAdvertencia = ".:: Advertência ::.";

// A field read as Delphi's AsInteger / AsFloat / AsString read it: Null as 0 or "".
double NumberOf(const Row& row, std::string_view field) {
    // Null, empty text and a stored 0 all come out as 0, so a flag test cannot tell a missing
    // value from one switched off. A query that needs another default supplies it with nvl.
    const Variant& value = row.Field(field);
    return value.IsNullOrEmpty() ? 0.0 : value.AsFloat();
}

std::string TextOf(const Row& row, std::string_view field) {
    return velta::rtl::VarToStr(row.Field(field));
}

velta::db::Params OneParam(std::string_view name, double value) {
    velta::db::Params params;
    params.CreateParam(name).SetAsFloat(value);
    return params;
}

void Warn(const std::string& text) {
    velta::ui::MessageBox(text, kAdvertencia, velta::ui::MB_ICONEXCLAMATION);
}

// The account of a title's slip (t, with its bank b): the corresponding
// account, else the title's own, else the bank's.
constexpr const char* kEffectiveAccount =
    "nvl(t.seq_conta_correspondente, nvl(t.sequencial_conta_corrente, "
    "b.sequencial_conta_corrente))";

// The title's collection species, its effective account and the account's
// text ("number-digit").
std::optional<Row> TitleAccount(double titulo) {
    // The left join keeps a title that has no bank. The join to conta_corrente is an inner one, so
    // a title whose three account sources are all Null gives no row. With no corresponding
    // account, own account 7 and bank account 3, the title resolves to 7.
    return FirstRow(
        SqlLines({"select t.id_especie_cobranca,", "       c.sequencial_conta_corrente,",
                  "       c.numero_conta || '-' || c.digito conta",
                  "  from velta_fin.titulo_receber t", "  left join velta_fin.banco b",
                  "    on b.codigo_banco = t.codigo_banco", "  join velta_fin.conta_corrente c",
                  std::string("    on c.sequencial_conta_corrente = ") + kEffectiveAccount,
                  " where t.sequencial_titulo_receber = :titulo"}),
        OneParam("titulo", titulo));
}

// The flag column of VELTA_VEN.PARAMETROS behind each SEFAZ query context.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kSefazContexts = {{
    {"ENTIDADE", "CONSULTAR_SEFAZ_CADASTRO"},
    {"PEDIDO", "CONSULTAR_SEFAZ_PEDIDO"},
    {"ROMANEIO", "CONSULTAR_SEFAZ_ROMANEIO"},
    {"EXPEDICAO", "CONSULTAR_SEFAZ_EXPEDICAO"},
    {"FATSAIDA", "CONSULTAR_SEFAZ_FAT_SAIDA"},
    {"OCORIGINACAO", "CONSULTAR_SEFAZ_OC_ORIGINACAO"},
    {"FATORIGINACAO", "CONSULTAR_SEFAZ_FAT_ORIGINACAO"},
}};

}  // namespace

// The existence of a row is the whole answer. Species and account must match together, so a
// homologation of the same account under another species does not count. `conta` feeds the warning
// text alone.
bool BoletoHomologado(std::string_view conta, bool avisar, double especie, double contaId) {
    velta::db::Params params;
    params.CreateParam("especie").SetAsFloat(especie);
    params.CreateParam("conta").SetAsFloat(contaId);
    const bool homologado =
        FirstRow(SqlLines({"select 1 homologado", "  from velta_fin.homologacao_boleto h",
                           " where h.id_especie_cobranca = :especie",
                           "   and h.sequencial_conta_corrente = :conta"}),
                 params)
            .has_value();
    // The format pads the species to five digits: species 12 is shown as 00012.
    if (!homologado && avisar) {
        Warn("ATENÇÃO: Não está homologada a impressão de boleto para a conta " +
             std::string(conta) + ", espécie de cobrança " +
             velta::rtl::FormatFloat("00000", especie) + " " +
             " e não será possível a emissão do boleto, por favor, contacte o administrador do "
             "sistema!");
    }
    return homologado;
}

bool ValidaImpressaoBoletoTitulo(std::string_view ignorado, double titulo) {
    (void)ignorado;
    const std::optional<Row> account = TitleAccount(titulo);
    if (!account)
        return false;
    if (!BoletoHomologado(TextOf(*account, "conta"), true,
                          NumberOf(*account, "id_especie_cobranca"),
                          NumberOf(*account, "sequencial_conta_corrente")))
        return false;
    const std::optional<Row> nfe = FirstRow(
        SqlLines({"select nf.situacao, nf.forma_emissao",
                  "  from velta_fin.relacionamento_titulo_receber r",
                  "  join velta_mat.nota_saida n",
                  "    on n.sequencial_nota_saida = r.sequencial_nota_saida",
                  "  join velta_nfe.nota_fiscal nf", "    on nf.id_nota_fiscal = n.id_nota_fiscal",
                  " where r.sequencial_titulo_receber = :titulo"}),
        OneParam("titulo", titulo));
    // Three cases let the slip through: no electronic invoice linked, one in situation A, or one
    // whose forma_emissao is not 1 (Null, read as 0, included). Any other situation stops the slip
    // with forma_emissao 1 and lets it pass with 2.
    if (!nfe || TextOf(*nfe, "situacao") == "A" || NumberOf(*nfe, "forma_emissao") != 1)
        return true;
    Warn("ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !");
    return false;
}

bool ValidaImpressaoBoletosNota(double nota) {
    // Grouping uses the same account expression as TitleAccount, so the titles of a group share
    // the pair the homologation depends on and one can stand for them. Three titles of species 2
    // and one of species 5, all on account 7, give two checks instead of four.
    velta::db::Statement groups = velta::framework::DataBase().Prepare(SqlLines(
        {"select min(t.sequencial_titulo_receber) titulo",
         "  from velta_fin.relacionamento_titulo_receber r", "  join velta_fin.titulo_receber t",
         "    on t.sequencial_titulo_receber = r.sequencial_titulo_receber",
         "  left join velta_fin.banco b", "    on b.codigo_banco = t.codigo_banco",
         " where r.sequencial_nota_saida = :nota", " group by t.id_especie_cobranca,",
         std::string("          ") + kEffectiveAccount, " order by 1"}));
    groups.Bind(OneParam("nota", nota));
    // The ids are read out and the statement reset first, so no cursor stays open while the checks
    // run their own queries and show boxes.
    std::vector<double> titles;
    while (groups.Step())
        titles.push_back(groups.AsDouble(0));
    groups.Reset();
    bool valid = true;
    // The call must stay to the left of &&: with `valid` first, one failure would skip the
    // remaining checks and their warnings. An invoice without titles never enters the loop and
    // answers true.
    for (double titulo : titles)
        valid = ValidaImpressaoBoletoTitulo("", titulo) && valid;
    return valid;
}

bool CategoriaPedidoAtiva(double categoria) {
    if (categoria == 0)
        return true;
    const std::optional<Row> row =
        FirstRow(SqlLines({"select c.ativa", "  from velta_ven.categoria_pedido c",
                           " where c.sequencial_categoria_pedido = :categoria"}),
                 OneParam("categoria", categoria));
    if (!row) {
        velta::ui::MessageBox("Categoria não cadastrada!", "Atenção",
                              velta::ui::MB_ICONEXCLAMATION);
        return false;
    }
    // A Null flag reads as 0 and so counts as inactive.
    if (NumberOf(*row, "ativa") == 0) {
        velta::ui::MessageBox("Atenção! Esta categoria está desativada!", "Atenção",
                              velta::ui::MB_ICONERROR);
        return false;
    }
    return true;
}

void VerificaPermissaoCTe() {
    // An unset permission becomes 1, so it takes a stored 0 to forbid. The employee is found by
    // the connected Oracle user, and a user without an employee row gets an exception instead of
    // the warning.
    const std::optional<Row> row =
        FirstRow(SqlLines({"Select nvl(cte_permitir_faturar,1) cte_permitir_faturar",
                           "  from velta_rh.funcionario", " where username = TRIM(User) "}));
    if (!row)
        throw velta::rtl::EDatabaseError("ORA-01403: no data found");
    if (NumberOf(*row, "cte_permitir_faturar") != 0)
        return;
    velta::ui::MessageDlg(
        "O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba "
        "\"Permissões\" sub-aba \"CTe\". Por Favor Verifique!",
        velta::ui::MsgDlgType::mtWarning, velta::ui::mbOK);
    // Abort leaves by an exception, as in Delphi, so the caller has no result to test and its next
    // statement runs only when permission was given.
    velta::rtl::Abort();
}

// Findings are appended to what `mensagens` already holds. An unknown weighing, one too old and
// one tied to another load end the check at once; the others add up, so a cancelled weighing
// without tare yields at least two messages.
void ValidaPesagemRomaneio(std::string& mensagens, double romaneio, double pesagem) {
    if (!FirstRow(
            SqlLines({"select 1 existe from velta_pec.pesagem p where p.id_pesagem = :pesagem"}),
            OneParam("pesagem", pesagem))) {
        mensagens += std::string("A Pesagem informada não está cadastrada!") + kLineBreak;
        return;
    }
    // A weighing of today counts as recent whatever its time of day.
    const std::optional<Row> weighing = FirstRow(
        SqlLines({"select p.cancelado, nvl(p.tara, 0) tara, c.confere_faturamento,",
                  "       v.permite_pesagem_mult_romaneio, v.desabilitar_pesagem_balancao",
                  "  from velta_pec.pesagem p", "  join velta_pec.categoria_pesagem c",
                  "    on c.id_categoria_pesagem = p.id_categoria_pesagem",
                  "  join velta_ven.parametros v", "    on v.codigo_empresa = p.codigo_empresa",
                  " where p.id_pesagem = :pesagem",
                  "   and trunc(P.DATA_CRIACAO) BETWEEN trunc(SYSDATE) - 3 AND trunc(SYSDATE)"}),
        OneParam("pesagem", pesagem));
    // The window is counted in whole days: on the 10th, a weighing of the 7th at 00:05 passes the
    // date test and one of the 6th at 23:55 does not.
    if (!weighing) {
        mensagens +=
            std::string(
                "A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! "
                "Efetue uma nova pesagem!") +
            kLineBreak;
        return;
    }
    if (NumberOf(*weighing, "cancelado") == 1)
        mensagens += std::string("Esta Pesagem está cancelada!") + kLineBreak;
    // With the flag at 0 or Null, a weighing may be shared only with the load's own master and the
    // loads directly under it. If load 50 has master 40, a weighing on 40 raises nothing, while
    // one on load 51 is reported even where 51 has master 40 too.
    if (NumberOf(*weighing, "permite_pesagem_mult_romaneio") == 0) {
        velta::db::Params params;
        params.CreateParam("pesagem").SetAsFloat(pesagem);
        params.CreateParam("romaneio").SetAsFloat(romaneio);
        // Both nvl calls matter: a comparison with Null is not true in SQL, so without them loads
        // that have no master would drop out of the search. The ordering makes the message name
        // the lowest load number.
        const std::optional<Row> other = FirstRow(
            SqlLines({"select r.sequencial_romaneio", "  from velta_ven.romaneio r",
                      " where r.id_pesagem = :pesagem", "   and r.sequencial_romaneio <> :romaneio",
                      "   and nvl(r.sequencial_romaneio_mestre, 0) <> :romaneio",
                      "   and r.sequencial_romaneio <> nvl((select m.sequencial_romaneio_mestre",
                      "                                      from velta_ven.romaneio m",
                      "                                     where m.sequencial_romaneio = "
                      ":romaneio), 0)",
                      " order by r.sequencial_romaneio"}),
            params);
        if (other) {
            mensagens += "A Pesagem informada já está relacionada ao Romaneio: " +
                         TextOf(*other, "sequencial_romaneio") + ". Verifique!" + kLineBreak;
            return;
        }
    }
    if (NumberOf(*weighing, "tara") == 0)
        mensagens += std::string("Esta Pesagem não possui a tara informada!") + kLineBreak;
    // Either flag at a non-zero value is enough to pass. The second one comes from the parameters
    // of the weighing's own company, not from those of the session's company.
    if (NumberOf(*weighing, "confere_faturamento") == 0 &&
        NumberOf(*weighing, "desabilitar_pesagem_balancao") == 0)
        mensagens +=
            "A categoria desta Pesagem não está configurada para estar disponível no Fechamento de "
            "Expedição! Verifique!";
}

int EntidadeAtiva(double entidade) {
    const std::optional<Row> row = FirstRow(
        SqlLines({"select e.ativa from velta_ven.entidade e where e.id_entidade = :entidade"}),
        OneParam("entidade", entidade));
    return row ? static_cast<int>(NumberOf(*row, "ativa")) : 0;
}

bool CNPJValido(std::string_view cnpj) {
    velta::db::Params params;
    params.CreateParam("cnpj").SetAsString(cnpj);
    const std::optional<Row> row = FirstRow(
        SqlLines({"select /*PRG#4370*/ velta_mat.cnpj(:cnpj) \"valido\" from dual"}), params);
    const std::string answer = row ? TextOf(*row, "valido") : "";
    // It takes the answer "N" to refuse; a Null answer, read as empty text, passes. The mask is
    // compared with its punctuation, so the same digits written without it are judged by the
    // database function alone.
    return answer != "N" && cnpj != "99.999.999/9999-99";
}

bool EntidadeConsultaSefaz(double entidade) {
    if (entidade == 0)
        return true;
    const std::optional<Row> row =
        FirstRow(SqlLines({"select e.ignorar_consulta_sefaz from velta_ven.entidade e",
                           " where e.id_entidade = :entidade"}),
                 OneParam("entidade", entidade));
    // An entity that is not found, or whose flag is Null, is still to be queried; the exemption
    // has to be stored.
    return !row || NumberOf(*row, "ignorar_consulta_sefaz") == 0;
}

bool ConsultaSefazAtiva(std::string_view contexto, double entidade, double empresa) {
    std::string_view flag;
    // The match is case-sensitive: "PEDIDO" finds its column, "pedido" finds none and ends the
    // function before any query.
    for (const auto& [context, column] : kSefazContexts) {
        if (context == contexto)
            flag = column;
    }
    if (flag.empty())
        return false;
    const double company = empresa != 0 ? empresa : EmpresaAtual().AsFloat();
    // The SQL is fixed and the wanted column is picked from the row by name, so a context added to
    // kSefazContexts needs its column in this list too.
    const std::optional<Row> row =
        FirstRow(SqlLines({"select p.consultar_sefaz_cadastro, p.consultar_sefaz_pedido,",
                           "       p.consultar_sefaz_romaneio, p.consultar_sefaz_expedicao,",
                           "       p.consultar_sefaz_fat_saida, p.consultar_sefaz_oc_originacao,",
                           "       p.consultar_sefaz_fat_originacao",
                           "  from velta_ven.parametros p", " where p.codigo_empresa = :empresa"}),
                 OneParam("empresa", company));
    if (!row || NumberOf(*row, flag) != 1)
        return false;
    return EntidadeConsultaSefaz(entidade);
}

std::string RetornaRegiaoUFCliente(double cliente) {
    const std::optional<Row> client = FirstRow(
        SqlLines({"select c.uf from velta_fin.cliente c where c.codigo_cliente = :cliente"}),
        OneParam("cliente", cliente));
    // Trimming lets a blank-padded code match its state and makes a code of spaces count as no
    // state.
    const std::string uf = client ? velta::rtl::Trim(TextOf(*client, "uf")) : "";
    if (uf.empty())
        return {};
    velta::db::Params params;
    params.CreateParam("uf").SetAsString(uf);
    const std::optional<Row> state = FirstRow(
        SqlLines({"select e.codigo_regiao_uf from velta_mat.estado e where e.uf = :uf"}), params);
    return state ? TextOf(*state, "codigo_regiao_uf") : "";
}

std::string RetornaRegiaoUFCliente(std::string& regiao, double cliente) {
    // Overwritten even when nothing is found, so an earlier region does not survive a failed
    // lookup.
    regiao = RetornaRegiaoUFCliente(cliente);
    return regiao;
}

int VerificaLiberacaoVencimento(std::string_view numeroTitulo, std::string_view usuarioLiberado,
                                velta::rtl::TDateTime vencimento, double fornecedor,
                                double empresa) {
    velta::db::Params params;
    params.CreateParam("codigo_empresa").SetAsFloat(empresa);
    params.CreateParam("codigo_fornecedor").SetAsFloat(fornecedor);
    params.CreateParam("numero_titulo").SetAsString(numeroTitulo);
    params.CreateParam("usuario_liberado").SetAsString(usuarioLiberado);
    params.CreateParam("data_vencimento").SetAsDateTime(vencimento);
    const std::optional<Row> row = FirstRow(
        SqlLines({"select velta_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa,",
                  "         :codigo_fornecedor, :numero_titulo, :usuario_liberado,",
                  "         :data_vencimento) liberado", "  from velta.dual"}),
        params);
    // A Null result and a missing row both give 0; a fraction would be cut off.
    return row ? static_cast<int>(NumberOf(*row, "liberado")) : 0;
}

std::string NumeroTituloReceberFormatado(std::string_view numero, std::string_view separador,
                                         std::string_view formato, std::string& resultado,
                                         double parcela, double empresa) {
    velta::db::Params params;
    params.CreateParam("p_codigo_empresa").SetAsFloat(empresa);
    params.CreateParam("p_numero_titulo").SetAsString(numero);
    params.CreateParam("p_parcela").SetAsFloat(parcela);
    params.CreateParam("p_separador").SetAsString(separador);
    params.CreateParam("p_formato").SetAsString(formato);
    // The function is evaluated for rows of the table selected from, so an empty table would give
    // no answer and `resultado` would become empty text.
    const std::optional<Row> row = FirstRow(
        SqlLines({"select velta_fin.pkg_titulo_receber.formatanumerotituloreceber(",
                  "         :p_codigo_empresa, :p_numero_titulo, :p_parcela, :p_separador,",
                  "         :p_formato) numero", "  from velta.config_velta"}),
        params);
    resultado = row ? TextOf(*row, "numero") : "";
    return resultado;
}
