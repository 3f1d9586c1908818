// The item grid's PARA tax codes: the entry-CFOP list of a row with the
// first-digit rule of the operation's direction, the existence checks of
// the ICMS, IPI and PIS/COFINS situation codes with what each code does to
// the rate cells, the "% Redução" rule and the PARA search buttons.

#include "framework/global/DataBaseAccess.h"
#include "inbound/xml_import/FlagsImportacao.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;
using inbound::NumeroDe;

namespace {

// The first digit of a CFOP written as a plain number ('\0' when none).
char PrimeiroDigito(const std::string& cfop) {
    // Leading zeros are skipped, so "05102" and "5102" both give '5'; "000" and blank give '\0'.
    const std::string t = rtl::Trim(cfop);
    std::size_t i = 0;
    while (i < t.size() && t[i] == '0')
        ++i;
    return i < t.size() ? t[i] : '\0';
}

// The three texts begin with a space because ValidaCFOPOperacao joins them straight after the CFOP
// typed.
const char* const kDentro =
    " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para "
    "utilização Dentro do Estado! Por favor, verifique!";
const char* const kFora =
    " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para "
    "utilização Fora do Estado! Por favor, verifique!";
const char* const kExportacao =
    " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para "
    "utilização em Exportação! Por favor, verifique!";

}  // namespace

// Leaves its result in two members, ExisteRegraNFE and SQLRegraCFOPNFE, which ListaCfopEntrada
// reads right after the call. Both are reset first, so a row without a rule does not inherit the
// list of the row before. It reads the current row of RxMemoryData, which must already be the one
// in question.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MontaRegraCFOP() {
    ExisteRegraNFE = false;
    SQLRegraCFOPNFE.clear();
    // The previous-version form applies the rule to every document.
    if (TipoDocumentoXML != "NFe" && !versaoAnterior_)
        return;
    const char digito = PrimeiroDigito(RxMemoryData.FieldByName("CfopDe").AsString());
    // The issuer's outgoing digit picks the matching entry digit: a CfopDe of "5102" lists the
    // codes that begin with 1, "6102" those with 2 and "7102" those with 3. Another digit, or
    // none, means no rule, and the caller falls back to the list by state.
    const char* inicio = digito == '5' ? "1" : digito == '6' ? "2" : digito == '7' ? "3" : nullptr;
    if (inicio == nullptr)
        return;
    ExisteRegraNFE = true;
    // The digit written into the text is one of three constants, so this list needs no parameter
    // and ListaCfopEntrada can return it with `p` untouched.
    SQLRegraCFOPNFE =
        SqlLines({"SELECT /*PRG#1753*/ CODIGO_NATUREZA_OPERACAO \"Código\", NOME \"Descrição\"",
                  "  FROM VELTA_MAT.NATUREZA_OPERACAO", " WHERE OPERACAO = 'E'",
                  std::string("   AND SUBSTR(CODIGO_NATUREZA_OPERACAO, 1, 1) = '") + inicio + "'"});
}

// Returns the text of the list and adds to `p` the parameter that text needs, if it needs one; the
// two must be run together. The NF-e digit rule wins; without it the list is cut by whether the
// supplier is in the recipient's state. `paraPesquisa` changes only how the supplier is found.
std::string TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ListaCfopEntrada(bool paraPesquisa,
                                                                       db::Params& p) {
    db::Params pf;
    pf.CreateParam("CNPJ").SetAsString(CNPJEmitente);
    // Only UF is used from this row, and only by the state filter further down. A supplier that is
    // not found does not stop the list.
    const std::optional<framework::Row> fornecedor = framework::FirstRow(
        paraPesquisa && !versaoAnterior_
            ? "SELECT /*PRG#1753*/ F.CODIGO_FORNECEDOR, F.UF FROM VELTA_MAT.FORNECEDOR F"
              " JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE"
              " WHERE E.CPF_CNPJ = :CNPJ"
            : "SELECT /*PRG#1753*/ F.CODIGO_FORNECEDOR, F.UF FROM VELTA_MAT.FORNECEDOR F"
              " WHERE F.CGC = :CNPJ",
        pf);
    MontaRegraCFOP();
    if (ExisteRegraNFE)
        return SQLRegraCFOPNFE;
    db::Params pe;
    pe.CreateParam("UF").SetAsString(UfDestinatario);
    pe.CreateParam("CATEGORIA").SetAsFloat(rtl::StrToFloatDef(edt_CategoriaEntrada.Text(), 0));
    // A row for this state and entry category lifts the state filter, leaving every operation of
    // type 'E' in the list. The query runs only when vPermiteTrasporteInterestadual is 1 and the
    // form is not the previous version.
    const bool excecao = !versaoAnterior_ && vPermiteTrasporteInterestadual == 1 &&
                         framework::FirstRow(
                             "SELECT /*PRG#1753*/ 1 FROM VELTA_MAT.CATEGORIA_EXCECAO_UF_CFOP"
                             " WHERE UF = :UF AND SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA",
                             pe)
                             .has_value();
    std::string sql =
        SqlLines({"SELECT /*PRG#1753*/ CODIGO_NATUREZA_OPERACAO \"Código\", NOME \"Descrição\"",
                  "  FROM VELTA_MAT.NATUREZA_OPERACAO", " WHERE OPERACAO = 'E'"});
    if (!excecao) {
        // With the recipient in SP, a supplier in SP gives "DE" and one in MG gives "FE". A
        // supplier not found has an empty state, which differs from any filled one and so gives
        // "FE".
        const std::string ufFornecedor =
            fornecedor ? rtl::VarToStr(fornecedor->Field("UF")) : std::string();
        sql += "   AND TIPO_NATUREZA = :TIPO_NATUREZA\n";
        p.CreateParam("TIPO_NATUREZA").SetAsString(ufFornecedor == UfDestinatario ? "DE" : "FE");
    }
    return sql;
}

// Explains a refusal in terms of direction: it returns quietly when the first digit of CfopPara
// fits or when no rule applies, and otherwise does not return. ValidaCfopPara counts on that and
// follows it with its general message.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ValidaCFOPOperacao() {
    const std::string de = rtl::Trim(RxMemoryData.FieldByName("CfopDe").AsString());
    const std::string para = rtl::Trim(RxMemoryData.FieldByName("CfopPara").AsString());
    const char digitoPara = PrimeiroDigito(para);
    const char* esperado = nullptr;
    char exigido = '\0';
    if (TipoDocumentoXML == "NFe" || versaoAnterior_) {
        // With a CfopDe of "6102" and a CfopPara of "1102", '2' is required and '1' found, so the
        // out-of-state text is raised. These pairs must agree with those in MontaRegraCFOP, or a
        // code offered in the list could be refused here.
        switch (PrimeiroDigito(de)) {
            case '5':
                exigido = '1', esperado = kDentro;
                break;
            case '6':
                exigido = '2', esperado = kFora;
                break;
            case '7':
                exigido = '3', esperado = kExportacao;
                break;
            default:
                return;
        }
    } else {
        db::Params pe;
        pe.CreateParam("UF").SetAsString(UfDestinatario);
        pe.CreateParam("CATEGORIA").SetAsFloat(rtl::StrToFloatDef(edt_CategoriaEntrada.Text(), 0));
        // The same exception that lifts the state filter in ListaCfopEntrada also lifts the digit
        // requirement.
        if (vPermiteTrasporteInterestadual == 1 &&
            framework::FirstRow("SELECT /*PRG#1753*/ 1 FROM VELTA_MAT.CATEGORIA_EXCECAO_UF_CFOP"
                                " WHERE UF = :UF AND SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA",
                                pe))
            return;
        // The state compared here is UF, the one GravaCabecalhoNota saves on the invoice, while
        // ListaCfopEntrada uses the state in the supplier's record.
        if (UF == UfDestinatario)
            exigido = '1', esperado = kDentro;
        else
            exigido = '2', esperado = kFora;
    }
    if (digitoPara == exigido)
        return;
    // The previous-version form shows its own message and then aborts; the other raises an error
    // that carries the document number and leaves the showing to whoever catches it.
    if (versaoAnterior_) {
        Recusa("O CFOP informado " + para + esperado, "Atenção", MB_OK | MB_ICONWARNING);
        rtl::Abort();
    }
    throw rtl::Exception(nNF + " - O CFOP informado " + para + esperado);
}

// Accepts the code when it is in the very list the search would build from, apart from how the
// supplier is found. A blank code passes, and nothing is checked while ChecagemImpostos is false.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ValidaCfopPara(db::Field& f) {
    if (!ChecagemImpostos())
        return;
    const std::string novo = rtl::Trim(f.AsString());
    if (novo.empty())
        return;
    db::Params p;
    // `p` may come back with TIPO_NATUREZA in it, and CODIGO joins it there, because the outer
    // query runs both texts as one.
    std::string sql = ListaCfopEntrada(false, p);
    p.CreateParam("CODIGO").SetAsString(novo);
    // The outer query finds the code by the quoted alias "Código", so both lists built above must
    // keep that exact name.
    if (framework::FirstRow("SELECT 1 FROM (" + sql + ") WHERE \"Código\" = :CODIGO", p))
        return;
    // Goes first because its message tells what is wrong with the direction. The general message
    // is reached only when the direction fits, or has no rule, and the code is still not in the
    // list.
    ValidaCFOPOperacao();
    MessageBox("CFOP Inválido, ou não cadastrado!", "Atenção", MB_OK | MB_ICONWARNING);
    rtl::Abort();
}

// Checks only that the code exists. Unlike the IPI and PIS/COFINS tables, this one is read without
// the OPERACAO = 'E' filter.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ValidaIcmsPara(db::Field& f) {
    if (!ChecagemImpostos() || f.AsString().empty())
        return;
    db::Params p;
    p.CreateParam("CODIGO").SetAsString(f.AsString());
    if (framework::FirstRow("SELECT /*PRG#1753*/ 1 FROM VELTA_FIS.SITUACAO_TRIBUTARIA"
                            " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO",
                            p))
        return;
    Recusa(versaoAnterior_ ? Prefixo("ICMS inválido.") : std::string("ICMS inválido."), "ICMS",
           MB_OK | MB_ICONINFORMATION);
    // The message alone would let the value stand; the abort is what breaks off the change.
    rtl::Abort();
}

namespace {

// CODIGO_TIPO_TRIBUTACAO of a code of one of the situation tables.
int TipoTributacao(const char* tabela, const char* coluna, const std::string& codigo,
                   bool entrada) {
    // The table and column names go into the text as they are, so they must be constants of the
    // caller; only the code is bound. A code without a row gives 0, which the callers treat like
    // any type other than 1.
    db::Params p;
    p.CreateParam("CODIGO").SetAsString(codigo);
    const std::optional<framework::Row> r = framework::FirstRow(
        std::string("SELECT /*PRG#1753*/ CODIGO_TIPO_TRIBUTACAO FROM ") + tabela + " WHERE " +
            coluna + " = :CODIGO" + (entrada ? " AND OPERACAO = 'E'" : ""),
        p);
    return r ? static_cast<int>(NumeroDe(r->Field("CODIGO_TIPO_TRIBUTACAO"))) : 0;
}

}  // namespace

// Decides whether the rate may be typed. An NF-e keeps the rate it has, with the column locked; in
// other documents type 1 opens the column, and any other type zeroes the rate and locks it.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::IcmsParaChange(db::Field& f) {
    GridColumn* aliquota = Coluna("AliquotaIcms");
    if (TipoDocumentoXML == "NFe") {
        aliquota->SetEditing(false);
        return;
    }
    if (TipoTributacao("VELTA_FIS.SITUACAO_TRIBUTARIA", "CODIGO_SITUACAO_TRIBUTARIA", f.AsString(),
                       false) == 1) {
        aliquota->SetEditing(true);
    } else {
        f.DataSet().FieldByName("AliquotaIcms").SetAsFloat(0);
        aliquota->SetEditing(false);
    }
}

// Takes a typed reduction only when IcmsPara is "020" or "070". The comparison is on the exact
// text, so "20" is refused. A null or empty value skips the check, which lets a reduction be
// removed under any code.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ReducaoIcmsDigitada(const rtl::Variant& valor) {
    db::MemTable& d = RxMemoryData;
    if (!valor.IsNullOrEmpty()) {
        const std::string icms = d.FieldByName("IcmsPara").AsString();
        if (icms != "020" && icms != "070") {
            if (d.State() == db::DatasetState::Browse)
                d.Edit();
            // The cell is cleared and the focus moved to the ICMS code before the message, since
            // nothing after the abort would run.
            d.FieldByName("ReducaoIcms").Clear();
            cxGrid1DBBandedTableView1.SetFocusedColumn(Coluna("IcmsPara"));
            Recusa(
                "Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!",
                "Erro", MB_OK | MB_ICONERROR);
            rtl::Abort();
        }
    }
    // The field can be written only in edit or insert state, so a row merely being browsed is
    // opened first. It is not posted here.
    if (d.State() == db::DatasetState::Browse)
        d.Edit();
    d.FieldByName("ReducaoIcms").SetValue(valor);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ValidaIpiPara(db::Field& f) {
    if (!ChecagemImpostos() || f.AsString().empty())
        return;
    db::Params p;
    p.CreateParam("CODIGO").SetAsString(f.AsString());
    // Only entry codes count: one that exists solely for another operation is refused like an
    // unknown one.
    if (framework::FirstRow("SELECT /*PRG#1753*/ 1 FROM VELTA_FIS.SITUACAO_TRIBUTARIA_IPI"
                            " WHERE CODIGO_SITUACAO_IPI = :CODIGO AND OPERACAO = 'E'",
                            p))
        return;
    Recusa(versaoAnterior_ ? Prefixo("IPI inválido.") : std::string("IPI inválido."), "IPI",
           MB_OK | MB_ICONINFORMATION);
    rtl::Abort();
}

// Follows the same rule as IcmsParaChange, but returns first when ChecagemImpostos is false,
// leaving both the rate and the column's lock as they were.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::IpiParaChange(db::Field& f) {
    if (!ChecagemImpostos())
        return;
    GridColumn* aliquota = Coluna("AliquotaIPI");
    if (TipoDocumentoXML == "NFe") {
        aliquota->SetEditing(false);
        return;
    }
    if (TipoTributacao("VELTA_FIS.SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI", f.AsString(),
                       true) == 1) {
        aliquota->SetEditing(true);
    } else {
        f.DataSet().FieldByName("AliquotaIPI").SetAsFloat(0);
        aliquota->SetEditing(false);
    }
}

// One code answers for both PIS and COFINS. Besides checking it, this method brings the rates from
// the table into the row and fills a base that is still zero, which the ICMS and IPI checks do not
// do.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ValidaCofinsPara(db::Field& f) {
    if (!ChecagemImpostos() || f.AsString().empty())
        return;
    db::Params p;
    p.CreateParam("CODIGO").SetAsString(f.AsString());
    // For each tax the non-cumulative rate comes first, and the cumulative one is used only when
    // the first is null.
    const std::optional<framework::Row> r = framework::FirstRow(
        SqlLines({"SELECT /*PRG#1753*/ CODIGO_TIPO_TRIBUTACAO,",
                  "       NVL(ALIQ_PIS_NAO_CUMULATIVO, ALIQ_PIS_CUMULATIVO) ALIQ_PIS,",
                  "       NVL(ALIQ_COFINS_NAO_CUMULATIVO, ALIQ_COFINS_CUMULATIVO) ALIQ_COFINS",
                  "  FROM VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS",
                  " WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO AND OPERACAO = 'E'"}),
        p);
    if (!r) {
        Recusa(
            versaoAnterior_ ? Prefixo("PIS/Cofins inválido.") : std::string("PIS/Cofins inválido."),
            "PIS/Cofins", MB_OK | MB_ICONINFORMATION);
        rtl::Abort();
    }
    // The previous-version form only checks that the code exists.
    if (versaoAnterior_)
        return;
    const bool tributado = NumeroDe(r->Field("CODIGO_TIPO_TRIBUTACAO")) == 1;
    db::Dataset& d = f.DataSet();
    const rtl::Currency liquido = rtl::CurrencyOf(d.FieldByName("ProdutoValorLiquido").Value());
    // With a table rate of 1.65, a base of 0 and a net value of 200.00, the row gets rate 1.65 and
    // base 200.00. A base already filled is kept, and a rate of zero fills none.
    const auto aplica = [&](const char* coluna, const char* aliquota, const char* base) {
        const rtl::Variant& taxa = r->Field(coluna);
        // A taxed code without a rate in the table keeps the rate already in the row. For any
        // other type the null goes on, and the row's rate is overwritten.
        if (taxa.IsNullOrEmpty() && tributado)
            return;
        const double percentual = NumeroDe(taxa);
        d.FieldByName(aliquota).SetAsFloat(percentual);
        if (rtl::CurrencyOf(d.FieldByName(base).Value()) == rtl::Currency() && percentual > 0)
            d.FieldByName(base).SetAsFloat(liquido.ToDouble());
    };
    aplica("ALIQ_PIS", "AliquotaPis", "BaseCalculoPIS");
    aplica("ALIQ_COFINS", "AliquotaCofins", "BaseCalculoCofins");
}

// Same rule as for ICMS, applied to the two rate columns together, with a permission at the end
// that can reopen them.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CofinsParaChange(db::Field& f) {
    GridColumn* pis = Coluna("AliquotaPis");
    GridColumn* cofins = Coluna("AliquotaCofins");
    if (TipoDocumentoXML == "NFe") {
        pis->SetEditing(false);
        cofins->SetEditing(false);
    } else if (TipoTributacao("VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS",
                              "CODIGO_SITUACAO_PIS_COFINS", f.AsString(), true) == 1) {
        pis->SetEditing(true);
        cofins->SetEditing(true);
    } else {
        // Both rates are zeroed before the columns are locked, so the old rate of a taxed code
        // does not remain under one that is not.
        f.DataSet().FieldByName("AliquotaPis").SetAsFloat(0);
        f.DataSet().FieldByName("AliquotaCofins").SetAsFloat(0);
        pis->SetEditing(false);
        cofins->SetEditing(false);
    }
    // Must stay last, because it overrides the locks set above, those of an NF-e included. It
    // changes only the editing: a rate zeroed above stays zero until someone types another.
    if (permiteAlterarAliqPISCOFINS && !versaoAnterior_) {
        pis->SetEditing(true);
        cofins->SetEditing(true);
    }
}

namespace {

// Common path of the four search buttons. It does nothing while vImpostoEntradaAutomatico is on,
// and an empty answer from the search leaves the field as it was.
void Escolhe(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f, int tipo, const char* campo) {
    if (f.vImpostoEntradaAutomatico)
        return;
    const std::string codigo = f.RetornaPesquisa(tipo);
    if (codigo.empty())
        return;
    db::MemTable& d = f.RxMemoryData;
    if (d.State() == db::DatasetState::Browse)
        d.Edit();
    // The code is written and the row posted at once, so other edits pending on the same row are
    // posted with it.
    d.FieldByName(campo).SetAsString(codigo);
    if (d.State() != db::DatasetState::Browse)
        d.Post();
}

}  // namespace

// The number tells RetornaPesquisa which search to open and the name tells where the code goes.
// The two must be changed together in each of the four handlers, or the code of one tax would land
// in another's column.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CfopParaButtonClick() {
    Escolhe(*this, 1, "CfopPara");
}
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::IcmsParaButtonClick() {
    Escolhe(*this, 2, "IcmsPara");
}
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::IpiParaButtonClick() {
    Escolhe(*this, 3, "IpiPara");
}
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CofinsParaButtonClick() {
    Escolhe(*this, 4, "CofinsPara");
}
