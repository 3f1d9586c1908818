// The field rules of each paying bank's tab, with the controls of the tab.

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "payables/RegrasBancoModalidade.h"
#include "payables/TabelasBancoPartes.h"

namespace velta::payables {

namespace partes {

using T = Tipo;

constexpr const char* kFavorecido = "Favorecido";
constexpr const char* kLayout = "Código de Barra|Linha Digitável";
constexpr const char* kPessoa = "Física=F|Jurídica=J";
// Taxpayer groups: "CNPJ" = 1 first, or "CNPJ" = 2 first.
constexpr const char* kContribuinte12 =
    "CNPJ=1|CPF=2|NIT / PIS / PASEP=3|CEI=4|NB=6|Nº do Título=7|DEBCAD=8|REFERÊNCIA=9";
constexpr const char* kContribuinte21 =
    "CNPJ=2|CPF=1|NIT / PIS / PASEP=3|CEI=4|NB=6|Nº do Título=7|DEBCAD=8|REFERÊNCIA=9";

// Names made from a bank's suffix, kept alive with the tables.
const char* Nome(const std::string& s) {
    static std::vector<std::unique_ptr<std::string>> nomes;
    nomes.push_back(std::make_unique<std::string>(s));
    return nomes.back()->c_str();
}

struct Campo {
    char tipo;
    const char* campo;
    const char* rotulo;
};
constexpr Campo kCampos[] = {
    {'F', "ID_FGTS", "Identificação do FGTS"},
    {'E', "EXERCICIO", "Exercício"},
    {'P', "NUMERO_PARCELA_NOTIFICACAO", "Número da Parcela / Notificação"},
    {'R', "VALOR_RECEITA_BRUTA_ACUMULADA", "Valor Receita Bruta Acumulada"},
    {'O', "VALOR_OUTRAS_ENTIDADES", "Valor Outras Entidades"},
    {'I', "INSCRICAO_ESTADUAL", "Inscrição Estadual / Cód. Município / N° Declaração"},
    {'D', "CODIGO_DIVIDA_ATIVA", "Código Dívida Ativa / N° Etiqueta"},
    {'S', "FINALIDADE_DOC", "Tipo do Serviço / Tipo do Pagamento"},
    {'H', "VALOR_HONORARIO", "Valor Honorário"},
    {'C', "CODIGO_PARAMETRO_PAG_INSS", "Código Pagamento"},
    {'N', "NUMERO_REFERENCIA_TRIBUTO", "Nº Referência (Tributo)"},
    {'T', "TIPO_DOCUMENTO", "Tipo Documento"},
};

// The tax panels of a page, each with its label and edit; the Exercício
// panel holds the bank's caption label, the payment-code panel its edit,
// search button and description when the bank names them.
void PaineisTributo(RegrasBanco& r, const char* pagina, const char* editCodigo = nullptr,
                    const char* botaoCodigo = nullptr, const char* textoCodigo = nullptr) {
    for (const PainelTributo& p : r.tributos) {
        const Campo* c = nullptr;
        for (const Campo& k : kCampos)
            if (k.tipo == p.tipo)
                c = &k;
        r.controles.push_back({p.painel, T::Painel, pagina});
        if (p.tipo == 'E') {
            r.controles.push_back({r.rotuloExercicio, T::Rotulo, p.painel, c->rotulo});
        } else {
            r.controles.push_back(
                {Nome(std::string("lbl_") + p.painel), T::Rotulo, p.painel, c->rotulo});
        }
        if (p.tipo == 'C' && editCodigo != nullptr) {
            r.controles.push_back({editCodigo, T::Edit, p.painel, nullptr, c->campo});
            r.controles.push_back({botaoCodigo, T::Botao, p.painel, "..."});
            r.controles.push_back(
                {textoCodigo, T::Texto, p.painel, nullptr, "DESCRICAO_PARAMETRO_PAG_INSS"});
            continue;
        }
        r.controles.push_back(
            {Nome(std::string("dbe_") + p.painel), T::Edit, p.painel, nullptr, c->campo});
        if (p.tipo == 'F') {
            r.controles.push_back({Nome(std::string("lblLacre_") + p.painel), T::Rotulo, p.painel,
                                   "Lacre Conectividade Social"});
            r.controles.push_back({Nome(std::string("dbeLacre_") + p.painel), T::Edit, p.painel,
                                   nullptr, "NUMERO_LACRE_CONECT_SOCIAL"});
        }
    }
}

std::vector<PainelTributo> Tributos(const std::string& tipos, const std::string& sufixo) {
    static const std::pair<char, const char*> prefixos[] = {{'F', "pnlFGTS"},
                                                            {'E', "pnlDataExercicio"},
                                                            {'P', "pnlParcelaTributo"},
                                                            {'R', "pnlReceitaTributo"},
                                                            {'O', "pnlValorOutrasEntidades"},
                                                            {'I', "pnlIeTributo"},
                                                            {'D', "pnlDividaAtivaTributo"},
                                                            {'S', "pnlTipoServicoTributo"},
                                                            {'H', "pnlHonorario"},
                                                            {'C', "pnlCodigoPagamento"},
                                                            {'N', "pnlNumReferencia"},
                                                            {'T', "pnlTipoDocumentoTrib"}};
    std::vector<PainelTributo> r;
    for (char t : tipos)
        for (const auto& [tipo, prefixo] : prefixos)
            if (tipo == t)
                r.push_back({t, Nome(std::string(prefixo) + sufixo)});
    return r;
}

// The tab's form-of-entry selector, payee block and page control.
void Cabecalho(RegrasBanco& r, const char* seletor, const char* rotulo, const std::string& s) {
    r.controles.push_back({Nome("lblFormaLancamento" + s), T::Rotulo, r.aba, rotulo});
    r.controles.push_back({seletor, T::Seletor, r.aba, nullptr, "DESCRICAO_MODALIDADE"});
    if (r.blocoFavorecido != nullptr) {
        r.controles.push_back({r.blocoFavorecido, T::Painel, r.aba});
        r.controles.push_back(
            {Nome("lblFavorecido" + s), T::Rotulo, r.blocoFavorecido, kFavorecido});
        r.controles.push_back({Nome("dbeFavorecido" + s), T::Edit, r.blocoFavorecido, nullptr,
                               "RAZAO_SOCIAL_FAVORECIDO"});
        r.controles.push_back({r.documentoFavorecido, T::Painel, r.blocoFavorecido});
        r.controles.push_back(
            {Nome("lblCnpjCpf" + s), T::Rotulo, r.documentoFavorecido, "CNPJ/CPF"});
        r.controles.push_back({Nome("rgTipoPessoa" + s), T::Grupo, r.documentoFavorecido, kPessoa,
                               "TIPO_PESSOA_FAVORECIDO"});
        r.controles.push_back({Nome("dbeCnpjCpf" + s), T::Edit, r.documentoFavorecido, nullptr,
                               "CNPJ_CPF_FAVORECIDO"});
    }
    r.controles.push_back({r.paginas, T::Abas, r.aba});
}

// The payee's bank and account on a credit page.
void Conta(RegrasBanco& r, const char* pagina, const char* banco, const char* ag, const char* dag,
           const char* cc, const char* dcc, std::vector<const char*> rotulos = {}) {
    const char* legendas[] = {"Agência", "Díg.", "Conta", "Díg."};
    const char* edits[] = {ag, dag, cc, dcc};
    const char* campos[] = {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                            "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};
    r.controles.push_back({Nome(std::string("lblBanco_") + pagina), T::Rotulo, pagina, "Banco"});
    r.controles.push_back({banco, T::Edit, pagina, nullptr, "CODIGO_BANCO_FORNECEDOR"});
    for (int i = 0; i < 4; ++i) {
        const char* rotulo = i < static_cast<int>(rotulos.size())
                                 ? rotulos[i]
                                 : Nome(std::string("lbl_") + edits[i]);
        r.controles.push_back({rotulo, T::Rotulo, pagina, legendas[i]});
        r.controles.push_back({edits[i], T::Edit, pagina, nullptr, campos[i]});
    }
}

// A bank-slip page: barcode edit, layout group, barcode type, field grid.
void PaginaBoleto(RegrasBanco& r, const char* pagina, const char* rotuloCodigo, const char* codigo,
                  const char* grupo, const char* grade, const char* valor, const char* tipo,
                  const char* psqTipo, const char* lblTipo, const char* bancoForn) {
    if (bancoForn != nullptr) {
        r.controles.push_back(
            {Nome(std::string("lblBanco_") + pagina), T::Rotulo, pagina, "Banco Fornecedor"});
        r.controles.push_back({bancoForn, T::Edit, pagina, nullptr, "CODIGO_BANCO_FORNECEDOR"});
    }
    r.controles.push_back(
        {Nome(std::string("lblTipo_") + pagina), T::Rotulo, pagina, "Tipo Código de Barras"});
    r.controles.push_back({tipo, T::Edit, pagina, nullptr, "ID_TIPO_CODBAR"});
    r.controles.push_back({psqTipo, T::Botao, pagina, "..."});
    r.controles.push_back({lblTipo, T::Rotulo, pagina, " "});
    r.controles.push_back({grupo, T::GrupoLivre, pagina, kLayout});
    r.controles.push_back({rotuloCodigo, T::Rotulo, pagina, "Código de Barra"});
    r.controles.push_back({codigo, T::EditLivre, pagina});
    r.controles.push_back({grade, T::Grade, pagina});
    r.controles.push_back({valor, T::Edit, grade, nullptr, "VALOR_CAMPO"});
}

// A page "Contas e Tributos com Código de Barras".
void PaginaContaTributo(RegrasBanco& r, const char* pagina, const char* codigo,
                        std::vector<const char*> blocos, const char* grupo, const char* venc,
                        const char* valor, const char* limpaCodigo, const char* limpaBlocos,
                        const char* pagamento) {
    r.controles.push_back({grupo, T::GrupoLivre, pagina, kLayout});
    r.controles.push_back(
        {Nome(std::string("lblCodBar_") + pagina), T::Rotulo, pagina, "Código de Barra"});
    r.controles.push_back({codigo, T::Edit, pagina, nullptr, "CODIGO_BARRA_BOLETO"});
    r.controles.push_back({limpaCodigo, T::Botao, pagina, "X"});
    r.controles.push_back(
        {Nome(std::string("lblLinDig_") + pagina), T::Rotulo, pagina, "Linha Digitável"});
    const char* campos[] = {"LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                            "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4"};
    for (int i = 0; i < 4; ++i)
        r.controles.push_back({blocos[i], T::Edit, pagina, nullptr, campos[i]});
    r.controles.push_back({limpaBlocos, T::Botao, pagina, "X"});
    r.controles.push_back(
        {Nome(std::string("lblVenc_") + pagina), T::Rotulo, pagina, "Data Vencimento"});
    r.controles.push_back({venc, T::Edit, pagina, nullptr, "DATA_VENCIMENTO_BOLETO"});
    // The payment date the bank's file asks of a utility bill.
    if (pagamento != nullptr) {
        r.controles.push_back(
            {Nome(std::string("lblPagto_") + pagina), T::Rotulo, pagina, "Data Pagamento"});
        r.controles.push_back({pagamento, T::Edit, pagina, nullptr, "DATA_PAGAMENTO_BOLETO"});
    }
    r.controles.push_back({Nome(std::string("lblValor_") + pagina), T::Rotulo, pagina, "Valor"});
    r.controles.push_back({valor, T::Edit, pagina, nullptr, "VALOR"});
}

void Paginas(RegrasBanco& r) {
    for (std::size_t i = 0; i < r.abasPagina.size(); ++i)
        r.controles.push_back({r.abasPagina[i], T::Aba, r.paginas, r.legendasPagina[i]});
}

// The service-type group of a tax page and its taxpayer group.
void Contribuinte(RegrasBanco& r, const char* pagina, const char* nome, bool cnpj1) {
    r.controles.push_back(
        {nome, T::Grupo, pagina, cnpj1 ? kContribuinte12 : kContribuinte21, "TIPO_CONTRIBUINTE"});
}

RegrasBanco BancoDoBrasil() {
    RegrasBanco r{
        1,
        -1,
        "TabBrasil",
        "pgFormaLancBB",
        {"TabCreditoCCBB", "TabDupBancariaBB", "TabTributoBB"},
        {"Crédito em Conta Corrente", "Liquidação de Títulos em Carteira de Cobrança", "Tributo"},
        Tributos("FEPROIDS", "BB"),
        "lblExercicioBB",
        "pnlFavorecidoBB",
        "pnlDadosFavorecidoBB",
        {},
        {},
        {}};
    r.linhas = {
        {"01, 02, 03, 04, 05, 10", "TabCreditoCCBB", "100", "11"},
        {"11",
         "TabDupBancariaBB",
         "01F",
         "10",
         "f",
         nullptr,
         nullptr,
         {},
         {{"FINALIDADE_DOC", Escreve::Texto, "98", Quando::SemFGTS}},
         true},
        {"16", "TabTributoBB", "001", "00", "EO", "Exercício (DDMMAAAA)"},
        {"17", "TabTributoBB", "001", "00", "EO", "Exercício (MMAAAA)"},
        {"18", "TabTributoBB", "001", "00", "ERO", "Exercício (MMAAAA)"},
        {"21", "TabTributoBB", "001", "00", "EI", "Exercício (MMAAAA) / N° Parcela"},
        {"22, 23, 24", "TabTributoBB", "001", "00", "EPOID", "Exercício (MMAAAA)"},
        {"30, 31", "TabDupBancariaBB", "010", "11", nullptr, nullptr, nullptr, {}, {}, true},
    };
    r.habilitacoes = {
        {{"dbeCodBancoForn"}, Prop::Habilitado, Regra::Exceto, "10"},
        {{"dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"},
         Prop::Habilitado,
         Regra::Exceto,
         "02, 10"},
        {{"rgTipoServicoBB#0"}, Prop::Habilitado, Regra::Exceto, "05"},
        {{"rgTipoServicoDupBB"}, Prop::Habilitado, Regra::Exceto, "30, 31"},
        {{"pnlTipoServPagBB"}, Prop::Visivel, Regra::Exceto, "04"},
        {{"ckPagFGTSBB"}, Prop::Visivel, Regra::Somente, "11"},
    };
    Cabecalho(r, "dbFormaLancamento", "Forma de Lançamento", "BB");
    Paginas(r);
    Conta(r, "TabCreditoCCBB", "dbeCodBancoForn", "dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB",
          "dbDigCcFornBB");
    r.controles.push_back({"pnlTipoServPagBB", T::Painel, "TabCreditoCCBB"});
    r.controles.push_back({"rgTipoServicoBB", T::Grupo, "pnlTipoServPagBB",
                           "Pagamento Fornecedor=20|Pagamento de Salários=30|Pagamentos "
                           "Diversos=98",
                           "FINALIDADE_DOC"});
    PaginaBoleto(r, "TabDupBancariaBB", "lblCodBarBB", "edtCodBarBB", "rgTipoLayoutBB",
                 "DBCtrlGrid3", "dbeCampoBoletoBB", "dbtTipoCodBarBB", "psqTipoCodBarBB",
                 "lblTipoCodBarBB", "dbtCodBancoFornBB");
    r.controles.push_back({"btnApagaCodBarBB", T::Botao, "TabDupBancariaBB", "X"});
    r.controles.push_back({"rgTipoServicoDupBB", T::Grupo, "TabDupBancariaBB",
                           "Pagamento Fornecedores=20|Pagamentos Diversos=98|Tributos=22",
                           "FINALIDADE_DOC"});
    r.controles.push_back(
        {"ckPagFGTSBB", T::Caixa, "TabDupBancariaBB", "Pagamento de FGTS", "PAGAMENTO_FGTS"});
    PaineisTributo(r, "TabTributoBB");
    Contribuinte(r, "TabTributoBB", "rgTipoContribuinteBB", true);
    return r;
}

RegrasBanco Santander() {
    RegrasBanco r{33,
                  -1,
                  "TabSantander",
                  "pgFormaLancSantander",
                  {"TabCreditoCCSantander", "TabDupBancariaSantander", "TabTributoSantander",
                   "TabIpvaSantander", "TabContasTributosComCodigoBarrasSantander"},
                  {"Crédito em Conta Corrente", "Liquidação de Títulos em Carteira de Cobrança",
                   "Tributo ", "Ipva", "Contas e Tributos com Código de Barras"},
                  Tributos("FEPROIDS", "Santander"),
                  "lblExercicioSantander",
                  "pnlFavorecidoSantander",
                  "pnlDadosFavorecidoSantander",
                  {},
                  {},
                  {}};
    const std::vector<Ajuste> conta0 = {{"pnlTipoContaSantander", Prop::Visivel, "0"},
                                        {"pnlCamaraCompensacaoSantander", Prop::Visivel, "0"},
                                        {"pnlTipoServicoSantander", Prop::Visivel, "1"}};
    r.linhas = {
        {"01, 05, 10",
         "TabCreditoCCSantander",
         "10000",
         "11",
         "-F",
         nullptr,
         "@",
         conta0,
         {},
         false,
         0,
         true},
        {"03",
         "TabCreditoCCSantander",
         "10000",
         "11",
         "-F",
         nullptr,
         "@",
         {{"pnlTipoContaSantander", Prop::Visivel, "1"},
          {"pnlCamaraCompensacaoSantander", Prop::Visivel, "1"},
          {"pnlTipoServicoSantander", Prop::Visivel, "1"}},
         {},
         false,
         0,
         true},
        {"20",
         "TabCreditoCCSantander",
         "10000",
         "11",
         nullptr,
         nullptr,
         "@",
         conta0,
         {},
         false,
         0,
         true},
        {"35", "TabCreditoCCSantander", "10000", "11", nullptr, nullptr, "@", conta0},
        {"11",
         "TabContasTributosComCodigoBarrasSantander",
         "00001",
         "11",
         nullptr,
         nullptr,
         "@",
         {},
         {{"FINALIDADE_DOC", Escreve::Texto, "98"}},
         true,
         'B'},
        {"16",
         "TabTributoSantander",
         "00100",
         "00",
         "EOS",
         "Exercício (\"DDMMAAAA\")",
         "#",
         {{"lblReferenciaTributoSantander", Prop::Habilitado, "1"},
          {"dbeReferenciaTributoSantander", Prop::Habilitado, "1"}}},
        {"17",
         "TabTributoSantander",
         "00100",
         "00",
         "EOS",
         "Exercício (\"MMAAAA\")",
         "#",
         {{"lblReferenciaTributoSantander", Prop::Habilitado, "0"},
          {"dbeReferenciaTributoSantander", Prop::Habilitado, "0"}}},
        {"18", "TabTributoSantander", "00100", "00", "EROS", "Exercício (\"DDMMAAAA\")", "#"},
        {"22, 23, 24", "TabTributoSantander", "00100", "00", "EPIDS", "Exercício (\"MMAAAA\")",
         "#"},
        {"25, 26, 27", "TabIpvaSantander", "00010", "00", nullptr, nullptr, "#"},
        {"30, 31", "TabDupBancariaSantander", "01000", "11", nullptr, nullptr, "@", {}, {}, true},
    };
    r.habilitacoes = {{{"dbeCodBancoFornSantander", "psqBancoSantander1"},
                       Prop::Habilitado,
                       Regra::Exceto,
                       "01",
                       false,
                       true}};
    Cabecalho(r, "dbFormaLancamentoSantander", "Forma de Lançamento", "Santander");
    r.controles.push_back({"pnlObservacao", T::Painel, "TabSantander"});
    r.controles.push_back(
        {"lblObservacaoPagfor", T::Rotulo, "pnlObservacao", "Observação Pagamento Eletrônico"});
    Paginas(r);
    Conta(r, "TabCreditoCCSantander", "dbeCodBancoFornSantander", "dbAgFornSantander",
          "dbDigAgFornSantander", "dbCcFornSantander", "dbDigCcFornSantander");
    r.controles.push_back({"psqBancoSantander1", T::Botao, "TabCreditoCCSantander", "..."});
    for (const char* p :
         {"pnlTipoContaSantander", "pnlCamaraCompensacaoSantander", "pnlTipoServicoSantander"})
        r.controles.push_back({p, T::Painel, "TabCreditoCCSantander"});
    r.controles.push_back({"rgTipoContaSantander", T::Grupo, "pnlTipoContaSantander",
                           "Conta Corrente=CC|Poupança=PP", "TIPO_CONTA"});
    r.controles.push_back({"rgCamaraCompensacaoSantander", T::Grupo,
                           "pnlCamaraCompensacaoSantander", "DOC=700|TED=018",
                           "CODIGO_COMPENSACAO"});
    r.controles.push_back({"rgTipoServicoSantander", T::Grupo, "pnlTipoServicoSantander",
                           "Pagamento Fornecedores=20|Pagamentos Diversos=98", "FINALIDADE_DOC"});
    PaginaBoleto(r, "TabDupBancariaSantander", "lblCodBarSantander", "edtCodBarSantander",
                 "rgTipoLayoutSantander", "DBCtrlGrid6", "dbeCampoBoletoSantander",
                 "dbtTipoCodBarSantander", "psqTipoCodBarSantander", "lblTipoCodBarSantander",
                 "dbtCodBancoFornSantander");
    r.controles.push_back({"SpeedButton23", T::Botao, "TabDupBancariaSantander", "Limpar"});
    PaineisTributo(r, "TabTributoSantander");
    r.controles.push_back(
        {"lblReferenciaTributoSantander", T::Rotulo, "TabTributoSantander", "Referência"});
    r.controles.push_back({"dbeReferenciaTributoSantander", T::Edit, "TabTributoSantander", nullptr,
                           "NUMERO_REFERENCIA_TRIBUTO"});
    Contribuinte(r, "TabTributoSantander", "rgTipoContribuinteSantander", false);
    Contribuinte(r, "TabIpvaSantander", "rgTipoContribuinteIpvaSantander", true);
    PaginaContaTributo(
        r, "TabContasTributosComCodigoBarrasSantander", "edtCodBarraSantanderCtaTriComCodigoBarra",
        {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
         "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
        "rgTipoLayoutSantanderCtaTriComCodigoBarra",
        "edtDataVencimentoSantanderCtaTriComCodigoBarra", "edtValorSantanderCtaTriComCodigoBarra",
        "SpeedButton24", "SpeedButton28");
    return r;
}

RegrasBanco Itau() {
    RegrasBanco r{
        341,
        -1,
        "TabItau",
        "pgFormaLancItau",
        {"TabCreditoCCItau", "TabDupBancariaItau", "TabTributoItau", "TabIpvaItau", "tbPIX"},
        {"Crédito em Conta Corrente", "Liquidação de Títulos em Carteira de Cobrança", "Tributo ",
         "Ipva", "Pix"},
        Tributos("EPROIDHCSN", "Itau"),
        "lblExercicioItau",
        "pnlFavorecidoItau",
        "pnlDadosFavorecidoItau",
        {},
        {},
        {}};
    r.linhas = {
        {"01, 02, 03, 05, 06, 07, 10, 41, 43, 60", "TabCreditoCCItau", "10000", "11"},
        {"13, 19, 28",
         "TabDupBancariaItau",
         "01000",
         "11",
         nullptr,
         nullptr,
         nullptr,
         {{"pnlPagadorItau", Prop::Visivel, "0"}},
         {},
         true},
        {"30, 31",
         "TabDupBancariaItau",
         "01000",
         "11",
         nullptr,
         nullptr,
         nullptr,
         {{"pnlPagadorItau", Prop::Visivel, "1"}},
         {},
         true},
        {"16", "TabTributoItau", "-0100", "10", "EOCSN", "Exercício (DDMMAAAA)"},
        {"17", "TabTributoItau", "-0100", "10", "EOS", "Exercício (MMAAAA)"},
        {"18", "TabTributoItau", "-0100", "10", "EROS", "Exercício (DDMMAAAA)"},
        {"22", "TabTributoItau", "-0100", "10", "EPIDHS", "Exercício (MMAAAA)"},
        {"25, 27", "TabIpvaItau", "00010", "10"},
        {"45",
         nullptr,
         "-0001",
         "--",
         nullptr,
         nullptr,
         nullptr,
         {{"cxTipoChave", Prop::Habilitado, "1"},
          {"memoChave", Prop::Habilitado, "1"},
          {"memoQRCode", Prop::Habilitado, "0"},
          {"cxDBRG_itau_pix", Prop::Item, "2"}}},
        {"47",
         nullptr,
         "-0001",
         "--",
         nullptr,
         nullptr,
         nullptr,
         {{"memoQRCode", Prop::Habilitado, "1"},
          {"cxTipoChave", Prop::Habilitado, "0"},
          {"memoChave", Prop::Habilitado, "0"},
          {"cxDBRG_itau_pix", Prop::Item, "2"}}},
    };
    r.habilitacoes = {
        {{"dbAgFornItau", "dbDigAgFornItau", "dbCcFornItau", "dbDigCcFornItau", "lblAgFornItau",
          "lblDigAgFornItau", "lblContaFornItau", "lblDigContaFornItau"},
         Prop::Habilitado,
         Regra::Exceto,
         "02, 10"},
        {{"rgTipoServicoItau#0"}, Prop::Habilitado, Regra::Somente, "01, 02, 03, 05, 10, 41"},
        {{"rgTipoServicoItau#1"}, Prop::Habilitado, Regra::Somente, "01, 02, 03, 10, 41"},
        {{"rgTipoServicoItau#2"},
         Prop::Habilitado,
         Regra::Somente,
         "01, 02, 03, 05, 06, 07, 10, 13, 30, 31, 41, 43"},
        {{"rgTipoServicoItau#3"},
         Prop::Habilitado,
         Regra::Somente,
         "16, 17, 18, 19, 21, 22, 25, 27, 28, 29"},
        {{"rgTipoServicoItau#4"}, Prop::Habilitado, Regra::Somente, "01, 02, 03, 10, 41, 60"},
        {{"rgTipoServicoItau#5"}, Prop::Habilitado, Regra::Somente, "01, 02, 03, 05, 10, 41"},
        {{"rgTipoServicoItau#6", "rgTipoServicoItau#7"},
         Prop::Habilitado,
         Regra::Somente,
         "01, 02, 03, 10, 41"},
        {{"rgTipoServicoItau#8"},
         Prop::Habilitado,
         Regra::Somente,
         "01, 02, 03, 05, 06, 07, 10, 13, 30, 31, 41, 43"},
        {{"rgTipoServicoDupItau#0", "rgTipoServicoDupItau#1"},
         Prop::Habilitado,
         Regra::Somente,
         "13, 30, 31"},
        {{"rgTipoServicoDupItau#2"}, Prop::Habilitado, Regra::Somente, "19, 28"},
    };
    Cabecalho(r, "dbFormaLancamentoItau", "Forma de Lançamento", "Itau");
    r.controles.push_back({"pnlPagadorItau", T::Painel, "TabItau"});
    for (auto [rotulo, campo] : {std::pair{"Pagador", "RAZAO_SOCIAL_PAGADOR"},
                                 std::pair{"Sacador", "RAZAO_SOCIAL_SACADOR"}}) {
        r.controles.push_back(
            {Nome(std::string("lbl") + rotulo + "Itau"), T::Rotulo, "pnlPagadorItau", rotulo});
        r.controles.push_back({Nome(std::string("dbe") + rotulo + "Itau"), T::Edit,
                               "pnlPagadorItau", nullptr, campo});
    }
    Paginas(r);
    Conta(r, "TabCreditoCCItau", "dbtCodBancoFornItauCC", "dbAgFornItau", "dbDigAgFornItau",
          "dbCcFornItau", "dbDigCcFornItau",
          {"lblAgFornItau", "lblDigAgFornItau", "lblContaFornItau", "lblDigContaFornItau"});
    r.controles.push_back(
        {"rgTipoServicoItau", T::Grupo, "TabCreditoCCItau",
         "Dividendos=10|Debêntures =15|Fornecedores=20|Tributos=22|Salários=30|Fundos De "
         "Investimentos=40|Sinistros De Seguros=50|Despesas Viajante Em Trânsito=60|"
         "Representantes Autorizados=80|Benefícios=90|Diversos=98",
         "FINALIDADE_DOC"});
    PaginaBoleto(r, "TabDupBancariaItau", "lblCodBarItau", "edtCodBarItau", "rgTipoLayoutItau",
                 "DBCtrlGrid5", "dbeCampoBoletoItau", "dbtTipoCodBarItau", "psqTipoCodBarItau",
                 "lblTipoCodBarItau", "dbtCodBancoFornItau");
    r.controles.push_back({"SpeedButton22", T::Botao, "TabDupBancariaItau", "Limpar"});
    r.controles.push_back({"rgTipoServicoDupItau", T::Grupo, "TabDupBancariaItau",
                           "Pagamento Fornecedores=20|Pagamentos Diversos=98|Tributos=22",
                           "FINALIDADE_DOC"});
    PaineisTributo(r, "TabTributoItau", "dbtCodigoPagamentoItau", "psqCodigoPagamentoItau",
                   "lblCodigoPagamentoItau");
    Contribuinte(r, "TabTributoItau", "rgTipoContribuinteItau", false);
    Contribuinte(r, "TabIpvaItau", "rgTipoContribuinteIpvaItau", true);
    r.controles.push_back({"cxTipoChave", T::Grupo, "tbPIX",
                           "Telefone=01|E-mail=02|CPF/CNPJ=03|Aleatória=04", "TIPO_CHAVE"});
    r.controles.push_back({"lblChaveItau", T::Rotulo, "tbPIX", "Chave Pix"});
    r.controles.push_back({"memoChave", T::Memo, "tbPIX", nullptr, "CHAVE_PIX"});
    r.controles.push_back({"lblQRCodeItau", T::Rotulo, "tbPIX", "Pix QR-Code"});
    r.controles.push_back({"memoQRCode", T::Memo, "tbPIX", nullptr, "PIX_QRCODE"});
    r.controles.push_back({"cxDBRG_itau_pix", T::Grupo, "tbPIX",
                           "Dividendos=10|Debêntures=15|Fornecedores=20|Salários=30|Diversos=98",
                           "FINALIDADE_DOC"});
    return r;
}

RegrasBanco Real() {
    RegrasBanco r{356,
                  -1,
                  "TabReal",
                  "pgFormaLancReal",
                  {"TabCreditoCCReal", "TabDupBancariaReal", "TabTributoReal", "TabIpvaReal"},
                  {"Crédito em Conta Corrente", "Liquidação de Títulos em Carteira de Cobrança",
                   "Tributo ", "Ipva"},
                  Tributos("FPROIDS", "Real"),
                  "lblExercicio",
                  "pnlFavorecidoReal",
                  "pnlDadosFavorecidoReal",
                  {},
                  {},
                  {}};
    r.tributos.insert(r.tributos.begin() + 1, PainelTributo{'E', "pnlDataExercicio"});
    r.linhas = {
        {"01, 02, 03, 10", "TabCreditoCCReal", "1000", "11", "-FE"},
        {"20, 41, 43", "TabCreditoCCReal", "1000", "11"},
        {"11",
         "TabDupBancariaReal",
         "01F0",
         "10",
         "f",
         nullptr,
         nullptr,
         {},
         {{"FINALIDADE_DOC", Escreve::Texto, "98", Quando::SemFGTS}},
         true},
        {"16",
         "TabTributoReal",
         "0010",
         "00",
         "EOS",
         "Exercício (\"DDMMAAAA\")",
         nullptr,
         {{"lblReferenciaTributo", Prop::Habilitado, "1"},
          {"dbeReferenciaTributo", Prop::Habilitado, "1"}}},
        {"17",
         "TabTributoReal",
         "0010",
         "00",
         "EOS",
         "Exercício (\"MMAAAA\")",
         nullptr,
         {{"lblReferenciaTributo", Prop::Habilitado, "0"},
          {"dbeReferenciaTributo", Prop::Habilitado, "0"}}},
        {"18", "TabTributoReal", "0010", "00", "EROS", "Exercício (\"DDMMAAAA\")"},
        {"19", "TabTributoReal", "0010", "00", "S"},
        {"22, 23, 24", "TabTributoReal", "0010", "00", "EPIDS", "Exercício (\"MMAAAA\")"},
        {"25, 26, 27", "TabIpvaReal", "0001", "00"},
        {"30, 31", "TabDupBancariaReal", "0100", "11", nullptr, nullptr, nullptr, {}, {}, true},
    };
    r.habilitacoes = {
        {{"pnlParcelaIpvaReal"}, Prop::Visivel, Regra::Exceto, "27"},
        {{"dbeCodBancoFornReal", "psqBancoReal1"}, Prop::Habilitado, Regra::Exceto, "01"},
        {{"dbCcFornReal", "dbDigCcFornReal"}, Prop::Habilitado, Regra::Exceto, "02, 10"},
        {{"rgTipoServicoDupReal"}, Prop::Habilitado, Regra::Exceto, "30, 31"},
        {{"ckPagFGTSReal"}, Prop::Visivel, Regra::Somente, "11"},
    };
    Cabecalho(r, "dbFormaLancamentoReal", "Forma de Lançamento", "Real");
    Paginas(r);
    Conta(r, "TabCreditoCCReal", "dbeCodBancoFornReal", "dbAgFornReal", "dbDigAgFornReal",
          "dbCcFornReal", "dbDigCcFornReal");
    r.controles.push_back({"psqBancoReal1", T::Botao, "TabCreditoCCReal", "..."});
    PaginaBoleto(r, "TabDupBancariaReal", "lblCodBarReal", "edtCodBarReal", "rgTipoLayoutReal",
                 "DBCtrlGrid4", "dbeCampoBoletoReal", "dbtTipoCodBarReal", "psqTipoCodBarReal",
                 "lblTipoCodBarReal", "dbtCodBancoFornReal");
    r.controles.push_back({"SpeedButton16", T::Botao, "TabDupBancariaReal", "Limpar"});
    r.controles.push_back({"rgTipoServicoDupReal", T::Grupo, "TabDupBancariaReal",
                           "Pagamento Fornecedores=20|Pagamentos Diversos=98|Tributos=22",
                           "FINALIDADE_DOC"});
    r.controles.push_back(
        {"ckPagFGTSReal", T::Caixa, "TabDupBancariaReal", "Pagamento de FGTS", "PAGAMENTO_FGTS"});
    PaineisTributo(r, "TabTributoReal");
    r.controles.push_back({"lblReferenciaTributo", T::Rotulo, "TabTributoReal", "Referência"});
    r.controles.push_back(
        {"dbeReferenciaTributo", T::Edit, "TabTributoReal", nullptr, "NUMERO_REFERENCIA_TRIBUTO"});
    Contribuinte(r, "TabTributoReal", "rgTipoContribuinteReal", true);
    r.controles.push_back({"pnlParcelaIpvaReal", T::Painel, "TabIpvaReal"});
    r.controles.push_back({"lblParcelaIpvaReal", T::Rotulo, "pnlParcelaIpvaReal", "Parcela"});
    r.controles.push_back({"dbeParcelaIpvaReal", T::Edit, "pnlParcelaIpvaReal", nullptr,
                           "NUMERO_PARCELA_NOTIFICACAO"});
    Contribuinte(r, "TabIpvaReal", "rgTipoContribuinteIpvaReal", true);
    return r;
}

RegrasBanco Unibanco() {
    RegrasBanco r{
        409,
        -1,
        "TabUnibanco",
        "pgFormaLancUnb",
        {"TabCreditoCCUnb", "TabDupBancariaUnb", "TabTributoUnb"},
        {"Crédito em Conta Corrente", "Liquidação de Títulos em Carteira de Cobrança", "Tributo "},
        Tributos("FEPROIDST", "Unb"),
        "lblExercicioUnb",
        "pnlFavorecidoUnb",
        "pnlDadosFavorecidoUnb",
        {},
        {},
        {}};
    r.linhas = {
        {"01, 02, 03, 04", "TabCreditoCCUnb", "100", "11"},
        {"30, 31", "TabDupBancariaUnb", "010", "11", nullptr, nullptr, nullptr, {}, {}, true},
        {"05",
         "TabTributoUnb",
         "001",
         "10",
         "EROS",
         "Exercício (AAAAMMDD)",
         nullptr,
         {{"lblReferenciaTributoUnb", Prop::Habilitado, "0"},
          {"dbeReferenciaTributoUnb", Prop::Habilitado, "0"}}},
        {"06",
         "TabTributoUnb",
         "001",
         "10",
         "EOS",
         "Exercício (AAAAMMDD)",
         nullptr,
         {{"lblReferenciaTributoUnb", Prop::Habilitado, "1"},
          {"dbeReferenciaTributoUnb", Prop::Habilitado, "1"}}},
        {"07",
         "TabTributoUnb",
         "001",
         "10",
         "EOST",
         "Exercício (AAAAMM)",
         nullptr,
         {{"lblReferenciaTributoUnb", Prop::Habilitado, "1"},
          {"dbeReferenciaTributoUnb", Prop::Habilitado, "1"}}},
    };
    r.habilitacoes = {
        {{"pnlReceitaTributoUnb"}, Prop::Visivel, Regra::Somente, "05"},
        {{"psqCodPagGPSUnb"}, Prop::Visivel, Regra::Somente, "07"},
        {{"rgCamaraCompensacaoUnb#2"}, Prop::Habilitado, Regra::Somente, "01"},
        {{"rgTipoServicoUnb#0", "rgTipoServicoUnb#1", "rgTipoServicoUnb#2", "rgTipoServicoUnb#3"},
         Prop::Habilitado,
         Regra::Somente,
         "01, 02"},
        {{"rgTipoServicoUnb#4", "rgTipoServicoUnb#5"},
         Prop::Habilitado,
         Regra::Somente,
         "04",
         true},
    };
    Cabecalho(r, "dbFormaLancamentoUnb", "Forma de Lançamento", "Unb");
    Paginas(r);
    Conta(r, "TabCreditoCCUnb", "dbtCodBancoFornUnbCC", "dbAgFornUnb", "dbDigAgFornUnb",
          "dbCcFornUnb", "dbDigCcFornUnb");
    r.controles.push_back({"rgCamaraCompensacaoUnb", T::Grupo, "TabCreditoCCUnb",
                           "DOC=5|TED=7|TED Especial=8", "CODIGO_COMPENSACAO"});
    r.controles.push_back({"rgTipoServicoUnb", T::Grupo, "TabCreditoCCUnb",
                           "Pagamento Salários=1|Pagamento de Fornecedores=2|Pagamento de "
                           "Terceiros=3|Seviços=4|Ordem de Pagamento=7|Cheque Administrativo=8",
                           "FINALIDADE_DOC"});
    PaginaBoleto(r, "TabDupBancariaUnb", "lblCodBarUnb", "edtCodBarUnb", "rgTipoLayoutUnb",
                 "dbCtrlGrdUnb", "dbeCampoBoletoUnb", "dbtTipoCodBarUnb", "psqTipoCodBarUnb",
                 "lblTipoCodBarUnb", "dbtCodBancoFornUnb");
    r.controles.push_back({"SpeedButton18", T::Botao, "TabDupBancariaUnb", "Limpar"});
    // The payment code and identifier type of a GPS (searched in the INSS list).
    for (const PainelTributo& p : r.tributos)
        if (p.tipo == 'T') {
            r.controles.push_back({p.painel, T::Painel, "TabTributoUnb"});
            r.controles.push_back({"lblTipoDocUnb", T::Rotulo, p.painel, "Tipo Documento"});
            r.controles.push_back({"dbeTipoDocUnb", T::Edit, p.painel, nullptr, "TIPO_DOCUMENTO"});
            r.controles.push_back({"psqTipoDocUnb", T::Botao, p.painel, "..."});
        }
    auto semTipo = r.tributos;
    std::erase_if(r.tributos, [](const PainelTributo& p) { return p.tipo == 'T'; });
    PaineisTributo(r, "TabTributoUnb");
    r.tributos = semTipo;
    r.controles.push_back({"lblCodReceitaUnb", T::Rotulo, "TabTributoUnb", "Código Receita"});
    r.controles.push_back(
        {"dbeCodReceitaUnb", T::Edit, "TabTributoUnb", nullptr, "CODIGO_RECEITA_TRIBUTO"});
    r.controles.push_back({"psqCodPagGPSUnb", T::Botao, "TabTributoUnb", "..."});
    r.controles.push_back({"lblReferenciaTributoUnb", T::Rotulo, "TabTributoUnb", "Referência"});
    r.controles.push_back({"dbeReferenciaTributoUnb", T::Edit, "TabTributoUnb", nullptr,
                           "NUMERO_REFERENCIA_TRIBUTO"});
    Contribuinte(r, "TabTributoUnb", "rgTipoContribuinteUnb", false);
    return r;
}

RegrasBanco BradescoPagfor() {
    RegrasBanco r{
        237,
        0,
        "TabBradesco",
        "PageControl2",
        {"TabSheet_cc", "TabSheet_doc", "TabSheet_terceiro", "TabSheet_ChequeOp", "TabDDA"},
        {"Crédito em Conta Corrente", "DOC - Documento de Ordem de Crédito", "Título de Terceiro",
         "Cheque OP", "Rastreamento de Títulos (DDA)"},
        {},
        nullptr,
        nullptr,
        nullptr,
        {},
        {},
        {}};
    const Ajuste mostra{"PageControl2", Prop::Visivel, "1"};
    r.linhas = {
        {"01",
         "TabSheet_cc",
         "10000",
         "--",
         nullptr,
         nullptr,
         "Crédito em Conta Corrente",
         {},
         {{"TIPO_DOCUMENTO", Escreve::Texto, "05", Quando::NovaLinha}}},
        {"02", "TabSheet_ChequeOp", "00010", "--", nullptr, nullptr, nullptr, {mostra}},
        {"03",
         "TabSheet_doc",
         "01000",
         "--",
         nullptr,
         nullptr,
         "DOC - Documento de Ordem de Crédito",
         {mostra}},
        {"05",
         "TabSheet_cc",
         "10000",
         "--",
         nullptr,
         nullptr,
         "Crédito em Conta Corrente Real Time",
         {mostra}},
        {"07",
         "TabSheet_doc",
         "01000",
         "--",
         nullptr,
         nullptr,
         "TED CIP",
         {mostra},
         {{"CAMPO_LIVRE", Escreve::Texto, "C", Quando::NovaLinha}}},
        {"08", "TabSheet_doc", "01000", "--", nullptr, nullptr, "TED STR", {mostra}},
        {"30",
         "TabDDA",
         "00001",
         "--",
         nullptr,
         nullptr,
         "Rastreamento de Titulos (DDA)",
         {mostra, {"Panel14", Prop::VisivelSeOutroBanco, "237"}}},
        {"31", nullptr, "0010-", "--", nullptr, nullptr, nullptr, {mostra}},
    };
    Cabecalho(r, "DBComboBox1", "Modalidade", "BradescoPagfor");
    Paginas(r);
    r.controles.push_back({"Label45", T::Rotulo, "TabSheet_cc", "Tipo de Documento"});
    r.controles.push_back({"AdrockRadioGroup5", T::Grupo, "TabSheet_cc",
                           "Nota Fiscal/Fatura=01|Fatura=02|Nota Fiscal=03|Duplicata=04|Outros=05",
                           "TIPO_DOCUMENTO"});
    // The payee's bank of the credit, DOC and DDA pages, each with its search.
    for (auto [pagina, edit, pesquisa] : {std::tuple{"TabSheet_cc", "DBEdit19", "SpeedButton2"},
                                          std::tuple{"TabSheet_doc", "DBEdit26", "SpeedButton3"},
                                          std::tuple{"TabDDA", "DBEdit115", "SpeedButton4"}}) {
        r.controles.push_back(
            {Nome(std::string("lblBanco_") + pagina), T::Rotulo, pagina, "Banco Fornecedor"});
        r.controles.push_back({edit, T::Edit, pagina, nullptr, "CODIGO_BANCO_FORNECEDOR"});
        r.controles.push_back({pesquisa, T::Botao, pagina, "..."});
    }
    r.controles.push_back({"lblValorBradesco", T::Rotulo, "TabSheet_cc", "Valor"});
    r.controles.push_back({"DBEdit1", T::Edit, "TabSheet_cc", nullptr, "VALOR"});
    r.controles.push_back({"Edit1", T::Edit, "TabSheet_ChequeOp", nullptr, "INSTRUCAO"});
    r.controles.push_back({"AdrockRadioGroup2", T::Grupo, "TabSheet_doc",
                           "C (Outra Titularidade)=C|D (Mesma Titularidade)=D", "CAMPO_LIVRE"});
    PaginaBoleto(r, "TabSheet_terceiro", "lb_Linha_Barra", "ed_Codigo_Barra", "rg_Linha_Barra",
                 "DBCtrlGrid1", "dbeCampoBoletoBrd", "dbtTipoCodBar", "psqTipoCodBar",
                 "lblTipoCodBar", "edBanco");
    r.controles.push_back({"SpeedButton1", T::Botao, "TabSheet_terceiro", "Limpar"});
    r.controles.push_back({"Panel14", T::Painel, "TabDDA"});
    r.controles.push_back({"lblMoedaDDA", T::Rotulo, "Panel14", "Moeda"});
    r.controles.push_back({"dbeMoedaDDA", T::Edit, "Panel14", nullptr, "MOEDA"});
    r.controles.push_back({"lblCampoLivreDDA", T::Rotulo, "Panel14", "Campo Livre"});
    r.controles.push_back({"dbeCampoLivreDDA", T::Edit, "Panel14", nullptr, "CAMPO_LIVRE"});
    return r;
}

RegrasBanco BradescoCnab240() {
    RegrasBanco r{237,
                  1,
                  "TabBradescoCNAB240",
                  "pgFormaLancBradesco",
                  {"TabCreditoCCBradesco", "TabDupBancariaBradesco", "TabTributoBradesco",
                   "TabIpvaBradeco", "TabContasTributosComCodigoBarras", "TabPix"},
                  {"Crédito em Conta Corrente", "Liquidação de Títulos em Carteira de Cobrança",
                   "Tributo ", "Ipva", "Contas e Tributos com Código de Barras", "Pix"},
                  Tributos("EPROIDHCSN", "Bradesco"),
                  "lblExercicioBradesco",
                  "pnlFavorecidoBradesco",
                  "pnlDadosFavorecidoBradesco",
                  {},
                  {},
                  {}};
    r.linhas = {
        {"01, 02, 03, 04, 05, 10, 41, 43", "TabCreditoCCBradesco", "100000", "11"},
        {"11",
         "TabContasTributosComCodigoBarras",
         "000010",
         "11",
         nullptr,
         nullptr,
         nullptr,
         {},
         {},
         false,
         'B'},
        {"19, 30, 31",
         "TabDupBancariaBradesco",
         "010000",
         "11",
         nullptr,
         nullptr,
         nullptr,
         {},
         {},
         true},
        {"16", "TabTributoBradesco", "001000", "10", "EOCSN", "Exercício (DDMMAAAA)"},
        {"17", "TabTributoBradesco", "001000", "10", "EOS", "Exercício (MMAAAA)"},
        {"18", "TabTributoBradesco", "001000", "10", "EROS", "Exercício (DDMMAAAA)"},
        {"22", "TabTributoBradesco", "001000", "10", "EPIDHS", "Exercício (MMAAAA)"},
        {"25, 27", "TabIpvaBradeco", "000100", "10"},
        {"45",
         nullptr,
         "000001",
         "--",
         nullptr,
         nullptr,
         nullptr,
         {{"cxDBRG_tipo_chave_pix", Prop::Habilitado, "1"},
          {"DBM_chave_pix", Prop::Habilitado, "1"},
          {"DBM_pix_qrcode", Prop::Habilitado, "0"},
          {"cxDBRG_tipo_do_pagamento", Prop::Item, "0"}}},
        {"47",
         nullptr,
         "000001",
         "--",
         nullptr,
         nullptr,
         nullptr,
         {{"DBM_pix_qrcode", Prop::Habilitado, "1"},
          {"cxDBRG_tipo_chave_pix", Prop::Habilitado, "0"},
          {"DBM_chave_pix", Prop::Habilitado, "0"},
          {"cxDBRG_tipo_do_pagamento", Prop::Item, "0"}}},
    };
    r.habilitacoes = {
        {{"dbAgFornBradesco", "dbDigAgFornBradesco", "dbCcFornBradesco", "dbDigCcFornBradesco",
          "lblAgFornBradesco", "lblDigAgFornBradesco", "lblContaFornBradesco",
          "lblDigContaFornBradesco"},
         Prop::Habilitado,
         Regra::Exceto,
         "02, 10"},
        {{"rgTipoServicoBradesco#0"}, Prop::Habilitado, Regra::Somente, "01, 02, 03, 05, 10, 41"},
        {{"rgTipoServicoBradesco#1"}, Prop::Habilitado, Regra::Somente, "01, 02, 03, 10, 41"},
        {{"rgTipoServicoBradesco#2"},
         Prop::Habilitado,
         Regra::Somente,
         "01, 02, 03, 05, 10, 30, 31, 41, 43"},
        {{"rgTipoServicoBradesco#3"},
         Prop::Habilitado,
         Regra::Somente,
         "16, 17, 18, 19, 21, 22, 25, 27"},
        {{"rgTipoServicoBradesco#4"}, Prop::Habilitado, Regra::Somente, "01, 02, 03, 04, 10, 41"},
        {{"rgTipoServicoBradesco#5"}, Prop::Habilitado, Regra::Somente, "01, 02, 03, 05, 10, 41"},
        {{"rgTipoServicoBradesco#6", "rgTipoServicoBradesco#7"},
         Prop::Habilitado,
         Regra::Somente,
         "01, 02, 03, 10, 41"},
        {{"rgTipoServicoBradesco#8"},
         Prop::Habilitado,
         Regra::Somente,
         "01, 02, 03, 05, 06, 10, 30, 31, 41, 43"},
        {{"rgTipoServicoDupBradesco#0"}, Prop::Habilitado, Regra::Somente, "30, 31"},
        {{"rgTipoServicoDupBradesco#1"}, Prop::Habilitado, Regra::Somente, "13, 30, 31"},
        {{"rgTipoServicoDupBradesco#2"}, Prop::Habilitado, Regra::Somente, "19, 28"},
    };
    Cabecalho(r, "DBCBFormaLancamentoBradesco", "Forma de Lançamento", "Bradesco");
    Paginas(r);
    Conta(r, "TabCreditoCCBradesco", "dbtCodBancoFornBradescoCC", "dbAgFornBradesco",
          "dbDigAgFornBradesco", "dbCcFornBradesco", "dbDigCcFornBradesco",
          {"lblAgFornBradesco", "lblDigAgFornBradesco", "lblContaFornBradesco",
           "lblDigContaFornBradesco"});
    r.controles.push_back(
        {"rgTipoServicoBradesco", T::Grupo, "TabCreditoCCBradesco",
         " Crédito em Conta=01|Pagamento de Aluguel/Condomínio=02|Pagamento de Duplicata/"
         "Títulos=03|Pagamento de Dividendos=04|Pagamento de Mensalidade Escolar=05|Pagamento "
         "de Salários=06|Pagamento a Fornecedores=07|Operações de Câmbios/Fundos/Bolsa de "
         "Valores=08|Repasse de Arrecadação/Pagamento de Tributos=09",
         "FINALIDADE_DOC"});
    PaginaBoleto(r, "TabDupBancariaBradesco", "Label230", "edtCodBarBradesco",
                 "rgTipoLayoutBradesco", "DBCtrlGrid7", "DBEdit157", "dbtTipoCodBarBradesco",
                 "psqTipoCodBarbradesco", "lblTipoCodBarBradesco", "dbtCodBancoFornBradesco");
    r.controles.push_back({"SpeedButton26", T::Botao, "TabDupBancariaBradesco", "Limpar"});
    r.controles.push_back({"rgTipoServicoDupBradesco", T::Grupo, "TabDupBancariaBradesco",
                           "Pagamento Fornecedores=20|Pagamentos Diversos=98|Tributos=22",
                           "FINALIDADE_DOC"});
    PaineisTributo(r, "TabTributoBradesco", "dbtCodigoPagamentoBradesco",
                   "psqCodigoPagamentoBradesco", "DBText22");
    Contribuinte(r, "TabTributoBradesco", "rgTipoContribuinteBradesco", true);
    Contribuinte(r, "TabIpvaBradeco", "rgTipoContribuinteIpvaBradesco", true);
    PaginaContaTributo(
        r, "TabContasTributosComCodigoBarras", "edtCodBarraBradescoCtaTriComCodigoBarra",
        {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
         "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
        "rgTipoLayoutBradescoCtaTriComCodigoBarra", "edtDataVencimentoCtaTriComCodigoBarra",
        "edtValorCtaTriComCodigoBarra", "SpeedButton27", "SpeedButton13",
        "edtDataPagamentoCtaTriComCodigoBarra");
    r.controles.push_back({"cxDBRG_tipo_chave_pix", T::Grupo, "TabPix",
                           "Telefone=01|E-mail=02|CPF/CNPJ=03|Aleatória=04", "TIPO_CHAVE"});
    r.controles.push_back({"lblChaveBradesco", T::Rotulo, "TabPix", "Chave Pix"});
    r.controles.push_back({"DBM_chave_pix", T::Memo, "TabPix", nullptr, "CHAVE_PIX"});
    r.controles.push_back({"lblQRCodeBradesco", T::Rotulo, "TabPix", "Pix QR-Code"});
    r.controles.push_back({"DBM_pix_qrcode", T::Memo, "TabPix", nullptr, "PIX_QRCODE"});
    r.controles.push_back({"cxDBRG_tipo_do_pagamento", T::Grupo, "TabPix",
                           " Crédito em Conta=01|Pagamento de Aluguel/Condomínio=02|Pagamento de "
                           "Duplicata/Títulos=03",
                           "FINALIDADE_DOC"});
    return r;
}

RegrasBanco Citibank() {
    RegrasBanco r{745,
                  -1,
                  "TabCitibank",
                  "pgFormaLancCtb",
                  {"TabCreditoCCCtb", "TabDupBancariaCtb"},
                  {"Crédito em Conta Corrente", "Liquidação de Títulos em Carteira de Cobrança"},
                  {},
                  nullptr,
                  "pnlFavorecidoCtb",
                  "pnlDadosFavorecidoCtb",
                  {},
                  {},
                  {}};
    r.linhas = {
        {"071, 072, 083", "TabCreditoCCCtb", "10", "11"},
        {"073", "TabCreditoCCCtb", "10", "11"},
        {"081", "TabDupBancariaCtb", "01", "11", nullptr, nullptr, nullptr, {}, {}, true},
    };
    r.habilitacoes = {{{"pnlFilialCCCtb"}, Prop::Visivel, Regra::Somente, "073"}};
    Cabecalho(r, "dbFormaLancamentoCtb", "Forma de Lançamento", "Ctb");
    Paginas(r);
    Conta(r, "TabCreditoCCCtb", "dbtCodBancoFornCtbCC", "dbAgFornCtb", "dbDigAgFornCtb",
          "dbCcFornCtb", "dbDigCcFornCtb");
    r.controles.push_back({"pnlFilialCCCtb", T::Painel, "TabCreditoCCCtb"});
    r.controles.push_back({"lblFilialCCCtb", T::Rotulo, "pnlFilialCCCtb", "Código Filial"});
    r.controles.push_back(
        {"dbeFilialCitiBank", T::Edit, "pnlFilialCCCtb", nullptr, "CODIGO_FILIAL"});
    r.controles.push_back({"lblFilialCitiBank", T::Rotulo, "pnlFilialCCCtb", " "});
    PaginaBoleto(r, "TabDupBancariaCtb", "lblCodBarCtb", "edtCodBarCtb", "rgTipoLayoutCtb",
                 "dbCtrlGrdCtb", "dbeCampoBoletouCtb", "dbtTipoCodBarCtb", "psqTipoCodBarCtb",
                 "lblTipoCodBarCtb", "dbtCodBancoFornCtb");
    r.controles.push_back({"SpeedButton20", T::Botao, "TabDupBancariaCtb", "Limpar"});
    return r;
}

// HSBC switches its own pages from its selector; it has no field rules.
RegrasBanco Hsbc() {
    RegrasBanco r{399,
                  -1,
                  "TabHSBC",
                  "PageControl3",
                  {"TabSheet1", "TabSheet2"},
                  {"Crédito em Conta Corrente", "Liquidação de Títulos em Carteira de Cobrança"},
                  {},
                  nullptr,
                  nullptr,
                  nullptr,
                  {},
                  {},
                  {}};
    Cabecalho(r, "DBComboBox2", "Forma de Lançamento", "HSBC");
    Paginas(r);
    r.controles.push_back({"lblFavorecidoHSBC", T::Rotulo, "TabSheet1", kFavorecido});
    r.controles.push_back({"DBEdit4", T::Edit, "TabSheet1", nullptr, "RAZAO_SOCIAL_FAVORECIDO"});
    r.controles.push_back({"lblCnpjCpfHSBC", T::Rotulo, "TabSheet1", "CNPJ/CPF"});
    r.controles.push_back({"DBEdit5", T::Edit, "TabSheet1", nullptr, "CNPJ_CPF_FAVORECIDO"});
    Conta(r, "TabSheet1", "DBEdit6", "DBEdit7", "DBEdit9", "DBEdit8", "DBEdit10");
    r.controles.push_back({"AdrockDBRadioGroup12", T::Grupo, "TabSheet1",
                           "Crédito em Conta=1|Pagamento Fornecedores=20|Tributos=95",
                           "FINALIDADE_DOC"});
    r.controles.push_back({"lblValorHSBC", T::Rotulo, "TabSheet1", "Valor"});
    r.controles.push_back({"DBEdit3", T::Edit, "TabSheet1", nullptr, "VALOR"});
    r.controles.push_back({"Label17", T::Rotulo, "TabSheet1", "Código Pagamento INSS"});
    r.controles.push_back({"DBEdit11", T::Edit, "TabSheet1", nullptr, "CODIGO_PARAMETRO_PAG_INSS"});
    r.controles.push_back({"SpeedButton9", T::Botao, "TabSheet1", "..."});
    r.controles.push_back(
        {"DBText4", T::Texto, "TabSheet1", nullptr, "DESCRICAO_PARAMETRO_PAG_INSS"});
    PaginaBoleto(r, "TabSheet2", "Label20", "edtCodBarHSBC", "rgTipoLayoutHSBC", "DBCtrlGrid2",
                 "dbeCampoBoletoHSBC", "dbtTipoCodBarHSBC", "psqTipoCodBarHSBC",
                 "lblTipoCodBarHSBC", "DBEdit13");
    r.controles.push_back({"SpeedButton12", T::Botao, "TabSheet2", "Limpar"});
    return r;
}

}  // namespace partes

const std::vector<RegrasBanco>& TabelasRegrasBanco() {
    using namespace partes;
    static const std::vector<RegrasBanco> tabelas = [] {
        std::vector<RegrasBanco> t = {
            BancoDoBrasil(),  Santander(),       Itau(),     Real(), Unibanco(),
            BradescoPagfor(), BradescoCnab240(), Citibank(), Hsbc()};
        TabelasQuatroBancos(t);
        return t;
    }();
    return tabelas;
}

}  // namespace velta::payables
