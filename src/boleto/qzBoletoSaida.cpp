// The output of a slip: preview, print and PDF file, and the page images.

#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "boleto/engine/qzCobranca.h"
#include "boleto/qzBoleto5.h"
#include "framework/global/FilesShell.h"
#include "framework/reports/U_Preview.h"
#include "platform/office/Printers.h"
#include "platform/os/Files.h"
#include "platform/report/Document.h"
#include "platform/report/ReportError.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/SysUtils.h"

namespace {

// A nosso número or document number as it may stand in a file name.
std::string NomeSeguro(std::string_view texto) {
    std::string nome;
    for (char c : texto) {
        const bool seguro = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                            (c >= 'a' && c <= 'z') || c == '-' || c == '_';
        nome += seguro ? c : '_';
    }
    return nome;
}

// Every digit of the current date and time as the process writes them.
std::string DigitosAgora() {
    const std::string agora = velta::rtl::DateTimeToStr(velta::rtl::Now());
    std::string digitos;
    for (char c : agora)
        if (c >= '0' && c <= '9')
            digitos += c;
    return digitos;
}

// A file claimed for a slip, open for writing until Fechar.
class ArquivoReservado {
public:
    ArquivoReservado(std::string caminho, int fd) : caminho_(std::move(caminho)), fd_(fd) {}
    ~ArquivoReservado() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ArquivoReservado(const ArquivoReservado&) = delete;
    ArquivoReservado& operator=(const ArquivoReservado&) = delete;

    const std::string& Caminho() const { return caminho_; }
    // The PDF written whole into the file; false on a write fault.
    bool Gravar(std::string_view pdf) {
        const bool gravado = velta::os::WriteAll(fd_, pdf);
        const bool fechado = ::close(fd_) == 0;
        fd_ = -1;
        return gravado && fechado;
    }

private:
    std::string caminho_;
    int fd_;
};

// Claims a new file in the folder: the name itself, else the name with
// "_2", "_3" ... before ".pdf", created exclusively so that no other slip
// written in the same second takes it.
ArquivoReservado ReservarArquivo(const std::string& pasta, const std::string& base) {
    for (int n = 1; n < 10000; ++n) {
        std::string caminho = pasta + base + (n == 1 ? "" : "_" + std::to_string(n)) + ".pdf";
        const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            return ArquivoReservado(std::move(caminho), fd);
        if (errno != EEXIST)
            throw velta::rtl::Exception("Não foi possível criar o arquivo " + caminho + ": " +
                                        std::strerror(errno));
    }
    throw velta::rtl::Exception("Não foi possível criar o arquivo " + pasta + base + ".pdf");
}

cairo_status_t Acrescentar(void* destino, const unsigned char* dados, unsigned int tamanho) {
    static_cast<std::string*>(destino)->append(reinterpret_cast<const char*>(dados), tamanho);
    return CAIRO_STATUS_SUCCESS;
}

struct LeituraPng {
    const std::string* dados;
    std::size_t pos = 0;
};

cairo_status_t Ler(void* origem, unsigned char* dados, unsigned int tamanho) {
    auto* l = static_cast<LeituraPng*>(origem);
    if (l->pos + tamanho > l->dados->size())
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(dados, l->dados->data() + l->pos, tamanho);
    l->pos += tamanho;
    return CAIRO_STATUS_SUCCESS;
}

std::string Png(cairo_surface_t* surface) {
    std::string png;
    cairo_surface_write_to_png_stream(surface, Acrescentar, &png);
    return png;
}

void Imprimir(TBoleto& boleto) {
    velta::report::Report& report = boleto.Report();
    report.DeviceType = "Printer";
    report.ShowPrintDialog = false;
    report.Copies = 1;
    report.Print();
}

}  // namespace

void TqzTitulo::Visualizar() {
    auto boleto = CriarLayoutBoleto(*this);
    PreencherBoleto(*this, *boleto);
    VisualizaRelatorio(boleto->Report());
}

void TqzTitulo::Imprimir() {
    TBoleto& boleto = LayoutGuardado();
    PreencherBoleto(*this, boleto);
    ::Imprimir(boleto);
}

TBoleto& TqzTitulo::LayoutGuardado() {
    if (!layout_ || layout_->Variante() != VarianteDoLayout(*this)) {
        layout_ = {CriarLayoutBoleto(*this).release(), [](TBoleto* b) { delete b; }};
        layout_->Guardar();
    } else {
        layout_->Restaurar();
    }
    return *layout_;
}

std::string TqzTitulo::GerarPDF(const std::string& Operacao, const std::string& OrigemGeracao,
                                velta::rtl::TStringList& MensagemInstrucao) {
    const std::string base =
        "Tit" + NomeSeguro(NossoNumero) + NomeSeguro(NumeroDocumento) + DigitosAgora();
    // A run fills one layout title after title, each from the layout as
    // built.
    TBoleto* const boleto = &LayoutGuardado();
    PreencherBoleto(*this, *boleto);
    MensagemInstrucao.Clear();
    for (const std::string& linha : boleto->Memo("txtInstrucoes").Lines)
        MensagemInstrucao.Add(linha);
    // The PDF queue matters only to a slip printed or previewed from here
    // (a preview can print): the system's queues are not read for a file
    // alone.
    const bool imprime = !Operacao.empty() && (Operacao[0] == 'I' || Operacao[0] == 'V');
    if (OrigemGeracao != "A" && imprime)
        SelecionarImpressoraPDF(boleto->Report(), velta::office::InstalledPrinters());
    const velta::report::Document documento = boleto->Report().Generate();
    // The PDF goes into the file just claimed, through the descriptor that
    // created it: one new file a slip, and none another user could put in
    // its place.
    ArquivoReservado arquivo = ReservarArquivo(PastaTemporaria(), base);
    const std::string caminho = arquivo.Caminho();
    arquivoPdfGerado_.clear();
    pdfGerado_ = documento.Pdf();
    try {
        if (!arquivo.Gravar(pdfGerado_))
            throw velta::report::EReportError("could not write the PDF '" + caminho + "'");
    } catch (...) {
        ::unlink(caminho.c_str());
        pdfGerado_.clear();
        throw;
    }
    arquivoPdfGerado_ = caminho;
    if (!Operacao.empty() && Operacao[0] == 'I')
        ::Imprimir(*boleto);
    else if (!Operacao.empty() && Operacao[0] == 'V')
        VisualizaRelatorio(boleto->Report());
    return caminho;
}

std::string TqzTitulo::ImagemBoleto() {
    TBoleto boleto;
    PreencherBoleto(*this, boleto);
    const velta::report::Document documento = boleto.Report().Generate();
    const std::string colorida = documento.Png(0, 96);
    LeituraPng leitura{&colorida};
    cairo_surface_t* origem = cairo_image_surface_create_from_png_stream(Ler, &leitura);
    const int w = cairo_image_surface_get_width(origem);
    const int h = cairo_image_surface_get_height(origem);
    cairo_surface_t* mono = cairo_image_surface_create(CAIRO_FORMAT_A1, w, h);
    cairo_surface_flush(origem);
    const unsigned char* src = cairo_image_surface_get_data(origem);
    const int srcStride = cairo_image_surface_get_stride(origem);
    unsigned char* dst = cairo_image_surface_get_data(mono);
    const int dstStride = cairo_image_surface_get_stride(mono);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto* p = reinterpret_cast<const std::uint32_t*>(src + y * srcStride) + x;
            const int r = (*p >> 16) & 0xff, g = (*p >> 8) & 0xff, b = *p & 0xff;
            if (r + g + b < 384)  // dark: set the bit
                dst[y * dstStride + x / 8] |= static_cast<unsigned char>(1u << (x % 8));
        }
    }
    cairo_surface_mark_dirty(mono);
    // A picture of black on white.
    cairo_surface_t* saida = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(saida);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_mask_surface(cr, mono, 0, 0);
    cairo_destroy(cr);
    std::string png = Png(saida);
    cairo_surface_destroy(saida);
    cairo_surface_destroy(mono);
    cairo_surface_destroy(origem);
    return png;
}

std::string TqzTitulo::ImagemFichaCompensacao() {
    const std::string pagina = ImagemBoleto();
    LeituraPng leitura{&pagina};
    cairo_surface_t* origem = cairo_image_surface_create_from_png_stream(Ler, &leitura);
    const int w = cairo_image_surface_get_width(origem);
    const int h = cairo_image_surface_get_height(origem);
    const int altura = std::max(1, h - 719);
    cairo_surface_t* saida = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, altura);
    cairo_t* cr = cairo_create(saida);
    // The rectangle from (35, 720) to (762, page height), stretched.
    cairo_scale(cr, static_cast<double>(w) / (762 - 35), static_cast<double>(altura) / (h - 720));
    cairo_set_source_surface(cr, origem, -35, -720);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string png = Png(saida);
    cairo_surface_destroy(saida);
    cairo_surface_destroy(origem);
    return png;
}

std::string TqzTitulo::ModuloHsbc(const std::string& Valor1, const std::string& Valor2,
                                  const std::string& Valor3) const {
    const double soma = velta::rtl::StrToFloat(Valor1) + velta::rtl::StrToFloat(Valor2) +
                        velta::rtl::StrToFloat(Valor3);
    return velta::rtl::FloatToStr(soma);
}
