// The billing-date control of the console's header: the situation of the
// chosen date, its opening and closing, and the dashboard of the date's
// notes with the list behind each counter.

#include "billing/console/U_Faturamento.h"

#include <exception>

#include "billing/console/U_DocumentosInconsistentes.h"
#include "framework/global/U_VELTA.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Turns an empty company choice into 0, the key of the '<Todas>' row in Q_Empresa. A null
// parameter would make comparisons such as CODIGO_EMPRESA = :CODIGO_EMPRESA match no row at all.
rtl::Variant ChaveEmpresa(KitLookupComboBox& combo) {
    const rtl::Variant valor = combo.EditValue();
    return valor.IsNull() ? rtl::Variant(0) : valor;
}

// The text of an error as the person reads it (the database's own words).
std::string TextoDoErro(const std::exception& erro) {
    return erro.what();
}

}  // namespace

// Fills both dashboard parameters from the header controls at the moment of opening, which is why
// atualizarPainel only closes and opens. DateOf drops the time of day: 10 May 14:30 becomes 10 May
// 00:00, as the counts compare DATA_SAIDA with this value directly.
void TF_Faturamento::Q_PainelBeforeOpen(db::Dataset& DataSet) {
    (void)DataSet;
    Q_Painel.ParamByName("DATA_FATURAMENTO")
        .SetAsDateTime(rtl::DateOf(AdrockDateTimeEdit3_new.Date()));
    Q_Painel.ParamByName("CODIGO_EMPRESA").SetValue(ChaveEmpresa(combo_empresas));
}

void TF_Faturamento::atualizarPainel() {
    Q_Painel.Close();
    Q_Painel.Open();
}

// Reads the control row of the chosen date and company and sets the label and both buttons from
// it. 'A' leaves only closing enabled and 'F' only opening. With no row, or any other situation,
// the label is hidden and the date can be opened.
void TF_Faturamento::atualizarSituacaoDataFaturamento() {
    Q_ControleDataFaturamento.Close();
    Q_ControleDataFaturamento.ParamByName("DATA_FATURAMENTO")
        .SetAsDateTime(rtl::DateOf(AdrockDateTimeEdit3_new.Date()));
    Q_ControleDataFaturamento.ParamByName("CODIGO_EMPRESA").SetValue(ChaveEmpresa(combo_empresas));
    Q_ControleDataFaturamento.Open();
    const std::string situacao = Q_ControleDataFaturamento.IsEmpty()
                                     ? std::string()
                                     : Q_ControleDataFaturamento.FieldByName("SITUACAO").AsString();
    if (situacao == "A") {
        pnl_EtiquetaSituacaoFat.SetVisible(true);
        pnl_EtiquetaSituacaoFat.SetColor(clGreen);
        pnl_EtiquetaSituacaoFat.SetCaption("ABERTO");
        btn_abrir.SetEnabled(false);
        btn_Fechar.SetEnabled(true);
    } else if (situacao == "F") {
        pnl_EtiquetaSituacaoFat.SetVisible(true);
        pnl_EtiquetaSituacaoFat.SetColor(clGray);
        pnl_EtiquetaSituacaoFat.SetCaption("FECHADO");
        btn_abrir.SetEnabled(true);
        btn_Fechar.SetEnabled(false);
    } else {
        pnl_EtiquetaSituacaoFat.SetVisible(false);
        btn_abrir.SetEnabled(true);
        btn_Fechar.SetEnabled(false);
    }
}

void TF_Faturamento::AdrockDateTimeEdit3_newChange(Component* Sender) {
    (void)Sender;
    // Unless the parameter is 1 the date control is off, and a change of date runs no query.
    if (parametroControleDataFaturamento() != 1)
        return;
    OcupacaoConsole ocupado(*this);
    atualizarPainel();
    atualizarSituacaoDataFaturamento();
}

void TF_Faturamento::btnAtualizarClick(Component* Sender) {
    (void)Sender;
    OcupacaoConsole ocupado(*this);
    atualizarPainel();
}

void TF_Faturamento::btn_abrirClick(Component* Sender) {
    (void)Sender;
    OcupacaoConsole ocupado(*this);
    if (MessageBox("Deseja Abrir o Faturamento do dia " + AdrockDateTimeEdit3_new.Text() + "?",
                   ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The state is read before the change and again after it, so a failed opening still leaves the
    // label on what the database held. The dashboard is not read again afterwards, since its
    // counts come from notes and not from the control row.
    atualizarSituacaoDataFaturamento();
    atualizarPainel();
    try {
        db::Params params;
        params.CreateParam("CODIGO_EMPRESA").SetValue(ChaveEmpresa(combo_empresas));
        params.CreateParam("DATA_FATURAMENTO")
            .SetAsDateTime(rtl::DateOf(AdrockDateTimeEdit3_new.Date()));
        framework::Execute(
            "BEGIN \n VELTA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO(:CODIGO_EMPRESA, "
            ":DATA_FATURAMENTO); \nEND;",
            params);
        atualizarSituacaoDataFaturamento();
    } catch (const std::exception& erro) {
        MessageBox("Erro: " + TextoDoErro(erro), ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
    }
}

void TF_Faturamento::btn_FecharClick(Component* Sender) {
    (void)Sender;
    OcupacaoConsole ocupado(*this);
    if (MessageBox("Deseja Fechar o Faturamento do dia " + AdrockDateTimeEdit3_new.Text() + "?",
                   ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    atualizarSituacaoDataFaturamento();
    atualizarPainel();
    db::Params params;
    params.CreateParam("CODIGO_EMPRESA").SetValue(ChaveEmpresa(combo_empresas));
    params.CreateParam("DATA_FATURAMENTO")
        .SetAsDateTime(rtl::DateOf(AdrockDateTimeEdit3_new.Date()));
    // Counts the notes of this date and company still in processing under forms of issue 2 to 5;
    // earlier dates are not looked at. With 3 such notes a second question appears, with 0 the
    // closing goes straight on. The same params serve this query and the closing block, so the
    // names must agree in both. An error here leaves the handler, as the try starts further down.
    const auto contingencia = framework::FirstRow(
        "SELECT /*PRG# 4405*/ NVL(COUNT(1), 0) NOTA_CONTINGENCIA\n"
        "  FROM VELTA_MAT.NOTA_SAIDA NS\n"
        "  JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
        " WHERE NF.SITUACAO = 'P'\n"
        "   AND NF.FORMA_EMISSAO IN (2, 3, 4, 5)\n"
        "   AND NS.ORIGEM = 'A'\n"
        "   AND NS.DATA_SAIDA = :DATA_FATURAMENTO\n"
        "   AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        params);
    if (contingencia && contingencia->Field("NOTA_CONTINGENCIA").AsFloat() > 0 &&
        MessageBox("Encontramos notas em contingência que não foram transmitidas ainda. Deseja "
                   "continuar?",
                   ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    try {
        framework::Execute(
            "BEGIN \n VELTA_MAT.PKG_NOTA_SAIDA.FECHAR_DATA_FATURAMENTO(:CODIGO_EMPRESA, "
            ":DATA_FATURAMENTO); \nEND;",
            params);
    } catch (const std::exception& erro) {
        // The return skips the last refresh: the label keeps the state read before the attempt.
        MessageBox("Erro: " + TextoDoErro(erro), ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    atualizarSituacaoDataFaturamento();
}

void TF_Faturamento::exibirNotasPainel(const std::string& painel) {
    OcupacaoConsole ocupado(*this);
    struct Criterios {
        const char* chave;
        std::vector<std::string> trechos;
    };
    // Maps a counter's key to the SQL sections that narrow the list to its notes. "CO" and "COA"
    // differ only in the date section: the chosen date against the earlier ones.
    static const Criterios criterios[] = {
        {"F", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL"}},
        {"A", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-AUTORIZADO"}},
        {"DI", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-DIGITACAO"}},
        {"P", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-PROCESSAMENTO"}},
        {"CO",
         {"CRITERIO-DATA-SAIDA", "CRITERIO-CONTINGENCIA", "CRITERIO-EMISSAO-CONTINGENCIA",
          "CRITERIO-PROCESSAMENTO"}},
        {"COA",
         {"CRITERIO-CONTINGENCIA-ANTERIORES", "CRITERIO-CONTINGENCIA",
          "CRITERIO-EMISSAO-CONTINGENCIA", "CRITERIO-PROCESSAMENTO"}},
        {"D", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-DENEGADO"}},
        {"C", {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-CANCELADA"}},
    };
    const Criterios* escolhido = nullptr;
    // The whole key is compared, so "C", "CO" and "COA" do not catch one another. An unknown key
    // ends without a screen.
    for (const Criterios& c : criterios)
        if (painel == c.chave)
            escolhido = &c;
    if (escolhido == nullptr)
        return;

    Owned<TF_DocumentosInconsistentes> tela = Make<TF_DocumentosInconsistentes>();
    db::Query& consulta = tela->Q_DocumentosInconsistentes;
    consulta.Close();
    // All sections are switched off first and the chosen ones on afterwards. In the reverse order
    // the chosen criteria would be lost.
    AtivaTrechosSQL(consulta, TF_DocumentosInconsistentes::Trechos(), false);
    AtivaTrechosSQL(consulta, escolhido->trechos, true);
    consulta.ParamByName("DATA_FATURAMENTO")
        .SetAsDateTime(rtl::DateOf(AdrockDateTimeEdit3_new.Date()));
    consulta.ParamByName("CODIGO_EMPRESA").SetValue(ChaveEmpresa(combo_empresas));
    consulta.Open();
    if (consulta.IsEmpty()) {
        MessageBox("Sem dados para exibir!", ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    tela->ShowModal();
}
