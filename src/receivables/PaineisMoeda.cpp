/*
 * Builds the value panels under a title's settlement history and adapts them to the title's
 * currency. The constructor spreads one table of fields over three panels, binds them to the title
 * list or the history's totals, and leaves the foreign panels hidden. AplicaMoedas then takes one
 * title at a time: it reads the configured currencies, sets the symbols, calls ExibePaineisMoeda
 * and decides which liquidated columns appear. Those columns belong to the history object, which
 * is held by reference and must outlive this one.
 */
#include "receivables/PaineisMoeda.h"

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/rtl/SysUtils.h"
#include "receivables/HistoricoRecebimento.h"

using namespace velta;
using namespace velta::ui;

namespace {

// The constructor indexes its panel and column-counter arrays with painel unchecked, so it must
// stay within 0 to 2.
struct TCampo {
    const char* legenda;
    const char* campo;
    int painel;  // 0 national, 1 quote, 2 foreign
    bool liquidado;
};

// Within a panel the columns follow the order of these rows.
constexpr TCampo kCampos[] = {
    {"Original", "VALOR_CONVERTIDO", 0, false},
    {"Em Aberto", "VALOR_ABERTO", 0, false},
    {"Atualizado", "VALOR_ATUALIZADO", 0, false},
    {"Cotação", "COTACAO_HOJE", 1, false},
    {"Emissão", "VALOR_CAMBIO", 1, false},
    {"Original", "VALOR_TOTAL_CONVERTIDO", 2, false},
    {"Atualizado", "VALOR_ATUALIZADO_DOLAR", 2, false},
    {"Liquidado", "VALOR_LIQUIDO_DOLAR", 2, true},
    {"Em Aberto", "VALOR_ABERTO_DOLAR", 2, false},
};

}  // namespace

TPaineisMoeda::TPaineisMoeda(Component* dono, THistoricoRecebimento& historico,
                             db::DataSource* titulos)
    : Panel_Valores(dono, "Panel_Valores"),
      Panel_MoedaNacional(dono, "Panel_MoedaNacional"),
      Label_MoedaNacional(dono, "Label_MoedaNacional"),
      Panel_Cotacao(dono, "Panel_Cotacao"),
      Label_Cotacao(dono, "Label_Cotacao"),
      Panel_MoedaEstrangeira(dono, "Panel_MoedaEstrangeira"),
      Label_CifraTitulo(dono, "Label_CifraTitulo"),
      Label_Liquidado_E1(dono, "Label_Liquidado_E1"),
      Label_Liquidado_E2(dono, "Label_Liquidado_E2"),
      historico_(historico) {
    Panel_Valores.SetParent(&historico.TabSheet2);
    Panel_Valores.SetAlign(Align::alBottom);
    Panel_Valores.SetHeight(52);
    Panel_Valores.SetCaption("");
    Panel* paineis[] = {&Panel_MoedaNacional, &Panel_Cotacao, &Panel_MoedaEstrangeira};
    Label* titulos_[] = {&Label_MoedaNacional, &Label_Cotacao, &Label_CifraTitulo};
    const char* legendas[] = {"Moeda Nacional", "Cotação", ""};
    // The two right-aligned panels are placed before the client one, which takes the width they
    // leave.
    for (int i = 2; i >= 0; --i) {
        paineis[i]->SetParent(&Panel_Valores);
        paineis[i]->SetAlign(i == 0 ? Align::alClient : Align::alRight);
        paineis[i]->SetWidth(i == 1 ? 150 : 300);
        paineis[i]->SetCaption("");
        titulos_[i]->SetParent(paineis[i]);
        titulos_[i]->SetBounds(4, 2, 140, 13);
        titulos_[i]->SetCaption(legendas[i]);
    }
    int posicao[3] = {0, 0, 0};
    int i = 0;
    for (const TCampo& c : kCampos) {
        // The running index keeps control names distinct even for a repeated field: the first
        // label is Label_VALOR_CONVERTIDO0. Each pair lives on the heap, so its controls keep
        // their addresses when the vector grows.
        auto v = std::make_unique<TValor>(dono, std::string(c.campo) + std::to_string(i++));
        Panel& pai = *paineis[c.painel];
        // Each panel counts its own columns, 72 apart: the fourth foreign value starts at 4 + 3 *
        // 72 = 220 and ends at 288, inside the panel's 300.
        const int esquerda = 4 + posicao[c.painel]++ * 72;
        v->rotulo.SetParent(&pai);
        v->rotulo.SetCaption(c.legenda);
        v->rotulo.SetBounds(esquerda, 18, 68, 13);
        v->valor.SetParent(&pai);
        v->valor.SetBounds(esquerda, 34, 68, 13);
        v->valor.SetDataSource(c.liquidado ? &historico.DS_Resumo : titulos);
        v->valor.SetDataField(c.campo);
        Valores.push_back(std::move(v));
    }
    for (Label* l : {&Label_Liquidado_E1, &Label_Liquidado_E2}) {
        l->SetParent(&historico.Panel_Liquidado);
        l->SetCaption("");
    }
    Label_Liquidado_E1.SetBounds(136, 4, 120, 13);
    Label_Liquidado_E2.SetBounds(264, 4, 120, 13);
    ExibePaineisMoeda(false);
}

void TPaineisMoeda::ExibePaineisMoeda(bool estrangeira) {
    Panel_Cotacao.SetVisible(estrangeira);
    Panel_MoedaEstrangeira.SetVisible(estrangeira);
}

void TPaineisMoeda::AplicaMoedas(const rtl::Variant& chave, const rtl::Variant& indice,
                                 const std::string& cifra) {
    db::Params p;
    p.CreateParam("CHAVE").SetValue(chave);
    const auto m = framework::FirstRow(
        "SELECT /*PRG #4050*/"
        "       (SELECT I.CIFRA FROM VELTA_FIN.INDICE I WHERE I.CODIGO_INDICE = C.MOEDA_NACIONAL)"
        "         CIFRA_NACIONAL,"
        "       (SELECT I.CIFRA FROM VELTA_FIN.INDICE I WHERE I.CODIGO_INDICE = "
        "C.MOEDA_ESTRANGEIRA1) CIFRA_E1,"
        "       (SELECT I.CIFRA FROM VELTA_FIN.INDICE I WHERE I.CODIGO_INDICE = "
        "C.MOEDA_ESTRANGEIRA2) CIFRA_E2,"
        "       NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL, C.MOEDA_NACIONAL"
        "  FROM VELTA.CONFIG_VELTA C",
        p);
    // Without a configuration row every symbol and code reads as empty text.
    const auto texto = [&m](const char* c) {
        return m ? rtl::VarToStr(m->Field(c)) : std::string();
    };
    // The title's foreign settlement currencies, from the history.
    const auto cifraDe = [](const rtl::Variant& moeda) {
        if (moeda.IsNullOrEmpty())
            return std::string();
        db::Params q;
        q.CreateParam("M").SetValue(moeda);
        const auto linha =
            framework::FirstRow("SELECT CIFRA FROM VELTA_FIN.INDICE WHERE CODIGO_INDICE = :M", q);
        return linha ? rtl::VarToStr(linha->values.at(0)) : std::string();
    };
    db::Query& config = historico_.Q_ConfigVelta;
    // A closed history query counts as no currencies, so it has to be open before this method runs
    // for its values to be used.
    const rtl::Variant moeda1 =
        config.Active() ? config.FieldByName("MOEDA_INTERNACIONAL1").Value() : rtl::Variant::Null();
    const rtl::Variant moeda2 =
        config.Active() ? config.FieldByName("MOEDA_INTERNACIONAL2").Value() : rtl::Variant::Null();
    // 1.
    const std::string nacional = texto("CIFRA_NACIONAL");
    Label_MoedaNacional.SetCaption("Moeda Nacional (" + nacional + ") ");
    Label_CifraTitulo.SetCaption(cifra);
    // 2.
    const std::string moedaNacional = texto("MOEDA_NACIONAL");
    // The codes are compared as text. With national currency 1, index 2 shows the foreign panels;
    // an unknown index or national currency hides them.
    ExibePaineisMoeda(!indice.IsNullOrEmpty() && !moedaNacional.empty() &&
                      rtl::VarToStr(indice) != moedaNacional);
    // 3.
    const bool semMoedaTitulo = moeda1.IsNullOrEmpty() && moeda2.IsNullOrEmpty();
    const std::string conta = texto("CONTA_MOEDA_INTERNACIONAL");
    bool mostra1 = false, mostra2 = false;
    std::string cifra1, cifra2;
    // Both columns stay hidden when the history names no currency, the account setting is 0 and
    // the first configured symbol is missing. With no history currency and a setting other than 1,
    // both appear under the configured symbols. Otherwise each column depends on its own history
    // currency: if only the first is set, only E1 shows, whatever the setting.
    if (texto("CIFRA_E1").empty() && conta == "0" && semMoedaTitulo) {
    } else if (conta != "1" && semMoedaTitulo) {
        mostra1 = mostra2 = true;
        cifra1 = texto("CIFRA_E1");
        cifra2 = texto("CIFRA_E2");
    } else {
        mostra1 = !moeda1.IsNullOrEmpty();
        mostra2 = !moeda2.IsNullOrEmpty();
        cifra1 = cifraDe(moeda1);
        cifra2 = cifraDe(moeda2);
    }
    historico_.DBText_Liquidado_E1.SetVisible(mostra1);
    historico_.DBText_Liquidado_E2.SetVisible(mostra2);
    Label_Liquidado_E1.SetVisible(mostra1);
    Label_Liquidado_E2.SetVisible(mostra2);
    Label_Liquidado_E1.SetCaption(cifra1);
    Label_Liquidado_E2.SetCaption(cifra2);
}
