/*
 * Prints, previews or e-mails the bank slip of one receivable title, whose key setSequencialTitulo
 * must supply before the form is shown. Executa checks the input, reads the title's remittance
 * type and sends the work either to the engine in motor_ or to the PlugBoleto routines.
 * NovoBoletoGerado is shared by the print, preview and e-mail paths, so a slip already generated
 * by the engine is reused. ImpressaoBoletoPelaTelaTituloReceber marks a run driven by the title
 * screen, which records errors there and closes this form instead of showing a message.
 */
#include "receivables/slips/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include "boleto/U_EdocImpressaoBoleto.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/plugboleto/ParametrosPlugBoletoSql.h"
#include "receivables/plugboleto/U_PlugBoleto.h"

using namespace velta;
using namespace velta::ui;

TF_Titulo_Receber_Novo_Detalhe_Boleto* F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;

namespace {

constexpr const char* kSemDataBase =
    "ATENÇÃO: É necessário informar a Data Base. Por favor verifique.";
constexpr const char* kJustificativaCurta =
    "ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.";
constexpr const char* kJustificativaCurtaEmail =
    "ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.";

// The time is cut off because the callers compare whole days; with it, a date chosen as today
// would count as earlier than now.
rtl::TDateTime Hoje() {
    return rtl::DateOf(DataHoraServidor());
}

void Aviso(const std::string& texto, MsgDlgType tipo = MsgDlgType::mtWarning) {
    MessageDlg(texto, tipo, mbOK);
}

}  // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(Component* AOwner)
    : TF_Print_Form5(AOwner, "F_Titulo_Receber_Novo_Detalhe_Boleto") {
    SetCaption("Impressão Boleto");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 420, 270);
    lblDataBase.SetParent(this);
    lblDataBase.SetCaption("Data Base");
    lblDataBase.SetBounds(16, 52, 80, 13);
    edtDataBase.SetParent(this);
    edtDataBase.SetBounds(16, 68, 110, 21);
    rdgValorDocumento.SetParent(this);
    rdgValorDocumento.SetCaption("Valor Documento");
    rdgValorDocumento.SetBounds(150, 48, 250, 82);
    for (const char* item : {"Valor Original", "Valor Em Aberto", "Valor Atualizado"})
        rdgValorDocumento.Items().Add(item);
    rdgValorDocumento.SetItemIndex(0);
    lblJustificativa.SetParent(this);
    lblJustificativa.SetCaption("Justificativa");
    lblJustificativa.SetBounds(16, 136, 100, 13);
    mmJustificativa.SetParent(this);
    mmJustificativa.SetBounds(16, 152, 384, 74);
    mmJustificativa.SetWordWrap(true);
    B_Envia.OnClick = Bind(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick);
    rdgValorDocumento.OnClick =
        Bind(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick);

    // The parameter SQL has to be set before FormCreate's last line, which keeps a copy of this
    // text for later reopenings.
    Q_ParametrosPlugBoleto.SQL().SetText(
        SqlParametrosPlugBoleto(TConsultaPlugBoleto::TituloDialogo));
    LigaObservacaoBanco(Q_Obs_Banco, Q_ParametrosPlugBoleto);
    Q_SolicitaPlugBoleto.SQL().SetText(SqlSolicitaPlugBoleto());
    qryParametrosFinanceiro.SQL().SetText(
        "SELECT /*PRG# 4050*/ P.ENVIAR_EMAIL_BOLETO\n"
        "  FROM VELTA_FIN.PARAMETROS P\n"
        "  JOIN VELTA_FIN.TITULO_RECEBER TR ON TR.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        " WHERE TR.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber");
}

TF_Titulo_Receber_Novo_Detalhe_Boleto::~TF_Titulo_Receber_Novo_Detalhe_Boleto() {
    if (F_Titulo_Receber_Novo_Detalhe_Boleto == this)
        F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
}

// Starts with no slip generated and creates the engine with this form as its owner. The global
// F_eDocImpressaoBoleto is pointed at the same engine, so code using the global works on this
// form's instance.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormCreate(Component* Sender) {
    TF_Print_Form5::FormCreate(Sender);
    NovoBoletoGerado = false;
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (F_Titulo_Receber_Novo_Detalhe != nullptr)
        F_Titulo_Receber_Novo_Detalhe->vMostrouTelaImpressaoBoleto = false;
    motor_ = Create<TF_eDocImpressaoBoleto>(this);
    F_eDocImpressaoBoleto = motor_;
    // AbreParametrosPlugBoleto puts this text back before each opening, so a change made to the
    // query's SQL in between does not carry over.
    FSQLPlugBoleto = Q_ParametrosPlugBoleto.SQL().Text();
}

// Keeps the key for this form's own queries and replaces the contents of IN list 10 with it.
// Clearing first matters: otherwise the previous title's key would remain in the list beside the
// new one.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::setSequencialTitulo(double vSequencialTitulo) {
    SequencialTitulo = vSequencialTitulo;
    LimpaClausulaIn(10);
    InsereClausulaIn(10, rtl::Variant(vSequencialTitulo));
}

// True empties the date and locks the value choice on its first item; false proposes today's date
// and opens both for input. The justification is left alone, unlike in
// HabilitaDesabilitaComponentes.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool habilitar) {
    if (habilitar) {
        edtDataBase.SetDate(0);
        edtDataBase.SetColor(clBtnFace);
        edtDataBase.SetTabStop(false);
        rdgValorDocumento.SetItemIndex(0);
        rdgValorDocumento.SetEnabled(false);
        return;
    }
    edtDataBase.SetDate(Hoje());
    edtDataBase.SetReadOnly(false);
    edtDataBase.SetColor(clWindow);
    edtDataBase.SetTabStop(true);
    rdgValorDocumento.SetItemIndex(0);
    rdgValorDocumento.SetEnabled(true);
}

// The read-only state set here has a second effect: Executa checks the date and the justification
// only while the date edit is writable, so passing false also turns those two checks off.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::HabilitaDesabilitaComponentes(bool habilitar) {
    edtDataBase.SetDate(habilitar ? Hoje() : 0);
    edtDataBase.SetReadOnly(!habilitar);
    edtDataBase.SetColor(habilitar ? clWindow : clBtnFace);
    edtDataBase.SetTabStop(habilitar);
    rdgValorDocumento.SetItemIndex(0);
    rdgValorDocumento.SetEnabled(habilitar);
    mmJustificativa.SetEnabled(habilitar);
    mmJustificativa.SetColor(habilitar ? clWindow : clBtnFace);
}

// Resets the inputs on each showing, then reads ENVIAR_EMAIL_BOLETO from the parameters of the
// title's company. The e-mail button appears only for the value "1"; a missing row hides it.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow(Component* Sender) {
    TF_Print_Form5::FormShow(Sender);
    edtDataBase.SetDate(Hoje());
    mmJustificativa.Clear();
    rdgValorDocumento.SetItemIndex(0);
    qryParametrosFinanceiro.Close();
    qryParametrosFinanceiro.ParamByName("sequencial_titulo_receber").SetAsFloat(SequencialTitulo);
    qryParametrosFinanceiro.Open();
    const bool email = !qryParametrosFinanceiro.IsEmpty() &&
                       qryParametrosFinanceiro.FieldByName("ENVIAR_EMAIL_BOLETO").AsString() == "1";
    B_Envia.SetEnabled(email);
    B_Envia.SetVisible(email);
    // The tool bar left to right, each button where the previous one ends.
    int esquerda = 0;
    for (Control* botao : {static_cast<Control*>(&B_Visualiza), static_cast<Control*>(&B_Imprime),
                           static_cast<Control*>(&B_Envia), static_cast<Control*>(&ToolButton1),
                           static_cast<Control*>(&B_Sair)}) {
        // Hidden buttons take no room. If the first two are 60 wide each and B_Envia is hidden,
        // ToolButton1 goes to 120 and leaves no gap.
        if (!botao->Visible())
            continue;
        botao->SetLeft(esquerda);
        esquerda += botao->Width();
    }
}

// Returns the original due date, or the current one where the original is null. Zero means no row
// or no date; as a date it lies in 1899, so both callers then treat the title as overdue.
double TF_Titulo_Receber_Novo_Detalhe_Boleto::VencimentoOriginal() {
    db::Params p;
    p.CreateParam("TITULO").SetAsFloat(SequencialTitulo);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG# 4050*/ NVL(DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO) VENCIMENTO\n"
        "  FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO",
        p);
    if (!linha || linha->Field("VENCIMENTO").IsNullOrEmpty())
        return 0;
    return linha->Field("VENCIMENTO").AsFloat();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick(Component*) {
    if (rdgValorDocumento.ItemIndex() != 2)
        return;
    const rtl::TDateTime agora = DataHoraServidor();
    const double vencimento = VencimentoOriginal();
    // Proposes a date that ValidaDataBase accepts. With today 15 March, a title due on the 10th
    // gets the 15th and one due on the 20th gets the 20th; one due today keeps its due date.
    edtDataBase.SetDate(rtl::DateOf(vencimento) < rtl::DateOf(agora) ? agora : vencimento);
}

// A charge kind with a PlugBoleto agreement gives "PB", whatever the account holds; otherwise the
// account's TIPO_REMESSA is used. Both joins are inner, so a title without a charge kind or an
// account yields an empty string, which Executa sends to the engine.
std::string TF_Titulo_Receber_Novo_Detalhe_Boleto::TipoRemessaTitulo() {
    db::Params p;
    p.CreateParam("TITULO").SetAsFloat(SequencialTitulo);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG# 4050*/ CASE WHEN ES.ID_CONVENIO_PLUGBOLETO IS NOT NULL THEN 'PB'\n"
        "                          ELSE CC.TIPO_REMESSA END TIPO_REMESSA\n"
        "  FROM VELTA_FIN.TITULO_RECEBER TR\n"
        "  JOIN VELTA_FIN.ESPECIE_COBRANCA ES ON ES.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA\n"
        "  JOIN VELTA_FIN.CONTA_CORRENTE CC\n"
        "    ON CC.SEQUENCIAL_CONTA_CORRENTE = TR.SEQUENCIAL_CONTA_CORRENTE\n"
        " WHERE TR.SEQUENCIAL_TITULO_RECEBER = :TITULO",
        p);
    return linha ? rtl::Trim(rtl::VarToStr(linha->Field("TIPO_REMESSA"))) : std::string();
}

// Applies to the third value option alone. The base date may not be earlier than the later of
// today and the due date: with today 15 March, a title due on the 20th needs at least the 20th,
// and one due on the 10th needs at least the 15th.
bool TF_Titulo_Receber_Novo_Detalhe_Boleto::ValidaDataBase() {
    if (rdgValorDocumento.ItemIndex() != 2)
        return true;
    const rtl::TDateTime hoje = Hoje();
    const rtl::TDateTime vencimento = rtl::DateOf(VencimentoOriginal());
    const rtl::TDateTime base = rtl::DateOf(edtDataBase.Date());
    if (vencimento >= hoje) {
        if (base < vencimento) {
            Aviso("A Data Base não pode ser menor que a data de vencimento!",
                  MsgDlgType::mtInformation);
            return false;
        }
    } else if (base < hoje) {
        Aviso("A Data Base não pode ser menor que a data corrente!", MsgDlgType::mtInformation);
        return false;
    }
    return true;
}

// Shared by printing and e-mailing, which pass their own wording for the short-justification
// warning. A date of zero is the edit's empty state.
bool TF_Titulo_Receber_Novo_Detalhe_Boleto::ConfereDataJustificativa(
    const char* avisoJustificativa) {
    if (edtDataBase.Date() == 0) {
        Aviso(kSemDataBase);
        return false;
    }
    // Counts characters, not bytes: "ação" is 4 here although it takes 6 bytes in UTF-8, so
    // accents do not help a short text pass.
    if (rtl::Utf8Length(mmJustificativa.Text()) < 10) {
        Aviso(avisoJustificativa);
        return false;
    }
    return true;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick(Component* Sender) {
    TF_Print_Form5::B_VisualizaClick(Sender);
    Executa(true);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_ImprimeClick(Component* Sender) {
    TF_Print_Form5::B_ImprimeClick(Sender);
    Executa(false);
}

// Common path of preview (true) and print (false). An input check that fails returns early and
// skips AposExecucao, so the form stays open with its options unchanged for another try.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::Executa(bool visualiza) {
    motor_->ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
    // Each run from the title screen generates a slip again; in direct use, a second preview or
    // print reuses the one the engine has already made.
    if (ImpressaoBoletoPelaTelaTituloReceber)
        NovoBoletoGerado = false;
    if (!edtDataBase.ReadOnly() && !ConfereDataJustificativa(kJustificativaCurta))
        return;
    // Hands the choices to the title screen, when it exists, before any generation starts.
    if (F_Titulo_Receber_Novo != nullptr) {
        F_Titulo_Receber_Novo->ImprimeVisualiza = visualiza ? "V" : "I";
        F_Titulo_Receber_Novo->ImpressaoBoletoDataBase = edtDataBase.Date();
        F_Titulo_Receber_Novo->ImpressaoBoletoJustificativa = mmJustificativa.Text();
        F_Titulo_Receber_Novo->ImpressaoBoletoValorDocumento = rdgValorDocumento.ItemIndex();
    }
    motor_->Imprimir = !visualiza;
    try {
        if (!ValidaDataBase())
            return;
        const std::string tipo = TipoRemessaTitulo();
        // "PM" and "PA" take the PlugBoleto path both ways, but "PB" does so for preview only;
        // printing a "PB" title goes through the engine, as does any other type.
        const bool plugBoleto = tipo == "PM" || tipo == "PA" || (visualiza && tipo == "PB");
        if (plugBoleto)
            PeloPlugBoleto(visualiza);
        else
            PeloMotor(visualiza);
    } catch (const rtl::EAbort&) {
        // EAbort is the conventional silent cancel. It is caught ahead of the general handler and
        // passed on, so it is neither shown nor recorded as an error.
        throw;
    } catch (const std::exception& e) {
        if (!ImpressaoBoletoPelaTelaTituloReceber) {
            Aviso(e.what(), MsgDlgType::mtError);
            return;
        }
        // In a run from the title screen the error goes to that screen's list of inconsistencies
        // with the title's key, and the form closes without a message, so no dialog from here
        // holds up the caller.
        if (F_Titulo_Receber_Novo_Detalhe != nullptr)
            F_Titulo_Receber_Novo_Detalhe->vErroHomologacao = motor_->VDivergenciaHomologacao;
        if (F_Titulo_Receber_Novo != nullptr)
            F_Titulo_Receber_Novo->InsereInconsistencia(e.what(), SequencialTitulo);
        Close();
        return;
    }
    AposExecucao(visualiza);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::AposExecucao(bool visualiza) {
    // The value choice stays locked after a completed run until one of the two enabling methods
    // opens it again.
    rdgValorDocumento.SetEnabled(false);
    if (!ImpressaoBoletoPelaTelaTituloReceber)
        return;
    if (F_Titulo_Receber_Novo_Detalhe != nullptr)
        F_Titulo_Receber_Novo_Detalhe->vErroHomologacao = motor_->VDivergenciaHomologacao;
    // A print leaves through the exit button, so whatever is attached to its click runs too; a
    // preview closes the form directly.
    if (visualiza)
        Close();
    else
        B_Sair.Click();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::PeloMotor(bool visualiza) {
    if (NovoBoletoGerado) {
        motor_->ImprimeBoletoGerado(SequencialTitulo, visualiza);
        return;
    }
    // The engine's result is kept as the flag: false leaves the next attempt to generate again,
    // true makes it go to ImprimeBoletoGerado. The date, value option and justification therefore
    // count only at generation.
    NovoBoletoGerado =
        motor_->GerarBoleto("M", visualiza ? "V" : "I", rdgValorDocumento.ItemIndex(),
                            edtDataBase.Date(), mmJustificativa.Text(), true, true, false);
}

// Opens the parameters for the title with the date and value option now on screen, the option
// being passed as the item index, 0 to 2. Q_Obs_Banco is reopened afterwards because
// LigaObservacaoBanco ties it to this query.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::AbreParametrosPlugBoleto() {
    Q_ParametrosPlugBoleto.Close();
    Q_ParametrosPlugBoleto.SQL().SetText(FSQLPlugBoleto);
    Q_ParametrosPlugBoleto.ParamByName("TITULO_RECEBER").SetAsFloat(SequencialTitulo);
    Q_ParametrosPlugBoleto.ParamByName("OPCAO_VALOR").SetAsInteger(rdgValorDocumento.ItemIndex());
    Q_ParametrosPlugBoleto.ParamByName("DATA_BASE").SetAsDateTime(edtDataBase.Date());
    Q_ParametrosPlugBoleto.Open();
    Q_Obs_Banco.Close();
    Q_Obs_Banco.Open();
}

// Reloads the slips of the detail form for its current record; without an open main table there is
// no key to read and nothing happens.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::ReabreBoletosDetalhe() {
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe;
    if (detalhe == nullptr || detalhe->MainTable == nullptr || !detalhe->MainTable->Active())
        return;
    detalhe->ReabreBoletos(detalhe->MainTable->FieldByName("CHAVE").Value());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::PeloPlugBoleto(bool visualiza) {
    // The destructor closes the three queries on every way out, including the early return after a
    // preview and an exception from any step below.
    struct Fecha {
        TF_Titulo_Receber_Novo_Detalhe_Boleto& f;
        ~Fecha() {
            f.Q_ParametrosPlugBoleto.Close();
            f.Q_Obs_Banco.Close();
            f.Q_SolicitaPlugBoleto.Close();
        }
    } fecha{*this};
    AbreParametrosPlugBoleto();
    const std::string numero =
        Q_ParametrosPlugBoleto.IsEmpty()
            ? std::string()
            : rtl::Trim(Q_ParametrosPlugBoleto.FieldByName("NUMERO_TITULO_BANCO").AsString());
    // An empty bank number or a lone "." counts as not yet assigned. The first row decides for the
    // whole set; numbers are then generated for each row and the query is reopened, so the
    // inclusion below works on freshly read rows.
    if (!Q_ParametrosPlugBoleto.IsEmpty() && (numero.empty() || numero == ".")) {
        for (Q_ParametrosPlugBoleto.First(); !Q_ParametrosPlugBoleto.Eof();
             Q_ParametrosPlugBoleto.Next())
            GeraNossoNumeroPlugBoleto(
                Q_ParametrosPlugBoleto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
        AbreParametrosPlugBoleto();
    }
    IncluiBoletosPlugBoleto(Q_ParametrosPlugBoleto, &Q_Obs_Banco, nullptr);
    // Opened after the inclusion, so the rows it reads reflect what that step has done.
    Q_SolicitaPlugBoleto.Close();
    Q_SolicitaPlugBoleto.ParamByName("TITULO_RECEBER").SetAsFloat(SequencialTitulo);
    Q_SolicitaPlugBoleto.Open();
    ImprimeBoletosPlugBoleto(Q_SolicitaPlugBoleto, "FINANCEIRO", "TITULOS_RECEBER",
                             mmJustificativa.Text());
    // A preview shows this title's slip through the engine and returns; a print sends the whole
    // batch from Q_SolicitaPlugBoleto and refreshes the detail even if that form is not visible.
    if (visualiza) {
        if (F_Titulo_Receber_Novo_Detalhe != nullptr && F_Titulo_Receber_Novo_Detalhe->Visible())
            ReabreBoletosDetalhe();
        motor_->ImprimeBoletoGerado(SequencialTitulo, true);
        return;
    }
    ImprimeLotePlugBoleto(Q_SolicitaPlugBoleto);
    ReabreBoletosDetalhe();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick(Component*) {
    if (!B_Envia.Enabled())
        return;
    // Asks the engine for the e-mail notification and reports the outcome; the caller supplies the
    // failure text, as the two uses below word it differently.
    const auto notifica = [this](const char* falha) {
        if (motor_->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
            Aviso("Notificação de Envio de E-mail gerado com sucesso!", MsgDlgType::mtInformation);
        else
            Aviso(falha, MsgDlgType::mtError);
    };
    // A slip that already exists needs just the notification, so the date and justification are
    // not checked again.
    if (NovoBoletoGerado) {
        notifica(
            "Não foi possível gerar a notificação. Verifique se o email do destinatário para o "
            "tipo Financeiro está preenchido!");
        return;
    }
    if (!ConfereDataJustificativa(kJustificativaCurtaEmail))
        return;
    NovoBoletoGerado =
        motor_->GerarBoleto("M", "N", rdgValorDocumento.ItemIndex(), edtDataBase.Date(),
                            mmJustificativa.Text(), true, true, false);
    // When generation returns false, no notification is requested and the flag stays false, so the
    // next click tries to generate again.
    if (NovoBoletoGerado)
        notifica("Falha ao gerar Notificação de Envio de E-mail.");
}

VELTA_REGISTER_FORM(TF_Titulo_Receber_Novo_Detalhe_Boleto)
