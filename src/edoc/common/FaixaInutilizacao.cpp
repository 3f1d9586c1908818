#include "edoc/common/FaixaInutilizacao.h"

#include <algorithm>
#include <cctype>

#include "framework/forms/C_DetailGrid5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

using namespace velta;
using namespace velta::ui;

namespace {

bool SoDigitosFaixa(const std::string& t) {
    return !t.empty() &&
           std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

[[noreturn]] void RecusaFaixa(const std::string& texto, MsgDlgType tipo = MsgDlgType::mtError) {
    MessageDlg(texto, tipo, mbOK);
    rtl::Abort();
}

}  // namespace

void PrepararDialogoInutilizacao(TF_DetailGrid5& dialogo) {
    dialogo.SetPosition(Position::poScreenCenter);
    dialogo.B_Novo.SetVisible(false);
    dialogo.Novo1.SetVisible(false);
    dialogo.B_Grava.SetCaption("&Inutilizar");
    dialogo.B_Grava.SetHint("Inutiliza faixa de numeração");
}

void MontarCamposFaixa(WinControl& pai, const CamposFaixa& c, int topo, int larguraMotivo) {
    struct Campo {
        Label& rotulo;
        const char* texto;
        Edit& edit;
        int esquerda;
        int largura;
    };
    for (Campo x : {Campo{c.lblSerie, "Série", c.edSerie, 8, 50},
                    Campo{c.lblFaixaInicial, "Faixa Inicial", c.edFaixaInicial, 66, 90},
                    Campo{c.lblFaixaFinal, "Faixa Final", c.edFaixaFinal, 164, 90},
                    Campo{c.lblMotivo, "Motivo", c.edMotivo, 262, larguraMotivo}}) {
        x.rotulo.SetParent(&pai);
        x.rotulo.SetCaption(x.texto);
        x.rotulo.SetBounds(x.esquerda, topo, x.largura, 17);
        x.edit.SetParent(&pai);
        x.edit.SetBounds(x.esquerda, topo + 18, x.largura, 21);
    }
    c.edMotivo.SetMaxLength(60);
}

void MontarHistoricoFaixas(WinControl& pai, DBGrid& grade, db::DataSource& ds, int topo, int altura,
                           int larguraMotivo) {
    grade.SetParent(&pai);
    grade.SetBounds(8, topo, 736, altura);
    grade.SetReadOnly(true);
    grade.SetDataSource(&ds);
    grade.AddColumn("SERIE", "Série", 50);
    grade.AddColumn("NUMERO_INICIAL", "Faixa Inicial", 80);
    grade.AddColumn("NUMERO_FINAL", "Faixa Final", 80);
    grade.AddColumn("MOTIVO", "Motivo", larguraMotivo);
    grade.AddColumn("DATA_CRIACAO", "Data", 110);
    grade.AddColumn("NUMERO_PROTOCOLO", "Protocolo", 110);
    grade.AddColumn("USUARIO_CRIACAO", "Usuário", 80);
}

void VerificarFaixa(const CamposFaixa& c, const std::function<void()>& antesDoMotivo) {
    const std::string inicial = rtl::Trim(c.edFaixaInicial.Text());
    const std::string final = rtl::Trim(c.edFaixaFinal.Text());
    const std::string serie = rtl::Trim(c.edSerie.Text());
    if (inicial.empty())
        RecusaFaixa("O Campo faixa inicial deve ser preenchido!");
    if (final.empty())
        RecusaFaixa("O Campo faixa final deve ser preenchido!");
    if (serie.empty())
        RecusaFaixa("O Campo Série deve ser preenchido!");
    if (!SoDigitosFaixa(inicial) || !SoDigitosFaixa(final) || !SoDigitosFaixa(serie) ||
        inicial.size() > 9 || final.size() > 9 || serie.size() > 3)
        RecusaFaixa("Os campos Série, faixa inicial e faixa final devem conter somente números!");
    if (std::stoll(final) < std::stoll(inicial))
        RecusaFaixa("O campo faixa inicial não pode ser maior que o campo faixa final!",
                    MsgDlgType::mtWarning);
    if (antesDoMotivo)
        antesDoMotivo();
    if (rtl::Utf8Length(rtl::Trim(c.edMotivo.Text())) < 15)
        RecusaFaixa("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!");
}

void EsvaziarFaixa(const CamposFaixa& c) {
    for (Edit* e : {&c.edSerie, &c.edFaixaInicial, &c.edFaixaFinal, &c.edMotivo})
        e->SetText("");
}

std::string textoAposVirgula(const std::string& texto) {
    const auto v = texto.find(',');
    return v == std::string::npos ? texto : texto.substr(v + 1);
}

void validarExcecaoInutilizacao(const std::string& retorno) {
    const std::string maiusculo = rtl::UpperCase(retorno);
    const bool excecao = retorno.find("EXCEPTION") != std::string::npos ||
                         maiusculo.find("REJEICAO") != std::string::npos ||
                         maiusculo.find("REJEIÇÃO") != std::string::npos;
    if (!excecao && maiusculo.find("|102|") != std::string::npos)
        return;
    throw rtl::Exception(textoAposVirgula(textoAposVirgula(retorno)));
}

RespostaInutilizacao lerRespostaInutilizacao(const std::string& retorno) {
    std::string texto = rtl::Trim(retorno);
    std::replace(texto.begin(), texto.end(), '|', ' ');
    std::replace(texto.begin(), texto.end(), ';', ' ');
    texto = rtl::Trim(texto);
    const auto espaco = texto.find(' ');
    return {espaco == std::string::npos ? texto : texto.substr(0, espaco), texto};
}
