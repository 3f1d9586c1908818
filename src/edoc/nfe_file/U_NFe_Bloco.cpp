// The block of one document in the hand-off file: header records, items
// with their taxes, totals, transport, titles and the additional texts.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "edoc/nfe_file/U_NFe_Arquivo.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using velta::rtl::Trim;
using velta::rtl::Variant;
using velta::rtl::VarToStr;

namespace nfe_arquivo {

namespace {

// Null comes out as empty text here, which suits the `.empty()` tests and joined texts. A field
// that must hold the single blank for an absent value goes through Txt, or through an explicit " "
// at the call.
std::string T(const Variant& v) {
    return Trim(VarToStr(v));
}

// Null and empty count as zero, so a caller that must tell "absent" from "zero" has to test the
// column itself first, as the weights and the ST fields do.
double Num(const Variant& v) {
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

// Date of a record field: an absent date becomes the one-blank field. DataBr, below, serves
// running text instead, so it gives an empty string that leaves no gap.
std::string Data(const Variant& v) {
    if (v.IsNullOrEmpty())
        return " ";
    return velta::rtl::FormatDateTime("yyyy-mm-dd", v.AsDateTime());
}

std::string DataBr(const Variant& v) {
    if (v.IsNullOrEmpty())
        return "";
    return velta::rtl::FormatDateTime("dd/mm/yyyy", v.AsDateTime());
}

// Strips dashes, blanks and points from plates and NCM codes, so "ABC-1234" becomes "ABC1234".
// Letters stay, which is why Digitos cannot be used for a plate.
std::string SemPontos(std::string_view texto) {
    std::string s;
    for (char c : texto)
        if (c != '-' && c != ' ' && c != '.')
            s += c;
    return s;
}

// An operation code as 4 digits (its integer part).
std::string Cfop(const Variant& v) {
    // The blank is returned before the padding, since a Null operation would otherwise read as 0
    // and come out as "0000".
    if (v.IsNullOrEmpty())
        return " ";
    return Zeros(Dec(std::trunc(v.AsFloat()), 0), 4);
}

// The last two characters of a tax situation; "" when there is none.
std::string Situacao2(const Variant& v) {
    const std::string s = T(v);
    if (s.empty())
        return "";
    // The result has two characters whenever there is a situation: "5" becomes "05" and "060"
    // becomes "60". Icms compares against two-character texts and depends on this.
    return s.size() <= 2 ? Zeros(s, 2) : s.substr(s.size() - 2);
}

// Number of a situation for range tests. Text that is not a number, the empty one included, gives
// -1, which matches none of the listed situations and so falls to the callers' last branch.
int SituacaoNumero(const std::string& s) {
    // Two digits, the usual case, read at once.
    if (s.size() == 2 && s[0] >= '0' && s[0] <= '9' && s[1] >= '0' && s[1] <= '9')
        return (s[0] - '0') * 10 + (s[1] - '0');
    return velta::rtl::StrToIntDef(s, -1);
}

std::string NumeroOuSN(const Variant& v) {
    const std::string n = T(v);
    return n.empty() ? "SN" : n;
}

// A quantity inside a product description: no needless decimals.
std::string QuantidadeTexto(double q) {
    // Starts from four fixed decimals and strips from the right: 2.5 goes "2.5000" to "2.5", and
    // 10 goes "10.0000" to "10." to "10".
    std::string t = Dec(q, 4);
    // Stripping stops at the decimal point, so the zeros of the integer part survive; that is why
    // the point is removed only afterwards.
    while (!t.empty() && t.back() == '0')
        t.pop_back();
    if (!t.empty() && t.back() == '.')
        t.pop_back();
    return t;
}

// Carrier data as MontaBloco writes it: five fields for X03, then `tag` and `numero` as a record
// of their own. The defaults stand for "no carrier": blank fields, with an X05 record that has an
// empty number.
struct Transporte {
    std::string nome = " ", ie = " ", endereco = " ", uf = " ", cidade = " ";
    std::string tag = "X05";
    std::string numero;
};

// Only a legal person ("J") keeps its state registration; for others, and for an empty or "ISENTO"
// one in upper or lower case, the field is the single blank.
std::string IeLegal(const Variant& ie, const std::string& tipoPessoa) {
    if (tipoPessoa != "J")
        return " ";
    const std::string t = T(ie);
    if (t.empty() || velta::rtl::UpperCase(t) == "ISENTO")
        return " ";
    return t;
}

// Chooses who is named as carrier. Without a carrier nobody is; a carrier with a document is named
// itself; one without a document is replaced, for kinds F, A, DE and DS, by the issuer or the
// recipient, whichever pays the freight. The other kinds name the carrier even without a document
// and leave its number empty.
Transporte DescreveTransporte(const Coluna& d, Tipo tipo) {
    Transporte t;
    if (d("TRANSP_SEQ").IsNullOrEmpty()) {
        // Cattle received by several carriers: none is named.
        t.numero = tipo == Tipo::FE && Num(d("TRANSP_VARIOS")) == 1 ? " " : "";
        return t;
    }
    const std::string digitos = Digitos(VarToStr(d("TRANSP_DOC")));
    // Worked out here because the block below declares its own `tipo`, the person type, which
    // hides the document kind inside that block.
    const bool pagadorSemCnpj =
        tipo == Tipo::F || tipo == Tipo::A || tipo == Tipo::DE || tipo == Tipo::DS;
    if (!digitos.empty() || !pagadorSemCnpj) {
        // The stored person type wins; when it is empty the length decides. A CNPJ has 14 digits
        // and a CPF 11, so more than 11 digits means "J". The type then selects the record tag and
        // the padding width.
        std::string tipo = velta::rtl::UpperCase(T(d("TRANSP_TIPO_PESSOA")));
        if (tipo.empty())
            tipo = digitos.size() > 11 ? "J" : "F";
        (void)tipo;
        t.nome = Txt(d("TRANSP_NOME"));
        t.ie = IeLegal(d("TRANSP_IE"), tipo);
        t.endereco = T(d("TRANSP_ENDERECO")) + " " + T(d("TRANSP_NUMERO"));
        t.uf = Txt(d("TRANSP_UF"));
        t.cidade = Txt(d("TRANSP_CIDADE"));
        t.tag = tipo == "J" ? "X04" : "X05";
        // An empty document stays empty, because padding it would produce a row of zeros that
        // looks like a number.
        t.numero = digitos.empty() ? "" : Zeros(digitos, tipo == "J" ? 14 : 11);
        return t;
    }
    // A carrier without CNPJ: the one who pays the freight.
    if (velta::rtl::UpperCase(T(d("TIPO_FRETE"))) == "C") {
        // Freight type "C" is the issuer's freight, the same test that makes MontaBloco write "0"
        // in record X. The issuer is a company, so the tag is X04 with 14 digits whatever its
        // person type.
        t.nome = Txt(d("EMIT_RAZAO"));
        t.ie = T(d("EMIT_IE")).empty() ? " " : T(d("EMIT_IE"));
        t.endereco = T(d("EMIT_ENDERECO")) + " " + T(d("EMIT_NUMERO"));
        t.uf = Txt(d("EMIT_UF"));
        t.cidade = Txt(d("EMIT_CIDADE"));
        t.tag = "X04";
        t.numero = Zeros(Digitos(VarToStr(d("EMIT_CNPJ"))), 14);
    } else {
        // With any other freight type the recipient pays, so its person type decides between X04
        // with 14 digits and X05 with 11.
        const std::string tipo = velta::rtl::UpperCase(T(d("DEST_TIPO_PESSOA")));
        t.nome = Txt(d("DEST_NOME"));
        t.ie = IeLegal(d("DEST_IE"), tipo);
        t.endereco = T(d("DEST_ENDERECO")) + " " + T(d("DEST_NUMERO"));
        t.uf = Txt(d("DEST_UF"));
        t.cidade = Txt(d("DEST_CIDADE"));
        t.tag = tipo == "J" ? "X04" : "X05";
        t.numero = Zeros(Digitos(VarToStr(d("DEST_DOC"))), tipo == "J" ? 14 : 11);
    }
    return t;
}

// Writes the one ICMS record of an item. The situation picks both the record tag and the list of
// fields, so a new situation needs an entry in `tags` and a branch below. The document row `d` is
// needed only for the totals that can force the base to zero.
void Icms(Registros& r, const Coluna& i, const Coluna& d, const ContextoDocumento& ctx) {
    const std::string sit = Situacao2(i("SITUACAO_TRIBUTARIA"));
    static const std::pair<const char*, const char*> tags[] = {
        {"00", "02"}, {"10", "03"}, {"20", "04"}, {"30", "05"}, {"40", "06"},
        {"51", "07"}, {"60", "08"}, {"70", "09"}, {"90", "10"}};
    // Tag for situations outside the table: 41 and 50 share record N06 with 40, and a missing
    // situation lands there too.
    std::string tagN = "06";
    for (const auto& [s, t] : tags)
        if (sit.size() == 2 && sit[0] == s[0] && sit[1] == s[1])
            tagN = t;
    // A present situation is padded to three digits, so "10" is written as "010" after the
    // separate "0" field.
    const std::string cst = sit.empty() ? "40" : Zeros(sit, 3);
    // Each field is worked out only by the situations that write it.
    auto modBC = [&]() -> std::string {
        // Only the first character is kept, as the field holds one digit. An item without a base
        // modality gets "3".
        return i("MODALIDADE_BC").IsNullOrEmpty() ? "3" : Dec(i("MODALIDADE_BC"), 0).substr(0, 1);
    };
    auto vBC = [&]() -> std::string {
        // The item's base is zeroed when the whole document has no ICMS. Kind A and the kinds that
        // TipoSaida does not count as outgoing look at the total base; the remaining kinds look at
        // the total tax. So an F note with TOT_ICMS 0 writes "0.00" even for an item whose
        // BASE_ICMS is 500.
        const bool icmsZero =
            Num(d(ctx.tipo == Tipo::A || !TipoSaida(ctx.tipo) ? "TOT_BC" : "TOT_ICMS")) == 0;
        return icmsZero ? Dec(0.0, 2) : Dec(i("BASE_ICMS"), 2);
    };
    auto pICMS = [&] { return Dec(i("ALIQUOTA_ICMS_NFE"), 2); };
    auto vICMS = [&] {
        // For ES a Null amount is written as "0.00"; for the other kinds Null stays the single
        // blank that Dec gives.
        return ctx.tipo == Tipo::ES ? Dec(Num(i("VALOR_ICMS_NFE")), 2)
                                    : Dec(i("VALOR_ICMS_NFE"), 2);
    };
    const bool suprimento = ctx.tipo == Tipo::ES;
    // Tax substitution counts as present when the item has an ST modality. ES notes count as
    // having it without looking, and their modality is fixed at "3".
    auto temST = [&] { return suprimento || !i("MODALIDADE_BC_ST").IsNullOrEmpty(); };
    auto modBCST = [&]() -> std::string {
        return suprimento ? "3" : temST() ? Dec(i("MODALIDADE_BC_ST"), 0).substr(0, 1) : " ";
    };
    auto pRedBCST = [&]() -> std::string {
        // Three rules for a zero or Null ST reduction: ES writes a blank, A writes "0.00" when the
        // item has ST, and the other kinds write a blank. Without ST every kind but ES writes a
        // blank.
        if (suprimento)
            return Num(i("REDUCAO_BASE_ST")) != 0 ? Dec(i("REDUCAO_BASE_ST"), 2) : " ";
        if (ctx.tipo == Tipo::A)
            return temST() ? Dec(Num(i("REDUCAO_BASE_ST")), 2) : " ";
        return temST() && Num(i("REDUCAO_BASE_ST")) != 0 ? Dec(i("REDUCAO_BASE_ST"), 2) : " ";
    };
    auto st = [&](const char* coluna) -> std::string {
        // Null differs by kind here: ES passes it to Dec and gets a blank, while the others turn
        // it into "0.00" once the item has ST.
        if (suprimento)
            return Dec(i(coluna), 2);
        return temST() ? Dec(Num(i(coluna)), 2) : " ";
    };
    auto vBCST = [&] { return st("BASE_ICMS_ST"); };
    auto pICMSST = [&] { return st("ALIQUOTA_ICMS_ST"); };
    auto vICMSST = [&] { return st("VALOR_ICMS_ST"); };
    auto pRedBC = [&]() -> std::string {
        // Decides whether a zero reduction is shown. For F and A in production it is written as
        // "0.00" except in situation 90; outside production it is left blank. DE and DS blank it
        // only for 90, EC blanks the field even when there is a reduction, and the remaining kinds
        // blank every zero.
        const double reducao = Num(i("PERCENTUAL_REDUCAO_BASE"));
        const bool producao = ctx.parametros->ambiente == 1;
        if (ctx.tipo == Tipo::F || ctx.tipo == Tipo::A) {
            if (reducao == 0 && ((sit == "90" && producao) || !producao))
                return " ";
        } else if (ctx.tipo == Tipo::DE || ctx.tipo == Tipo::DS) {
            if (reducao == 0 && sit == "90")
                return " ";
        } else if (ctx.tipo == Tipo::EC || reducao == 0) {
            return " ";
        }
        return Dec(reducao, 2);
    };
    const std::string tag = "N" + tagN;
    // The number serves the group 40, 41 and 50; the other branches compare the text. A situation
    // that no branch knows still writes its tag, with the "0" field alone.
    const int numero = SituacaoNumero(sit);
    // The field lambdas run only inside the chosen branch. Asking for a column that the kind's
    // query does not have raises an error, so moving these calls out of the branches could fail
    // kinds whose query lacks a column their situations do not use.
    if (sit == "00")
        r.Reg(tag, {"0", cst, modBC(), vBC(), pICMS(), vICMS()});
    else if (sit == "10")
        r.Reg(tag, {"0", cst, modBC(), vBC(), pICMS(), vICMS(), modBCST(), " ", pRedBCST(), vBCST(),
                    pICMSST(), vICMSST()});
    else if (sit == "20" || sit == "51")
        r.Reg(tag, {"0", cst, modBC(), pRedBC(), vBC(), pICMS(), vICMS()});
    else if (sit == "30")
        r.Reg(tag, {"0", cst, modBCST(), " ", pRedBCST(), vBCST(), pICMSST(), vICMSST()});
    else if (sit.empty() || numero == 40 || numero == 41 || numero == 50)
        r.Reg(tag, {"0", cst});
    else if (sit == "60")
        r.Reg(tag, {"0", cst, vBCST(), vICMSST()});
    else if (sit == "70" || sit == "90")
        r.Reg(tag, {"0", cst, modBC(), pRedBC(), vBC(), pICMS(), vICMS(), modBCST(), " ",
                    pRedBCST(), vBCST(), pICMSST(), vICMSST()});
    else
        r.Reg(tag, {"0"});
}

// Writes the IPI group, O first and then its detail. A taxed situation gives O07 with the amount
// followed by O10 with base and rate; any other gives O08 with the situation alone.
void Ipi(Registros& r, const Coluna& i) {
    const std::string sit = Situacao2(i("SITUACAO_IPI"));
    // A missing situation becomes 52, which is outside the taxed set, so such an item ends as O08
    // and its IPI amounts are not read.
    const std::string cst = sit.empty() ? "52" : sit;
    const int n = SituacaoNumero(cst);
    // Situations 00, 49, 50 and 99 carry amounts. A text that is no number gives -1 and is treated
    // as untaxed.
    const bool tributado = n == 0 || n == 49 || n == 50 || n == 99;
    r.Reg("O", {" ", " ", " ", " ", "999"});
    if (tributado) {
        r.Reg("O07", {cst, Dec(i("VALOR_IPI_NFE"), 2)});
        r.Reg("O10", {Dec(i("BASE_IPI"), 2), Dec(i("ALIQUOTA_IPI_NFE"), 2)});
    } else {
        r.Reg("O08", {cst});
    }
}

// PIS (Q, R) or COFINS (S) of an item.
void Contribuicao(Registros& r, const Coluna& i, bool pis, double qBCProd) {
    const std::string sit = Situacao2(i(pis ? "SITUACAO_PIS" : "SITUACAO_COFINS"));
    // A missing situation becomes 07, written in record 04 without amounts; for PIS it also
    // suppresses the R records below.
    const std::string cst = sit.empty() ? "07" : sit;
    const int n = SituacaoNumero(cst);
    // Record suffix by situation: 1 and 2 give 02, 3 gives 03, 99 gives 05, and everything else
    // shares 04. With the letter in front, a PIS item in situation 01 writes Q and then Q02.
    std::string tag = "04";
    if (n == 1 || n == 2)
        tag = "02";
    else if (n == 3)
        tag = "03";
    else if (n == 99)
        tag = "05";
    // The amounts are read only by the situations that write them.
    auto base = [&](int casas) { return Dec(i(pis ? "BASE_PIS" : "BASE_COFINS"), casas); };
    auto aliquota = [&](int casas) {
        return Dec(i(pis ? "ALIQUOTA_PIS" : "ALIQUOTA_COFINS"), casas);
    };
    auto valor = [&](int casas) {
        return Dec(i(pis ? "VALOR_PIS_NFE" : "VALOR_COFINS_NFE"), casas);
    };
    const std::string letra = pis ? "Q" : "S";
    // The bare letter opens the group and has to precede its detail record.
    r.Reg(letra);
    if (n == 1 || n == 2)
        r.Reg(letra + tag, {cst, base(2), aliquota(2), valor(2)});
    else if (n == 3)
        r.Reg(letra + tag, {cst, Dec(qBCProd, 4), valor(4), valor(2)});
    else if (n == 4 || n == 6 || n == 7 || n == 8 || n == 9)
        r.Reg(letra + tag, {cst});
    else if (n == 99) {
        // Situation 99 needs two records: 05 with situation and amount, then 07 with base and
        // rate.
        r.Reg(letra + tag, {cst, valor(2)});
        r.Reg(letra + "07", {base(2), aliquota(2)});
    } else
        r.Reg(letra + tag);
    if (pis && n != 7) {
        r.Reg("R", {valor(2)});
        r.Reg("R02", {base(2), aliquota(2)});
    }
}

// The ICMS paid at the origin of a cattle purchase, as an accessory expense
// after the other items.
void ItemIcmsOrigem(Registros& r, const Coluna& d, const ContextoDocumento& ctx, int nItem) {
    // Builds a complete item by hand with the same record sequence as an ordinary one. It is one
    // unit priced at the origin ICMS: for 250.00 at 12%, unit price 250.0000, value and base
    // 250.00, ICMS 30.00. PIS, COFINS and, when written, IPI go out without amounts.
    const velta::rtl::Currency icms = velta::rtl::CurrencyOf(d("ICMS_ORIGEM"));
    const double aliquota = Num(d("ALIQUOTA_NFP"));
    r.Reg("H", {std::to_string(nItem), " "});
    r.Reg("I", {"CFOP" + Cfop(d("CFOP_EXTRA")), " ", "DESPESAS ACESSORIAS-ADICIONAL DE CUSTO", " ",
                " ", " ", Cfop(d("CFOP_MAX")), "UN", Dec(1.0, 4), Dec(icms, 4), Dec(icms, 2), " ",
                "UN", Dec(1.0, 4), Dec(icms, 4), " ", " ", " "});
    r.Reg("M");
    r.Reg("N");
    r.Reg("N02", {"0", "00", "3", Dec(icms, 2), Dec(aliquota, 2),
                  Dec(velta::rtl::Currency::FromCents(
                          icms.Percent(velta::rtl::Currency::FromDouble(aliquota)).Cents()),
                      2)});
    // Follows the same switch as the ordinary items, so that a note has the O group on all of its
    // items or on none.
    if (ctx.parametros->criaTagO) {
        r.Reg("O", {" ", " ", " ", " ", "999"});
        r.Reg("O08", {"02"});
    }
    r.Reg("Q");
    r.Reg("Q04", {"07"});
    r.Reg("S");
    r.Reg("S04", {"07"});
}

// Writes every item of the document in query order. Each row is first turned into common values
// (code, text, quantities, amount) by the rules of its kind, then the records H, I, M, N and the
// tax groups are written the same way for all kinds.
void Itens(Registros& r, const Coluna& d, const ContextoDocumento& ctx) {
    // The kind's item query, prepared once per connection and bound for
    // each document; the rows are read as they are stepped.
    std::optional<velta::db::Statement> q;
    try {
        q.emplace(velta::framework::DataBase().Prepare(Consultas(ctx.tipo).itens));
        velta::db::Params params;
        params.CreateParam("SEQUENCIAL").SetAsFloat(Num(d("SEQUENCIAL")));
        // The kinds' item queries do not all take the same parameters. Asking the prepared
        // statement for its names binds the optional ones only where the text uses them.
        for (const std::string& nome : q->ParamNames()) {
            if (nome == "UF_DESTINO")
                params.CreateParam(nome).SetAsString(T(d("DEST_UF")));
            else if (nome == "TABELA_PAUTA")
                params.CreateParam(nome).SetValue(d("DEST_TABELA_PAUTA"));
        }
        q->Bind(params);
    } catch (const std::exception& e) {
        // The new message says which step failed, and the original text follows on a second line.
        throw velta::rtl::Exception(
            std::string(" - Erro ao selecionar os dados do(s) item(ns) da nota: ") + "\n" +
            e.what());
    }
    // Each column of a row is read from the statement once.
    ColunasDoTexto proprias;
    // The shared places hold for a single SQL text, so one ColunasDoTexto must not serve documents
    // of different kinds. Without one, a local map lives as long as this call.
    ColunasDoTexto& colunas = ctx.colunasItens != nullptr ? *ctx.colunasItens : proprias;
    // Sized once and not resized afterwards: the reader returns references into this vector, and
    // growing it would leave them dangling.
    std::vector<Variant> valores(static_cast<std::size_t>(q->ColumnCount()));
    std::vector<char> lidos(valores.size(), 0);
    // The kind of each column, asked once per document (the kinds settle on
    // its first row). A text column's value is its text as it stands: Null
    // only when the text is empty and the column is Null.
    std::vector<velta::db::FieldType> tipos(valores.size(), velta::db::FieldType::Unknown);
    // Reads a column on first use in a row and then serves the stored value. The returned
    // reference keeps its address, but its content belongs to the current row, so anything needed
    // after the next Step must be copied.
    const Coluna i = [&](std::string_view nome) -> const Variant& {
        const auto c = static_cast<std::size_t>(colunas.Indice(*q, nome));
        if (!lidos[c]) {
            const int coluna = static_cast<int>(c);
            if (tipos[c] == velta::db::FieldType::Unknown)
                tipos[c] = q->ColumnType(coluna);
            if (tipos[c] != velta::db::FieldType::String)
                valores[c] = q->Value(coluna);
            else if (const std::string_view texto = q->TextOf(coluna); !texto.empty())
                valores[c] = Variant(texto);
            else
                valores[c] = q->IsNull(coluna) ? Variant::Null() : Variant(std::string());
            lidos[c] = 1;
        }
        return valores[c];
    };
    int nItem = 0;
    while (q->Step()) {
        // Marks all columns unread for the new row. Without this, the values of the previous item
        // would be written again.
        std::fill(lidos.begin(), lidos.end(), 0);
        ++nItem;
        const std::string unidadeTipo = velta::rtl::UpperCase(T(i("TIPO_UNIDADE")));
        const std::string unidade = T(i("UNIDADE"));
        const double quantidade = Num(i("QUANTIDADE"));
        const double peso = Num(i("PESO"));
        const double unitario = Num(i("VALOR_UNITARIO"));
        // vProd is written in cents by Dec, which rounds as SimpleRoundTo(v, -2)
        // does (half away from zero, at 15 significant digits).
        double qCom = quantidade, qTrib = quantidade, qBCProd = quantidade, vProd = 0;
        // Starting values for kinds that set nothing else: the single blank stands for "no
        // additional information" and "no discount".
        std::string infAdProd = " ", cProd, xProd, uCom = unidade, vDesc = " ";
        std::string cfop = Cfop(i("CFOP"));
        if (ctx.tipo == Tipo::F) {
            if (unidadeTipo != "U") {
                // For items not sold by unit, an item without a unit of its own is taxed by
                // weight, and a lot, when there is one, bills the lot's weight. With quantity 10,
                // weight 152.5, no item unit and no lot, both quantities become 152.5.
                const bool semUnidade = T(i("UNIDADE_ITEM")).empty();
                qTrib = semUnidade ? peso : quantidade;
                qCom = !i("LOTE").IsNullOrEmpty() ? Num(i("PESO_LOTE")) : qTrib;
            }
            if (unidadeTipo == "P")
                qBCProd = peso;
            vProd = qCom * (unitario - unitario * Num(i("PERCENTUAL_DESCONTO")) / 100);
            const double pauta = Num(i("PRECO_PAUTA"));
            // The note appears only when a reference price exists and the item sells below it:
            // 14.20 against 15.00 writes it, 15.00 against 15.00 does not.
            if (pauta > 0 && unitario < pauta)
                infAdProd = "Pauta Fiscal: Prod.: " + T(i("CPROD")) +
                            " Valor Pauta: " + Dec(pauta, 2) + ".";
            cProd = T(i("CPROD"));
            xProd = SemQuebras(T(i("DESCRICAO")) + " (" + QuantidadeTexto(quantidade) + ")");
            if (uCom.empty())
                uCom.push_back(' ');
        } else if (ctx.tipo == Tipo::DS) {
            // These returns are measured by weight alone; the quantity column does not reach the
            // record.
            qCom = qTrib = qBCProd = peso;
            vProd = peso * unitario;
            cProd = T(i("CPROD"));
            xProd = SemQuebras(T(i("DESCRICAO")));
            if (uCom.empty())
                uCom.push_back(' ');
        } else if (ctx.tipo == Tipo::DE) {
            // Cattle items under the return's operation; materials by code.
            const bool gado = T(i("TIPO_ITEM")) == "G";
            // Cattle items ("G") have no product code in the record: the return's operation stands
            // in for it, as in "CFOP" plus four digits. Their amount comes ready from the query,
            // while materials are quantity times price.
            cProd = gado ? "CFOP" + Cfop(d("DEVOLUCAO_CFOP")) : T(i("CPROD"));
            xProd = SemQuebras(T(i("DESCRICAO")));
            if (!gado)
                xProd = Corta(xProd, 120);
            vProd = gado ? Num(i("VALOR_TOTAL")) : quantidade * unitario;
            cfop = gado ? Cfop(d("CFOP_MAX")) : Cfop(i("CFOP"));
            if (uCom.empty())
                uCom.push_back(' ');
        } else if (ctx.tipo == Tipo::FE) {
            // Rows of type "E" keep their quantity and full description. Other rows are cut to 120
            // characters and, when their quantity is zero, are billed by weight so that the record
            // does not show a zero quantity.
            const bool especie = T(i("TIPO_ITEM")) == "E";
            cProd = T(i("CPROD"));
            xProd = SemQuebras(T(i("DESCRICAO")));
            if (!especie) {
                xProd = Corta(xProd, 120);
                if (quantidade == 0)
                    qCom = qTrib = qBCProd = peso;
            }
            vProd = Num(i("VALOR_TOTAL"));
            // Each item carries the document's highest operation, the one MontaBloco also names in
            // the operation field of record B.
            cfop = Cfop(d("CFOP_MAX"));
            if (uCom.empty())
                uCom.push_back(' ');
        } else if (ctx.tipo == Tipo::EC) {
            cProd = T(i("CPROD"));
            xProd = Corta(SemQuebras(T(i("DESCRICAO"))), 120);
            // The quantity is rounded to the four decimals the record shows, so quantity times
            // price agrees with the written fields: 1.23456 at 1000 gives 1234.60, not 1234.56.
            vProd = velta::rtl::SimpleRoundTo(quantidade, -4) * unitario;
        } else if (ctx.tipo == Tipo::ES) {
            vProd = Num(i("VALOR_TOTAL"));
            cProd = T(i("CPROD"));
            xProd = Corta(SemQuebras(T(i("DESCRICAO"))), 120);
            if (uCom.empty())
                uCom.push_back(' ');
        } else {  // A
            // Items in KG are billed by weight and all others by quantity, so the value is worked
            // out only after this choice.
            if (velta::rtl::UpperCase(unidade) == "KG") {
                qCom = qTrib = qBCProd = peso;
            }
            vProd = qCom * unitario;
            cProd = T(i("CPROD"));
            // An item without a code is identified by the note's operation instead.
            if (cProd.empty())
                cProd = "CFOP" + Cfop(d("CODIGO_NATUREZA"));
            // The cut comes after the quantity is appended, so the 120 characters include it and a
            // long description can lose it.
            xProd = Corta(SemQuebras(T(i("DESCRICAO")) + " (" + QuantidadeTexto(quantidade) + ")"),
                          120);
            // Compared as written text, so a discount that rounds to zero cents is left blank as
            // well. A Null discount is already the blank.
            const std::string desconto = Dec(i("VALOR_DESCONTO"), 2);
            vDesc = desconto == "0.00" ? " " : desconto;
        }
        // Points are removed before padding; in the other order they would count towards the
        // width. "201.30.00" becomes "2013000" and then "02013000".
        const std::string ncm = i("NCM").IsNullOrEmpty() ? " " : Zeros(SemPontos(T(i("NCM"))), 8);
        r.Reg("H", {std::to_string(nItem), infAdProd});
        // The commercial and the taxable groups share unit and unit price; only their quantities,
        // qCom and qTrib, can differ.
        r.Reg("I", {cProd, " ", xProd, ncm, " ", " ", cfop, uCom, Dec(qCom, 4), Dec(unitario, 4),
                    Dec(vProd, 2), " ", uCom, Dec(qTrib, 4), Dec(unitario, 4), " ", " ", vDesc});
        r.Reg("M");
        r.Reg("N");
        Icms(r, i, d, ctx);
        if (ctx.parametros->criaTagO)
            Ipi(r, i);
        // PIS goes before COFINS. qBCProd is used only by situation 3, which is taxed by quantity.
        Contribuicao(r, i, true, qBCProd);
        Contribuicao(r, i, false, qBCProd);
    }
    // The extra item takes the number after the last one, so it must stay behind the loop.
    if (ctx.tipo == Tipo::FE && Num(d("ICMS_ORIGEM")) > 0)
        ItemIcmsOrigem(r, d, ctx, nItem + 1);
}

// Writes the billing group from the titles read for the whole run. A document without titles, or a
// run that passed none, still gets Y and a Y02 with four empty fields.
void Titulos(Registros& r, const Coluna& d, const ContextoDocumento& ctx) {
    r.Reg("Y");
    static const std::vector<TitulosLote::Titulo> nenhum;
    const std::vector<TitulosLote::Titulo>* titulos = &nenhum;
    if (ctx.titulos != nullptr) {
        // Looked up with the same integer conversion of the document key that LeTitulos uses to
        // store it.
        const auto achado =
            ctx.titulos->porDocumento.find(static_cast<long long>(Num(d("SEQUENCIAL"))));
        if (achado != ctx.titulos->porDocumento.end())
            titulos = &achado->second;
    }
    if (titulos->empty()) {
        r.Reg("Y02", {"", "", "", ""});
        return;
    }
    // The titles' exact sum and its discount, each rounded once to the cent
    // with a half to the even neighbour, as every title amount is.
    velta::rtl::Currency original;
    double percentuais = 0;
    for (const TitulosLote::Titulo& t : *titulos) {
        original += t.valor;
        percentuais += t.percentualDesconto;
    }
    original = original.RoundedTo(2);
    const velta::rtl::Currency desconto =
        original.Percent(velta::rtl::Currency::FromDouble(percentuais)).RoundedTo(2);
    r.Reg("Y02", {Dec(ctx.numero, 0), Dec(original, 2),
                  desconto == velta::rtl::Currency() ? " " : Dec(desconto, 2),
                  Dec(original - desconto, 2)});
    // One Y07 per title, in the due-date order in which LeTitulos stored them.
    for (const TitulosLote::Titulo& t : *titulos)
        r.Reg("Y07", {Txt(t.numero), Data(t.vencimento), Dec(t.valor, 2)});
}

// The fixed text of a cattle purchase: discount, Funrural, origin ICMS,
// advance, withheld taxes, the producer's notes of the purchase order and
// the additional observations.
std::string TextoFixoCompraGado(const Coluna& d) {
    std::string t;
    // Adds a label and amount only when the amount is positive, so zero, Null and negative values
    // leave no trace in the text.
    auto valor = [&](const char* rotulo, const char* coluna) {
        if (Num(d(coluna)) > 0)
            t += std::string(rotulo) + Moeda(Num(d(coluna))) + ". ";
    };
    valor("Desconto: ", "TOT_DESC");
    if (Num(d("DESTACA_FUNRURAL")) == 1 && Num(d("VALOR_FUNRURAL")) > 0)
        t += T(d("DESCRICAO_FUNRURAL")) + " " + Moeda(Num(d("PERCENTUAL_FUNRURAL_PF"))) +
             "% : " + Moeda(Num(d("VALOR_FUNRURAL"))) + ". ";
    valor("ICMS rec. na origem: ", "ICMS_ORIGEM");
    valor("Adiantamento: ", "VALOR_ADIANTAMENTO");
    valor("IRRF: ", "IRRF");
    valor("INSS: ", "INSS");
    valor("CSLL: ", "CSLL");
    // Only a purchase tied to an order has producer's notes to name. The query sums them up as
    // lowest and highest number, count and latest issue date. A purchase without a rural property
    // accepts the notes of all properties.
    if (!d("ID_ORDEM_COMPRA_GADO").IsNullOrEmpty()) {
        velta::db::Query q{"Q_NFP"};
        q.SQL().SetText(
            "SELECT /*PRG#NFE*/ MIN(NP.NUMERO) MENOR, MAX(NP.NUMERO) MAIOR, COUNT(*) QUANTAS,\n"
            "       MAX(NP.DATA_EMISSAO) EMISSAO,\n"
            "       (SELECT COUNT(*) FROM VELTA_PEC.ACERTO_LOTE AL WHERE AL.ID_ACERTO = :ACERTO) "
            "LOTES,\n"
            "       (SELECT MIN(NVL(LA.INTEIRO, 0)) FROM VELTA_PEC.ACERTO_LOTE AL\n"
            "          JOIN VELTA_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = AL.ID_LOTE_ABATE\n"
            "         WHERE AL.ID_ACERTO = :ACERTO) INTEIRO\n"
            "  FROM VELTA_PEC.NOTA_PRODUTOR NP\n"
            " WHERE NP.ID_ORDEM_COMPRA_GADO = :ORDEM AND NP.ID_ENTIDADE = :ENTIDADE\n"
            "   AND (NP.ID_PROPRIEDADE_RURAL = :PROPRIEDADE OR :PROPRIEDADE IS NULL)\n");
        q.ParamByName("ORDEM").SetValue(d("ID_ORDEM_COMPRA_GADO"));
        q.ParamByName("ENTIDADE").SetValue(d("ID_ENTIDADE"));
        q.ParamByName("PROPRIEDADE").SetValue(d("ID_PROPRIEDADE_RURAL"));
        q.ParamByName("ACERTO").SetValue(d("ID_ACERTO"));
        try {
            q.Open();
        } catch (const std::exception& e) {
            throw velta::rtl::Exception(
                std::string(" - Erro ao selecionar as notas do produtor: ") + "\n" + e.what());
        }
        // An aggregate without grouping returns one row even when no note matches, so the fields
        // can be read without an end-of-data test and the count tells whether there is anything to
        // write.
        const int quantas = static_cast<int>(Num(q.FieldByName("QUANTAS").Value()));
        if (quantas > 0) {
            // One note reads "NFP n. 101", two read "NFP n. 101 e 102", and more read "NFP n. 101
            // a 105". The last form names the extremes only; the numbers between need not be
            // consecutive.
            t += "NFP n. " + T(q.FieldByName("MENOR").Value());
            if (quantas == 2)
                t += " e " + T(q.FieldByName("MAIOR").Value());
            else if (quantas > 2)
                t += " a " + T(q.FieldByName("MAIOR").Value());
            t += " de " + DataBr(q.FieldByName("EMISSAO").Value());
            // The entry is partial when the settlement has exactly one lot and that lot is not
            // marked whole. The lot query turns a Null mark into 0, which counts as not whole.
            if (Num(q.FieldByName("LOTES").Value()) == 1 &&
                Num(q.FieldByName("INTEIRO").Value()) != 1)
                t += " ENTRADA PARCIAL";
            t += "; ";
        }
    }
    t += T(d("OBSERVACAO_ADICIONAL")) + ". ";
    return t;
}

// The kind's fixed complementary text.
std::string TextoFixo(const Coluna& d, const ContextoDocumento& ctx) {
    const Parametros& p = *ctx.parametros;
    std::string t;
    const bool saidaComFrete = ctx.tipo == Tipo::F || ctx.tipo == Tipo::A;
    // Freight is read for F and A only; the other kinds work with zero and do not touch the
    // column.
    const velta::rtl::Currency frete =
        saidaComFrete ? velta::rtl::CurrencyOf(d("FRETE")) : velta::rtl::Currency();
    if (ctx.tipo == Tipo::F) {
        // An issuer of the installation's SIF list names the producer.
        const auto sif = p.emitentesSif.find(Zeros(Digitos(VarToStr(d("EMIT_CNPJ"))), 14));
        if (sif != p.emitentesSif.end() && !T(d("EMIT_SIF")).empty())
            t += "MERCADORIA PRODUZIDA POR " +
                 (sif->second.empty() ? T(d("EMIT_RAZAO")) : sif->second) + " SIF " +
                 T(d("EMIT_SIF")) + ". ";
        if (velta::rtl::UpperCase(T(d("DEST_TIPO_PESSOA"))) == "E")
            t += "País destino: " + T(d("DEST_PAIS_NOME")) + ". ";
        t += "Romaneio: " + T(d("ROMANEIO")) + ". ";
        t += "Nro pedido: " + T(d("NUMERO_PEDIDO")) + ". ";
        t += "Seq.: " + T(d("ORDEM_CARREGAMENTO")) + ". ";
        t += "Motorista: " + T(d("MOTORISTA")) + ". ";
        if (frete > velta::rtl::Currency() && p.exibeValorFrete == 1)
            t += "Valor frete: " + Moeda(frete) + ". ";
        if (frete > velta::rtl::Currency() && p.imprimeIcmsFrete == 1) {
            // The tax is worked out from freight and rate on the spot: freight 200,00 at 12 shows
            // base 200,00, ICMS 24,00 and rate 12,00.
            const double aliquota = Num(d("ALIQUOTA_FRETE"));
            t += " Base Cálculo Frete: " + Moeda(frete) + " Valor ICMS frete: " +
                 Moeda(frete.Percent(velta::rtl::Currency::FromDouble(aliquota))) +
                 " Aliq.: " + Moeda(aliquota) + ". ";
        }
        t += "Nro lacre: " + T(d("LACRE")) + ". ";
        t += T(d("OBSERVACAO_CORPO")) + ". ";
        // Both dates are cut to whole days, so a registration that expires on the day of issue
        // still counts, whatever the time of the issue.
        if (Num(d("VALIDA_SUFRAMA")) == 1 && !T(d("DEST_SUFRAMA")).empty() &&
            !d("DEST_VALIDADE_SUFRAMA").IsNullOrEmpty() &&
            std::floor(d("DEST_VALIDADE_SUFRAMA").AsDateTime()) >=
                std::floor(Num(d("DATA_EMISSAO"))))
            t += "Cadastro SUFRAMA nro: " + T(d("DEST_SUFRAMA")) +
                 " Validade: " + DataBr(d("DEST_VALIDADE_SUFRAMA")) + ". ";
        if (p.utilizaSeloFiscal == 1 && !T(d("SELO_FISCAL")).empty())
            t += "Esta NF-e acompanha selo fiscal nro. " + T(d("SELO_FISCAL")) + ". ";
        t += T(d("OBSERVACAO_ADICIONAL")) + ". ";
    } else if (ctx.tipo == Tipo::DE) {
        t = T(d("OBSERVACAO_CORPO")) + ". " + T(d("OBSERVACAO_ADICIONAL")) + ".";
    } else if (ctx.tipo == Tipo::FE) {
        t = TextoFixoCompraGado(d);
    } else if (ctx.tipo == Tipo::DS) {
        // A blank before the added text that follows it.
        t = T(d("OBSERVACAO_ADICIONAL"));
        if (!t.empty())
            t += " ";
    } else if (ctx.tipo == Tipo::ES || ctx.tipo == Tipo::EC) {
        // ES and EC put the document's observations here because MontaBloco leaves their other Z
        // field blank. The final trim removes the blank left when there are no observations.
        const std::string adicionais = T(d("OBSERVACAO_ADICIONAL"));
        if (!adicionais.empty())
            t += adicionais + ". ";
        t += Corta(T(d("OBSERVACOES")), 255);
        t = Trim(t);
    } else if (ctx.tipo == Tipo::A) {
        if (frete > velta::rtl::Currency() && p.exibeValorFrete == 1)
            t += "Vlr frete: " + Moeda(frete) + ". ";
        t += T(d("OBSERVACAO_CORPO")) + ". ";
        t += T(d("OBSERVACAO_ADICIONAL")) + ". ";
        std::string semTab;
        for (char c : t)
            if (c != '\t')
                semTab += c;
        t = semTab;
    }
    // A carriage return ends a record, so a line break typed into an observation would split
    // record Z in two.
    return SemQuebras(t);
}

}  // namespace

TitulosLote LeTitulos(Tipo tipo) {
    TitulosLote lote;
    // Other kinds get an empty result without a query, and MontaBloco does not ask for their
    // titles.
    if (tipo != Tipo::F && tipo != Tipo::A)
        return lote;
    try {
        // Key list 1 must hold the run's documents before this call. A link row counts for a note
        // directly or, when it names no note, through the order. Amounts are converted by their
        // index at the issue date, with factor 1 when there is none, and titles whose commission
        // composition is 'R' are left out.
        velta::db::Statement q = velta::framework::DataBase().Prepare(
            "SELECT /*PRG#NFE*/ N.SEQUENCIAL_NOTA_SAIDA, T.NUMERO_TITULO,\n"
            "       T.VALOR * NVL(VELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, N.DATA_EMISSAO), 1) "
            "VALOR,\n"
            "       NVL(T.PERCENTUAL_DESCONTO, 0) PERCENTUAL_DESCONTO,\n"
            "       CASE WHEN EC.IMPRESSAO_VENCIMENTO_FAT = 'O'\n"
            "            THEN NVL(T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO)\n"
            "            ELSE T.DATA_VENCIMENTO END VENCIMENTO\n"
            "  FROM VELTA_MAT.NOTA_SAIDA N\n"
            "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
            "    ON RT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
            "    OR (RT.SEQUENCIAL_NOTA_SAIDA IS NULL AND RT.SEQUENCIAL_PEDIDO = "
            "N.SEQUENCIAL_PEDIDO)\n"
            "  JOIN VELTA_FIN.TITULO_RECEBER T\n"
            "    ON T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER\n"
            "  JOIN VELTA_FIN.REPRESENTANTE RP\n"
            "    ON RP.SEQUENCIAL_REPRESENTANTE = T.SEQUENCIAL_REPRESENTANTE\n"
            "  LEFT JOIN VELTA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO\n"
            "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EC\n"
            "    ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
            " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = "
            "1)\n"
            "   AND NVL(TC.COMPOSICAO, ' ') <> 'R'\n"
            " ORDER BY N.SEQUENCIAL_NOTA_SAIDA, T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER\n");
        q.Bind(velta::db::Params());
        // Columns are taken by position, so changing the SELECT list means changing these numbers:
        // 1 number, 2 amount, 3 discount percentage, 4 due date. Rows arrive sorted, and appending
        // keeps that order within each document.
        while (q.Step())
            lote.porDocumento[static_cast<long long>(Num(q.Value(0)))].push_back(
                {q.Value(1), q.Value(4), velta::rtl::CurrencyOf(q.Value(2)), Num(q.Value(3))});
    } catch (const std::exception& e) {
        throw velta::rtl::Exception(
            std::string(" - Erro ao selecionar as informações do(s) título(s): ") + "\n" +
            e.what());
    }
    return lote;
}

// Builds the text by appending, so the order of the calls here is the order of the records in the
// file. `titulos` in the context may be null, but `parametros` is read without a test and must be
// set.
std::string MontaBloco(const Coluna& d, const ContextoDocumento& ctx) {
    const Parametros& p = *ctx.parametros;
    const bool saida = TipoSaida(ctx.tipo);
    Registros r;
    const std::string chave = T(d("CHAVE_ACESSO"));
    r.Reg("A", {p.versaoXml, "NFe" + chave});
    // The series field takes digits only; a series that is empty or made of letters alone is
    // written as "1".
    std::string serie = Digitos(VarToStr(d("SERIE")));
    if (serie.empty())
        serie = "1";
    // A cattle purchase names its highest operation.
    const std::string natOp =
        ctx.tipo == Tipo::FE ? Dec(std::trunc(Num(d("CFOP_MAX"))), 0) + " " + T(d("NATOP_NOME"))
                             : Txt(d("NATOP"));
    // The document key is padded to nine digits here, while the note number goes out unpadded. The
    // field after the fixed "1" is the access key's last character, its check digit; the empty
    // test guards the subtraction on a note without a key.
    r.Reg("B", {Txt(d("CUF")), Zeros(Dec(Num(d("SEQUENCIAL")), 0), 9), natOp, Txt(d("INDPAG")),
                Txt(d("MODELO")), serie, Dec(ctx.numero, 0), Data(d("DATA_EMISSAO")),
                Data(d("DATA_SAIDA_ENTRADA")), saida ? "1" : "0", Txt(d("EMIT_CMUN")),
                std::to_string(p.formatoImpressao), "1",
                chave.empty() ? " " : chave.substr(chave.size() - 1), std::to_string(p.ambiente),
                Txt(d("FINNFE")), "3", p.versaoProcesso});

    // The documents referred to; B14 names the company's CNPJ (a return
    // from a legal-person client: the client's).
    const Variant cnpjReferencia =
        ctx.tipo == Tipo::DS && velta::rtl::UpperCase(T(d("DEST_TIPO_PESSOA"))) == "J"
            ? d("DEST_DOC")
            : d("EMIT_CNPJ");
    for (const Referenciada& ref : Referenciadas(ctx.tipo, Num(d("SEQUENCIAL")))) {
        // A referenced document with an access key needs only that key. The others are identified
        // by state, year and month, CNPJ, model, series and number.
        if (!ref.chave.empty()) {
            r.Reg("B13", {ref.chave});
            continue;
        }
        std::string serieRef = Digitos(ref.serie);
        if (serieRef.empty())
            serieRef = "1";
        r.Reg("B14",
              {Txt(ref.cUF),
               ref.emissao.IsNullOrEmpty()
                   ? " "
                   : velta::rtl::FormatDateTime("yymm", ref.emissao.AsDateTime()),
               Zeros(Digitos(VarToStr(cnpjReferencia)), 14), "01", serieRef, Txt(ref.numero)});
    }

    // The company.
    const std::string im = ctx.tipo == Tipo::FE ? "" : T(d("EMIT_IM"));
    r.Reg("C", {T(d("EMIT_RAZAO")), T(d("EMIT_FANTASIA")), Txt(d("EMIT_IE")), " ",
                im.empty() ? " " : im, im.empty() ? " " : Txt(d("EMIT_CNAE"))});
    r.Reg("C02", {Zeros(Digitos(VarToStr(d("EMIT_CNPJ"))), 14)});
    r.Reg("C05",
          {T(d("EMIT_ENDERECO")), NumeroOuSN(d("EMIT_NUMERO")), " ", T(d("EMIT_BAIRRO")),
           Txt(d("EMIT_CMUN")), Capitaliza(T(d("EMIT_CIDADE"))), Txt(d("EMIT_UF")),
           Digitos(VarToStr(d("EMIT_CEP"))), "1058", "BRASIL", Fone(VarToStr(d("EMIT_FONE")))});

    // The recipient.
    const std::string tipoPessoa = velta::rtl::UpperCase(T(d("DEST_TIPO_PESSOA")));
    // Foreign recipients are recognised for F and DS only. They get a blank document under E03,
    // and below the fixed city code 9999999, the city "Exterior" and the state "EX".
    const bool estrangeiro = (ctx.tipo == Tipo::F || ctx.tipo == Tipo::DS) && tipoPessoa == "E";
    const std::string isuf = ctx.tipo == Tipo::F || ctx.tipo == Tipo::A || ctx.tipo == Tipo::DS
                                 ? Txt(d("DEST_ISUF"))
                                 : " ";
    r.Reg("E", {T(d("DEST_NOME")), Txt(d("DEST_IE")), isuf});
    const std::string documento = Digitos(VarToStr(d("DEST_DOC")));
    // Any person type other than "J" is treated as an individual with 11 digits; the padding
    // restores leading zeros a number may have lost.
    std::string tagDoc = "E03", numeroDoc = Zeros(documento, 11);
    if (tipoPessoa == "J") {
        tagDoc = "E02";
        numeroDoc = Zeros(documento, 14);
    } else if (estrangeiro) {
        numeroDoc = " ";
    }
    r.Reg(tagDoc, {numeroDoc});
    // -1 marks an absent country, which is then written as Brazil, code 1058. Code and name depend
    // on the same test so that they cannot disagree.
    const double pais = d("DEST_PAIS_COD").IsNullOrEmpty() ? -1 : Num(d("DEST_PAIS_COD"));
    r.Reg("E05", {T(d("DEST_ENDERECO")), NumeroOuSN(d("DEST_NUMERO")), " ", Txt(d("DEST_BAIRRO")),
                  estrangeiro ? "9999999" : Txt(d("DEST_CMUN")),
                  estrangeiro ? "Exterior" : Capitaliza(T(d("DEST_CIDADE"))),
                  estrangeiro ? "EX" : Txt(d("DEST_UF")), Digitos(VarToStr(d("DEST_CEP"))),
                  pais == -1 ? "1058" : Dec(pais, 0),
                  pais == -1 ? "BRASIL" : velta::rtl::AnsiUpperCase(T(d("DEST_PAIS_NOME"))),
                  Fone(VarToStr(d("DEST_FONE")))});

    // The delivery place.
    if (ctx.tipo == Tipo::F && !d("ENTR_SEQ").IsNullOrEmpty())
        r.Reg("G", {numeroDoc, T(d("ENTR_ENDERECO")), NumeroOuSN(d("ENTR_NUMERO")), " ",
                    Txt(d("ENTR_BAIRRO")), estrangeiro ? "9999999" : Txt(d("ENTR_CMUN")),
                    estrangeiro ? "Exterior" : Capitaliza(T(d("ENTR_CIDADE"))),
                    estrangeiro ? "EX" : Txt(d("ENTR_UF"))});

    // Items come before the totals, and the extra item of a cattle purchase is written inside this
    // call as well.
    Itens(r, d, ctx);

    // Totals.
    r.Reg("W");
    // Null totals are written as "0.00", not blank. The freight field is the exception: it is
    // blank while the company's parameter hides the freight.
    r.Reg("W02",
          {Dec(Num(d("TOT_BC")), 2), Dec(Num(d("TOT_ICMS")), 2), Dec(Num(d("TOT_BCST")), 2),
           Dec(Num(d("TOT_ST")), 2), Dec(Num(d("TOT_PROD")), 2),
           p.exibeValorFrete == 0 ? " " : Dec(Num(d("TOT_FRETE")), 2), " ",
           Dec(Num(d("TOT_DESC")), 2), " ", Dec(Num(d("TOT_IPI")), 2), Dec(Num(d("TOT_PIS")), 2),
           Dec(Num(d("TOT_COFINS")), 2), Dec(Num(d("TOT_OUTRO")), 2), Dec(Num(d("TOT_NF")), 2)});

    // Transport.
    r.Reg("X", {velta::rtl::UpperCase(T(d("TIPO_FRETE"))) == "C" ? "0" : "1"});
    // The carrier takes two records: the descriptive X03 first, then the document under the tag
    // that DescreveTransporte chose.
    const Transporte t = DescreveTransporte(d, ctx.tipo);
    r.Reg("X03", {t.nome, t.ie, t.endereco, t.uf, t.cidade});
    r.Reg(t.tag, {t.numero});
    const std::string placa = SemPontos(VarToStr(d("PLACA")));
    r.Reg("X18", {placa.empty() ? " " : placa, Txt(d("UF_PLACA")), " "});
    // Outgoing and incoming notes have separate switches for showing weights; when off, both
    // weights are blank.
    const bool exibePeso = saida ? p.exibePesoSaida != 0 : p.exibePesoEntrada != 0;
    auto peso = [&](const char* coluna) -> std::string {
        if (!exibePeso)
            return " ";
        if (d(coluna).IsNullOrEmpty())
            return ctx.tipo == Tipo::A ? Dec(0.0, 3) : " ";
        // Rounded to the company's decimals but written with three: 1234.5678 with two decimals
        // becomes 1234.57 and is written "1234.570".
        return Dec(velta::rtl::SimpleRoundTo(Num(d(coluna)), -p.casasPeso), 3);
    };
    r.Reg("X26", {Dec(std::trunc(Num(d("VOLUMES"))), 0), Txt(d("ESPECIE")),
                  ctx.tipo == Tipo::F || ctx.tipo == Tipo::A ? Txt(d("MARCA")) : " ", " ",
                  peso("PESO_LIQUIDO"), peso("PESO_BRUTO")});
    if (ctx.tipo == Tipo::F)
        r.Reg("X33", {Txt(d("LACRE"))});

    if (ctx.tipo == Tipo::F || ctx.tipo == Tipo::A)
        Titulos(r, d, ctx);

    // For ES and EC the observations already go into the fixed text, so they are left out here to
    // avoid appearing twice.
    const bool semFisco = ctx.tipo == Tipo::ES || ctx.tipo == Tipo::EC;
    const std::string fisco =
        semFisco ? " " : Trim(Corta(SemQuebras(VarToStr(d("OBSERVACOES"))), 255));
    // The fixed text comes first and the added text follows without a separator, so any blank
    // between them has to come from the fixed text.
    r.Reg("Z", {fisco, TextoFixo(d, ctx) + ctx.textoAdicional});
    return r.Texto();
}

}  // namespace nfe_arquivo
