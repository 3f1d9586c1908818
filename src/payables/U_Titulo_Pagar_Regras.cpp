// The record rules of a payable title on the list's query: the defaults of
// a new title, the checks of a save, the refusals of a delete, the
// issue-date window and the audit row.

#include <cmath>

#include "framework/global/AuditLog.h"
#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "payables/U_Titulo_Pagar.h"

#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;

namespace {

// Default caption of the refusal boxes raised through Recusa; ValidaDataEmissao shows its own box
// with another caption.
const char* const kAdvertencia = ".:: Advertência ::.";

// Shows the message, then leaves through rtl::Abort and does not return, so a check needs no else
// branch: the lines after a call run only when the rule held. Called from the before-post and
// before-delete handlers, the abort is what stops the save or the delete.
[[noreturn]] void Recusa(const std::string& texto, int icone = MB_ICONERROR,
                         const char* legenda = kAdvertencia) {
    MessageBox(texto, legenda, MB_OK | icone);
    rtl::Abort();
}

// Binds each name and value pair as a query parameter and returns the first row, or nothing when
// the query finds none. Further rows are ignored, so a query that can match several must order
// them itself, as the default-species query does.
std::optional<framework::Row> Linha(const char* sql,
                                    std::initializer_list<std::pair<const char*, rtl::Variant>> v) {
    db::Params p;
    for (const auto& [nome, valor] : v)
        p.CreateParam(nome).SetValue(valor);
    return FirstRow(sql, p);
}

// Reads the first column of the first row. Null comes back both when there is no row and when the
// column itself is null, so a caller that must tell the two apart has to use Linha.
rtl::Variant Valor(const char* sql, std::initializer_list<std::pair<const char*, rtl::Variant>> v) {
    const auto linha = Linha(sql, v);
    return linha ? linha->values.at(0) : rtl::Variant::Null();
}

// Text made only of blanks counts as empty, the same as null.
bool Vazio(const db::Field& f) {
    return f.IsNull() || rtl::Trim(f.AsString()).empty();
}

// Null and blank text read as 0 and are tested before the conversion. Callers therefore cannot
// tell a missing number from a stored zero, and the contract, discount and payee checks rely on
// treating both alike.
double Numero(const db::Field& f) {
    return f.IsNull() || rtl::Trim(f.AsString()).empty() ? 0.0 : f.AsFloat();
}

// Trimmed because callers compare the result with "1" exactly; a padded setting would otherwise
// read as switched off.
std::string Configuracao(const char* coluna) {
    return rtl::Trim(rtl::VarToStr(ValorConfiguracao(coluna)));
}

// The species grants are matched on this trimmed, upper-case form, both for the default of a new
// title and for the check on save. The creation user is stored from UsuarioBanco() as it stands.
std::string UsuarioMaiusculo() {
    return rtl::AnsiUpperCase(rtl::Trim(UsuarioBanco()));
}

}  // namespace

// A missing or null parameter gives 0, and habilitarDataEmissao takes 0 or less as no issue-date
// window at all. The query runs on each call, since nothing is cached.
int DiasEmissaoTituloAvulsoPagar() {
    const rtl::Variant v = Valor(
        "SELECT /*PRG #4043*/ VALOR_N FROM VELTA_FIS.PARAMETRO_CONTABIL"
        " WHERE NOME = 'p$dias_emissao_titulo_avulso'",
        {});
    return v.IsNullOrEmpty() ? 0 : static_cast<int>(v.AsInteger());
}

// The order of the steps matters. The company comes before its name and currency, which are looked
// up from the record, and the general defaults come before the inbound invoice, whose values
// overwrite company, origin, amount and species. Moving step 9 up would let the defaults replace
// the invoice's data.
void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(db::Dataset& d) {
    // 1. The key.
    d.FieldByName("SEQUENCIAL_TITULO_PAGAR")
        .SetValue(Valor(
            "SELECT /*PRG #4043*/ VELTA_FIN.SQ_TITULO_PAGAR.NEXTVAL SEQUENCIAL FROM DUAL", {}));
    // The key is drawn from the sequence at insert time, so a cancelled insert leaves a gap in the
    // numbering. The form keeps a copy of the key of the last inserted title.
    chave_inserida_ = Numero(d.FieldByName("SEQUENCIAL_TITULO_PAGAR"));
    // 2. The company of the combo, or the current one for "<Todas>".
    const double combo = EmpresaCombo();
    // EmpresaCombo() gives 0 when no single company is chosen. With 3 in the combo the title
    // belongs to company 3; with 0 it belongs to the current company.
    const rtl::Variant atual = EmpresaAtual();
    d.FieldByName("CODIGO_EMPRESA").SetValue(combo != 0 ? rtl::Variant(combo) : atual);
    // Shared by the title's company and the collection place; an unknown code gives a null name.
    const auto nomeEmpresa = [](const rtl::Variant& empresa) {
        return Valor(
            "SELECT /*PRG #4043*/ RAZAO_SOCIAL FROM VELTA_FIS.EMPRESA"
            " WHERE CODIGO_EMPRESA = :EMPRESA",
            {{"EMPRESA", empresa}});
    };
    d.FieldByName("RAZAO_SOCIAL_EMPRESA")
        .SetValue(nomeEmpresa(d.FieldByName("CODIGO_EMPRESA").Value()));
    // 3. The collection place.
    rtl::Variant local = Valor(
        "SELECT /*PRG #4043*/ CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM VELTA_FIN.PARAMETROS"
        " WHERE CODIGO_EMPRESA = :EMPRESA",
        {{"EMPRESA", atual}});
    // Both the parameter row and this fallback use the current company, not the one in the combo.
    // With 3 in the combo and 1 as current, the title belongs to 3, while its collection place
    // comes from the parameters of 1, or is 1 itself.
    if (local.IsNullOrEmpty())
        local = atual;
    d.FieldByName("CODIGO_EMPRESA_LOCAL").SetValue(local);
    d.FieldByName("RAZAO_SOCIAL_LOCAL").SetValue(nomeEmpresa(local));
    // 4.
    d.FieldByName("CODIGO_USUARIO").SetAsFloat(static_cast<double>(CodigoUsuarioBanco()));
    // "D" is the origin that habilitarDataEmissao asks for, so a plain new title falls under the
    // issue-date window. A title taken from an inbound invoice is switched to "M" in step 9 and
    // leaves it.
    d.FieldByName("ORIGEM").SetAsString("D");
    d.FieldByName("USUARIO_CRIACAO").SetAsString(UsuarioBanco());
    d.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("00");
    // 5.
    for (const char* c :
         {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
          "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
          "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        d.FieldByName(c).SetAsFloat(0);
    // The code and its sign are set as a pair, because AtualizaTipoDesconto derives the code from
    // the sign again on save.
    d.FieldByName("TIPO_DESCONTO").SetAsString("P");
    d.FieldByName("DESC_TIPO_DESCONTO").SetAsString("%");
    // 6. The default species among those granted to the user: "DUP", "TIT",
    // then any.
    if (const auto especie = Linha(
            "SELECT /*PRG #4043*/ E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO"
            "  FROM VELTA_FIN.ESPECIE_TITULO E"
            "  JOIN VELTA_FIN.ESPECIE_TITULO_USUARIO U"
            "    ON U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO"
            " ORDER BY CASE E.CODIGO_ESPECIE WHEN 'DUP' THEN 0 WHEN 'TIT' THEN 1 ELSE 2 END,"
            "          E.SEQUENCIAL_ESPECIE_TITULO",
            {{"USUARIO", rtl::Variant(UsuarioMaiusculo())}})) {
        // Granted species "ABC", "TIT" and "DUP" rank 2, 1 and 0, so "DUP" wins; equal ranks fall
        // back to the lowest key. A user with no grant gets no default here, and the save will
        // refuse whatever species is entered later.
        d.FieldByName("SEQUENCIAL_ESPECIE_TITULO").SetValue(especie->values.at(0));
        d.FieldByName("CODIGO_ESPECIE").SetValue(especie->values.at(1));
        d.FieldByName("DESCRICAO_ESPECIE_TITULO").SetValue(especie->values.at(2));
    }
    // 7. The company's currency.
    if (const auto indice =
            Linha("SELECT /*PRG #4043*/ E.CODIGO_INDICE, I.DESCRICAO FROM VELTA_FIS.EMPRESA E"
                  "  LEFT JOIN VELTA_FIN.INDICE I ON I.CODIGO_INDICE = E.CODIGO_INDICE"
                  " WHERE E.CODIGO_EMPRESA = :EMPRESA",
                  {{"EMPRESA", d.FieldByName("CODIGO_EMPRESA").Value()}})) {
        // The outer join keeps the company's row when its currency has no match in the index
        // table; the code is then filled and the description stays null.
        d.FieldByName("CODIGO_INDICE").SetValue(indice->values.at(0));
        d.FieldByName("DESCRICAO_INDICE").SetValue(indice->values.at(1));
    }
    // 8.
    const std::string formato = d.FieldByName("VALOR").DisplayFormat();
    // These four amounts borrow the display format of VALOR. Only their appearance changes, not
    // the stored numbers.
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
        d.FieldByName(c).SetDisplayFormat(formato);
    // 9. Opened from the inbound-invoice detail: the title of its invoice.
    if (F_Nota_Entrada_Detalhe_Novo != nullptr &&
        F_Nota_Entrada_Detalhe_Novo->MainTable != nullptr &&
        F_Nota_Entrada_Detalhe_Novo->MainTable->Active() &&
        !F_Nota_Entrada_Detalhe_Novo->MainTable->IsEmpty())
        TituloDaNotaEntrada(d, *F_Nota_Entrada_Detalhe_Novo->MainTable);
    // 10. The workstation's date.
    d.FieldByName("DATA_EMISSAO").SetAsDateTime(std::floor(rtl::Now()));
}

// Overwrites part of the defaults already set by the insert handler, so it must run after them.
// Inside, the creditor code has to be copied before the name lookup at the end, which reads it
// back from the title.
void TF_Titulo_Pagar::TituloDaNotaEntrada(db::Dataset& d, db::Dataset& nota) {
    d.FieldByName("SEQUENCIAL_NOTA_ENTRADA")
        .SetValue(nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    d.FieldByName("CODIGO_EMPRESA").SetValue(nota.FieldByName("CODIGO_EMPRESA").Value());
    // A missing supplier is what marks a client's invoice. The same flag picks which code is
    // copied and which table supplies the name, so the two stay consistent.
    const bool cliente = nota.FieldByName("CODIGO_FORNECEDOR").IsNull();
    if (cliente)
        d.FieldByName("CODIGO_CLIENTE").SetValue(nota.FieldByName("CODIGO_CLIENTE").Value());
    else
        d.FieldByName("CODIGO_FORNECEDOR").SetValue(nota.FieldByName("CODIGO_FORNECEDOR").Value());
    d.FieldByName("ORIGEM").SetAsString("M");
    d.FieldByName("VALOR").SetValue(nota.FieldByName("VALOR_TOTAL").Value());
    const db::Field& numero = nota.FieldByName("NOTA_ENTRADA");
    d.FieldByName("NUMERO_TITULO").SetAsString(numero.AsString());
    // The bank number is rebuilt from the numeric value, so 12345 gives "12345" without any
    // formatting. Null is tested first, so that it gives empty text instead of a number.
    d.FieldByName("NUMERO_TITULO_BANCO")
        .SetAsString(numero.IsNull() ? "" : rtl::FloatToStr(numero.AsFloat()));
    // The species of the entry category, else the company's default species,
    // else the invoice's own species code.
    auto especie = Linha(
        "SELECT /*PRG #4043*/ E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO"
        "  FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA C"
        "  JOIN VELTA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = "
        "C.SEQUENCIAL_ESPECIE_TITULO"
        " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA",
        {{"CATEGORIA", nota.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value()}});
    // Reached when the category is missing or has no species, since the inner join yields no row
    // in both cases. The company default is looked up for the invoice's company, not the current
    // one.
    if (!especie)
        especie = Linha(
            "SELECT /*PRG #4043*/ E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE, E.DESCRICAO"
            "  FROM VELTA_MAT.PARAMETRO_MATERIAIS P"
            "  JOIN VELTA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = "
            "P.SEQUENCIAL_ESPECIE_DEFAULT"
            " WHERE P.CODIGO_EMPRESA = :EMPRESA",
            {{"EMPRESA", nota.FieldByName("CODIGO_EMPRESA").Value()}});
    // Either of the two queries above returns the same three columns in the same order, so one
    // block can copy them; a change to one select list must be made in the other as well.
    if (especie) {
        d.FieldByName("SEQUENCIAL_ESPECIE_TITULO").SetValue(especie->values.at(0));
        d.FieldByName("CODIGO_ESPECIE").SetValue(especie->values.at(1));
        d.FieldByName("DESCRICAO_ESPECIE_TITULO").SetValue(especie->values.at(2));
    } else {
        d.FieldByName("SEQUENCIAL_ESPECIE_TITULO")
            .SetValue(
                Valor("SELECT /*PRG #4043*/ SEQUENCIAL_ESPECIE_TITULO FROM VELTA_FIN.ESPECIE_TITULO"
                      " WHERE CODIGO_ESPECIE = :CODIGO",
                      {{"CODIGO", nota.FieldByName("ESPECIE").Value()}}));
    }
    // The creditor's name; a client's invoice names the client, so that its
    // title can be saved.
    d.FieldByName("RAZAO_SOCIAL_FORNECEDOR")
        .SetValue(
            cliente ? Valor("SELECT RAZAO_SOCIAL FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                            {{"C", d.FieldByName("CODIGO_CLIENTE").Value()}})
                    : Valor("SELECT RAZAO_SOCIAL FROM VELTA_MAT.FORNECEDOR"
                            " WHERE CODIGO_FORNECEDOR = :F",
                            {{"F", d.FieldByName("CODIGO_FORNECEDOR").Value()}}));
}

// The sign shown to the user is the source and the stored code follows it: exactly "%" gives "P",
// and anything else, empty text included, gives "V". A value written straight into TIPO_DESCONTO
// is replaced on save.
void TF_Titulo_Pagar::AtualizaTipoDesconto(db::Dataset& d) {
    d.FieldByName("TIPO_DESCONTO")
        .SetAsString(d.FieldByName("DESC_TIPO_DESCONTO").AsString() == "%" ? "P" : "V");
}

// The window applies while a title is being inserted, has origin "D" and a positive number of days
// is configured. State and origin are tested first, so the parameter query is skipped for edits
// and other origins.
bool TF_Titulo_Pagar::habilitarDataEmissao(db::Dataset& d) {
    return d.State() == db::DatasetState::Insert && d.FieldByName("ORIGEM").AsString() == "D" &&
           DiasEmissaoTituloAvulsoPagar() > 0;
}

// Returns true when no window applies, so edited titles and those of other origins keep their date
// unchecked. On failure it has already told the user, and the caller only has to stop.
bool TF_Titulo_Pagar::ValidaDataEmissao(db::Dataset& d) {
    if (!habilitarDataEmissao(d))
        return true;
    const int dias = DiasEmissaoTituloAvulsoPagar();
    // Dates are day numbers with the time as the fraction, so floor leaves the whole day. With 5
    // days allowed and today as day 45000, days 44995 to 45000 pass, both ends included, while
    // 44994 and 45001 are refused.
    const double hoje = std::floor(rtl::Now());
    const db::Field& emissao = d.FieldByName("DATA_EMISSAO");
    // The 0 is only a placeholder for an empty date; the test below refuses null explicitly, so an
    // issue date is mandatory while the window applies.
    const double dia = emissao.IsNull() ? 0 : std::floor(emissao.AsDateTime());
    if (!emissao.IsNull() && dia >= hoje - dias && dia <= hoje)
        return true;
    MessageBox("Data de Emissão não permitida!\r Informe uma data entre " +
                   rtl::DateToStr(hoje - dias) + " e " + rtl::DateToStr(hoje),
               "Atenção", MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// Completes and checks the record before it is written. The first failed rule aborts, and nothing
// here undoes the fields that earlier steps have already set. Step 3 must precede step 12: it
// derives the species key from the typed code, and an unknown code gives a null key, which finds
// no grant and is refused there.
void TF_Titulo_Pagar::Q_TituloPagarBeforePost(db::Dataset& d) {
    // Step 16 uses this to leave new titles out, as they have no stored payee or approval to
    // protect.
    const bool inserindo = d.State() == db::DatasetState::Insert;
    // 1.
    if (Vazio(d.FieldByName("MODALIDADE_PAGAMENTO")))
        d.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("00");
    // 2.
    if (Vazio(d.FieldByName("RAZAO_SOCIAL_FORNECEDOR")))
        Recusa("Fornecedor inexistente ou inativo!");
    // 3.
    d.FieldByName("SEQUENCIAL_ESPECIE_TITULO")
        .SetValue(Valor("SELECT /*PRG #4043*/ SEQUENCIAL_ESPECIE_TITULO"
                        "  FROM VELTA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :CODIGO",
                        {{"CODIGO", d.FieldByName("CODIGO_ESPECIE").Value()}}));
    // 4.
    d.FieldByName("FAVORECIDO")
        .SetAsString(rtl::Copy(
            rtl::VarToStr(Valor("SELECT VELTA_FIN.DESCRICAO_TITULO(:CHAVE) FROM DUAL",
                                {{"CHAVE", d.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}})),
            1, 40));
    // 5, 6.
    ValidaMatricula(d);
    ValidaVencimentoFuturo(d);
    // 7. The supplier and its entity.
    if (!d.FieldByName("CODIGO_FORNECEDOR").IsNull()) {
        // A client's title has no supplier code and does not get here. The supplier's own status
        // is tested first, then that of the entity behind it.
        if (const auto f = Linha("SELECT /*PRG #4043*/ SITUACAO, ID_ENTIDADE"
                                 "  FROM VELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F",
                                 {{"F", d.FieldByName("CODIGO_FORNECEDOR").Value()}})) {
            if (rtl::VarToStr(f->values.at(0)) == "I")
                Recusa("ATENÇÃO: Este fornecedor está inativo !");
            // A supplier not linked to an entity passes; for a linked one, a result of 0 from
            // EntidadeAtiva means inactive.
            if (!f->values.at(1).IsNullOrEmpty() && EntidadeAtiva(f->values.at(1).AsFloat()) == 0)
                Recusa(
                    "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                    "Cadastro de Entidades! ");
        }
    }
    // 8. Contract titles.
    if (d.FieldByName("ORIGEM").AsString() == "T" &&
        Numero(d.FieldByName("CONTRATO_CAMBIO")) == 0 &&
        Numero(d.FieldByName("ID_CONTRATO_CAMBIO")) == 0) {
        // Titles tied to an exchange contract, by either of its two fields, have already been let
        // through by the outer condition. What remains must name an ordinary contract.
        if (Numero(d.FieldByName("ID_CONTRATO")) == 0)
            Recusa("É necessário informar o contrato !", MB_ICONWARNING);
        const auto contrato = Linha(
            "SELECT /*PRG #4043*/ C.CODIGO_FORNECEDOR FROM VELTA_FIN.CONTRATO C"
            "  JOIN VELTA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO"
            " WHERE C.ID_CONTRATO = :CONTRATO AND TC.TIPO IN ('FO', 'DP', 'CG')",
            {{"CONTRATO", d.FieldByName("ID_CONTRATO").Value()}});
        // No row means that the contract does not exist or is not of type FO, DP or CG. A contract
        // without a supplier fits any title. Otherwise the codes must agree: a contract of
        // supplier 12 refuses a title of supplier 15, and also one with no supplier, which reads
        // as 0.
        if (!contrato ||
            (!contrato->values.at(0).IsNullOrEmpty() &&
             contrato->values.at(0).AsFloat() != Numero(d.FieldByName("CODIGO_FORNECEDOR"))))
            Recusa("Este contrato não pertence a este fornecedor !", MB_ICONWARNING);
    }
    // 9. The rebate follows the rebate occurrences.
    const rtl::Variant abatimento = Valor(
        "SELECT /*PRG #4043*/ SUM(TO_NUMBER(H.COMPLEMENTO)) FROM VELTA_FIN.HISTORICO_OCORRENCIA H"
        "  JOIN VELTA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR"
        " WHERE H.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND O.TIPO_COMPLEMENTO = 'N'"
        "   AND O.CAMPO_MODIFICACAO = 'A' AND O.TIPO_MODIFICACAO = 'A' AND O.ATUALIZA_TITULO = 1",
        {{"CHAVE", d.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}});
    // The sum read as the exact amount it stands for (the double sum of the
    // complements is not one).
    const double soma =
        rtl::Currency::FromDouble(abatimento.IsNullOrEmpty() ? 0 : abatimento.AsFloat()).ToDouble();
    // A rebate typed by hand does not survive: with 50 in the field and occurrences of 10 and 20,
    // 30 is saved, and with no occurrence 0 is saved. Going through Currency makes the comparison
    // dependable, since 0.1 + 0.2 as doubles is not equal to 0.3. The field is left untouched when
    // the amounts agree.
    if (Numero(d.FieldByName("ABATIMENTO")) != soma)
        d.FieldByName("ABATIMENTO").SetAsFloat(soma);
    // 10. Permitted companies.
    const auto permitida = [](const rtl::Variant& empresa) {
        // The existence of a row is the whole answer; its content is not read.
        return Linha("SELECT 1 FROM VELTA.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :EMPRESA",
                     {{"EMPRESA", empresa}})
            .has_value();
    };
    // The owning company and the collection place may differ, so each is tested and has its own
    // message.
    if (!permitida(d.FieldByName("CODIGO_EMPRESA").Value()))
        Recusa("Empresa não permitida para este usuário! ");
    if (!permitida(d.FieldByName("CODIGO_EMPRESA_LOCAL").Value()))
        Recusa("Local de Cobrança não permitido para este usuário! ");
    // 11.
    if (Numero(d.FieldByName("DESCONTO")) != 0 && d.FieldByName("DATA_DESCONTO").IsNull())
        Recusa(
            "Foi informado Desconto para este Título mas não foi informado a Data Limite do "
            "Desconto. Por favor, verifique!");
    // 12. The species granted to the user.
    if (!Linha("SELECT 1 FROM VELTA_FIN.ESPECIE_TITULO_USUARIO"
               " WHERE ID_ESPECIE_TITULO = :ESPECIE AND USUARIO = :USUARIO",
               {{"ESPECIE", d.FieldByName("SEQUENCIAL_ESPECIE_TITULO").Value()},
                {"USUARIO", rtl::Variant(UsuarioMaiusculo())}}))
        Recusa("Espécie de título não permitida para o usuário! Por favor, verifique!");
    // 13, 14.
    AtualizaTipoDesconto(d);
    // ValidaDataEmissao has already shown its message, so this aborts directly; Recusa would put
    // up a second box.
    if (!ValidaDataEmissao(d))
        rtl::Abort();
    // 15. The payee's account.
    if (Numero(d.FieldByName("CODIGO_FAVORECIDO")) <= 0) {
        // Without a payee the account is cleared, so that the account of a payee removed in this
        // edit does not stay on the title.
        d.FieldByName("ID_CONTA_CORRENTE_ENTIDADE").Clear();
    } else {
        // Looks for an account held by the supplier's entity in favour of the payee's entity. With
        // accounts 7 and 12 the lowest, 7, is taken. MIN without grouping returns one row even
        // when nothing matches, and its null leaves the title without an account.
        d.FieldByName("ID_CONTA_CORRENTE_ENTIDADE")
            .SetValue(Valor(
                "SELECT /*PRG #4043*/ MIN(C.ID_CONTA_CORRENTE_ENTIDADE)"
                "  FROM VELTA_FIN.CONTA_CORRENTE_ENTIDADE C, VELTA_MAT.FORNECEDOR F,"
                "       VELTA_MAT.FORNECEDOR FV"
                " WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR AND FV.CODIGO_FORNECEDOR = :FAVORECIDO"
                "   AND C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ID_ENTIDADE_FAVORECIDO = "
                "FV.ID_ENTIDADE",
                {{"FORNECEDOR", d.FieldByName("CODIGO_FORNECEDOR").Value()},
                 {"FAVORECIDO", d.FieldByName("CODIGO_FAVORECIDO").Value()}}));
    }
    // 16. The payee of an approved title stays.
    if (!inserindo) {
        // Compares the value from before the edit with the present one as trimmed text, so null
        // and blank count as the same payee.
        const db::Field& favorecido = d.FieldByName("CODIGO_FAVORECIDO");
        const std::string antes = rtl::Trim(rtl::VarToStr(favorecido.OldValue()));
        const std::string agora = rtl::Trim(favorecido.AsString());
        // The comparison comes first, so neither the setting nor the stored title is read when the
        // payee has not changed.
        if (antes != agora && Configuracao("APROVACAO_PAGAMENTO") == "1") {
            // The approval is read from the table and not from the record on screen, so an
            // approval given by someone else since the record was loaded still counts.
            const auto t = Linha(
                "SELECT /*PRG #4043*/ T.SITUACAO_APROVACAO, E.NECESSITA_APROVACAO"
                "  FROM VELTA_FIN.TITULO_PAGAR T"
                "  LEFT JOIN VELTA_FIN.ESPECIE_TITULO E"
                "    ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
                " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE",
                {{"CHAVE", d.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}});
            // Both conditions are needed: an approved title whose species does not require
            // approval may still change its payee. A title whose species is not found gives null
            // for the requirement and also passes.
            if (t && rtl::VarToStr(t->values.at(0)) == "A" && rtl::VarToStr(t->values.at(1)) == "1")
                Recusa(
                    "Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso "
                    "necessário desfaça o processo de aprovação!");
        }
    }
}

// Titles of origin "C" carry an enrolment number in DOCUMENTO. The enrolment must lead through its
// series and course to the company of the title.
void TF_Titulo_Pagar::ValidaMatricula(db::Dataset& d) {
    if (d.FieldByName("ORIGEM").AsString() != "C")
        return;
    // The enrolment is a whole number; another text stops the save with the
    // conversion error.
    const long long matricula = rtl::StrToInt64(rtl::Trim(d.FieldByName("DOCUMENTO").AsString()));
    // Only the existence of the row matters; the name is not used. The person is outer-joined, so
    // an enrolment without a contracting person still validates.
    if (!Linha("SELECT /*PRG #4043*/ P.NOME CONTRATANTE FROM VELTA_ACAD.MATRICULA M"
               "  JOIN VELTA_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE"
               "  JOIN VELTA_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO"
               "  LEFT JOIN VELTA_ACAD.PESSOA P ON P.ID_PESSOA = M.ID_PESSOA_CONTRATANTE"
               " WHERE M.ID_MATRICULA = :MATRICULA AND C.CODIGO_EMPRESA = :EMPRESA",
               {{"MATRICULA", rtl::Variant(static_cast<std::int64_t>(matricula))},
                {"EMPRESA", d.FieldByName("CODIGO_EMPRESA").Value()}}))
        Recusa("A matrícula informada não pertence a mesma empresa do título!");
}

// Limits how far the due date may lie after the issue date. It applies only while the detail form
// exists and its cost query is open with rows; otherwise the title passes unchecked.
void TF_Titulo_Pagar::ValidaVencimentoFuturo(db::Dataset& d) {
    if (F_Titulo_Pagar_Detalhe == nullptr ||
        !F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar.Active() ||
        F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar.IsEmpty())
        return;
    // TRUNC drops the times, so the difference is in whole days. The limit belongs to the
    // collection place, not to the company that owns the title, and a place without a parameter
    // row has no limit.
    const auto prazo = Linha(
        "SELECT /*PRG #4043*/ NVL(DIAS_VENCIMENTO_FUTURO_PAGAR, 0),"
        "       TRUNC(:VENCIMENTO) - TRUNC(:EMISSAO)"
        "  FROM VELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA",
        {{"VENCIMENTO", d.FieldByName("DATA_VENCIMENTO").Value()},
         {"EMISSAO", d.FieldByName("DATA_EMISSAO").Value()},
         {"EMPRESA", d.FieldByName("CODIGO_EMPRESA_LOCAL").Value()}});
    if (!prazo)
        return;
    const double limite = prazo->values.at(0).IsNullOrEmpty() ? 0 : prazo->values.at(0).AsFloat();
    const double dias = prazo->values.at(1).IsNullOrEmpty() ? 0 : prazo->values.at(1).AsFloat();
    // A limit of 0 means none. With a limit of 30, a title issued on 1 March may fall due on 31
    // March (30 days) but not on 1 April (31 days). A missing date makes the difference null,
    // which reads as 0 and passes.
    if (limite > 0 && dias > limite)
        Recusa("Data vencimento maior que " + rtl::FloatToStr(limite) + " dias!",
               MB_ICONINFORMATION);
}

// Sets which origins can be picked on the detail form, after a save and on entering edit. The item
// positions depend on the academic setting: with it on, the two conditional items sit one place
// further, at 6 and 7 instead of 5 and 6. A change to the group's items must keep these indexes in
// step.
void TF_Titulo_Pagar::AplicaOpcoesOrigem(db::Dataset& d) {
    if (F_Titulo_Pagar_Detalhe == nullptr)
        return;
    TOrigemRadioGroup& grupo = F_Titulo_Pagar_Detalhe->RG_Origem;
    const bool academico = Configuracao("utiliza_academico") == "1";
    // A title of origin "O" locks the whole group; for other titles only the item at this position
    // is blocked.
    if (d.FieldByName("ORIGEM").AsString() != "O")
        grupo.SetItemEnabled(academico ? 6 : 5, false);
    else
        grupo.SetEnabled(false);
    grupo.SetItemEnabled(academico ? 7 : 6, false);
    grupo.SetItemEnabled(2, F_Titulo_Pagar_Detalhe->AdiantamentoFornecedorDetalhe);
}

// Runs once the title is stored. The costs are generated first, and then the detail form's
// controls are brought into line with the saved record.
void TF_Titulo_Pagar::Q_TituloPagarAfterPost(db::Dataset& d) {
    if (F_Titulo_Pagar_Detalhe == nullptr)
        return;
    TF_Titulo_Pagar_Detalhe& detalhe = *F_Titulo_Pagar_Detalhe;
    detalhe.GeraCustoTituloPagar();
    // With data replication on, the company is frozen after the save: field, colour and search
    // button change together. This handler does not unlock them again.
    if (Configuracao("utiliza_replicacao_dados") == "1" &&
        !d.FieldByName("CODIGO_EMPRESA").IsNull()) {
        detalhe.DBEdit20.SetReadOnly(true);
        detalhe.DBEdit20.SetColor(clBtnFace);
        detalhe.b_Empresa.SetEnabled(false);
    }
    AplicaOpcoesOrigem(d);
    detalhe.desabilita_origem_avulso();
}

void TF_Titulo_Pagar::Q_TituloPagarAfterScroll(db::Dataset& d) {
    if (F_Titulo_Pagar_Detalhe == nullptr || d.IsEmpty())
        return;
    // FindField gives null when the query has no such column, where FieldByName would raise an
    // error; the caption code below allows for both a missing column and a null value.
    const db::Field* ordem = d.FindField("ID_ORDEM_VENDA");
    // The caption is also written when there is no sales order, so the description from the
    // previous record does not linger. Moving to a title with an order costs one query.
    F_Titulo_Pagar_Detalhe->lblOrdemVenda.SetCaption(
        ordem == nullptr || ordem->IsNull()
            ? std::string()
            : rtl::VarToStr(Valor("SELECT /*PRG #4043*/ DESCRICAO FROM VELTA_VEN.ORDEM_VENDA"
                                  " WHERE ID_ORDEM_VENDA = :ORDEM",
                                  {{"ORDEM", ordem->Value()}})));
}

void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(db::Dataset& d) {
    if (db::Field* f = d.FindField("VALOR_LIQUIDO"))
        f->SetDisplayFormat("##,###,##0.00");
    AplicaOpcoesOrigem(d);
    if (F_Titulo_Pagar_Detalhe != nullptr)
        F_Titulo_Pagar_Detalhe->desabilita_origem_avulso();
    // The stored approval state and due date, as another user may have changed them.
    if (const auto t = Linha("SELECT /*PRG #4043*/ SITUACAO_APROVACAO, DATA_VENCIMENTO"
                             "  FROM VELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE",
                             {{"CHAVE", d.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}})) {
        // The letter is translated into the text shown in the list; a null or unknown letter gives
        // empty text. The record is already in edit state here, which is what allows these fields
        // to be assigned.
        const std::string situacao = rtl::VarToStr(t->values.at(0));
        d.FieldByName("SITUACAO_APROVACAO").SetValue(t->values.at(0));
        d.FieldByName("SITUACAO")
            .SetAsString(situacao == "N"   ? "Pendente"
                         : situacao == "V" ? "Vistado"
                         : situacao == "A" ? "Aprovado"
                         : situacao == "R" ? "Não Aprovado"
                                           : "");
        // The due date is written only when its text differs from the stored one, so an unchanged
        // date is not assigned again.
        if (rtl::VarToStr(t->values.at(1)) != d.FieldByName("DATA_VENCIMENTO").AsString())
            d.FieldByName("DATA_VENCIMENTO").SetValue(t->values.at(1));
    }
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete(db::Dataset& d) {
    const std::string origem = d.FieldByName("ORIGEM").AsString();
    // Titles of origin "M", "T", "A" and "O" are refused unless the form was set to "O" through
    // v_origem. That setting lifts this refusal alone; the approval checks below still apply. A
    // title of origin "D" passes here in either case.
    if (v_origem != "O" && (origem == "M" || origem == "T" || origem == "A" || origem == "O"))
        Recusa(
            "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, "
            "Adiantamentos e Conversão por suas respectivas Telas!",
            MB_ICONINFORMATION);
    // With payment approval switched off, the approval records are not consulted and the delete
    // goes ahead.
    if (Configuracao("APROVACAO_PAGAMENTO") != "1")
        return;
    // An aggregate without grouping returns one row even for a title with no approval record, but
    // its sums are then null; quantos turns them into 0.
    const auto conta = Linha(
        "SELECT /*PRG #4043*/ SUM(CASE WHEN TIPO = 'A' THEN 1 ELSE 0 END),"
        "       SUM(CASE WHEN TIPO = 'V' THEN 1 ELSE 0 END),"
        "       SUM(CASE WHEN TIPO = 'R' THEN 1 ELSE 0 END)"
        "  FROM VELTA_FIN.TITULO_PAGAR_APROVACAO WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE",
        {{"CHAVE", d.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}});
    // The index follows the select list above: 0 for "A", 1 for "V", 2 for "R". Reordering the
    // columns would attach the wrong message to a count.
    const auto quantos = [&](std::size_t i) {
        return conta && !conta->values.at(i).IsNullOrEmpty() ? conta->values.at(i).AsFloat() : 0.0;
    };
    // One approval record of a type is enough to refuse. The order decides the message: a title
    // with both a "V" and an "A" record is reported as approved.
    if (quantos(0) > 0)
        Recusa("Atenção! Não é permitido excluir um título já aprovado!", MB_ICONINFORMATION);
    if (quantos(1) > 0)
        Recusa("Atenção! Não é permitido excluir um título já vistado!", MB_ICONINFORMATION);
    if (quantos(2) > 0)
        Recusa("Atenção! Não é permitido excluir um título reprovado!", MB_ICONINFORMATION);
}

// Hands its arguments straight to the shared audit routine; log is a non-const reference, so the
// caller must pass a string variable of its own.
void TF_Titulo_Pagar::Registra_Log_Velta(std::string& log, const std::string& action,
                                         const std::string& form) {
    GravaLogAuditoria(log, action, form);
}
