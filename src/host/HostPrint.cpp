#include "host/HostPrint.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <utility>

#include "billing/console/U_Faturamento.h"
#include "billing/invoiced_notes/U_Numero_Nota.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/PrintByName.h"
#include "framework/global/SqlText.h"
#include "host/ScriptedRun.h"
#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/PrintService.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Component.h"
#include "platform/ui/Dialogs.h"
#include "printing/certificado/ConsultasCertificado.h"
#include "printing/certificado/SelecaoNotas.h"
#include "printing/certificado/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "printing/nota_avulsa/TelaNotaAvulsa.h"

namespace velta::host {

namespace {

using ui::App;

// Every job shown as a preview and written to the preview file (the first)
// or beside it ("-2", "-3", ... before the extension). The set-up dialog is
// not shown and keeps the preview on; nothing is printed from a preview.
class PreviewEmArquivo : public textprint::PrintService {
public:
    explicit PreviewEmArquivo(std::string arquivo) : arquivo_(std::move(arquivo)) {}

    bool Setup(textprint::TextPrinter& printer) override {
        printer.OpcoesPreview.Preview = true;
        return true;
    }
    void Preview(const textprint::TextPrinter& printer) override {
        ++escritos_;
        std::string caminho = arquivo_;
        if (escritos_ > 1) {
            const std::size_t barra = caminho.find_last_of('/');
            const std::size_t ponto = caminho.find_last_of('.');
            const std::size_t onde =
                ponto != std::string::npos && (barra == std::string::npos || ponto > barra)
                    ? ponto
                    : caminho.size();
            caminho.insert(onde, "-" + std::to_string(escritos_));
        }
        printer.SavePreviewPdf(caminho);
    }
    bool PrintedFromPreview(const textprint::TextPrinter&) override { return false; }

    int Escritos() const { return escritos_; }

private:
    std::string arquivo_;
    int escritos_ = 0;
};

// The preview service while the print runs; the previous one back after it.
class ServicoDaImpressao {
public:
    explicit ServicoDaImpressao(const std::string& preview) {
        if (preview.empty())
            return;
        auto servico = std::make_unique<PreviewEmArquivo>(preview);
        preview_ = servico.get();
        anterior_ = textprint::SetPrintService(std::move(servico));
    }
    ~ServicoDaImpressao() {
        if (preview_ != nullptr)
            textprint::SetPrintService(std::move(anterior_));
    }
    ServicoDaImpressao(const ServicoDaImpressao&) = delete;
    ServicoDaImpressao& operator=(const ServicoDaImpressao&) = delete;

    bool Preview() const { return preview_ != nullptr; }
    int Escritos() const { return preview_ != nullptr ? preview_->Escritos() : 0; }

private:
    PreviewEmArquivo* preview_ = nullptr;
    std::unique_ptr<textprint::PrintService> anterior_;
};

// Counts the jobs the run printed or showed as previews, handing every call
// to the service in place before it; that one back afterwards.
class TrabalhosFeitos {
public:
    TrabalhosFeitos() {
        auto contador = std::make_unique<Contador>();
        contador_ = contador.get();
        contador_->interno = textprint::SetPrintService(std::move(contador));
    }
    ~TrabalhosFeitos() { textprint::SetPrintService(std::move(contador_->interno)); }
    TrabalhosFeitos(const TrabalhosFeitos&) = delete;
    TrabalhosFeitos& operator=(const TrabalhosFeitos&) = delete;

    int Feitos() const { return contador_->feitos; }

private:
    struct Contador : textprint::PrintService {
        bool Setup(textprint::TextPrinter& printer) override { return interno->Setup(printer); }
        void Preview(const textprint::TextPrinter& printer) override {
            interno->Preview(printer);
            ++feitos;
        }
        bool PrintedFromPreview(const textprint::TextPrinter& printer) override {
            return interno->PrintedFromPreview(printer);
        }
        void Faults(const textprint::TextPrinter& printer,
                    const std::vector<textprint::PageFault>& faults) override {
            interno->Faults(printer, faults);
        }
        void Print(std::string_view data, const report::SpoolTarget& target) override {
            interno->Print(data, target);
            ++feitos;
        }

        std::unique_ptr<textprint::PrintService> interno;
        int feitos = 0;
    };
    Contador* contador_ = nullptr;
};

// The host's standalone-invoice screen as the layouts read it: its chosen
// rural property, the return in view, its print dialog and its printing
// component with the screen's design values.
class TelaDoHost : public ui::Component, public TelaNotaAvulsa {
public:
    TelaDoHost(const ImpressaoHost& impressao, bool preview)
        : ui::Component(nullptr, "F_Nota_Avulsa"),
          propriedade_(impressao.propriedade > 0 ? rtl::Variant(impressao.propriedade)
                                                 : rtl::Variant::Null()),
          devolucao_(impressao.devolucao > 0 ? rtl::Variant(impressao.devolucao)
                                             : rtl::Variant::Null()),
          preview_(preview) {
        // The screen's page: 72 lines of 170 columns at 6 lines per inch and
        // 20 characters per inch, the form of the layouts that take the page
        // they are given.
        RDprint.TamanhoQteLinhas = 72;
        RDprint.TamanhoQteColunas = 170;
        RDprint.TamanhoQteLPP = textprint::LinesPerInch::Seis;
        RDprint.FonteTamanhoPadrao = textprint::Pitch::S20cpp;
        RDprint.Acentuacao = textprint::Accents::Transliterate;
        RDprint.PortaComunicacao = "LPT1";
        RDprint.UsaGerenciadorImpr = true;
        RDprint.NumerodeCopias = 1;
        RDprint.OpcoesPreview.Preview = preview;
        RDprint.OpcoesPreview.BotaoSetup = textprint::ButtonState::Ativo;
    }

    rtl::Variant IdPropriedadeRural() const override { return propriedade_; }
    rtl::Variant IdDevolucao() const override { return devolucao_; }
    // A preview to a file takes no printer: nothing to choose.
    bool ConfirmaImpressora() override { return preview_ || PrintDialog1.Execute(); }

    ui::PrintDialog PrintDialog1{this, "PrintDialog1"};
    textprint::TextPrinter RDprint;

private:
    rtl::Variant propriedade_;
    rtl::Variant devolucao_;
    bool preview_;
};

void ImprimeAvulsas(const ImpressaoHost& impressao, bool preview) {
    LimpaClausulaIn(0);
    for (double nota : impressao.notas)
        InsereClausulaIn(0, rtl::Variant(nota));
    TelaDoHost tela(impressao, preview);
    ExecutaRotinaPorNome(impressao.rotina, TArgumentosImpressao::DonoEImpressora,
                         static_cast<ui::Component*>(&tela), &tela.RDprint);
}

// The load and company of a note; raises when there is no such note.
std::pair<double, double> CargaDaNota(double nota) {
    db::Params p;
    p.CreateParam("nota").SetAsFloat(nota);
    const auto linha =
        framework::FirstRow(framework::SqlLines({"select sequencial_romaneio, codigo_empresa",
                                                 "  from velta_mat.nota_saida",
                                                 " where sequencial_nota_saida = :nota"}),
                            p);
    if (!linha)
        throw rtl::Exception("Nota de saída " + rtl::FloatToStr(nota) + " não encontrada.");
    return {linha->values[0].AsFloat(), linha->values[1].AsFloat()};
}

// The billing console on the load of the notes, and its invoiced-notes
// screen shown on it; both freed afterwards.
class ConsoleNaCarga {
public:
    explicit ConsoleNaCarga(const std::vector<double>& notas)
        : console_(App().CreateForm<TF_Faturamento>()) {
        F_Faturamento = console_;
        console_->Show();
        if (!notas.empty()) {
            const auto [carga, empresa] = CargaDaNota(notas.front());
            console_->combo_empresas.SelectKey(rtl::Variant(empresa));
            for (ui::KitCheckBox* c : {&console_->cbPendentes, &console_->cbAptosFaturar,
                                       &console_->cbFaturados, &console_->cbAutorizados})
                c->SetChecked(true);
            // Every load of the company, whatever its date.
            console_->ComboPeriodo.SetItemIndex(6);
            console_->DataInicial.SetDate(rtl::EncodeDate(1900, 1, 1));
            console_->DataFinal.SetDate(rtl::EncodeDate(9999, 12, 31));
            console_->B_Localiza.Click();
            if (!console_->Q_Romaneio.Active() ||
                !console_->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(carga)))
                throw rtl::Exception("O romaneio " + rtl::FloatToStr(carga) + " da nota " +
                                     rtl::FloatToStr(notas.front()) +
                                     " não está no faturamento da empresa " +
                                     rtl::FloatToStr(empresa) + ".");
        }
        F_Nota_Faturada->Show();
    }
    ~ConsoleNaCarga() {
        if (F_Nota_Faturada != nullptr && F_Nota_Faturada->Visible())
            F_Nota_Faturada->Hide();
        console_->Hide();
        if (F_Faturamento == console_)
            F_Faturamento = nullptr;
        ui::Free(console_);
    }
    ConsoleNaCarga(const ConsoleNaCarga&) = delete;
    ConsoleNaCarga& operator=(const ConsoleNaCarga&) = delete;

private:
    TF_Faturamento* console_;
};

void ImprimeNotasDeSaida(const ImpressaoHost& impressao, bool preview) {
    ConsoleNaCarga console(impressao.notas);
    TF_Nota_Faturada& tela = *F_Nota_Faturada;
    for (textprint::TextPrinter* rd : {&tela.RDprint, &tela.RDprint2, &tela.RDprint3})
        rd->OpcoesPreview.Preview = rd->OpcoesPreview.Preview || preview;
    if (impressao.notas.empty()) {
        // Nothing chosen: the routine finds no note under key 0.
        tela.clausula_in.clear();
        LimpaClausulaIn(0);
        ExecutaRotinaPorNome(impressao.rotina, TArgumentosImpressao::ReferenciaFormulario,
                             &F_Nota_Faturada);
        return;
    }
    tela.DBGrid1.ClearSelection();
    for (auto n = impressao.notas.rbegin(); n != impressao.notas.rend(); ++n) {
        if (!tela.Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(*n)))
            throw rtl::Exception("A nota " + rtl::FloatToStr(*n) + " não é do romaneio da nota " +
                                 rtl::FloatToStr(impressao.notas.front()) + ".");
        if (!tela.DBGrid1.CurrentRowSelected())
            tela.DBGrid1.SetCurrentRowSelected(true);
    }
    tela.ImprimeNotasSelecionadas(impressao.rotina);
}

// The dialog for each note, as "Certificados" opens it: the company's
// defaults, the document of the routine, the routine in place of the
// configured one, Visualiza (a preview file) or Imprime.
void ImprimeCertificados(const ImpressaoHost& impressao, bool documentoCertificado, bool preview) {
    LimpaClausulaIn(0);
    for (double nota : impressao.notas)
        InsereClausulaIn(0, rtl::Variant(nota));
    certificado::SelecaoNotas console("F_eDoc_Host");
    db::Query& selecao = console.SelecaoCertificados();
    selecao.Open();
    for (selecao.First(); !selecao.Eof(); selecao.Next()) {
        ui::Owned<TF_Rel_Nota_Avulsa_Certificado_Inspecao> dialogo(
            ui::Create<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(&console));
        dialogo->RotinaImpressao = impressao.rotina;
        dialogo->Show();
        dialogo->rgTipoDocumento.SetItemIndex(documentoCertificado ? 1 : 0);
        try {
            (preview ? dialogo->B_Visualiza : dialogo->B_Imprime).Click();
        } catch (const rtl::EAbort&) {
            // Refused for this note (no products); the next one prints.
        }
        dialogo->Hide();
    }
}

// What the person printing at the workstation answers where the print asks:
// the first pre-printed form's number (TF_Numero_Nota) is the one proposed,
// or `primeiro` typed over it, confirmed with "&OK".
AtendeImpressao::Resposta RespostasDaImpressao(double primeiro) {
    return [primeiro](ui::Form& form) -> std::optional<std::string> {
        auto* numero = dynamic_cast<TF_Numero_Nota*>(&form);
        if (numero == nullptr)
            return std::nullopt;
        if (primeiro > 0)
            numero->Edit1.SetValue(primeiro);
        numero->b_ok.Click();
        return "'" + numero->Edit1.Text() + "' with " + numero->b_ok.Caption();
    };
}

bool NotaDeSaida(const std::string& rotina) {
    return rotina.find("nota_saida") != std::string::npos ||
           rotina.find("NotaSaida") != std::string::npos;
}

}  // namespace

bool LeChavesNotas(const std::string& texto, std::vector<double>& notas) {
    notas.clear();
    if (texto.empty())
        return true;
    std::size_t inicio = 0;
    while (inicio <= texto.size()) {
        const std::size_t fim = std::min(texto.find(',', inicio), texto.size());
        long long valor = 0;
        const char* primeiro = texto.data() + inicio;
        const char* ultimo = texto.data() + fim;
        const auto [ptr, ec] = std::from_chars(primeiro, ultimo, valor);
        if (primeiro == ultimo || ec != std::errc() || ptr != ultimo || valor < 1 ||
            valor > 999999999999LL) {
            notas.clear();
            return false;
        }
        notas.push_back(static_cast<double>(valor));
        inicio = fim + 1;
    }
    return true;
}

int ImprimeNotasDoHost(const ImpressaoHost& impressao, std::string* nadaImpresso) {
    const std::optional<TArgumentosImpressao> forma = ArgumentosRotinaImpressao(impressao.rotina);
    const bool saida =
        forma == TArgumentosImpressao::ReferenciaFormulario && NotaDeSaida(impressao.rotina);
    const bool avulsa = forma == TArgumentosImpressao::DonoEImpressora;
    const std::optional<bool> certificado = forma == TArgumentosImpressao::ReferenciaFormulario
                                                ? certificado::RotinaDeCertificado(impressao.rotina)
                                                : std::nullopt;
    if (!saida && !avulsa && !certificado)
        return -1;
    try {
        EnderecoRotinaExportada(impressao.rotina);
    } catch (const ErroCarregandoDll&) {
        return -1;
    }
    ServicoDaImpressao servico(impressao.preview);
    TrabalhosFeitos trabalhos;
    AtendeImpressao atende(RespostasDaImpressao(impressao.primeiroFormulario));
    ClearScriptedRunRefusal();
    try {
        if (saida)
            ImprimeNotasDeSaida(impressao, servico.Preview());
        else if (certificado)
            ImprimeCertificados(impressao, *certificado, servico.Preview());
        else
            ImprimeAvulsas(impressao, servico.Preview());
    } catch (const rtl::EAbort&) {
        // A refusal, a cancel or a hand-off ended the run quietly.
    }
    if (nadaImpresso != nullptr && trabalhos.Feitos() == 0) {
        *nadaImpresso = ScriptedRunRefusal();
        if (nadaImpresso->empty())
            *nadaImpresso = "the run showed no reason";
    }
    return servico.Escritos();
}

}  // namespace velta::host
