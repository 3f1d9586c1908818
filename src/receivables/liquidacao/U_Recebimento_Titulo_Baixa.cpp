// The settlement run ("&Baixar"): one work row per chosen title with the
// amounts the company's financial parameters prescribe, then the receipt
// line of a single-title type (and its direct settlement row) or the bank
// receipt of a batch.

#include <cmath>
#include <set>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "receivables/liquidacao/LiquidacaoSql.h"
#include "receivables/liquidacao/U_Recebimento_Titulo.h"
#include "receivables/liquidacao/U_Recebimento_Titulo_Banco.h"
#include "receivables/liquidacao/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "receivables/liquidacao/ValoresBaixa.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::liquidacao;
using velta::settlement::ConfereTitulos;
using velta::settlement::ETituloAlterado;
using velta::rtl::Currency;

namespace {

constexpr const char* kInformacao = ".:: Informação ::.";

Currency Quantia(const db::Dataset& d, const char* campo) {
    const db::Field& f = d.FieldByName(campo);
    return f.IsNull() ? Currency() : Currency::FromDouble(f.AsFloat());
}

bool Liga(const framework::Row& r, const char* coluna) {
    const rtl::Variant& v = r.Field(coluna);
    return !v.IsNullOrEmpty() && v.AsFloat() == 1;
}

TParametrosBaixa LeParametros(const framework::Row& r) {
    TParametrosBaixa p;
    p.acrescimo1Multa = Liga(r, "REC_ACRESCIMO1_MULTA");
    p.acrescimo1Mora = Liga(r, "REC_ACRESCIMO1_MORA");
    p.acrescimo2Multa = Liga(r, "REC_ACRESCIMO2_MULTA");
    p.acrescimo2Mora = Liga(r, "REC_ACRESCIMO2_MORA");
    p.desconto1DescontoAte = Liga(r, "REC_DESCONTO1_DESCONTO_ATE");
    p.desconto2DescontoAte = Liga(r, "REC_DESCONTO2_DESCONTO_ATE");
    p.desconto1Abatimento = Liga(r, "REC_DESCONTO1_ABATIMENTO");
    p.desconto2Abatimento = Liga(r, "REC_DESCONTO2_ABATIMENTO");
    return p;
}

// The work rows of the titles in key list 1.
std::string FiltroSelecionados(bool soBanco) {
    return std::string(soBanco ? " AND (WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = 1)" : "") +
           " AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM"
           " VELTA.CLAUSULA_IN WHERE CHAVE = " +
           std::to_string(kChaveTitulosSelecionados) + ")";
}

}  // namespace

void TF_Recebimento_Titulo::AbreLinhas(const std::string& filtro) {
    Q_Recebimento_Titulo.Close();
    Q_Recebimento_Titulo.SetUpdateObject(&Upd_Recebimento_Titulo);
    Q_Recebimento_Titulo.SQL().SetText(sql_anterior + filtro);
    Q_Recebimento_Titulo.Open();
}

void TF_Recebimento_Titulo::Q_Recebimento_TituloBeforePost(db::Dataset& d) {
    const std::pair<const char*, const char*> pares[] = {{"CONTA_CA1", "CONTA_ACRESCIMO1"},
                                                         {"CONTA_CA2", "CONTA_ACRESCIMO2"},
                                                         {"CONTA_CD1", "CONTA_DESCONTO1"},
                                                         {"CONTA_CD2", "CONTA_DESCONTO2"}};
    for (const auto& [codigo, chave] : pares) {
        const db::Field& c = d.FieldByName(codigo);
        const std::string texto = c.IsNull() ? "" : rtl::Trim(c.AsString());
        if (texto.empty() || texto == "0") {
            d.FieldByName(chave).Clear();
            continue;
        }
        db::Params p;
        p.CreateParam("CONTA").SetAsFloat(rtl::StrToFloatDef(texto, -1));
        p.CreateParam("EMPRESA").SetAsFloat(EmpresaBaixa());
        const auto linha = framework::FirstRow(SqlContaContabil(), p);
        d.FieldByName(chave).SetValue(linha ? linha->values[0] : rtl::Variant::Null());
    }
}

void TF_Recebimento_Titulo::Q_MovimentoAfterInsert(db::Dataset& d) {
    if (Q_Recebimento_Titulo.Active() && !Q_Recebimento_Titulo.IsEmpty())
        d.FieldByName("CODIGO_EMPRESA")
            .SetValue(Q_Recebimento_Titulo.FieldByName("CODIGO_EMPRESA").Value());
}

bool TF_Recebimento_Titulo::VerificaEspecies(const std::vector<double>& chaves) {
    std::vector<rtl::Variant> valores;
    for (double c : chaves)
        valores.emplace_back(c);
    GravaClausulaIn(kChaveTitulosSelecionados, valores);
    db::Query q;
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(
        "SELECT /*PRG#4327*/ T.NUMERO_TITULO FROM VELTA_FIN.TITULO_RECEBER T"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN"
        "                                        WHERE CHAVE = " +
        std::to_string(kChaveTitulosSelecionados) +
        ")"
        "   AND T.ID_ESPECIE_COBRANCA IN (SELECT ID_ESPECIE_COBRANCA"
        "         FROM VELTA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA WHERE CODIGO_TIPO_BAIXA = :TIPO)"
        " ORDER BY T.NUMERO_TITULO");
    q.ParamByName("TIPO").SetAsFloat(rtl::StrToFloatDef(rtl::Trim(Edit3.Text()), 0));
    q.Open();
    std::string numeros;
    for (q.First(); !q.Eof(); q.Next())
        numeros += (numeros.empty() ? "" : ", ") + q.FieldByName("NUMERO_TITULO").AsString();
    if (numeros.empty())
        return true;
    MessageBox(
        "O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) "
        "título(s): " +
            numeros + "!",
        kInformacao, MB_OK | MB_ICONINFORMATION);
    return false;
}

void TF_Recebimento_Titulo::EscreveLinha(const TParametrosBaixa& p, const rtl::Variant& ca1,
                                         const rtl::Variant& ca2, const rtl::Variant& cd1,
                                         const rtl::Variant& cd2, bool zerada) {
    const db::Dataset& t = Q_Titulo_Aberto;
    TValoresBaixa v;
    if (!zerada) {
        TTituloBaixa titulo;
        titulo.aberto = Quantia(t, "VALOR_ABERTO");
        titulo.atualizado = Quantia(t, "VALOR_ATUALIZADO");
        titulo.multa = Quantia(t, "VALOR_MULTA");
        titulo.mora = Quantia(t, "VALOR_MORA");
        titulo.abatimento = Quantia(t, "ABATIMENTO");
        titulo.descontoPercentual = Quantia(t, "DESCONTO");
        const db::Field& dataDesconto = t.FieldByName("DATA_DESCONTO");
        titulo.dataDesconto = dataDesconto.IsNull() ? 0 : dataDesconto.AsDateTime();
        titulo.diasAtraso = t.FieldByName("DIAS_ATRASO").AsFloat();
        v = ValoresPropostos(titulo, p, DataBase.Date());
    }
    db::Query& w = Q_Recebimento_Titulo;
    w.Append();
    w.FieldByName("SEQUENCIAL_TITULO_RECEBER")
        .SetValue(t.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
    w.FieldByName("CODIGO_EMPRESA").SetValue(t.FieldByName("CODIGO_EMPRESA").Value());
    const std::pair<const char*, const rtl::Variant*> contas[] = {
        {"CONTA_CA1", &ca1}, {"CONTA_CA2", &ca2}, {"CONTA_CD1", &cd1}, {"CONTA_CD2", &cd2}};
    for (const auto& [campo, valor] : contas)
        w.FieldByName(campo).SetValue(zerada ? rtl::Variant::Null() : *valor);
    const std::pair<const char*, Currency> valores[] = {{"VALOR_BRUTO", v.bruto},
                                                        {"VALOR_LIQUIDO", v.liquido},
                                                        {"ACRESCIMO1", v.acrescimo1},
                                                        {"ACRESCIMO2", v.acrescimo2},
                                                        {"DESCONTO1", v.desconto1},
                                                        {"DESCONTO2", v.desconto2},
                                                        {"ACRESCIMOS", v.acrescimo1 + v.acrescimo2},
                                                        {"DESCONTOS", v.desconto1 + v.desconto2}};
    for (const auto& [campo, valor] : valores)
        w.FieldByName(campo).SetAsFloat(valor.ToDouble());
    w.FieldByName("CODIGO_TIPO_BAIXA").SetAsFloat(rtl::StrToFloatDef(rtl::Trim(Edit3.Text()), 0));
    w.FieldByName("DATA").SetAsDateTime(std::floor(DataBase.Date()));
    w.FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO").SetAsFloat(1);
    w.FieldByName("SEQUENCIAL_CHEQUE_PRE").SetAsFloat(1);
    w.Post();
    w.ApplyUpdates();
    w.CommitUpdates();
    mostrados[t.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat()] = {
        t.FieldByName("VALOR").Value(), t.FieldByName("ABATIMENTO").Value(),
        t.FieldByName("VALOR_RECEBIDO").Value()};
}

void TF_Recebimento_Titulo::ConfereMostrados(const std::vector<double>& chaves) {
    ConfereTitulos(framework::DataBase(), chaves, mostrados);
}

void TF_Recebimento_Titulo::ConfereLinhasTrabalho() {
    std::vector<double> chaves;
    db::Query q;
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText("SELECT /*PRG#4327*/ SEQUENCIAL_TITULO_RECEBER FROM WORK_RECEBIMENTO");
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        chaves.push_back(q.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
    q.Close();
    ConfereMostrados(chaves);
}

void TF_Recebimento_Titulo::BaixaUmTitulo(double chave) {
    (void)chave;
    AbreLinhas(FiltroSelecionados(false));
    if (Q_Recebimento_Titulo.IsEmpty())
        return;
    auto* linha = Create<TF_Recebimento_Titulo_Banco_Detalhe>(this);
    F_Recebimento_Titulo_Banco_Detalhe = linha;
    Owned<TF_Recebimento_Titulo_Banco_Detalhe> dono(linha);
    linha->AdrockDBDateTimeEdit1.SetEnabled(true);
    linha->AdrockDBDateTimeEdit1.SetColor(clWindow);
    linha->AlteraRegistro(Q_Recebimento_Titulo);
    if (linha->Tag() != 1)
        return;
    const db::Dataset& w = Q_Recebimento_Titulo;
    db::Params p;
    for (const char* c :
         {"SEQUENCIAL_TITULO_RECEBER", "CODIGO_TIPO_BAIXA", "VALOR_BRUTO", "VALOR_LIQUIDO",
          "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2", "DATA", "OBSERVACAO",
          "CONTA_ACRESCIMO1", "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"})
        p.CreateParam(c).SetValue(w.FieldByName(c).Value());
    db::Database& banco = framework::DataBase();
    db::Database::Savepoint unidade(banco);
    try {
        ConfereMostrados({w.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat()});
    } catch (const ETituloAlterado& e) {
        MessageBox(e.Message(), ".:: Atenção ::.", MB_OK | MB_ICONWARNING);
        return;
    }
    framework::Execute(
        "BEGIN\n"
        "  INSERT INTO VELTA_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA,"
        " SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO,"
        " VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2,"
        " CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO, USUARIO, DATA_CRIACAO)"
        " VALUES (VELTA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, :SEQUENCIAL_TITULO_RECEBER,"
        " NVL(:CONTA_ACRESCIMO1, 0), :CODIGO_TIPO_BAIXA, :VALOR_BRUTO, :VALOR_LIQUIDO,"
        " :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, TRUNC(:DATA),"
        " NVL(:CONTA_ACRESCIMO2, 0), NVL(:CONTA_DESCONTO1, 0), NVL(:CONTA_DESCONTO2, 0),"
        " :OBSERVACAO, USER, SYSDATE);\n"
        "  VELTA_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA(:SEQUENCIAL_TITULO_RECEBER);\n"
        "END;",
        p);
    unidade.Keep();
}

void TF_Recebimento_Titulo::AbreBanco(const std::vector<double>& chaves) {
    (void)chaves;
    db::Params p;
    p.CreateParam("EMPRESA").SetAsFloat(EmpresaBaixa());
    const auto empresa = framework::FirstRow(
        "SELECT /*PRG#4327*/ E.CODIGO_HISTORICO_RECEBIMENTO, I.DESCRICAO DESCRICAO_INDICE"
        "  FROM VELTA_FIS.EMPRESA E"
        "  LEFT JOIN VELTA_FIN.INDICE I ON I.CODIGO_INDICE = E.CODIGO_INDICE"
        " WHERE E.CODIGO_EMPRESA = :EMPRESA",
        p);
    Currency total;
    int linhas = 0;
    std::string numero;
    for (Q_Recebimento_Titulo.First(); !Q_Recebimento_Titulo.Eof(); Q_Recebimento_Titulo.Next()) {
        total += Quantia(Q_Recebimento_Titulo, "VALOR_LIQUIDO");
        numero = Q_Recebimento_Titulo.FieldByName("NUMERO_TITULO").AsString();
        ++linhas;
    }
    Q_Recebimento_Titulo.First();
    auto* banco = Create<TF_Recebimento_Titulo_Banco>(this);
    F_Recebimento_Titulo_Banco = banco;
    Owned<TF_Recebimento_Titulo_Banco> dono(banco);
    banco->DateEdit1.SetDate(std::floor(DataBase.Date()));
    banco->Label9.SetCaption(rtl::FormatFloat("#,###,###,##0.00", total.ToDouble()));
    banco->Edit7.SetText(linhas < 2 ? numero : "DIVERSOS");
    const rtl::Variant historico =
        empresa ? empresa->Field("CODIGO_HISTORICO_RECEBIMENTO") : rtl::Variant::Null();
    banco->Edit5.SetText(historico.IsNullOrEmpty() ? "" : rtl::FloatToStr(historico.AsFloat()));
    banco->Edit5Exit(&banco->Edit5);
    banco->Label14.SetCaption(empresa ? empresa->Field("DESCRICAO_INDICE").AsString() : "");
    Q_Movimento.Close();
    Q_Movimento.ParamByName("sequencial_movimento_bancario").SetAsFloat(-1);
    Q_Movimento.Open();
    banco->operacao = "N";
    banco->ShowModal();
}

void TF_Recebimento_Titulo::B_BaixarClick(Component*) {
    const double tipo = rtl::StrToFloatDef(rtl::Trim(Edit3.Text()), 0);
    if (tipo == 0) {
        MessageBox("Tipo de baixa inválida !", kInformacao, MB_OK | MB_ICONINFORMATION);
        B_Baixar.SetEnabled(false);
        Edit3.SetFocus();
        return;
    }
    if (!ValidaTipoBaixa() || !Q_Titulo_Aberto.Active() || Q_Titulo_Aberto.IsEmpty())
        return;
    framework::DataBase().ExecSQL("DELETE FROM WORK_RECEBIMENTO");
    mostrados.clear();
    const char letra = v_tipo_baixa[0];
    const bool varios = letra == 'B' || letra == 'C' || letra == 'V';
    const double atual = Q_Titulo_Aberto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();

    // The titles of the run: the selected ones (in a batch), the one under
    // the cursor when none is, and with a criterion of titles added one by
    // one also the one under the cursor. Every one of them passes the
    // species check.
    std::set<double> titulos;
    if (varios) {
        for (const db::Bookmark& b : DBGrid3.SelectedRows()) {
            Q_Titulo_Aberto.GotoBookmark(b);
            titulos.insert(Q_Titulo_Aberto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
        }
        const int criterio = ComboBox1.ItemIndex();
        if (titulos.empty() || criterio == 0 || criterio == 1 || criterio == 4)
            titulos.insert(atual);
    } else {
        titulos.insert(atual);
    }
    const bool especiesOk = VerificaEspecies({titulos.begin(), titulos.end()});
    Q_Titulo_Aberto.Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(atual));
    if (!especiesOk)
        return;

    db::Params p;
    p.CreateParam("EMPRESA").SetAsFloat(EmpresaBaixa());
    const auto parametros = framework::FirstRow(SqlParametros(), p);
    if (!parametros) {
        MessageBox("Atenção! É preciso configurar a tabela de parâmetros financeiros!",
                   ".:: Atenção ::.", MB_OK | MB_ICONWARNING);
        return;
    }
    const TParametrosBaixa regras = LeParametros(*parametros);
    const rtl::Variant& ca1 = parametros->Field("CONTA_CA1");
    const rtl::Variant& ca2 = parametros->Field("CONTA_CA2");
    const rtl::Variant& cd1 = parametros->Field("CONTA_CD1");
    const rtl::Variant& cd2 = parametros->Field("CONTA_CD2");

    struct Restaura {
        TF_Recebimento_Titulo& tela;
        ~Restaura() {
            try {
                tela.AbreLinhas();
                tela.Reativa_Sql();
            } catch (...) {
            }
        }
    } restaura{*this};

    AbreLinhas();
    if (!varios) {
        EscreveLinha(regras, ca1, ca2, cd1, cd2, devolucao && devolucao_integral);
        BaixaUmTitulo(atual);
        return;
    }
    std::vector<double> chaves;
    for (Q_Titulo_Aberto.First(); !Q_Titulo_Aberto.Eof(); Q_Titulo_Aberto.Next()) {
        const double chave = Q_Titulo_Aberto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
        if (titulos.count(chave) == 0)
            continue;
        EscreveLinha(regras, ca1, ca2, cd1, cd2, false);
        chaves.push_back(chave);
    }
    DBGrid3.ClearSelection();
    AbreLinhas(FiltroSelecionados(true));
    if (letra == 'B') {
        AbreBanco(chaves);
        return;
    }
    if (letra == 'C') {
        AbreCheques(ProximoValorSequencia("velta_fin.sq_cheque_pre"));
        if (!AbreDialogo("TF_Recebimento_Titulo_Cheque"))
            MessageBox("Tela não disponível nesta instalação", kInformacao,
                       MB_OK | MB_ICONINFORMATION);
        return;
    }
    const auto clientes = framework::FirstRow(
        "SELECT /*PRG#4327*/ COUNT(DISTINCT T.CODIGO_CLIENTE) CLIENTES"
        "  FROM WORK_RECEBIMENTO W JOIN VELTA_FIN.TITULO_RECEBER T"
        "    ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER");
    if (clientes && clientes->Field("CLIENTES").AsFloat() > 1) {
        MessageBox("ATENÇÃO: Os titulos devem ser do mesmo cliente !", ".:: Advertência ::.",
                   MB_OK | MB_ICONERROR);
        return;
    }
    if (!AbreDialogo("TF_Recebimento_Titulo_Conversao"))
        MessageBox("Tela não disponível nesta instalação", kInformacao, MB_OK | MB_ICONINFORMATION);
}
