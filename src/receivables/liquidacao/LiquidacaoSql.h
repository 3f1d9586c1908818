#pragma once

// The SQL texts of the settlement screen and its dialogs.

#include <string>

namespace velta::liquidacao {

// The companies the user may see, "(01) Name"; with the "(0) <Todas> " row
// when `todas`.
std::string SqlEmpresas(bool todas);
// The open titles at :DATA_BASE of :EMPRESA (0: every company) and :LOCAL,
// with fine, interest, updated value and the days late; criteria append
// "AND ..." lines.
std::string SqlTitulosAbertos();
// The key list of the titles added one by one.
constexpr int kChaveTitulosAdicionados = 115;
// The key list of the titles selected for a run.
constexpr int kChaveTitulosSelecionados = 1;
// Lines appended for the titles added one by one.
std::string SqlFiltroTitulosAdicionados();

// The lines of a settlement as the line detail edits them, read from
// `tabela` under the alias WORK_RECEBIMENTO: its amounts and account keys,
// the title's columns, the account codes CONTA_CA1 to CONTA_CD2, the title's
// open value and the sums ACRESCIMOS and DESCONTOS. `chaves` are the row's
// own key columns, `condicao` the WHERE text.
std::string SqlLinhas(const std::string& tabela, const std::string& chaves,
                      const std::string& condicao);
// The work rows of the run (the three keys above 0).
std::string SqlLinhasTrabalho();
// Their insert, update and delete: account keys only for amounts other than
// 0, the date without its time.
std::string SqlInsereTrabalho();
std::string SqlAlteraTrabalho();
std::string SqlExcluiTrabalho();
// An account code turned into the account key of the company (or a company
// it is a branch of): parameters CONTA, EMPRESA.
std::string SqlContaContabil();

// The post-dated cheques of the run: those dated :DATA whose key is above
// :ultima_sequence, with the bank name, species, commitment and drawee; and
// their writes into VELTA_FIN.CHEQUE_PRE.
std::string SqlChequePre();
std::string SqlInsereChequePre();
std::string SqlAlteraChequePre();
std::string SqlExcluiChequePre();

// The accounts of :codigo_empresa, or of a company that lists it as a
// branch (a condition on the account C).
inline constexpr const char* kFiltroEmpresaConta =
    " AND (C.CODIGO_EMPRESA = :codigo_empresa OR C.CODIGO_EMPRESA IN"
    " (SELECT CODIGO_EMPRESA FROM VELTA_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :codigo_empresa))";
// The active account numbered :conta that the settlement type :tipo_baixa
// may use, with its bank and agency; `local`: only of :codigo_empresa.
std::string SqlContaBaixa(bool local);

// The financial parameters of :EMPRESA with the four account codes.
std::string SqlParametros();
// The bank movement :sequencial_movimento_bancario and its writes.
std::string SqlMovimento();
std::string SqlInsereMovimento();
std::string SqlAlteraMovimento();
std::string SqlExcluiMovimento();

// The settled list of a period (DATA_INICIAL, DATA_FINAL, EMPRESA, LOCAL,
// TIPO_BAIXA) and its four detail lists.
std::string SqlBaixas();
std::string SqlDetalheFatura();
std::string SqlDetalheMovimento();
std::string SqlDetalheCheque();
std::string SqlDetalheConversao();
// The offered settlement types, with the row 0 "<Todos>" when `todos`.
std::string SqlTiposBaixa(bool todos);

}  // namespace velta::liquidacao
