/*
 * Records why a weighing difference was released and tells the releasing user's superiors by
 * e-mail. The caller creates the form, fills dadosJustificativa and then shows it; FormShow copies
 * the figures into the cells. btnGravarClick checks the text, writes the release to the database,
 * sets mrOk and only then calls enviarEmailSuperiores. A failed write keeps the dialog open, while
 * a failed e-mail gives a warning and leaves the release in place.
 */
#include "billing/weight_check/U_PesagemJustificativaDivergenciaCarregamento.h"

#include <cmath>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Query.h"
#include "platform/net/NetError.h"
#include "platform/net/Smtp.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;
using velta::framework::FirstRow;
using velta::framework::SqlLines;
using velta::rtl::FormatFloat;
using velta::rtl::Trim;
using velta::rtl::VarToStr;

TF_PesagemJustificativaDivergenciaCarregamento* F_PesagemJustificativaDivergenciaCarregamento =
    nullptr;

// This is SQL text, not the finished message: the database joins the pieces and formats the date
// and weights. Each bind name here needs a parameter of that name in enviarEmailSuperiores, so the
// two must change together. The weight masks have six digits before the decimal mark; to_char
// returns number signs for a larger value.
const char* ExpressaoNotificacaoPeso() {
    return "'Em ' || to_char(:data, 'dd/mm/yyyy hh24:mi:ss') || ' o usuário ' || :usuario ||', "
           "liberou para faturamento o romaneio ' || :romaneio || ' que apresenta uma diferença "
           "de pesagem no Balanção de ' || to_char(:diferenca, '999999D999') || ' kg. ' || "
           "CHR(13) || CHR(13) || 'Peso Balanção:     ' || to_char(:balancao, '999999') || ' kg "
           "'|| CHR(13) || 'Peso Carregamento: ' || to_char(:carregamento, '999999D999') || ' kg ' "
           "|| CHR(13) || CHR(13) || 'Justificativa da liberação: ' || :justificativa || CHR(13) "
           "|| CHR(13) || 'Para maiores detalhes sobre as diferenças apresentadas, utilizar o  "
           "\"Relatório de Divergências Balanção X Carregamento\"'";
}

namespace {

const char* const kCabecalhos[5] = {"Pesagem Caminhão", "Peso Carregamento", "Diferença",
                                    "Limite Maior", "Limite Menor"};

}  // namespace

TF_PesagemJustificativaDivergenciaCarregamento::TF_PesagemJustificativaDivergenciaCarregamento(
    Component* AOwner, std::string name)
    : TF_Single_Form5(AOwner, std::move(name)) {
    SetCaption("Justificativa Diferença de Peso");
    SetPosition(velta::ui::Position::poScreenCenter);
    SetBounds(0, 0, 620, 380);
    pnlMensagem.SetParent(this);
    pnlMensagem.SetAlign(Align::alTop);
    pnlMensagem.SetHeight(36);
    pnlCabecalho.SetParent(this);
    pnlCabecalho.SetAlign(Align::alTop);
    pnlCabecalho.SetHeight(24);
    pnlValores.SetParent(this);
    pnlValores.SetAlign(Align::alTop);
    pnlValores.SetHeight(24);
    // The cells are created at run time with this form as owner. Index i ties a header to the
    // value under it, so FormShow must fill pnlVal in the order of kCabecalhos.
    for (int i = 0; i < 5; ++i) {
        pnlCab[i] = Create<Panel>(this, "pnlCab" + std::to_string(i + 1));
        pnlCab[i]->SetParent(&pnlCabecalho);
        pnlCab[i]->SetCaption(kCabecalhos[i]);
        pnlVal[i] = Create<Panel>(this, "pnlVal" + std::to_string(i + 1));
        pnlVal[i]->SetParent(&pnlValores);
    }
    lblJustifique.SetParent(this);
    lblJustifique.SetCaption("Justifique a diferença para continuar!");
    memoJustificativa.SetParent(this);
    memoJustificativa.SetMaxLength(1020);
    btnGravar.SetParent(this);
    btnGravar.SetCaption("&Gravar");
    mmNotificacaoPeso.SetParent(this);
    // The memo is only a holder for the SQL expression, which enviarEmailSuperiores reads back
    // from it; the user never sees it.
    mmNotificacaoPeso.SetVisible(false);
    mmNotificacaoPeso.SetText(ExpressaoNotificacaoPeso());

    btnGravar.OnClick = Bind(this, &TF_PesagemJustificativaDivergenciaCarregamento::btnGravarClick);
    OnResize = Bind(this, &TF_PesagemJustificativaDivergenciaCarregamento::FormResize);
    OnClose = [this](Component* Sender, CloseAction& Action) { FormClose(Sender, Action); };
    // Places the cells once now, without waiting for a resize event.
    FormResize(this);
}

TF_PesagemJustificativaDivergenciaCarregamento::~TF_PesagemJustificativaDivergenciaCarregamento() {
    // Clears the global only if it points to this instance, so destroying one form does not lose
    // another. TF_VerificaPeso tests this global before freeing the dialog.
    if (F_PesagemJustificativaDivergenciaCarregamento == this)
        F_PesagemJustificativaDivergenciaCarregamento = nullptr;
}

void TF_PesagemJustificativaDivergenciaCarregamento::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // The data arrives after construction, so the captions can only be filled here. The scale
    // weight and the limits are shown in whole kilos, the loading and the difference with three
    // decimals.
    const TDadosJustificativa& d = dadosJustificativa;
    pnlMensagem.SetCaption(d.strMensagem);
    pnlVal[0]->SetCaption(FormatFloat("###,###,##0", d.pesagem1) + " Kg");
    pnlVal[1]->SetCaption(FormatFloat("###,###,##0.000", d.pesagem2) + " Kg");
    pnlVal[2]->SetCaption(FormatFloat("###,###,##0.000", d.diferenca) + " Kg");
    pnlVal[3]->SetCaption(FormatFloat("###,###,##0", d.limiteMaior) + " Kg");
    pnlVal[4]->SetCaption(FormatFloat("###,###,##0", d.limiteMenor) + " Kg");
    FormResize(Sender);
}

void TF_PesagemJustificativaDivergenciaCarregamento::FormResize(Component* Sender) {
    (void)Sender;
    for (Panel* linha : {&pnlCabecalho, &pnlValores}) {
        const int largura = linha->Width();
        const int coluna = static_cast<int>(std::lround(largura / 5.0));
        Panel** celulas = linha == &pnlCabecalho ? pnlCab : pnlVal;
        for (int i = 0; i < 5; ++i) {
            const int esquerda = i * coluna;
            // The last column takes what rounding leaves. At width 618 a column is 124 wide, four
            // use 496 and the fifth gets 122.
            const int w = i == 4 ? largura - esquerda : coluna;
            // On a very narrow row the remainder can be negative: at width 3 a column is 1, the
            // last starts at 4 and would get -1, so it is held at 0.
            celulas[i]->SetBounds(esquerda, 0, w > 0 ? w : 0, linha->Height());
        }
    }
}

void TF_PesagemJustificativaDivergenciaCarregamento::FormClose(Component* Sender,
                                                               CloseAction& Action) {
    (void)Sender;
    (void)Action;
    // The header captions are cleared as well, and only the constructor sets them, so each showing
    // needs a new instance. dadosJustificativa is left untouched.
    pnlMensagem.SetCaption({});
    for (int i = 0; i < 5; ++i) {
        pnlCab[i]->SetCaption({});
        pnlVal[i]->SetCaption({});
    }
    memoJustificativa.SetText({});
}

void TF_PesagemJustificativaDivergenciaCarregamento::btnGravarClick(Component* Sender) {
    (void)Sender;
    const std::string justificativa = Trim(memoJustificativa.Text());
    // Blanks at the ends do not count, and the length is in characters, not bytes: "ação não" has
    // 8 characters in 11 bytes and is refused.
    if (velta::rtl::Utf8Length(justificativa) < 10) {
        MessageBox("A justificativa deverá conter pelo menos 10 (Dez) caracteres!",
                   ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        if (memoJustificativa.CanFocus())
            memoJustificativa.SetFocus();
        return;
    }
    // Kept for the e-mail, which takes its text from here and not from the memo.
    dadosJustificativa.strJustificativa = justificativa;
    try {
        velta::db::Params params;
        params.CreateParam("USUARIO").SetAsString(dadosJustificativa.usuario);
        params.CreateParam("JUSTIFICATIVA").SetAsString(memoJustificativa.Text());
        params.CreateParam("ID_PESAGEM").SetAsFloat(dadosJustificativa.idPesagem);
        // The key is the weighing, not the load, so loads weighed together are released by one
        // statement with the same user and text. The time is the database's own.
        velta::framework::Execute(SqlLines({"UPDATE /*PRG#8978*/ VELTA_VEN.ROMANEIO",
                                            "   SET DATA_LIBERACAO_PESO = SYSDATE,",
                                            "       USUARIO_LIBERACAO_PESO = :USUARIO,",
                                            "       JUSTIFICATIVA_LIBERACAO_PESO = :JUSTIFICATIVA",
                                            " WHERE ID_PESAGEM = :ID_PESAGEM"}),
                                  params);
    } catch (const std::exception& e) {
        MessageBox(
            std::string("Operação Cancelada! Erro ao gravar justificativa. ") + "\r" + e.what(),
            ".:: Atenção ::.", MB_OK | MB_ICONERROR);
        // Without mrOk the dialog stays open with the text still in the memo, so the user can try
        // again.
        return;
    }
    // Set before the e-mail is tried, so that an SMTP or query error cannot undo the result the
    // caller sees. A false answer from enviarEmailSuperiores passes without a message.
    SetModalResult(mrOk);
    try {
        enviarEmailSuperiores();
    } catch (const std::exception& e) {
        // The release stands; the superiors simply were not told.
        MessageBox(std::string("A liberação foi gravada, mas o e-mail aos superiores não foi "
                               "enviado: ") +
                       e.what(),
                   ".:: Atenção ::.", MB_OK | MB_ICONWARNING);
    }
}

bool TF_PesagemJustificativaDivergenciaCarregamento::enviarEmailSuperiores() {
    const TDadosJustificativa& d = dadosJustificativa;
    velta::db::Params empresa;
    empresa.CreateParam("codigo_empresa").SetAsFloat(d.codigoEmpresa);
    // The mail account belongs to the load's company, so codigoEmpresa must be filled by the
    // caller.
    const auto conta = FirstRow(
        SqlLines({"select /*PRG#8978*/ e.smtp, e.pop3, e.mail_faturamento_saida, ",
                  "       e.senha_faturamento, e.porta, e.possui_conexao_segura_ssl,",
                  "       e.utiliza_autenticacao_servidor, e.gravar_senha_autenticacao",
                  "  from velta_fis.empresa e", " where e.codigo_empresa = :codigo_empresa"}),
        empresa);
    if (!conta)
        return false;

    std::vector<std::string> destinatarios;
    {
        // Goes from the releasing user, found by username, to the employees who have that user as
        // a subordinate, and from them to their addresses. A superior with several matching
        // addresses gets the mail at each.
        velta::db::Query q{"Q_EmailSuperiores"};
        q.SQL().SetText(
            "select /*PRG#8978*/ ee.email\n"
            "  from velta_rh.funcionario sub\n"
            "  join velta_rh.funcionario_subordinado fs on fs.codigo_subordinado = "
            "sub.codigo_funcionario\n"
            "  join velta_rh.funcionario sup on sup.codigo_funcionario = fs.codigo_funcionario\n"
            "  join velta_ven.entidade_email ee on ee.id_entidade = sup.id_entidade\n"
            " where trim(sub.username) = :usuario\n"
            "   and ee.tipo_mail = 'PE'\n"
            " order by ee.id_entidade_email\n");
        q.ParamByName("usuario").SetAsString(Trim(d.usuario));
        q.Open();
        // Blank addresses are skipped; if none remain, nothing is sent.
        for (; !q.Eof(); q.Next())
            if (!Trim(q.FieldByName("email").AsString()).empty())
                destinatarios.push_back(Trim(q.FieldByName("email").AsString()));
    }
    if (destinatarios.empty())
        return false;

    velta::db::Params corpo;
    corpo.CreateParam("data").SetAsDateTime(DataHoraServidor());
    corpo.CreateParam("usuario").SetAsString(d.usuario);
    corpo.CreateParam("romaneio").SetAsString(d.romaneio);
    corpo.CreateParam("diferenca").SetAsFloat(d.diferenca);
    corpo.CreateParam("balancao").SetAsFloat(d.pesagem1);
    corpo.CreateParam("carregamento").SetAsFloat(d.pesagem2);
    corpo.CreateParam("justificativa").SetAsString(d.strJustificativa);
    // Only the fixed expression becomes part of the statement. The values travel as binds, so a
    // quote in the justification cannot break the SQL.
    const auto texto = FirstRow("select " + mmNotificacaoPeso.Text() + " corpo from dual", corpo);
    const std::string mensagem = texto ? VarToStr(texto->Field("corpo")) : std::string();

    // Null counts as 0, so an empty column means the option is off.
    auto numero = [&](const char* coluna) {
        const auto& v = conta->Field(coluna);
        return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
    };
    velta::net::SmtpSettings smtp;
    smtp.host = Trim(VarToStr(conta->Field("smtp")));
    smtp.port = static_cast<int>(numero("porta"));
    // Port 465 expects TLS from the first byte; on another port, such as 587, the connection
    // starts plain and is upgraded with STARTTLS.
    if (numero("possui_conexao_segura_ssl") == 1)
        smtp.security = smtp.port == 465 ? velta::net::SmtpSecurity::Implicit
                                         : velta::net::SmtpSecurity::StartTls;
    else
        smtp.security = velta::net::SmtpSecurity::None;
    const std::string email = Trim(VarToStr(conta->Field("mail_faturamento_saida")));
    // The sender's address is also the login name. Without this option, user and password stay as
    // SmtpSettings creates them.
    if (numero("utiliza_autenticacao_servidor") == 1) {
        smtp.user = email;
        smtp.password = VarToStr(conta->Field("senha_faturamento"));
    }
    velta::net::MailMessage mail;
    mail.from = email;
    mail.to = destinatarios;
    mail.subject = "Liberação Romaneio " + d.romaneio + " com divergência de peso";
    // The body's line breaks are carriage returns: each becomes a line.
    mail.text = velta::rtl::StringReplace(mensagem, "\r", "\r\n", velta::rtl::rfReplaceAll);
    // An exception from here is caught in btnGravarClick, which tells the user that the release
    // was saved but the mail was not sent.
    velta::net::SendMail(smtp, mail);
    return true;
}

VELTA_REGISTER_FORM(TF_PesagemJustificativaDivergenciaCarregamento)
