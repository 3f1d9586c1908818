// The controls of the Banrisul, Safra, Sofisa and Sicoob tabs. Their pages
// and presets are routines of their own (the dialog's four-bank rules); the
// tables here only build the tabs.

#include <string>
#include <vector>

#include "payables/RegrasBancoModalidade.h"
#include "payables/TabelasBancoPartes.h"

namespace velta::payables {

namespace {

using T = Tipo;

// One tab: the form-of-entry list, page control, pages, payee panel.
RegrasBanco Aba(int banco, const char* aba, const char* paginas, std::vector<const char*> abas,
                std::vector<const char*> legendas, const char* seletor, const char* rotulo,
                const char* favorecido) {
    RegrasBanco r{
        banco,   -1, aba, paginas, std::move(abas), std::move(legendas), {}, nullptr, nullptr,
        nullptr, {}, {},  {}};
    r.controles.push_back({seletor, T::Lista, aba, nullptr, "MODALIDADE_PAGAMENTO"});
    r.controles.push_back({rotulo, T::Rotulo, aba, "Modalidade"});
    r.controles.push_back({favorecido, T::Painel, aba});
    r.controles.push_back({paginas, T::Abas, aba});
    for (std::size_t i = 0; i < r.abasPagina.size(); ++i)
        r.controles.push_back({r.abasPagina[i], T::Aba, paginas, r.legendasPagina[i]});
    return r;
}

struct NomesConta {
    const char* banco;
    const char* botao;
    const char* agencia;
    const char* digAgencia;
    const char* conta;
    const char* digConta;
};

void Conta(RegrasBanco& r, const char* pagina, const NomesConta& n) {
    r.controles.push_back({n.banco, T::Edit, pagina, nullptr, "CODIGO_BANCO_FORNECEDOR"});
    r.controles.push_back({n.botao, T::Botao, pagina, "..."});
    r.controles.push_back({n.agencia, T::Edit, pagina, nullptr, "CODIGO_AGENCIA_FORNECEDOR"});
    r.controles.push_back({n.digAgencia, T::Edit, pagina, nullptr, "DIGITO_AGENCIA_FORNECEDOR"});
    r.controles.push_back({n.conta, T::Edit, pagina, nullptr, "CONTA_CORRENTE_FORNECEDOR"});
    r.controles.push_back({n.digConta, T::Edit, pagina, nullptr, "DIGITO_CONTA_FORNECEDOR"});
}

// The slip page (barcode, layout, barcode type, field grid) with the
// bank-name label, and the page of bills and taxes with barcode, their
// controls named after the bank.
void Boleto(RegrasBanco& r, const char* pagina, const char* banco, const char* codigo,
            const char* tipo, const char* rotuloNome, const char* rotuloTipo,
            const char* botaoBanco, const char* cadastro, const std::string& s) {
    using partes::Nome;
    partes::PaginaBoleto(r, pagina, Nome("lblCodBar" + s), codigo, Nome("rgTipoLayout" + s),
                         Nome("DBCtrlGrid" + s), Nome("dbeCampoBoleto" + s), tipo,
                         Nome("psqTipoCodBar" + s), rotuloTipo, banco);
    r.controles.push_back({botaoBanco, T::Botao, pagina, "..."});
    r.controles.push_back({cadastro, T::Botao, pagina, "+"});
    r.controles.push_back({rotuloNome, T::Rotulo, pagina, " "});
}

void ContaTributo(RegrasBanco& r, const char* pagina, const char* grupo, const std::string& s) {
    using partes::Nome;
    const std::string c = s + "CtaTriComCodigoBarra";
    partes::PaginaContaTributo(r, pagina, Nome("edtCodBarra" + c),
                               {Nome("edtLinDig1" + c), Nome("edtLinDig2" + c),
                                Nome("edtLinDig3" + c), Nome("edtLinDig4" + c)},
                               grupo, Nome("edtDataVencimento" + c), Nome("edtValor" + c),
                               Nome("btnLimpaCodBarra" + c), Nome("btnLimpaLinha" + c),
                               // Sicoob's file asks a utility bill's payment date.
                               s == "Sicoob" ? Nome("edtDataPagamento" + c) : nullptr);
}

struct NomesTributo {
    const char* rotuloReferencia;
    const char* referencia;
    const char* rotuloCodigo;
    const char* codigo;
    const char* botao;
    const char* descricao;
    const char* rotuloExercicio;
    const char* exercicio;
};

void Tributo(RegrasBanco& r, const char* pagina, const NomesTributo& n) {
    r.controles.push_back({n.rotuloExercicio, T::Rotulo, pagina, "Exercício (MMAAAA)"});
    r.controles.push_back({n.exercicio, T::Edit, pagina, nullptr, "EXERCICIO"});
    r.controles.push_back({n.rotuloReferencia, T::Rotulo, pagina, "Nº Referência (Tributo)"});
    r.controles.push_back({n.referencia, T::Edit, pagina, nullptr, "NUMERO_REFERENCIA_TRIBUTO"});
    r.controles.push_back({n.rotuloCodigo, T::Rotulo, pagina, "Código Pagamento"});
    r.controles.push_back({n.codigo, T::Edit, pagina, nullptr, "CODIGO_PARAMETRO_PAG_INSS"});
    r.controles.push_back({n.botao, T::Botao, pagina, "..."});
    r.controles.push_back({n.descricao, T::Texto, pagina, nullptr, "DESCRICAO_PARAMETRO_PAG_INSS"});
}

RegrasBanco Banrisul() {
    RegrasBanco r = Aba(41, "tabBanrisul", "pgcBanrisulTipoDocumentos",
                        {"tabBanrisulContaCorrente", "tabBanrisulTT",
                         "tabBanrisulContasTributosComCodigoBarras", "tabBanrisulTributo"},
                        {"DOC / TED / Crédito em Conta", "Liquidação de Títulos",
                         "Contas e Tributos com Código de Barras", "Tributos"},
                        "cmbBanrisulModalidade", "lblBanrisulModalidade", "PnlBanrisulFavorecido");
    r.controles.push_back(
        {"lblBanrisulFavorecido", T::Rotulo, "PnlBanrisulFavorecido", "Favorecido"});
    r.controles.push_back({"dbeBanrisulFavorecido", T::Edit, "PnlBanrisulFavorecido", nullptr,
                           "RAZAO_SOCIAL_FAVORECIDO"});
    Conta(r, "tabBanrisulContaCorrente",
          {"edtBanrisulBancoFornecedor", "btnBanrisulBancoFornecedor",
           "edtBanrisulAgenciaFornecedor", "edtBanrisulDigitoAgenciaFornecedor",
           "edtBanrisulContaFornecedor", "edtBanrisulDigitoContaFornecedor"});
    r.controles.push_back({"pnlBanrisulPix", T::Painel, "tabBanrisulContaCorrente"});
    // The key kind, key and account type are placed in the panel by the dialog.
    r.controles.push_back({"ckb_Banrisul_tipo_conta_pix", T::Grupo, "pnlBanrisulPix",
                           "Conta Corrente=01|Conta Pagamento=03|Conta Poupança=02", "TIPO_CONTA"});
    Boleto(r, "tabBanrisulTT", "edtBanrisulBancoFornecedorTT", "edtBanrisulCodBarraTT",
           "edtBanrisulTipoCodBarraTT", "LblBancoFornBanrisul", "LblTipoCodigoBarraBanrisul",
           "btnBanrisulBancoTT", "SpeedButton35", "Banrisul");
    ContaTributo(r, "tabBanrisulContasTributosComCodigoBarras", "RdGTipoLayoutTributosBanrisul",
                 "Banrisul");
    Tributo(r, "tabBanrisulTributo",
            {"lblBanrisulTributoNumeroReferencia", "edtBanrisulTributoNumeroReferencia",
             "lblBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento",
             "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento",
             "LblExercicioBanrisul", "edtExercicioBanrisul"});
    return r;
}

RegrasBanco Safra() {
    RegrasBanco r =
        Aba(422, "tabSafra", "pgcSafraTipoDocumentos", {"tabSafraContaCorrente", "tabSafraTitulo"},
            {"DOC / TED / Crédito em Conta", "Liquidação de cobrança"}, "cmbSafraModalidade",
            "lblSafraModalidade", "PnlSafraFavorecido");
    r.controles.push_back({"lblSafraFavorecido", T::Rotulo, "PnlSafraFavorecido", "Favorecido"});
    r.controles.push_back(
        {"dbeSafraFavorecido", T::Edit, "PnlSafraFavorecido", nullptr, "RAZAO_SOCIAL_FAVORECIDO"});
    r.controles.push_back({"pnlSafraCamaraCompensacao", T::Painel, "tabSafraContaCorrente"});
    r.controles.push_back({"rgpSafraCamaraCompensacao", T::Grupo, "tabSafraContaCorrente",
                           "DOC=01|TED=02|CC=03", "CODIGO_COMPENSACAO"});
    Conta(r, "tabSafraContaCorrente",
          {"edtSafraBancoFornecedor", "btnSafraBancoFornecedor", "edtSafraAgenciaFornecedor",
           "edtSafraDigitoAgenciaFornecedor", "edtSafraContaFornecedor",
           "edtSafraDigitoContaFornecedor"});
    r.controles.push_back({"rgSafraTipoDocumento", T::Grupo, "tabSafraContaCorrente",
                           "Nota Fiscal=NF|Fatura=FAT|Outros=OUT", "TIPO_DOCUMENTO"});
    r.controles.push_back({"rgSafraCodigoOcorrencia", T::Grupo, "tabSafraContaCorrente",
                           "Inclusão=01|Alteração=02|Exclusão=03", "INDICATIVO_FORMA_PAGAMENTO"});
    Boleto(r, "tabSafraTitulo", "edtSafraBancoFornecedorTT", "edtSafraCodBarraTT",
           "edtSafraTipoCodBarraTT", "LblBancoFornSafra", "LblTipoCodigoBarraSafra",
           "btnSafraBancoTT", "btnCadastraBancoSafra", "Safra");
    r.controles.push_back({"rgSafraTipoDocumentoTT", T::Grupo, "tabSafraTitulo",
                           "Nota Fiscal=NF|Fatura=FAT|Outros=OUT", "TIPO_DOCUMENTO"});
    r.controles.push_back({"rgSafraCodigoOcorrenciaTT", T::Grupo, "tabSafraTitulo",
                           "Inclusão=01|Alteração=02|Exclusão=03", "INDICATIVO_FORMA_PAGAMENTO"});
    return r;
}

RegrasBanco Sofisa() {
    RegrasBanco r =
        Aba(637, "tabSofisa", "pgcSofisaTipoDocumentos",
            {"tabSofisaContaCorrente", "tabSofisaTT", "tabSofisaContasTributosComCodigoBarras",
             "tabSofisaTributo", "tabSofisaPIX"},
            {"DOC / TED / Crédito em Conta", "Liquidação de Títulos",
             "Contas e Tributos com Código de Barras", "Tributos", "PIX"},
            "cmbSofisaModalidade", "lblSofisaModalidade", "pnlSofisaFavorecido");
    r.controles.push_back({"lblSofisaFavorecido", T::Rotulo, "pnlSofisaFavorecido", "Favorecido"});
    r.controles.push_back({"dbeSofisaFavorecido", T::Edit, "pnlSofisaFavorecido", nullptr,
                           "RAZAO_SOCIAL_FAVORECIDO"});
    r.controles.push_back({"rgpSofisaCamaraCompensacao", T::Grupo, "tabSofisaContaCorrente",
                           "DOC=700|TED=018", "CODIGO_COMPENSACAO"});
    Conta(r, "tabSofisaContaCorrente",
          {"edtSofisaBancoFornecedor", "btnSofisaBancoFornecedor", "edtSofisaAgenciaFornecedor",
           "edtSofisaDigitoAgenciaFornecedor", "edtSofisaContaFornecedor",
           "edtSofisaDigitoContaFornecedor"});
    Boleto(r, "tabSofisaTT", "edtSofisaBancoFornecedorTT", "edtSofisaCodBarraTT",
           "edtSofisaTipoCodBarraTT", "LblBancoFornSofisa", "LblTipoCodigoBarraSofisa",
           "btnSofisaBancoTT", "SpeedButton36", "Sofisa");
    ContaTributo(r, "tabSofisaContasTributosComCodigoBarras", "RdGTipoLayoutTributosSofisa",
                 "Sofisa");
    Tributo(r, "tabSofisaTributo",
            {"lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia",
             "lblSofisaTributoCodPagamento", "edtSofisaTributoCodPagamento",
             "btnSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento", "LblExercicioSofisa",
             "edtExercicioSofisa"});
    r.controles.push_back({"ckb_Sofisa_tipo_chave_pix", T::Grupo, "tabSofisaPIX",
                           "Telefone=01|E-mail=02|CPF/CNPJ=03|Chave Aleatória=04", "TIPO_CHAVE"});
    r.controles.push_back({"edt_Sofisa_chave_pix", T::Memo, "tabSofisaPIX", nullptr, "CHAVE_PIX"});
    r.controles.push_back(
        {"edt_sofisa_pix_qrcode", T::Memo, "tabSofisaPIX", nullptr, "PIX_QRCODE"});
    r.controles.push_back({"ckb_sofisa_tipo_do_pagamento", T::Grupo, "tabSofisaPIX",
                           "Crédito em Conta=01|Pagamento de Aluguel=02|Pagamento de Duplicata=03",
                           "FINALIDADE_DOC"});
    return r;
}

RegrasBanco Sicoob() {
    RegrasBanco r =
        Aba(756, "TbSSicoob", "PgCSicoob",
            {"TbSCreditoCCSicoob", "TbSDupBancariaSicoob", "TbSContasTributosComCodigoBarrasSicoob",
             "TbSTributoSicoob"},
            {"DOC / TED / Crédito em Conta", "Liquidação de Títulos",
             "Contas e Tributos com Código de Barras", "Tributos"},
            "DBLkC_ModalidadeSicoob", "lblModalidadeSicoob", "PnlFavorecidoCPF_CNPJSicoob");
    r.controles.push_back(
        {"lblFavorecidoSicoob", T::Rotulo, "PnlFavorecidoCPF_CNPJSicoob", "Favorecido"});
    r.controles.push_back({"dbeFavorecidoSicoob", T::Edit, "PnlFavorecidoCPF_CNPJSicoob", nullptr,
                           "RAZAO_SOCIAL_FAVORECIDO"});
    r.controles.push_back({"cxDBRadioGroup28", T::Grupo, "TbSCreditoCCSicoob", "DOC=700|TED=018",
                           "CODIGO_COMPENSACAO"});
    Conta(r, "TbSCreditoCCSicoob",
          {"DBEdit156", "SpeedButton29", "edtSicoobAgenciaFornecedor",
           "edtSicoobDigitoAgenciaFornecedor", "edtSicoobContaFornecedor",
           "edtSicoobDigitoContaFornecedor"});
    Boleto(r, "TbSDupBancariaSicoob", "DBEdtCodBancoFornSicoob", "EdtCodBarraSicoob",
           "DBEdTipoCodBarSicoob", "LblBancoFornSicoob", "LblTipoCodigoBarraSicoob",
           "SpBBancoFornSicoob", "SpeedButton31", "Sicoob");
    ContaTributo(r, "TbSContasTributosComCodigoBarrasSicoob", "RdGTipoLayoutTributosSicoob",
                 "Sicoob");
    Tributo(
        r, "TbSTributoSicoob",
        {"Label310", "DBEdit189", "Label320", "Edt_CodigoPagamentoSicoob",
         "SpBCodigoPagamentoSicoob", "DBText25", "LblExercicioSicoob", "DBEditExercicioSicoob"});
    return r;
}

}  // namespace

void TabelasQuatroBancos(std::vector<RegrasBanco>& tabelas) {
    tabelas.push_back(Banrisul());
    tabelas.push_back(Safra());
    tabelas.push_back(Sofisa());
    tabelas.push_back(Sicoob());
}

}  // namespace velta::payables
