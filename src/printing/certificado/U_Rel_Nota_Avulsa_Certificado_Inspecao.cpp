// The certificate and guide print dialog: its controls and queries, the
// company's defaults on show, the print (the page table, the job and the
// layout called by name) and the operations the layouts call.

#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

#include <array>
#include <optional>

#include "edoc/common/ConsoleCertificados.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/PrintByName.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "printing/certificado/ConsultasCertificado.h"
#include "printing/certificado/EsqueletoCertificado.h"

using namespace velta;
using namespace velta::ui;
using textprint::LinesPerInch;
using textprint::Pitch;

TF_Rel_Nota_Avulsa_Certificado_Inspecao* F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;

namespace {

// One row of the page table: the page a routine prints on; a setting left
// empty keeps what the component holds.
struct PaginaRotina {
    const char* rotina;
    int linhas;
    std::optional<int> colunas;
    std::optional<LinesPerInch> espaco;
    std::optional<Pitch> fonte;
    // The page follows the edibility of the invoice's products (the
    // edible page first, the non-edible one second).
    bool comestivel = false;
};

constexpr auto Oito = LinesPerInch::Oito;
constexpr auto Seis = LinesPerInch::Seis;

// clang-format off
const PaginaRotina kPaginasGuia[] = {
    {"ex_impressao_guia_transito_velunor", 57, 155, Oito, Pitch::S20cpp},
    {"ex_ImpressaoGuiaTransitoVelunorTerzona", 57, 155, Oito, Pitch::S20cpp},
    {"ex_impressao_guia_transito_velunor_porvenza", 57, 155, Oito, Pitch::S20cpp},
    // 144 columns (7.2 inches at 20 cpi): the year of the date line ends
    // in column 144.
    {"ex_impressao_guia_transito_terzona", 44, 144, Seis, Pitch::S20cpp},
    // The Sondeva guide's own page, taken when the job opens: 49 lines, so
    // that the place-and-date row (49) is on it.
    {"ex_impressao_guia_transito_sondeva", 49, std::nullopt, Oito, std::nullopt},
    {"ex_impressao_guia_transito_madrovel", 64, 160, Oito, Pitch::S17cpp},
    {"ex_impressao_guia_transito_drusenti", 51, 136, Seis, Pitch::S17cpp},
    // 136 columns (8 inches at 17 cpi), as the other 17 cpi forms: the
    // observation lines of 132 characters from column 5 end in column 136.
    {"ex_impressao_guia_transito_ternoval", 64, 136, Oito, Pitch::S17cpp},
    {"ex_impressao_guia_transito_falquero_bentivar", 48, 136, std::nullopt, std::nullopt},
    // 137 columns: the observation's 125 characters from column 13.
    {"ex_impressao_guia_transito_wdr_provisoes", 44, 137, Seis, Pitch::S17cpp, true},
    // 136 columns: the observation and filler lines from column 4.
    {"ex_ImpressaoGuiaTransitoVexAlo", 48, 136, Seis, Pitch::S17cpp},
    // 143 columns: a consignee of 41 characters from column 103.
    {"ex_impressao_guia_transito_avulso_krostevan", 63, 143, Oito, Pitch::S17cpp, true},
    // The default guide page 7 columns wider: the consignee from column
    // 103 and the year at column 135 of the data block.
    {"ex_impressaoGuiaTransitoFalquero", 44, 143, std::nullopt, std::nullopt},
};
// The Krostevan guide's page for non-edible products.
const PaginaRotina kGuiaKrostevanNaoComestivel =
    {"ex_impressao_guia_transito_avulso_krostevan", 44, 136, Seis, Pitch::S17cpp};

const PaginaRotina kPaginasCertificado[] = {
    {"ex_impressao_certificado_sanitario_velunor", 57, 155, Oito, Pitch::S20cpp},
    {"ex_impressao_certificado_sanitario_kinzora", 57, 155, Oito, Pitch::S20cpp},
    {"ex_impressao_certificado_sanitario_velunor_porvenza", 57, 155, Oito, Pitch::S20cpp},
    {"ex_ImpressaoCertificadoSanitarioVelunorTerzona", 57, 155, Oito, Pitch::S20cpp},
    {"ex_impressao_certificado_sanitario_velunor_olvestre", 57, 155, Oito, Pitch::S20cpp},
    {"ex_impressao_certificado_sanitario_madrovel", 64, 160, Oito, Pitch::S17cpp},
    // 136 columns, as the Ternoval guide.
    {"ex_impressao_certificado_sanitario_ternoval", 64, 136, Oito, Pitch::S17cpp},
    {"ex_impressao_certificado_sanitario_wdr_provisoes", 48, 136, Seis, Pitch::S17cpp},
    // 136 columns, as the VexAlo guide.
    {"ex_impressao_certificado_sanitario_vexalo", 48, 136, Seis, Pitch::S17cpp},
    {"ex_impressao_certificado_sanitario_avulso_krostevan", 44, 136, Seis, Pitch::S17cpp},
    // The Sorbique form's own page, taken when the job opens.
    {"ex_impressao_certificado_sanitario_sorbique", 44, 96, std::nullopt, Pitch::S10cpp},
};
// clang-format on

void Aplica(textprint::TextPrinter& rd, const PaginaRotina& p) {
    rd.TamanhoQteLinhas = p.linhas;
    if (p.colunas)
        rd.TamanhoQteColunas = *p.colunas;
    if (p.espaco)
        rd.TamanhoQteLPP = *p.espaco;
    if (p.fonte)
        rd.FonteTamanhoPadrao = *p.fonte;
}

template <std::size_t N>
const PaginaRotina* Procura(const PaginaRotina (&tabela)[N], const std::string& rotina) {
    for (const PaginaRotina& p : tabela)
        if (rotina == p.rotina)
            return &p;
    return nullptr;
}

void Rotulo(Label& rotulo, Form& pai, const char* texto, int x, int y, int largura) {
    rotulo.SetParent(&pai);
    rotulo.SetCaption(texto);
    rotulo.SetBounds(x, y, largura, 13);
}

void Campo(WinControl& campo, Form& pai, int x, int y, int largura, int altura = 21) {
    campo.SetParent(&pai);
    campo.SetBounds(x, y, largura, altura);
}

// Releases the job of a print that failed: nothing reaches the printer.
class JobDescartado {
public:
    explicit JobDescartado(textprint::TextPrinter& rd) : rd_(rd) {}
    ~JobDescartado() {
        if (ativo_)
            rd_.Discard();
    }
    JobDescartado(const JobDescartado&) = delete;
    JobDescartado& operator=(const JobDescartado&) = delete;
    void Concluido() { ativo_ = false; }

private:
    textprint::TextPrinter& rd_;
    bool ativo_ = true;
};

}  // namespace

TF_Rel_Nota_Avulsa_Certificado_Inspecao::TF_Rel_Nota_Avulsa_Certificado_Inspecao(Component* AOwner,
                                                                                 std::string name)
    : TF_Print_Form(AOwner, std::move(name)), console_(dynamic_cast<ConsoleCertificados*>(AOwner)) {
    F_Rel_Nota_Avulsa_Certificado_Inspecao = this;
    SetCaption("Parâmetros de Impressão do Certificado / Guia");
    SetPosition(Position::poScreenCenter);
    SetBounds(0, 0, 520, 440);

    rgTipoDocumento.SetParent(this);
    rgTipoDocumento.SetCaption("Tipo Documento");
    rgTipoDocumento.SetBounds(8, 44, 496, 42);
    rgTipoDocumento.SetColumns(2);
    rgTipoDocumento.SetTabStop(false);
    rgTipoDocumento.Items().Add("Guia Trânsito");
    rgTipoDocumento.Items().Add("Certificado Sanitário");

    Rotulo(lblSerie, *this, "Série", 8, 96, 60);
    Campo(edSerie, *this, 8, 112, 60);
    Rotulo(lblGraus, *this, "Graus", 80, 96, 60);
    Campo(edGrau1, *this, 80, 112, 50);
    Campo(edGrau2, *this, 134, 112, 80);
    Rotulo(lblVias, *this, "Vias", 226, 96, 40);
    Campo(edVias, *this, 226, 112, 50);
    Rotulo(lblHoraLacre, *this, "Hora Lacre", 288, 96, 70);
    Campo(AdrockDateTimeEdit3, *this, 288, 112, 70);
    Rotulo(lblNumeroLacre, *this, "Número Lacre", 370, 96, 134);
    Campo(edNumeroLacre, *this, 370, 112, 134);
    Rotulo(lblEstabelecimentoOrigem, *this, "Estabelecimento de Origem", 8, 142, 240);
    Campo(edtEstabelecimentoOrigem, *this, 8, 158, 240);
    Rotulo(lblMeioTransporte, *this, "Meio Transporte", 260, 142, 150);
    Campo(edMeioTransporte, *this, 260, 158, 150);
    Rotulo(lblPlaca, *this, "Placa", 422, 142, 82);
    Campo(edPlaca, *this, 422, 158, 82);
    Rotulo(lblObservacoes, *this, "Observações", 8, 188, 120);
    Campo(Memo1, *this, 8, 204, 496, 150);
    Rotulo(LblSIF, *this, "SIF", 8, 364, 40);
    Campo(EdtSif, *this, 8, 380, 120);

    edSerie.SetText("1");
    edGrau1.SetText("0");
    edGrau2.SetText("GRAUS");
    edVias.SetDecimals(0);
    edVias.SetShowSeparator(true);
    edVias.SetAlignment(Alignment::taRightJustify);
    edVias.SetText("3");
    for (Edit* e : {&edtEstabelecimentoOrigem, &edMeioTransporte, &edPlaca})
        e->SetCharCase(EditCharCase::ecUpperCase);
    Memo1.Font().Name = "Courier New";
    int ordem = 0;
    for (WinControl* c : std::initializer_list<WinControl*>{
             &edSerie, &edGrau1, &edGrau2, &edVias, &AdrockDateTimeEdit3, &edNumeroLacre,
             &edtEstabelecimentoOrigem, &edMeioTransporte, &edPlaca, &Memo1, &EdtSif})
        c->SetTabOrder(ordem++);

    for (db::Query* q :
         {&Q_Relatorio, &Q_RelatorioFalquero, &Q_Parametro_Impressao, &Q_Verifica_Imprime_Dados})
        q->SetDatabaseName("Data_Base");
    Q_Relatorio.SQL().SetText(certificado::SqlRelatorio(false));
    Q_Relatorio.AfterOpen = [this](db::Dataset& q) {
        consignatario_ = &q.FieldByName("CONSIGNATARIO");
        destino_ = &q.FieldByName("DESTINO");
    };
    Q_Relatorio.BeforeClose = [this](db::Dataset&) {
        consignatario_ = nullptr;
        destino_ = nullptr;
    };
    Q_RelatorioFalquero.SQL().SetText(certificado::SqlRelatorio(true));
    Q_Parametro_Impressao.SQL().SetText(
        framework::SqlLines({"SELECT /*PRG 6005*/", "NVL(SERIE_CERTIFICADO, 1) SERIE,",
                             "NVL(GRAUS_CERTIFICADO, 0) GRAUS,", "NVL(VIAS_CERTIFICADO, 3) VIAS,",
                             "INFORMAR_NUMERO_SIF", "FROM VELTA_VEN.PARAMETROS",
                             "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"}));
    Q_Verifica_Imprime_Dados.SQL().SetText(framework::SqlLines(
        {"/* Verifica se a empresa imprimi ou não determinados dados no Certificado*/",
         "SELECT IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA",
         "FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"}));

    RDprint1.TamanhoQteLinhas = 44;
    RDprint1.TamanhoQteColunas = 142;
    RDprint1.TamanhoQteLPP = Seis;
    RDprint1.FonteTamanhoPadrao = Pitch::S17cpp;
    RDprint1.NumerodeCopias = 1;
    RDprint1.PortaComunicacao = "LPT1";
    RDprint1.Acentuacao = textprint::Accents::SemAcento;
    RDprint1.UsaGerenciadorImpr = true;
    RDprint1.OpcoesPreview.Preview = false;
    RDprint1.OpcoesPreview.CaptionPreview = "Rdprint Preview";
    RDprint1.CaptionSetup = "Configuração da Impressora";
    RDprint1.TitulodoRelatorio = "Gerado por RDprint";
}

TF_Rel_Nota_Avulsa_Certificado_Inspecao::~TF_Rel_Nota_Avulsa_Certificado_Inspecao() {
    if (F_Rel_Nota_Avulsa_Certificado_Inspecao == this)
        F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;
}

// ---- the console's row ------------------------------------------------------

std::string TF_Rel_Nota_Avulsa_Certificado_Inspecao::CampoConsole(const char* campo) const {
    if (console_ == nullptr)
        return {};
    db::Query& selecao = console_->SelecaoCertificados();
    if (!selecao.Active() || selecao.IsEmpty())
        return {};
    db::Field* f = selecao.FindField(campo);
    return f != nullptr ? f->AsString() : std::string();
}

double TF_Rel_Nota_Avulsa_Certificado_Inspecao::CodigoEmpresa() const {
    return rtl::StrToFloatDef(CampoConsole("CODIGO_EMPRESA"), 0);
}

double TF_Rel_Nota_Avulsa_Certificado_Inspecao::SequencialNotaSaida() const {
    return rtl::StrToFloatDef(CampoConsole("SEQUENCIAL_NOTA"), 0);
}

double TF_Rel_Nota_Avulsa_Certificado_Inspecao::NumeroNotaSaida() const {
    return rtl::StrToFloatDef(CampoConsole("NUMERO_DOCUMENTO"), 0);
}

std::string TF_Rel_Nota_Avulsa_Certificado_Inspecao::CidadeEmpresa() const {
    return CampoConsole("CIDADE");
}

std::string TF_Rel_Nota_Avulsa_Certificado_Inspecao::NomeEmpresa() const {
    return CampoConsole("NOME_EMPRESA");
}

// ---- show -------------------------------------------------------------------

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::FormShow(Component* Sender) {
    TF_Print_Form::FormShow(Sender);
    const double empresa = CodigoEmpresa();
    Q_Verifica_Imprime_Dados.Close();
    Q_Verifica_Imprime_Dados.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    Q_Verifica_Imprime_Dados.Open();

    Q_Parametro_Impressao.Close();
    Q_Parametro_Impressao.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    Q_Parametro_Impressao.Open();
    edSerie.SetText(Q_Parametro_Impressao.FieldByName("SERIE").AsString());
    edGrau1.SetText(Q_Parametro_Impressao.FieldByName("GRAUS").AsString());
    edVias.SetText(Q_Parametro_Impressao.FieldByName("VIAS").AsString());
    if (Q_Parametro_Impressao.FieldByName("INFORMAR_NUMERO_SIF").AsFloat() == 1) {
        EdtSif.SetVisible(true);
        LblSIF.SetVisible(true);
        db::Params p;
        p.CreateParam("CODIGO_EMPRESA").SetValue(EmpresaAtual());
        const auto linha =
            framework::FirstRow(framework::SqlLines({" SELECT SIF ", "   FROM VELTA_FIS.EMPRESA ",
                                                     "  WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "}),
                                p);
        EdtSif.SetText(linha && !linha->values[0].IsNull() ? linha->values[0].AsString() : "");
    } else {
        EdtSif.SetText("");
        EdtSif.SetVisible(false);
        LblSIF.SetVisible(false);
    }
    Q_Parametro_Impressao.Close();
}

// ---- print ------------------------------------------------------------------

std::string TF_Rel_Nota_Avulsa_Certificado_Inspecao::NomeRotina(const char* coluna) const {
    if (!RotinaImpressao.empty())
        return rtl::Trim(RotinaImpressao);
    return NomeRotinaConfigurada(coluna);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::AplicaPagina(bool guia, const std::string& rotina) {
    if (guia) {
        RDprint1.TamanhoQteLinhas = 44;
        RDprint1.TamanhoQteColunas = 136;
        if (const PaginaRotina* p = Procura(kPaginasGuia, rotina)) {
            if (p->comestivel)
                layout_comestivel = VerificaProdutoComestivelNaoComestivel();
            const bool naoComestivel = p->comestivel && layout_comestivel == 0 &&
                                       rotina == kGuiaKrostevanNaoComestivel.rotina;
            Aplica(RDprint1, naoComestivel ? kGuiaKrostevanNaoComestivel : *p);
        }
        return;
    }
    if (const PaginaRotina* p = Procura(kPaginasCertificado, rotina))
        Aplica(RDprint1, *p);
    else
        RDprint1.TamanhoQteLinhas = 44;
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_ImprimeClick(Component* Sender) {
    B_VisualizaClick(Sender);
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::B_VisualizaClick(Component* Sender) {
    const int tipo = rgTipoDocumento.ItemIndex();
    if (tipo != 0 && tipo != 1) {
        MessageDlg("Informe o tipo de Documento para imprimir!", MsgDlgType::mtInformation, mbOK);
        return;
    }
    const bool guia = tipo == 0;
    if (NomeRotina("imprime_guia_transito") == "ex_impressao_guia_transito_terzona")
        Q_Relatorio.SQL().SetText(Q_RelatorioFalquero.SQL().Text());
    Q_Relatorio.Close();
    Q_Relatorio.ParamByName("NOTA_SAIDA").SetAsFloat(SequencialNotaSaida());
    Q_Relatorio.Open();
    if (Q_Relatorio.IsEmpty()) {
        MessageDlg("Não há produtos para imprimir!", MsgDlgType::mtError, mbOK);
        rtl::Abort();
    }
    RDprint1.OpcoesPreview.Preview = Sender == &B_Visualiza;
    AplicaPagina(guia, NomeRotina(guia ? "imprime_guia_transito" : "imprime_certificado_inspecao"));
    RDprint1.Abrir();
    JobDescartado descarte(RDprint1);
    if (guia)
        ExecutaImpressaoGuia();
    else
        ExecutaImpressaoCertificado();
    descarte.Concluido();
    if (RDprint1.Aberto())
        RDprint1.Fechar();
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ExecutaImpressaoGuia() {
    ExecutaImpressao("imprime_guia_transito",
                     "Não foi possível executar a impressão da(s) guia(s) de transito!");
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ExecutaImpressaoCertificado() {
    ExecutaImpressao("imprime_certificado_inspecao",
                     "Não foi possível executar a impressão do(s) certificado(s) sanitário!");
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ExecutaImpressao(const char* coluna,
                                                               const char* mensagem) {
    try {
        const std::string rotina = NomeRotina(coluna);
        // Only a certificate or guide routine takes the dialog's address.
        if (!certificado::RotinaDeCertificado(rotina))
            throw ErroCarregandoDll();
        ExecutaRotinaPorNome(rotina, TArgumentosImpressao::ReferenciaFormulario,
                             &F_Rel_Nota_Avulsa_Certificado_Inspecao);
    } catch (const ErroCarregandoDll&) {
        // Closed empty: nothing reaches the printer.
        RDprint1.Discard();
        MessageDlg(mensagem, MsgDlgType::mtError, mbOK);
    }
}

// ---- what the layouts call --------------------------------------------------

int TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaProdutoComestivelNaoComestivel() {
    return certificado::ProdutoComestivel(*this, "/*PRG#8939*/ ");
}

const std::string& TF_Rel_Nota_Avulsa_Certificado_Inspecao::TextoCliente(const std::string& nome) {
    auto it = textosCliente_.find(nome);
    if (it == textosCliente_.end())
        it = textosCliente_.emplace(nome, certificado::TextoCliente(nome)).first;
    return it->second;
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaDiversos() {
    if (consignatario_ == nullptr) {
        consignatario_ = &Q_Relatorio.FieldByName("CONSIGNATARIO");
        destino_ = &Q_Relatorio.FieldByName("DESTINO");
    }
    Consignatario_Fim = consignatario_->AsString();
    Destino_Fim = destino_->AsString();
    if (ChecouDiversos)
        return;
    ImprimeDiversos = Consignatario_Ini != Consignatario_Fim && Destino_Ini != Destino_Fim;
    ChecouDiversos = true;
}

std::string TF_Rel_Nota_Avulsa_Certificado_Inspecao::RemoveChar(std::string_view Line) const {
    std::string texto(Line);
    for (char& c : texto)
        if (c == '\r' || c == '\n')
            c = ' ';
    return texto;
}

VELTA_REGISTER_FORM(TF_Rel_Nota_Avulsa_Certificado_Inspecao)
