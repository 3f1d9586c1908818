// The checks and completions that run before every post of the inbound-
// invoice record, in their order: a refusal shows its message and abandons
// the post silently; the fields completed on the way stay in the record.

#include "framework/global/DataBaseAccess.h"
#include "framework/global/FiscalChecks.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/DistribuicaoFinanceiraItem.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

// Text of blanks only counts as empty, but a stored 0 does not. Use this to ask whether a field
// was filled in, and Numero where a missing value and 0 mean the same.
bool Vazio(const db::Field& f) {
    return f.IsNull() || rtl::Trim(f.AsString()).empty();
}

// Null and empty text give 0, which lets the checks compare codes and flags without testing for
// null first.
double Numero(const db::Field& f) {
    return f.IsNull() || f.AsString().empty() ? 0 : f.AsFloat();
}

// Does not return: Abort raises an exception that leaves the post. Callers rely on this and use a
// row right after the test that refuses its absence, as ConfereTimbrado does.
[[noreturn]] void Erro(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtError, mbOK);
    rtl::Abort();
}

// Ends the post as Erro does; only the kind of dialog differs.
[[noreturn]] void Aviso(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
    rtl::Abort();
}

// The same ending again, through a message box with its own title.
[[noreturn]] void Advertencia(const std::string& texto) {
    MessageBox(texto, ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
    rtl::Abort();
}

// Brings tax numbers to bare digits, so a punctuated value and a plain one compare as equal.
std::string SoDigitos(const std::string& texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

// A control that is hidden or disabled is passed over, so a refusal can ask for the focus without
// knowing the state of the form.
void Foca(WinControl& c) {
    if (c.CanFocus())
        c.SetFocus();
}

// One row of the category of the record, or none.
std::optional<framework::Row> Categoria(const db::Dataset& d) {
    // A record without a category gives no row, and Coluna then reads each flag as 0. Steps that
    // must tell a missing category from a flag that is off test the row itself.
    if (Vazio(d.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA")))
        return std::nullopt;
    db::Params p;
    p.CreateParam("CATEGORIA").SetValue(d.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    // The flags are brought to 0 when null, so a category whose ATIVA was never filled in counts
    // as inactive. ATUALIZA_ESTOQUE_ENTRADA and DESCRICAO may come back null and are therefore
    // read as text by their users.
    return framework::FirstRow(
        SqlLines({"SELECT /*PRG #1754*/ NVL(C.DEVOLUCAO, 0) DEVOLUCAO,",
                  "       NVL(C.EXIGE_ORDEM_COMPRA_ANIMAIS, 0) EXIGE_ORDEM_COMPRA_ANIMAIS,",
                  "       NVL(C.ATIVA, 0) ATIVA, NVL(C.NOTA_COMPLEMENTO, 0) NOTA_COMPLEMENTO,",
                  "       NVL(C.VALIDAR_EMISSAO_ORDEM_COMPRA, 0) VALIDAR_EMISSAO_ORDEM_COMPRA,",
                  "       NVL(C.IMPRIME_NOTA_DEVOLUCAO, 0) IMPRIME_NOTA_DEVOLUCAO,",
                  "       C.ATUALIZA_ESTOQUE_ENTRADA,",
                  "       NVL(C.SOLICITA_NUMERO_RECEPCAO, 0) SOLICITA_NUMERO_RECEPCAO,",
                  "       NVL(C.UTILIZA_PERMISSAO_USUARIO, 0) UTILIZA_PERMISSAO_USUARIO,",
                  "       NVL(C.POSSUI_RECEPCAO_FISICA, 0) POSSUI_RECEPCAO_FISICA,",
                  "       C.DESCRICAO", "  FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA C",
                  " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"}),
        p);
}

// No row and a null column both give 0. Tests of the form "== 1" therefore need no check for a
// category, but a test for 0 does, as it would also hold when there is none.
double Coluna(const std::optional<framework::Row>& r, const char* nome) {
    if (!r)
        return 0;
    const rtl::Variant& v = r->Field(nome);
    return v.IsNull() ? 0 : v.AsFloat();
}

// Without a configuration row the country is 0, which matches no country test, so the stamp check
// of step 24 is skipped.
double PaisDaInstalacao() {
    const std::optional<framework::Row> r =
        framework::FirstRow("SELECT /*PRG #1754*/ CODIGO_PAIS_EMPRESA FROM VELTA.CONFIG_VELTA");
    return r ? Coluna(r, "CODIGO_PAIS_EMPRESA") : 0;
}

// The stamp control of the number for the invoice's supplier, or for the
// suppliers of its client's entity, the earliest valid first.
void ConfereTimbrado(db::Dataset& d) {
    db::Params p;
    p.CreateParam("TIMBRADO").SetValue(d.FieldByName("NUMERO_TIMBRADO").Value());
    p.CreateParam("FORNECEDOR").SetValue(d.FieldByName("CODIGO_FORNECEDOR").Value());
    p.CreateParam("CLIENTE").SetValue(d.FieldByName("CODIGO_CLIENTE").Value());
    // A null supplier or client makes its own comparison fail in SQL, so each half of the OR works
    // only for the party the invoice has. The client's half goes through the shared entity,
    // because stamps are registered by supplier code.
    const std::optional<framework::Row> r = framework::FirstRow(
        SqlLines({"SELECT /*PRG #1754*/ T.ID_CONTROLE_TIMBRADO, T.DATA_VALIDADE",
                  "  FROM VELTA_FIS.CONTROLE_TIMBRADO T", " WHERE T.NUMERO_TIMBRADO = :TIMBRADO",
                  "   AND (T.CODIGO_FORNECEDOR = :FORNECEDOR",
                  "        OR T.CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR",
                  "                                     FROM VELTA_MAT.FORNECEDOR F",
                  "                                     JOIN VELTA_FIN.CLIENTE C",
                  "                                       ON C.ID_ENTIDADE = F.ID_ENTIDADE",
                  "                                    WHERE C.CODIGO_CLIENTE = :CLIENTE))",
                  " ORDER BY T.DATA_VALIDADE"}),
        p);
    // Must stay ahead of the two assignments, which read the row; Erro does not come back.
    if (!r)
        Erro("Número Timbrado inválido ou não cadastrado! Por favor, verifique!");
    // Both fields come from the same row, the one with the earliest DATA_VALIDADE among the
    // matches, so the control's id and the validity date on the record belong together.
    d.FieldByName("ID_CONTROLE_TIMBRADO").SetValue(r->Field("ID_CONTROLE_TIMBRADO"));
    d.FieldByName("DATA_VALIDADE_TIMBRADO").SetValue(r->Field("DATA_VALIDADE"));
}

// A reception of the invoice's goods on another day than its entry: a
// reception before the issue refuses; otherwise the entry may take the
// reception's date.
void ConfereDataRecepcao(db::Dataset& d) {
    db::Params p;
    p.CreateParam("NOTA").SetValue(d.FieldByName("NOTA_ENTRADA").Value());
    p.CreateParam("SERIE").SetValue(d.FieldByName("SERIE").Value());
    p.CreateParam("EMPRESA").SetValue(d.FieldByName("CODIGO_EMPRESA").Value());
    p.CreateParam("FORNECEDOR").SetValue(d.FieldByName("CODIGO_FORNECEDOR").Value());
    const std::optional<framework::Row> r = framework::FirstRow(
        SqlLines({"SELECT /*PRG #1754*/ R.ID_RECEPCAO_PRODUTO, R.DATA_RECEPCAO",
                  "  FROM VELTA_VEN.RECEPCAO_PRODUTO R",
                  "  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE",
                  " WHERE R.NUMERO_NOTA_ENTRADA = :NOTA AND R.SERIE = :SERIE",
                  "   AND R.CODIGO_EMPRESA = :EMPRESA AND R.TIPO_DOCUMENTO = 'N'",
                  "   AND E.CODIGO_ENTIDADE = :FORNECEDOR"}),
        p);
    // No reception, or one without a date, gives nothing to compare, and the post goes on.
    if (!r || r->Field("DATA_RECEPCAO").IsNull())
        return;
    const double recepcao = r->Field("DATA_RECEPCAO").AsFloat();
    db::Field& entrada = d.FieldByName("DATA_ENTRADA");
    // The whole value is compared, time of day included: 45000 and 45000.5 count as different. An
    // empty entry date also goes on to the question below.
    if (!entrada.IsNull() && entrada.AsFloat() == recepcao)
        return;
    const std::string descricao = "! Recepção Física no. " +
                                  rtl::VarToStr(r->Field("ID_RECEPCAO_PRODUTO")) +
                                  " feita na data: " + rtl::DateToStr(recepcao) + "! ";
    // Tested before the question, because moving the entry date would not help an invoice issued
    // after its goods were received. An empty issue date skips the test.
    if (!d.FieldByName("DATA_EMISSAO").IsNull() &&
        d.FieldByName("DATA_EMISSAO").AsFloat() > recepcao)
        Aviso(
            "Atenção! Existem problemas com a Data Emissão e Entrada da Nota. A Data Emissão da "
            "Nota está maior que a Data da Recepção Física das mercadorias" +
            descricao + "Verifique!");
    // The two dates may not stay different: yes copies the reception's date into the record, and
    // any other answer abandons the post.
    if (MessageBox("Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física das "
                   "mercadorias" +
                       descricao + "Deseja atualizar a Data Entrada da Nota? (S/N)",
                   ".:: Informação ::.", MB_YESNO | MB_ICONINFORMATION) != IDYES)
        rtl::Abort();
    entrada.SetAsFloat(recepcao);
}

// A closed invoice whose category asks for equipment: every cost share names
// its asset, and the shares of fuel items their quantity and odometer.
void ConfereEquipamentos(db::Dataset& d) {
    db::Params p;
    p.CreateParam("NOTA").SetValue(d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // The category is taken from the stored invoice, not from the record being posted. The
    // parameters are shared by all three queries, which name the invoice as :NOTA.
    if (!framework::FirstRow(
            "SELECT /*PRG #1754*/ 1 FROM VELTA_MAT.NOTA_ENTRADA N"
            "  JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA C"
            "    ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA"
            " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NVL(C.INFORMAR_EQUIPAMENTO_ITEM, 0) = 1",
            p))
        return;
    // A single share without an asset refuses the whole invoice. An invoice that has no shares
    // passes, as there is no row to find.
    if (framework::FirstRow("SELECT /*PRG #1754*/ 1 FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O"
                            " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND O.ID_BEM IS NULL",
                            p))
        Erro(
            "Atenção! Na Distribuição Financeira, o Patrimônio não foi informado!\r\nPor favor, "
            "verifique!");
    // An item is fuel when its group and family are the ones set for the invoice's company; other
    // items drop out at that join and are not asked for anything. A fuel share with quantity 40
    // but KM_ATUAL 0 refuses, as both values are required.
    if (framework::FirstRow(
            SqlLines({"SELECT /*PRG #1754*/ 1 FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O",
                      "  JOIN VELTA_MAT.NOTA_ENTRADA N",
                      "    ON N.SEQUENCIAL_NOTA_ENTRADA = O.SEQUENCIAL_NOTA_ENTRADA",
                      "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = O.CODIGO_MATERIAL",
                      "  JOIN VELTA_FRO.PARAMETRO_EMPRESA F ON F.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
                      "   AND F.CODIGO_GRUPO_COMBUSTIVEL = M.CODIGO_GRUPO",
                      "   AND F.CODIGO_FAMILIA_COMBUSTIVEL = M.CODIGO_FAMILIA",
                      " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :NOTA",
                      "   AND (NVL(O.QUANTIDADE_COMBUSTIVEL, 0) = 0 OR NVL(O.KM_ATUAL, 0) = 0)"}),
            p))
        Erro(
            "Atenção! Na Distribuição Financeira, Favor informar em Frotas - Quantidade e KM "
            "Atual !\r\nPor favor, verifique!");
}

// Under the unified chart: the commitment's ledger account rules the
// invoice's cost object, and the commitment must be an active financial
// one that is a last-level account of the company or of its head office.
void ConfereContaUnificada(db::Dataset& d, TF_Nota_Entrada_Detalhe_Novo& cabecalho) {
    const double empenho = Numero(d.FieldByName("CODIGO_EMPENHO"));
    // This is the free function, which returns the account's rules; the header's method of the
    // same name, called below, works on the header instead.
    const ContaEmpenho conta =
        verifica_conta_contabil(empenho, Numero(d.FieldByName("CODIGO_EMPRESA")));
    db::Field& objeto = d.FieldByName("CODIGO_OBJETO_CUSTO");
    // The header on this record sets its cost-object fields by the account;
    // without it the account's only cost object is filled in the same way.
    if (static_cast<db::Dataset*>(cabecalho.MainTable) == &d)
        cabecalho.verifica_conta_contabil(empenho);
    else if (RegraObjetoCustoConta(conta) == RegraObjetoCusto::Fixo && conta.codigoObjetoCusto)
        objeto.SetAsFloat(*conta.codigoObjetoCusto);
    // Runs after the completion above, so a cost object just filled in by the account is tested
    // like a typed one. An empty object is sent as 0, and the query asks for an active object
    // linked to the account.
    if (conta.possuiObjetoCusto >= 1) {
        db::Params p;
        p.CreateParam("OBJETO").SetAsFloat(Numero(objeto));
        p.CreateParam("CONTA").SetAsFloat(conta.codigoContaContabil);
        if (!framework::FirstRow(SqlLines({"SELECT /*PRG #1754*/ 1 FROM VELTA_GER.OBJETO_CUSTO O",
                                           "  JOIN velta_fis.conta_contabil_objeto_custo C",
                                           "    ON C.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO",
                                           " WHERE O.CODIGO_OBJETO_CUSTO = :OBJETO AND O.ATIVO = 1",
                                           "   AND C.CODIGO_CONTA_CONTABIL = :CONTA"}),
                                 p))
            Erro(
                "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de "
                "Rateio! ");
    }
    // Comes after the permission query, which has to see the object before it is cleared here.
    if (conta.possuiCentroCusto == 0 && !Vazio(objeto))
        objeto.Clear();
    // The cost-object rules above also run without a commitment; the query below needs one.
    if (Vazio(d.FieldByName("CODIGO_EMPENHO")))
        return;
    db::Params p;
    p.CreateParam("EMPENHO").SetAsFloat(empenho);
    p.CreateParam("EMPRESA").SetAsFloat(Numero(d.FieldByName("CODIGO_EMPRESA")));
    // The account is accepted when it belongs to the invoice's company or to a company that has it
    // as a branch. For a branch 12 registered under company 1, an account of either 12 or 1
    // passes. POSSUI_FILHOS must give 0, so a grouping account is refused.
    if (!framework::FirstRow(
            SqlLines({"SELECT /*PRG #1754*/ 1 FROM VELTA_GER.EMPENHO E",
                      "  JOIN VELTA_FIS.CONTA_CONTABIL CC ON CC.CONTA = E.CODIGO_EMPENHO",
                      " WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.ATIVO = 1",
                      "   AND E.TIPO_EMPENHO_FINANCEIRO = 1",
                      "   AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN",
                      "        (SELECT F.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL F",
                      "          WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))",
                      "   AND VELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL)"
                      " = 0"}),
            p))
        Erro(
            "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
            "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ");
}

}  // namespace

// The steps depend on their order, because later ones read what earlier ones wrote: step 14 sets
// ORIGEM to "D" and step 19 tests it, and step 19 takes its locks before step 21 asks for the
// number. A refusal leaves through an exception, so the steps after it do not run.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforePost(db::Dataset& d) {
    TF_Nota_Entrada_Detalhe_Novo* cabecalho = F_Nota_Entrada_Detalhe_Novo;
    // Taken once for the whole method; the steps that use it apply to a new row and not to an
    // edit.
    const bool inserindo = d.State() == db::DatasetState::Insert;
    const bool cabecalhoVisivel = cabecalho != nullptr && cabecalho->Visible();
    // The header's button tells the state: it offers "&Reabrir Nota" on a closed invoice. Its
    // caption must therefore stay as it is compared here. Without a header the invoice counts as
    // open, so the checks for open invoices run.
    const bool aberta =
        cabecalho == nullptr || cabecalho->b_conferir_nota.Caption() != "&Reabrir Nota";
    // A reference to the live field, so step 20 reads the situation as it stands at that moment.
    // The flag below is fixed here at the start.
    const db::Field& situacao = d.FieldByName("SITUACAO");
    // True only when an edit finds "F" and leaves "F". The post that closes an invoice, going from
    // another situation to "F", does not count, nor does a new row.
    const bool fechadaAntesEDepois =
        !inserindo && situacao.OldValue().AsString() == "F" && situacao.AsString() == "F";

    // 1. Invoices of the accounting API.
    if (!Vazio(d.FieldByName("IMPORTACAO_TAVORONI_API")))
        Erro(
            "Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para "
            "manutenção utilizar o cadastro de Manutenção Nota Entrada! ");

    // 2. A key SEFAZ lists as cancelled, or that the last check did not find.
    if (cabecalho != nullptr) {
        // Both texts are trimmed, and only these two results refuse; another result, or an empty
        // key, goes on to the later steps.
        const std::string chave = rtl::Trim(d.FieldByName("CHAVE_ACESSO_NFE").AsString());
        const std::string sefaz = rtl::Trim(cabecalho->ErroChaveAcessoSefaz);
        if (!chave.empty() && (sefaz == "CANCELADA" || sefaz == "NÃO LOCALIZADA"))
            Erro("Não é permitido gravar essa Nota com a Chave de acesso " + chave +
                 " pois ela se encontra com a situação " + sefaz +
                 ", na SEFAZ! Por favor,verifique! ");
    }

    // 3. The series of a rural producer's NF-e.
    if (cabecalho != nullptr && cabecalho->vNFE_Produtor_Rural == 1 &&
        !Vazio(d.FieldByName("SERIE"))) {
        const double serie = rtl::StrToFloat(rtl::Trim(d.FieldByName("SERIE").AsString()));
        // Both limits are allowed: 920 and 969 pass, 919 and 970 are refused.
        if (serie < 920 || serie > 969)
            Erro(
                "Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, "
                "verifique configuração nos Parametros Comerciais, aba Faturamento!");
    }

    // 4. The party.
    if (!vImportacaoXML && cabecalho != nullptr) {
        // The header binds this box to the party's column, so the check asks the box which field
        // it edits and takes the name for the message from its label. The XML import skips the
        // step.
        const std::string campo = cabecalho->DBEdit1.DataField();
        if (!campo.empty() && Vazio(d.FieldByName(campo)))
            Erro("Informe o " + cabecalho->Label1.Caption() +
                 " para prosseguir com o cadastro da Nota de Entrada");
    }

    // 5. The same document, differing only in the case of the species.
    if (!Vazio(d.FieldByName("SERIE")) && !Vazio(d.FieldByName("ESPECIE"))) {
        // The party is the supplier when there is one and the client otherwise. The same flag
        // picks the value of :PARTE and the column it is compared with, so the two must change
        // together.
        const bool semFornecedor = Numero(d.FieldByName("CODIGO_FORNECEDOR")) == 0;
        db::Params p;
        p.CreateParam("EMPRESA").SetValue(d.FieldByName("CODIGO_EMPRESA").Value());
        p.CreateParam("PARTE").SetAsFloat(
            Numero(d.FieldByName(semFornecedor ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR")));
        p.CreateParam("NOTA").SetAsFloat(Numero(d.FieldByName("NOTA_ENTRADA")));
        p.CreateParam("SERIE").SetAsString(d.FieldByName("SERIE").AsString());
        p.CreateParam("ESPECIE").SetAsString(d.FieldByName("ESPECIE").AsString());
        p.CreateParam("ORIGEM").SetAsString(d.FieldByName("ORIGEM").AsString());
        // Keeps the invoice from being found as its own duplicate when it is edited; a new row
        // that has no number yet sends 0.
        p.CreateParam("SEQUENCIAL").SetAsFloat(Numero(d.FieldByName("SEQUENCIAL_NOTA_ENTRADA")));
        const bool propriedade = !Vazio(d.FieldByName("ID_PROPRIEDADE_RURAL"));
        // The parameter is created only when the last line of the query names it. Both follow the
        // same flag, so that the statement and its parameters agree.
        if (propriedade)
            p.CreateParam("PROPRIEDADE").SetValue(d.FieldByName("ID_PROPRIEDADE_RURAL").Value());
        // UPPER on both sides makes "NFe" and "NFE" the same species, while the series and the
        // origin are compared exactly. A stored invoice without a number compares as 0, like the
        // record's own empty number.
        const auto r = framework::FirstRow(
            SqlLines({"SELECT /*PRG #1754*/ COUNT(1) QTDE FROM VELTA_MAT.NOTA_ENTRADA N",
                      " WHERE N.CODIGO_EMPRESA = :EMPRESA",
                      semFornecedor
                          ? "   AND N.CODIGO_FORNECEDOR IS NULL AND N.CODIGO_CLIENTE = :PARTE"
                          : "   AND N.CODIGO_FORNECEDOR = :PARTE",
                      "   AND NVL(N.NOTA_ENTRADA, 0) = :NOTA AND N.SERIE = :SERIE",
                      "   AND UPPER(N.ESPECIE) = UPPER(:ESPECIE) AND N.ORIGEM = :ORIGEM",
                      "   AND N.SEQUENCIAL_NOTA_ENTRADA <> :SEQUENCIAL",
                      propriedade ? "   AND N.ID_PROPRIEDADE_RURAL = :PROPRIEDADE" : ""}),
            p);
        // A question, not a refusal: yes lets the duplicate be saved, and any other answer
        // abandons the post.
        if (r && r->Field("QTDE").AsFloat() > 0 &&
            MessageDlg("Já existe uma Nota Fiscal lançada com os dados informados, divergindo "
                       "apenas caracteres em maiúsculo ou minúsculo no campo \"Espécie\".\n"
                       "Deseja realmente gravar essa Nota Fiscal?",
                       MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
            rtl::Abort();
    }

    // 6. Inactive parties.
    struct Parceiro {
        // Serves twice, as the record's field and as the column of the party's table, so the name
        // must exist in both.
        const char* coluna;
        // The record's field with the party's name; a party whose name is missing or empty is not
        // checked.
        const char* nome;
        // Joined to the SQL text together with the column, so these entries must stay fixed names;
        // the party's code is bound.
        const char* tabela;
        const char* mensagem;
    };
    for (const Parceiro& p :
         {Parceiro{"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "VELTA_MAT.FORNECEDOR",
                   "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                   "Cadastro de Entidades! "},
          Parceiro{"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "VELTA_FIN.CLIENTE",
                   "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro "
                   "de Entidades! "},
          Parceiro{"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", "VELTA_VEN.TRANSPORTADORA",
                   "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o "
                   "Cadastro de Entidades! "},
          Parceiro{"CODIGO_FUNCIONARIO", "NOME", "VELTA_RH.FUNCIONARIO",
                   "Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o "
                   "Cadastro de Entidades! "}}) {
        const db::Field* nome = d.FindField(p.nome);
        // Skips a party the invoice does not have. The pointer is tested before Vazio reads it, as
        // FindField gives null for a column this dataset lacks.
        if (Numero(d.FieldByName(p.coluna)) == 0 || nome == nullptr || Vazio(*nome))
            continue;
        db::Params params;
        params.CreateParam("CODIGO").SetValue(d.FieldByName(p.coluna).Value());
        // The left join with NVL keeps a party without an entity, or with an entity whose ATIVA is
        // empty, as active.
        const auto linha = framework::FirstRow(
            std::string("SELECT /*PRG #1754*/ NVL(E.ATIVA, 1) ATIVA FROM ") + p.tabela +
                " P LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE WHERE P." +
                p.coluna + " = :CODIGO",
            params);
        // Only an explicit 0 refuses; a code not found in its table passes this step.
        if (linha && linha->Field("ATIVA").AsFloat() == 0)
            Erro(p.mensagem);
    }

    // 7. The document model of an open invoice.
    if (aberta && Vazio(d.FieldByName("CODIGO_MODELO_DOCUMENTO"))) {
        if (cabecalho != nullptr) {
            // The page is turned before the focus is asked for, as a control on a hidden page
            // cannot take it. All this comes before Erro, which does not return.
            cabecalho->PageControl1.SetActivePage(&cabecalho->TabSheetItens);
            if (cabecalhoVisivel)
                Foca(cabecalho->DBEdtModeloDocumento);
        }
        Erro("É necessário informar o Modelo do Documento na Aba Dados! ");
    }

    // 8. The category: the supplier of a purchase, an active category.
    const std::optional<framework::Row> categoria = Categoria(d);
    // False also when there is no category, so the steps for returns ask for the category to be
    // known.
    const bool devolucao = Coluna(categoria, "DEVOLUCAO") == 1;
    if (categoria) {
        if (!devolucao) {
            db::Params p;
            // Despite its name, the parameter carries the supplier's code, which the query
            // compares with CODIGO_FORNECEDOR.
            p.CreateParam("cgc").SetAsFloat(Numero(d.FieldByName("CODIGO_FORNECEDOR")));
            const auto f = framework::FirstRow(
                SqlLines({"SELECT /*PRG #1754*/ codigo_fornecedor, Razao_Social, UF, "
                          "forma_calculo_difal FROM VELTA_MAT.Fornecedor",
                          "WHERE (CODIGO_FORNECEDOR = :cgc) AND NVL(SITUACAO, 'A') = 'A' "}),
                p);
            // An invoice that is not a return must have a supplier: an empty code is sent as 0 and
            // has to be found like any other. A null SITUACAO counts as active.
            if (!f) {
                if (cabecalhoVisivel)
                    Foca(cabecalho->DBEdit1);
                Erro("Fornecedor inexistente ou inativo!");
            }
            // The supplier's calculation method replaces the record's only when the query returned
            // the column, it has a value and the dataset has the field. An empty value keeps what
            // the record already had.
            if (f->IndexOf("FORMA_CALCULO_DIFAL") >= 0 &&
                !rtl::VarToStr(f->Field("FORMA_CALCULO_DIFAL")).empty() &&
                d.FindField("FORMA_CALCULO_DIFAL") != nullptr)
                d.FieldByName("FORMA_CALCULO_DIFAL").SetValue(f->Field("FORMA_CALCULO_DIFAL"));
        }
        if (inserindo && Coluna(categoria, "ATIVA") == 0)
            Erro("Categoria informada não está ativa!");
    }

    // 9.-11. The access key of an electronic model against the typed data.
    const bool eletronico = [&] {
        // Three conditions make the invoice electronic: a document model, that model's ELETRONICO
        // at 1, and, when there is a header, an enabled key box. If one fails, the other branch
        // below removes a key left in the record.
        if (Vazio(d.FieldByName("ID_MODELO_DOCUMENTO_EFD")))
            return false;
        const rtl::Variant e = RetornaValorCampo("VELTA_FIS.MODELO_DOCUMENTO_EFD", "ELETRONICO",
                                                 "ID_MODELO_DOCUMENTO_EFD", "",
                                                 d.FieldByName("ID_MODELO_DOCUMENTO_EFD").Value());
        return !e.IsNull() && e.AsFloat() == 1 &&
               (cabecalho == nullptr || cabecalho->DBEdit_ChaveAcessoNFe.Enabled());
    }();
    if (eletronico) {
        const std::string chave = rtl::Trim(d.FieldByName("CHAVE_ACESSO_NFE").AsString());
        if (chave.empty()) {
            if (cabecalho != nullptr)
                Foca(cabecalho->DBEdit_ChaveAcessoNFe);
            Aviso("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!");
        }
        double serie = 0;
        // The number is parsed only to test the series; the key check below receives the field's
        // own value. A series such as "A" or an empty one is refused.
        if (!rtl::TryStrToFloat(rtl::Trim(d.FieldByName("SERIE").AsString()), serie)) {
            if (cabecalho != nullptr)
                Foca(cabecalho->DBEdit3);
            Aviso(
                "Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor "
                "Verifique!");
        }
        const std::string uf = d.FieldByName("UF_CLIENTE_FORNECEDOR").AsString();
        db::Params p;
        p.CreateParam("uf").SetAsString(uf);
        const auto estado = framework::FirstRow(
            "SELECT /*PRG #1754*/ codigo_orgao_sefaz FROM velta_mat.estado WHERE UF = :uf ", p);
        // The message puts the state in brackets so that an empty one shows as such; the row must
        // exist before its code is read.
        if (!estado)
            Aviso("Estado (" + uf +
                  ") Informado no Cadastro do fornecedor, Não Informado no Cadastro de Estado, "
                  "Por Favor Verifique o Cadastro!");
        const rtl::Variant orgao = estado->Field("CODIGO_ORGAO_SEFAZ");
        // Null and empty text are ruled out before AsFloat, and a code of 0 counts as not filled
        // in.
        if (orgao.IsNull() || rtl::VarToStr(orgao).empty() || orgao.AsFloat() == 0)
            Aviso("É Necessário informar o Código do Orgão Sefaz para o Estado " + uf +
                  ", Esse Código deve ser informado no Cadastro de estado!");
        // The issuer is the supplier if the invoice has one, else the client, the same choice as
        // in step 5. The digits alone are passed to the check.
        const std::string emitente = SoDigitos(
            d.FieldByName(Numero(d.FieldByName("CODIGO_FORNECEDOR")) != 0 ? "CGC_FORNECEDOR"
                                                                          : "CGC_CLIENTE")
                .AsString());
        std::string cnpjEmpresa;
        // The company's own tax number is looked up unless the company list is open with no single
        // company chosen; in that case the check gets none.
        if (!Q_Empresa.Active() || EmpresaSelecionada() != 0) {
            const rtl::Variant cgc = RetornaValorCampo("VELTA_FIS.EMPRESA", "CGC", "CODIGO_EMPRESA",
                                                       "", d.FieldByName("CODIGO_EMPRESA").Value());
            cnpjEmpresa = SoDigitos(rtl::VarToStr(cgc));
        }
        std::string erros;
        // Collects its findings in erros, so that several can be shown in one message; nothing is
        // refused until that text is tested.
        ValidaChaveAcesso(chave, orgao, emitente, erros, cnpjEmpresa,
                          d.FieldByName("NOTA_ENTRADA").Value(), d.FieldByName("SERIE").Value(),
                          d.FieldByName("CODIGO_MODELO_DOCUMENTO").Value(),
                          d.FieldByName("DATA_EMISSAO").AsFloat());
        if (!erros.empty()) {
            MessageDlg(erros, MsgDlgType::mtWarning, mbOK);
            // The post is abandoned only while the header is visible, where the user can correct
            // the key. Otherwise the message is shown and the post goes on to the next steps.
            if (cabecalhoVisivel) {
                Foca(cabecalho->DBEdit_ChaveAcessoNFe);
                rtl::Abort();
            }
        }
    } else if (!Vazio(d.FieldByName("CHAVE_ACESSO_NFE"))) {
        // A model that is not electronic keeps no key, so one left from an earlier choice of model
        // is removed before saving.
        d.FieldByName("CHAVE_ACESSO_NFE").Clear();
    }

    // 12. A complement of itself.
    if (!Vazio(d.FieldByName("NOTA_COMPLEMENTO")) &&
        Numero(d.FieldByName("NOTA_COMPLEMENTO")) == Numero(d.FieldByName("NOTA_ENTRADA")) &&
        d.FieldByName("SERIE_COMPLEMENTO").AsString() == d.FieldByName("SERIE").AsString())
        Advertencia("O N° da NF(" + d.FieldByName("NOTA_ENTRADA").AsString() + "/" +
                    d.FieldByName("SERIE").AsString() + ")" +
                    " não pode ser igual ao N° da NF Complementar(" +
                    d.FieldByName("NOTA_COMPLEMENTO").AsString() + "/" +
                    d.FieldByName("SERIE_COMPLEMENTO").AsString() + ")");

    // 13. Purchase orders issued after the invoice, when the record's category
    // forbids them (the header's validar_emissao_compra on this record).
    if (Coluna(categoria, "VALIDAR_EMISSAO_ORDEM_COMPRA") == 1) {
        db::Params p;
        p.CreateParam("sequencial_nota").SetValue(d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        p.CreateParam("emissao_nota").SetValue(d.FieldByName("DATA_EMISSAO").Value());
        // One later order is enough. An order issued at the same moment as the invoice passes, and
        // an empty issue date on the record matches no order, since SQL comparisons with null do
        // not hold.
        if (framework::FirstRow(SqlLines({" select 1 from velta_mat.v_ordem_compra_entregue o ",
                                          "  where o.sequencial_nota_entrada = :sequencial_nota ",
                                          "    and o.data_emissao > :emissao_nota "}),
                                p))
            Erro("ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !");
    }

    // 14. The origin of a return.
    if (inserindo && devolucao)
        d.FieldByName("ORIGEM").SetAsString(Coluna(categoria, "IMPRIME_NOTA_DEVOLUCAO") == 1 ? "D"
                                                                                             : "M");

    // 15.-16. The physical reception of the inbound flow.
    const bool recepcaoExigida = Coluna(categoria, "SOLICITA_NUMERO_RECEPCAO") == 1;
    // Asks whether the record names a reception, which is a different question from whether the
    // query below finds one.
    const bool semRecepcao = Vazio(d.FieldByName("ID_RECEPCAO_PRODUTO"));
    // Limited to purchases of the "EN" flow; returns and other flows go straight to the test after
    // this block.
    if (categoria && vFluxoEntrada == "EN" && !devolucao) {
        // The search starts from the invoice itself, and the return flag is a plain 0 because this
        // block excludes returns.
        TRetornoNFOrigem nota;
        nota.codigo_empresa = Numero(d.FieldByName("CODIGO_EMPRESA"));
        nota.sequencial_nota_entrada = Numero(d.FieldByName("SEQUENCIAL_NOTA_ENTRADA"));
        nota.Nota_Entrada = Numero(d.FieldByName("NOTA_ENTRADA"));
        nota.Serie = d.FieldByName("SERIE").AsString();
        nota.Nota_Complemento = Numero(d.FieldByName("NOTA_COMPLEMENTO"));
        nota.Serie_Complemento = d.FieldByName("SERIE_COMPLEMENTO").AsString();
        nota.cod_cli_for = Numero(d.FieldByName("CODIGO_FORNECEDOR"));
        nota.devolucao = 0;
        // A complement is checked against the reception of the first invoice of its chain: if 30
        // completes 10, the reception is searched by the number, series and supplier of 10. The
        // parameters below therefore come from nota and not from the record.
        if (Coluna(categoria, "NOTA_COMPLEMENTO") == 1)
            nota = BuscaNFOrigem(nota);
        db::Params p;
        p.CreateParam("NOTA").SetAsFloat(nota.Nota_Entrada);
        p.CreateParam("SERIE").SetAsString(nota.Serie);
        p.CreateParam("FORNECEDOR").SetAsFloat(nota.cod_cli_for);
        const auto recepcao = framework::FirstRow(
            SqlLines(
                {"SELECT /*PRG #1754*/ R.ID_RECEPCAO_PRODUTO FROM VELTA_VEN.RECEPCAO_PRODUTO R",
                 " WHERE R.NUMERO_NOTA_ENTRADA = :NOTA AND R.SERIE = :SERIE",
                 "   AND R.ID_ENTIDADE = (SELECT F.ID_ENTIDADE FROM VELTA_MAT.FORNECEDOR F",
                 "                         WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR)"}),
            p);
        // Compared as text, so a null falls into the other branch. There the category does not
        // move stock, and a reception found for the invoice refuses the post.
        const rtl::Variant atualiza = categoria->Field("ATUALIZA_ESTOQUE_ENTRADA");
        if (rtl::VarToStr(atualiza) == "S") {
            if (recepcao && recepcaoExigida && semRecepcao)
                Erro("Não existe recepção para esta nota. É necessário recepcionar a mercadoria.");
        } else if (recepcao) {
            Erro(
                "A categoria usada é do tipo \"não atualiza estoque entrada\", porém existe "
                "recepção para esta nota.\nNão é possível gravar a nota.");
        }
    }
    // Stands outside the block above, so it also covers returns and the other flows when the
    // category asks for a reception number.
    if (recepcaoExigida && semRecepcao)
        Erro(
            "A categoria usada esta marcada que Solicita Recepção , porém não existe recepção "
            "para esta nota.\nInforme uma Recepção!");

    // 17. The unified chart of accounts.
    const rtl::Variant unificado = ValorConfiguracao("plano_contas_unificado");
    // The header is passed by reference and so must exist. The setting is tested for empty before
    // it is read as a number.
    if (cabecalho != nullptr && !unificado.IsNullOrEmpty() && unificado.AsFloat() == 1)
        ConfereContaUnificada(d, *cabecalho);

    // 18. The origin of a return complement.
    if (categoria && Coluna(categoria, "NOTA_COMPLEMENTO") == 1 && devolucao &&
        fechadaAntesEDepois) {
        // The record names its origin by number, series and client. The query compares the client
        // with the stored invoice's client, or with its supplier when it has no client.
        db::Params p;
        p.CreateParam("NOTA").SetAsFloat(Numero(d.FieldByName("NOTA_COMPLEMENTO")));
        p.CreateParam("SERIE").SetAsString(d.FieldByName("SERIE_COMPLEMENTO").AsString());
        p.CreateParam("CLIENTE").SetAsFloat(Numero(d.FieldByName("CODIGO_CLIENTE")));
        const auto origem = framework::FirstRow(
            SqlLines(
                {"SELECT /*PRG #1754*/ N.SEQUENCIAL_NOTA_ENTRADA FROM VELTA_MAT.NOTA_ENTRADA N",
                 " WHERE N.NOTA_ENTRADA = :NOTA AND N.SERIE = :SERIE",
                 "   AND NVL(N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR) = :CLIENTE"}),
            p);
        // Only existence counts here; the row found is not copied into the record.
        if (!origem)
            Advertencia("A categoria Informada (" + rtl::VarToStr(categoria->Field("DESCRICAO")) +
                        ") é do tipo " +
                        "\"Nota de Complemento\" e necessita da NF de Origem. \nA NF informada (" +
                        d.FieldByName("NOTA_COMPLEMENTO").AsString() + "-" +
                        d.FieldByName("SERIE_COMPLEMENTO").AsString() + ") não existe.");
    }

    // 19. A return issued by the company in production: both invoice tables
    // stay locked until the save's transaction ends.
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && d.FieldByName("ORIGEM").AsString() == "D" &&
        inserindo) {
        // The block has no parameters, but Execute takes a list, so an empty one is passed.
        db::Params nenhum;
        // An exclusive lock holds back other sessions' changes to the table until this transaction
        // ends. Code that locks both tables should keep this order, nota_saida first, because two
        // sessions taking them in opposite orders can block each other.
        framework::Execute(SqlLines({"begin",
                                     "  lock table /*PRG #1753*/ velta_mat.nota_saida in "
                                     "exclusive mode;",
                                     "  lock table /*PRG #1753*/ velta_mat.nota_entrada in "
                                     "exclusive mode;",
                                     "end;"}),
                           nenhum);
    }

    // 20. The company's own NF-e cancelled.
    if (cabecalho != nullptr && situacao.AsString() != "C" &&
        cabecalho->retornaSituacaoNfe(Numero(d.FieldByName("SEQUENCIAL_NOTA_ENTRADA"))) == "C")
        d.FieldByName("SITUACAO").SetAsString("C");

    // 21. The number of an invoice the company prints.
    if (inserindo)
        NumeraDocumentoProprio(d);

    // 22. The cattle purchase orders the category asks for, read for this
    // record (the header may still hold another invoice's list).
    if (cabecalho != nullptr && Coluna(categoria, "EXIGE_ORDEM_COMPRA_ANIMAIS") == 1 &&
        cabecalho->valida_ordem_compra_animais) {
        db::Query& ordens = cabecalho->qryOrdCompAnimais;
        const double chave = Numero(d.FieldByName("SEQUENCIAL_NOTA_ENTRADA"));
        // The list is reused when it is open for this very invoice. A list still open for invoice
        // 100 while 200 is being posted is closed and read again.
        if (!ordens.Active() || ordens.ParamByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat() != chave) {
            ordens.Close();
            ordens.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(chave);
            ordens.Open();
        }
        if (ordens.IsEmpty())
            Erro(
                "A Categoria informada exige que seja informada ao menos uma ordem de compra de "
                "animais!!");
    }

    // 23. The total.
    if (Numero(d.FieldByName("VALOR_TOTAL")) < 0)
        Aviso(
            "O valor total não pode ser negativo! Por favor, verifique se já foi informado o "
            "valor total dos Produtos ou dos Serviços ou se o valor do desconto não está "
            "deixando o total da nota com valor Negativo!");

    // 24. The stamp number of an invoice in Paraguay.
    if (!Vazio(d.FieldByName("NUMERO_TIMBRADO")) && PaisDaInstalacao() == 5860)
        ConfereTimbrado(d);

    // 25. The contract instalment.
    if (cabecalho != nullptr && cabecalho->contrato_despesa == 1 &&
        !Vazio(d.FieldByName("ID_CONTRATO")) && !Vazio(d.FieldByName("VENCIMENTO_PARCELA")) &&
        d.FieldByName("VENCIMENTO_PARCELA").AsFloat() < d.FieldByName("DATA_ENTRADA").AsFloat())
        Erro(
            "Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da "
            "parcela do título do contrato!");

    // 26. The user's permission on the category.
    if (categoria) {
        // An inactive category is refused here on an edit too, where step 8 looked only at new
        // rows.
        bool permitida = Coluna(categoria, "ATIVA") == 1;
        // The list of permitted users is read only for a category that asks for it; for the others
        // being active is enough.
        if (permitida && Coluna(categoria, "UTILIZA_PERMISSAO_USUARIO") == 1) {
            db::Params p;
            p.CreateParam("CATEGORIA")
                .SetValue(d.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
            // The database user is compared without regard to case, as UPPER is applied on both
            // sides.
            p.CreateParam("USUARIO").SetAsString(UsuarioBanco());
            // Only the presence of a row matters, so has_value gives the answer directly.
            permitida = framework::FirstRow(
                            "SELECT /*PRG #1754*/ 1 FROM VELTA_MAT.CATEGORIA_ENTRADA_USUARIO U "
                            "WHERE U.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA "
                            "AND UPPER(U.USUARIO) = UPPER(:USUARIO)",
                            p)
                            .has_value();
        }
        if (!permitida)
            Erro("Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!");
    }

    // 27a. The physical reception's date against the entry date.
    if (aberta && Coluna(categoria, "POSSUI_RECEPCAO_FISICA") == 1)
        ConfereDataRecepcao(d);

    // 27b. The freight municipalities of a transport document.
    if (aberta) {
        // Read as text and compared with the exact codes, so "57" matches and "057" would not.
        const std::string modelo = d.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString();
        // The municipalities are asked for on a new invoice and on one that was closed before this
        // edit. An edit of an invoice that was already open passes without them.
        if ((modelo == "57" || modelo == "63" || modelo == "67") &&
            (inserindo || situacao.OldValue().AsString() == "F")) {
            if (Vazio(d.FieldByName("ORIGEM_FRETE")))
                Erro(
                    "Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o "
                    "campo Município Origem. Por favor, verifique!");
            if (Vazio(d.FieldByName("DESTINO_FRETE")))
                Erro(
                    "Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o "
                    "campo Município Destino. Por favor, verifique!");
        }
    }

    // 28. Equipment and fleet data of the cost shares of a closed invoice.
    if (fechadaAntesEDepois)
        ConfereEquipamentos(d);
}
