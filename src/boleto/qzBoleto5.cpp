/*
 * Builds the bank slip as a report of four bands, hands out its elements by name, and can keep and
 * put back the whole layout. The constructor places the elements for the chosen variant and then
 * indexes them by name, and that index serves the typed getters. The bars are painted from a
 * pattern string, while the logos are drawn as PNG images and cached in the title. Guardar has to
 * run before Restaurar, and no band or element may be added, removed or reordered between them,
 * because the kept values are matched by position alone.
 */
#include "boleto/qzBoleto5.h"

#include <cairo.h>

#include <cstdio>
#include <map>
#include <variant>

#include "boleto/engine/qzCobranca.h"
#include "platform/report/DisplayList.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/PaintContext.h"
#include "platform/report/Properties.h"
#include "platform/report/ReportError.h"
#include "platform/rtl/StrUtils.h"

using namespace velta::report;

// ---------------------------------------------------------------- bars

TqzBarras::TqzBarras(std::string name) : Element(ElementKind::Barcode, std::move(name)) {}

// Turns the pattern into bars that fill the box exactly: a '1' is three units wide, any other
// character one, and bars and gaps alternate starting with a bar. Pattern "1010" makes 8 units, so
// a box 80 wide has a unit of 10, with bars at 0-30 and 40-70 and gaps at 30-40 and 70-80.
void TqzBarras::Paint(PaintContext& context, const Rect& box) {
    // An empty pattern would leave unidades at 0 for the division below, and the word "Erro" would
    // be drawn as four narrow elements.
    if (Padrao.empty() || Padrao == "Erro")
        return;
    int unidades = 0;
    for (char c : Padrao)
        unidades += c == '1' ? 3 : 1;
    const double modulo = box.width / unidades;
    BarsOp barras;
    barras.color = kBlack;
    double x = box.left;
    for (std::size_t i = 0; i < Padrao.size(); ++i) {
        const double largura = (Padrao[i] == '1' ? 3 : 1) * modulo;
        if (i % 2 == 0)
            barras.bars.push_back(Rect{x, box.top, largura, box.height});
        // Gaps are not stored; advancing x past them is what separates one bar from the next.
        x += largura;
    }
    context.Ops().push_back(std::move(barras));
}

// ---------------------------------------------------------------- logos

namespace {

// Write callback for cairo, which may hand over the PNG in several pieces. Each piece is appended
// with its explicit length, because PNG data contains zero bytes that would end a C string early.
cairo_status_t Acrescentar(void* destino, const unsigned char* dados, unsigned int tamanho) {
    static_cast<std::string*>(destino)->append(reinterpret_cast<const char*>(dados), tamanho);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Draws the text in bold, centred in a black frame on white, and returns the bytes of the PNG
// rather than a file name.
std::string LogoBanco(const std::string& texto) {
    constexpr int kLargura = 160, kAltura = 36;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kLargura, kAltura);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 2, 2, kLargura - 4, kAltura - 4);
    cairo_stroke(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    double tamanho = 16;
    cairo_text_extents_t ext;
    // Lowers the font size from 16 one point at a time until the text fits in 144 pixels, which
    // leaves 8 free on each side. At size 6 it stops even if the text is still too wide. The exit
    // comes after measuring, so ext belongs to the size in force when the text is drawn.
    for (;;) {
        cairo_set_font_size(cr, tamanho);
        cairo_text_extents(cr, texto.c_str(), &ext);
        if (ext.width <= kLargura - 16 || tamanho <= 6)
            break;
        tamanho -= 1;
    }
    // The bearings are the distance from the drawing origin to the ink, so taking them off centres
    // the ink itself. For a width of 100 and an x bearing of 2, the origin is 30 - 2 = 28 and the
    // ink starts at 30.
    cairo_move_to(cr, (kLargura - ext.width) / 2 - ext.x_bearing,
                  (kAltura - ext.height) / 2 - ext.y_bearing);
    cairo_show_text(cr, texto.c_str());
    cairo_destroy(cr);
    std::string png;
    cairo_surface_write_to_png_stream(surface, Acrescentar, &png);
    cairo_surface_destroy(surface);
    return png;
}

// Each wording is drawn once per title and then served from the title's own map, so printing the
// same logo on several parts costs one drawing.
const std::string& TqzTitulo::Logo(const std::string& texto) {
    auto it = logos_.find(texto);
    if (it == logos_.end())
        it = logos_.emplace(texto, LogoBanco(texto)).first;
    return it->second;
}

// ---------------------------------------------------------------- layout

namespace {

constexpr double kLinha = 8;  // height of a field box

// Places elements on one band. The suffix ends the generated names, which lets the same field
// exist on several parts: txtAceite, txtAceite2 and txtAceite3.
struct Montador {
    Band& band;
    std::string sufixo;

    Label& Texto(const std::string& nome, double x, double y, double w, double h, double size,
                 bool bold = false, Alignment alinhamento = Alignment::Left) {
        Label& l = band.Add<Label>(nome);
        l.Left = x;
        l.Top = y;
        l.Width = w;
        l.Height = h;
        l.Font.size = size;
        l.Font.bold = bold;
        l.Alignment = alinhamento;
        return l;
    }
    Label& Fixo(const std::string& nome, const std::string& texto, double x, double y, double w,
                double size = 6, bool bold = false) {
        // Sizes above 6 get half their point size as height, so a heading of 9 is 4.5 high; the
        // small ones get 3.
        Label& l = Texto(nome, x, y, w, size > 6 ? size * 0.5 : 3, size, bold);
        l.Caption = texto;
        return l;
    }
    void Caixa(double x, double y, double w, double h) {
        // The element count grows with each addition, so two boxes of one band cannot get the same
        // name.
        Shape& s = band.Add<Shape>("shp" + std::to_string(band.Elements().size()) + sufixo);
        s.Left = x;
        s.Top = y;
        s.Width = w;
        s.Height = h;
        s.PenWidth = 0.5;
    }
    // A box with its heading and its value field.
    Label& Campo(const std::string& stem, const std::string& titulo, double x, double y, double w,
                 Alignment alinhamento = Alignment::Left, const std::string& nomeTitulo = {},
                 const std::string& nomeValor = {}) {
        Caixa(x, y, w, kLinha);
        // A name passed in is used whole, without the suffix; otherwise stem and suffix make both
        // names, as lblAceite2 and txtAceite2. The heading starts 0.4 below the top edge and the
        // value 3.6 below it, ending at 7.6 inside the box height of 8.
        Fixo(nomeTitulo.empty() ? "lbl" + stem + sufixo : nomeTitulo, titulo, x + 0.8, y + 0.4,
             w - 1.6);
        return Texto(nomeValor.empty() ? "txt" + stem + sufixo : nomeValor, x + 0.8, y + 3.6,
                     w - 1.6, 4, 8, false, alinhamento);
    }
};

// palavra goes into the image's element name and is the key stored in the logo list; texto is the
// wording stored with it.
struct PalavraLogo {
    const char* palavra;
    const char* texto;
};

// The banks with a logo of their own and the name their picture shows.
constexpr PalavraLogo kPalavras[] = {
    {"Real", "Banco Real"}, {"Santander", "Santander"},
    {"Itau", "Itaú"},       {"Sicredi", "Sicredi"},
    {"Sicoob", "Sicoob"},   {"Voiter", "Voiter"},
    {"ABC", "ABC Brasil"},  {"Original", "Banco Original"},
    {"Pine", "Banco Pine"}, {"Industrial", "Banco Industrial"},
    {"QI", "QI SCD"},       {"UY3", "UY3"},
    {"Finaxis", "Finaxis"}, {"BMP", "Banco BMP"},
};

}  // namespace

TBoleto::TBoleto() : TBoleto(TVariante::Padrao) {}

// The bands are created inside report_, and members are initialised in the order the class
// declares them, so report_ has to be declared before the bands.
TBoleto::TBoleto(TVariante variante)
    : variante_(variante),
      report_("Boleto"),
      QRBandComprovanteEntrega(report_.AddBand(BandKind::Title, "QRBandComprovanteEntrega", 52)),
      QRSubDetail1(report_.AddBand(BandKind::Title, "QRSubDetail1", 114)),
      QRFichaRegistro(report_.AddBand(BandKind::Title, "QRFichaRegistro", 106)),
      bandDetalhe(report_.AddBand(BandKind::Summary, "bandDetalhe", 122)) {
    report_.PrinterSetup.SetPaper("A4");
    // Two side margins of 10 on A4's 210 mm leave the 190 that the parts use across.
    report_.PrinterSetup.MarginLeft = report_.PrinterSetup.MarginRight = 10;
    report_.PrinterSetup.MarginTop = report_.PrinterSetup.MarginBottom = 8;
    report_.Copies = 1;
    // The hook captures this, so it is valid only while the object stays at the same address.
    bandDetalhe.BeforePrint = [this](Band& b) { bandDetalheBeforePrint(b); };
    // Must run before the index below is built, since the index holds pointers to elements that
    // already exist.
    Montar();
    // The first of a name is the one the report finds.
    for (const auto& band : report_.Bands())
        for (const auto& e : band->Elements())
            porNome_.emplace(e->Name, e.get());
}

TBoleto::~TBoleto() = default;

void TBoleto::bandDetalheBeforePrint(Band&) {
    // The bars are drawn from the pattern the filling left in the element;
    // nothing is cached between fillings.
}

// A suffix without a list gives a shared empty list. It is static, so the returned reference
// outlives the call.
const std::vector<TBoleto::Logo>& TBoleto::Logos(const std::string& sufixo) const {
    static const std::vector<Logo> kNenhum;
    for (const auto& [s, logos] : logos_)
        if (s == sufixo)
            return logos;
    return kNenhum;
}

// The layout's elements by name, indexed once it is built (a filling looks
// up some three hundred names); a name not indexed, or of another kind, is
// looked up in the report, which raises its own error.
velta::report::Element* TBoleto::Achar(const std::string& name) const {
    const auto it = porNome_.find(name);
    return it != porNome_.end() ? it->second : report_.FindElement(name);
}

namespace {

// A dynamic_cast of a null pointer is null too, so a missing name and an element of another kind
// take the same path into the report's own typed lookup.
template <class E>
E& DoTipo(velta::report::Element* e, const velta::report::Report& report, const std::string& name) {
    if (auto* certo = dynamic_cast<E*>(e))
        return *certo;
    return report.ElementNamed<E>(name);
}

}  // namespace

Label& TBoleto::Texto(const std::string& name) const {
    return DoTipo<Label>(Achar(name), report_, name);
}

Memo& TBoleto::Memo(const std::string& name) const {
    // The type is written in full because inside the class the plain name Memo means this method.
    return DoTipo<velta::report::Memo>(Achar(name), report_, name);
}

Image& TBoleto::Imagem(const std::string& name) const {
    return DoTipo<Image>(Achar(name), report_, name);
}

TqzBarras& TBoleto::Barras(const std::string& name) const {
    return DoTipo<TqzBarras>(Achar(name), report_, name);
}

// ---------------------------------------------------------------- kept layout

namespace {

using Valor = std::variant<double, int, bool, std::string, std::vector<std::string>,
                           velta::report::Font, velta::report::Color>;

// Takes each stored property in the order the layout describes them.
class Tomada : public velta::report::Properties {
public:
    // Property names are dropped. Position and type are the only link between a kept value and its
    // property.
    explicit Tomada(std::vector<Valor>& valores) : v_(valores) {}
    void Number(const char*, double& x) override { v_.emplace_back(x); }
    void Integer(const char*, int& x) override { v_.emplace_back(x); }
    void Flag(const char*, bool& x) override { v_.emplace_back(x); }
    void Text(const char*, std::string& x) override { v_.emplace_back(x); }
    void TextList(const char*, std::vector<std::string>& x) override { v_.emplace_back(x); }
    void FontValue(const char*, velta::report::Font& x) override { v_.emplace_back(x); }
    void ColorValue(const char*, velta::report::Color& x) override { v_.emplace_back(x); }
    // Binary content is skipped here and in Reposicao alike, so it is neither kept nor put back,
    // and the positions of the other values still agree.
    void Binary(const char*, std::string&) override {}
    void Choice(const char*, int& x, const char* const*, std::size_t) override {
        v_.emplace_back(x);
    }

private:
    std::vector<Valor>& v_;
};

// Puts them back in the same order.
class Reposicao : public velta::report::Properties {
public:
    // Holds only a reference, so the list must outlive this object.
    explicit Reposicao(const std::vector<Valor>& valores) : v_(valores) {}
    void Number(const char*, double& x) override { Repoe(x); }
    void Integer(const char*, int& x) override { Repoe(x); }
    void Flag(const char*, bool& x) override { Repoe(x); }
    void Text(const char*, std::string& x) override { Repoe(x); }
    void TextList(const char*, std::vector<std::string>& x) override { Repoe(x); }
    void FontValue(const char*, velta::report::Font& x) override { Repoe(x); }
    void ColorValue(const char*, velta::report::Color& x) override { Repoe(x); }
    void Binary(const char*, std::string&) override {}
    void Choice(const char*, int& x, const char* const*, std::size_t) override { Repoe(x); }
    // Detects a layout that now describes fewer values than were kept; Repoe detects one that
    // describes more.
    bool Completa() const { return i_ == v_.size(); }

private:
    template <class T>
    void Repoe(T& x) {
        if (i_ >= v_.size())
            throw EReportError("the kept slip layout does not match its picture");
        // A value of another type at this position makes std::get throw std::bad_variant_access,
        // not EReportError.
        const T& guardado = std::get<T>(v_[i_++]);
        // Values that did not change are not written again, which avoids copying strings and lists
        // that still match.
        if (!(x == guardado))
            x = guardado;
    }
    const std::vector<Valor>& v_;
    std::size_t i_ = 0;
};

// The single walk used for both keeping and restoring: the report first, then each band followed
// by its elements. Sharing it is what makes the two sequences line up.
void Descrever(velta::report::Report& report, velta::report::Properties& p) {
    report.Describe(p);
    for (const auto& band : report.Bands()) {
        band->Describe(p);
        for (const auto& e : band->Elements())
            e->Describe(p);
    }
}

}  // namespace

// The described values plus five printing settings that are copied one by one, outside the
// property walk.
struct TBoleto::Retrato {
    std::vector<Valor> valores;
    std::string deviceType, textFileName, printerName, submitProgram;
    bool showPrintDialog = true;
};

// The new picture is built completely before it replaces the old one, so an exception on the way
// leaves the earlier picture in force. Calling it again makes the current state the one to return
// to.
void TBoleto::Guardar() {
    auto r = std::make_shared<Retrato>();
    Tomada tomada(r->valores);
    Descrever(report_, tomada);
    r->deviceType = report_.DeviceType;
    r->textFileName = report_.TextFileName;
    r->printerName = report_.PrinterName;
    r->submitProgram = report_.SubmitProgram;
    r->showPrintDialog = report_.ShowPrintDialog;
    retrato_ = std::move(r);
}

// Reads the picture without changing it, so one Guardar serves any number of restorations. When it
// raises a mismatch, the report may be only partly put back, since values are written as the walk
// goes on.
void TBoleto::Restaurar() {
    if (!retrato_)
        throw EReportError("the slip layout was not kept");
    Reposicao reposicao(retrato_->valores);
    Descrever(report_, reposicao);
    // If 500 values were kept and the walk asks for 498, each request succeeds and only this test
    // notices the two left over.
    if (!reposicao.Completa())
        throw EReportError("the kept slip layout does not match its picture");
    report_.DeviceType = retrato_->deviceType;
    report_.TextFileName = retrato_->textFileName;
    report_.PrinterName = retrato_->printerName;
    report_.SubmitProgram = retrato_->submitProgram;
    report_.ShowPrintDialog = retrato_->showPrintDialog;
}

// Counts an element of any kind, so a typed getter may still refuse a name for which this returns
// true.
bool TBoleto::Tem(const std::string& name) const {
    return Achar(name) != nullptr;
}

// Lays out the parts with fixed coordinates that start again at 0 in each band. The variant
// decides which elements exist at all, so code that fills the slip has to ask Tem before using a
// name that only some variants have.
void TBoleto::Montar() {
    const bool caixa = variante_ == TVariante::Caixa;
    const bool banestes = variante_ == TVariante::Banestes;
    const bool semRegistro = variante_ == TVariante::SemRegistro;
    const std::string cedente = semRegistro ? "Cedente" : "Beneficiário";
    const std::string sacado = semRegistro ? "Sacado" : "Pagador";

    // Logo images of a part, all in the same place; only the bank's own
    // gets a picture when the slip is filled.
    auto logos = [&](Montador& m, const std::string& sufixoLogo) {
        std::vector<Logo> lista;
        auto add = [&](const std::string& palavra, const std::string& nome,
                       const std::string& texto) {
            Image& img = m.band.Add<Image>(nome);
            img.Left = 0;
            img.Top = 0;
            img.Width = 40;
            img.Height = 9;
            img.Stretch = true;
            // The list carries the finished element name, so a filling can choose by word without
            // knowing the naming exceptions below.
            lista.push_back({palavra, nome, texto});
        };
        const std::string& s = m.sufixo;
        if (caixa) {
            add("Caixa", "imgNomeBanco" + s, "CAIXA");
        } else if (banestes) {
            // Takes the logo suffix rather than the part's own, which is empty on the payer's
            // receipt; that part gets imgNomeBancoBanestes1.
            add("Banestes",
                s == "Entrega" ? "imgNomeBancoEntregaBanestes"
                               : "imgNomeBancoBanestes" + sufixoLogo,
                "BANESTES");
        } else {
            // On the delivery receipt the part's name comes before the word, as in
            // imgNomeBancoEntregaItau; elsewhere the suffix comes last, as in imgNomeBancoItau2.
            const std::string base = s == "Entrega" ? "imgNomeBancoEntrega" : "imgNomeBanco";
            const std::string fim = s == "Entrega" ? "" : s;
            if (!semRegistro) {
                for (const PalavraLogo& p : kPalavras) {
                    std::string fimPalavra = fim;
                    // Only on the payer's receipt does this name carry a 1: imgNomeBancoPine1
                    // stands beside imgNomeBancoItau.
                    if (s.empty() && std::string(p.palavra) == "Pine")
                        fimPalavra = "1";
                    add(p.palavra, base + p.palavra + fimPalavra, p.texto);
                }
                // These two logos do not exist on the delivery receipt, and on the payer's receipt
                // they are numbered 1 instead of having no suffix.
                if (s != "Entrega") {
                    const std::string n = s.empty() ? "1" : s;
                    add("Daycoval", "imgNomeBancoDaycoval" + n, "Daycoval");
                    // The registration slip's name has a small b, imgNomebancoFibra2, unlike
                    // imgNomeBancoFibra1 and imgNomeBancoFibra3.
                    add("Fibra", n == "2" ? "imgNomebancoFibra2" : "imgNomeBancoFibra" + n,
                        "Banco Fibra");
                }
            } else {
                add("Real", base + "Real" + fim, "Banco Real");
            }
            // Keyed by the bank code instead of a word. Its names are imgNomeBancoEntrega,
            // imgNomeBanco, imgNomeBanco2 and imgNomeBanco03.
            add("399", s == "3" ? "imgNomeBanco03" : base + fim, "HSBC");
        }
        logos_.emplace_back(s, std::move(lista));
    };

    auto cabecalho = [&](Montador& m, const std::string& sufixoLogo) {
        logos(m, sufixoLogo);
        // The name text lies over the same area as the logos, so a filling shows one or the other.
        // The Banestes variant has no such text, only its logo.
        if (!banestes)
            m.Texto("txtNomeBanco" + m.sufixo, 0, 1, 40, 7, 10, true);
        m.Caixa(41, 0, 20, 9);
        m.Texto("txtCodigoBanco" + m.sufixo, 41, 1.5, 20, 7, 14, true, Alignment::Center);
    };

    // --- delivery receipt
    {
        Montador m{QRBandComprovanteEntrega, "Entrega"};
        cabecalho(m, "Entrega");
        m.Fixo("lblComprovanteEntrega", "Comprovante de Entrega", 130, 3, 60, 9, true);
        m.Campo("LocalPagamento", "Local de Pagamento", 0, 10, 140, Alignment::Left,
                "lblLocalPagamentoEntrega", "txtLocalPagamentoEntrega");
        m.Campo("DataVencimento", "Vencimento", 140, 10, 50, Alignment::Right);
        m.Campo("NomeCedente", cedente, 0, 18, 140);
        m.Campo("AgenciaCodigoCedente", "Agência/Código " + cedente, 140, 18, 50, Alignment::Right);
        m.Campo("NumeroDocumento", "N. do Documento", 0, 26, 35);
        m.Campo("DataProcessamento", "Data Processamento", 35, 26, 35);
        m.Campo("EspecieMoeda", "Espécie Moeda", 70, 26, 25);
        m.Campo("ValorDocumento", "Valor do Documento", 95, 26, 45, Alignment::Right);
        m.Campo("NossoNumero", "Nosso Número", 140, 26, 50, Alignment::Right);
        m.Campo("SacadoNome", sacado, 0, 34, 140);
        m.Fixo("lblRecebi", "Recebi(emos) o bloqueto", 140, 34.5, 50);
        m.Fixo("lblData", "Data", 140, 38, 20);
        m.Fixo("lblAssinatura", "Assinatura", 160, 38, 30);
        m.Fixo("lblEntregador", "Entregador", 140, 41.5, 50);
        m.Fixo("lblMotivos", "Motivos de não entrega(para uso da empresa entregadora)", 0, 42.5,
               140);
        const char* motivos[] = {"(  ) Mudou-se",
                                 "(  ) Recusado",
                                 "(  ) Desconhecido",
                                 "(  ) Ausente",
                                 "(  ) Não Procurado",
                                 "(  ) Endereço insuficiente",
                                 "(  ) Não existe n. indicado",
                                 "(  ) Falecido",
                                 "(  ) Outros(anotar no verso)"};
        // Five reasons to a row, 28 apart, with rows 3 apart. For i = 6 the column is 1 and the
        // row is 1, so lblMotivo7 stands at x 28, y 48.5.
        for (int i = 0; i < 9; ++i)
            m.Fixo("lblMotivo" + std::to_string(i + 1), motivos[i], (i % 5) * 28.0,
                   45.5 + (i / 5) * 3.0, 28);
    }

    // --- payer's receipt, registration slip, compensation slip
    auto ficha = [&](Montador& m, const std::string& sufixoLogo, bool avalista) {
        // Body common to the three large parts. The logo suffix is separate because the payer's
        // receipt has an empty suffix for its fields but numbers some images with 1.
        const std::string& s = m.sufixo;
        cabecalho(m, sufixoLogo);
        m.Campo("LocalPagamento", "Local de Pagamento", 0, 10, 140);
        m.Campo("DataVencimento", "Vencimento", 140, 10, 50, Alignment::Right);
        m.Campo("NomeCedente", cedente, 0, 18, 140);
        // Sits in the lower strip of the beneficiary's box: 23.65 plus 2.3 ends at 25.95, just
        // above the edge at 26.
        m.Texto("txtEnderecoCedente" + s, 0.8, 23.65, 138, 2.3, 5.5);
        m.Campo(
            "AgenciaCodigoCedente",
            std::string("Agência/Código ") + (s.empty() && !semRegistro ? "Beneficiario" : cedente),
            140, 18, 50, Alignment::Right);
        m.Campo("DataDocumento", "Data do Documento", 0, 26, 28);
        m.Campo("NumeroDocumento", "Número do Documento", 28, 26, 32);
        m.Campo("EspecieDocumento", "Espécie Doc.", 60, 26, 18);
        m.Campo("Aceite", "Aceite", 78, 26, 12);
        m.Campo("DataProcessamento", "Data do Processamento", 90, 26, 50);
        m.Campo("NossoNumero", "Nosso Número", 140, 26, 50, Alignment::Right);
        m.Campo("UsoBanco", "Uso do Banco", 0, 34, 22);
        // Left edge of the wallet box, which always ends at 50. It is 28 wide for Caixa, which has
        // no box in between, and 16 wide where CIP or Parcela takes the 12 after 22.
        double x = 22;
        if (!caixa && !semRegistro) {
            // The value is named txtCIP, txtCip2 or txtCIP3 depending on the part, while the
            // heading keeps the regular lblCIP plus suffix.
            const std::string cip = s == "2" ? "txtCip2" : "txtCIP" + s;
            m.Campo("CIP", "CIP", 22, 34, 12, Alignment::Left, {}, cip);
            x = 34;
        }
        if (semRegistro) {
            m.Campo("Parcela", "Parcela", 22, 34, 12);
            x = 34;
        }
        m.Campo("Carteira", "Carteira", x, 34, 50 - x);
        m.Campo("EspecieMoeda", "Espécie", 50, 34, 16);
        m.Campo("QuantidadeMoeda", "Quantidade", 66, 34, 37);
        m.Campo("ValorMoeda", "Valor", 103, 34, 37);
        m.Campo("ValorDocumento", "(=) Valor do Documento", 140, 34, 50, Alignment::Right);
        m.Campo("ValorDescontoAbatimento", "(-) Desconto/Abatimento", 140, 42, 50,
                Alignment::Right);
        m.Campo("ValorDescontoAbatimentoB", "(-) Outras Deduções", 140, 50, 50, Alignment::Right,
                "lblOutrasDeducoes" + s);
        m.Campo("ValorMoraMulta", "(+) Mora/Multa", 140, 58, 50, Alignment::Right);
        m.Campo("ValorMoraMultaB", "(+) Outros Acréscimos", 140, 66, 50, Alignment::Right,
                "lblOutrosAcrescimos" + s);
        m.Campo("ValorCobrado", "(=) Valor Cobrado", 140, 74, 50, Alignment::Right);
        // Its height of 40 equals the five amount boxes of 8 stacked beside it, so both columns
        // end at 82, where the payer's box begins.
        m.Caixa(0, 42, 140, 40);
        m.Fixo("lblInstrucoes" + s, "Instruções", 0.8, 42.4, 138);
        velta::report::Memo& memo = m.band.Add<velta::report::Memo>("txtInstrucoes" + s);
        memo.Left = 1;
        memo.Top = 46;
        memo.Width = 138;
        memo.Height = 35;
        memo.Font.size = 7;
        m.Caixa(0, 82, 190, 14);
        m.Fixo("lblSacado" + s, sacado, 0.8, 82.4, 12);
        m.Texto("txtSacadoNome" + s, 12, 82.6, 118, 4, 8);
        m.Fixo("lblSacadoCPFCGC" + s, "CPF/CNPJ do " + sacado, 132, 82.4, 58);
        m.Texto("txtSacadoCPFCGC" + s, 132, 85.4, 58, 4, 8);
        m.Texto("txtSacadoRuaNumeroComplemento" + s, 12, 86.6, 118, 4, 7);
        m.Texto("txtSacadoCEPBairroCidadeEstado" + s, 12, 90.6, 178, 4, 7);
        // The registration slip passes false, so no guarantor element with suffix 2 exists.
        if (avalista) {
            m.Fixo("lblSacadoAvalista" + s, "Sacador / Avalista ", 0.8, 96.4, 24);
            m.Texto("txtSacadoAvalistaNome" + s, 25, 96.4, 100, 4, 7);
            m.Texto("txtSacadoAvalistaCPFCGC" + s, 100, 96.4, 40, 4, 7);
        }
        m.Fixo("lblCodigoBaixa" + s, "Código de Baixa", 140, 96.4, 20);
        m.Texto("txtCodigoBaixa" + s, 160, 96.4, 30, 4, 7, false, Alignment::Right);
        // The key's name ends in the logo suffix, giving txtChaveASBACE1 on the payer's receipt
        // although that part's other fields have no number.
        if (banestes && !sufixoLogo.empty())
            m.Texto("txtChaveASBACE" + sufixoLogo, 0.8, 100.4, 100, 4, 7, true);
    };

    {
        Montador m{QRSubDetail1, ""};
        ficha(m, "1", true);
        m.Fixo("lblReciboSacado", semRegistro ? "Recibo do Sacado" : "Recibo do Pagador", 130, 3,
               60, 9, true)
            .Alignment = Alignment::Right;
        if (caixa) {
            m.Texto("txtLinhaDigitavel4", 63, 4.5, 127, 5, 9, true, Alignment::Right);
            // Moves the title up and shrinks it to make room for the digit line at 4.5. The name
            // index is still empty at this point, so the getter finds the label through the
            // report's own search.
            Texto("lblReciboSacado").Top = 0;
            Texto("lblReciboSacado").Font.size = 7;
        } else if (!semRegistro) {
            m.Fixo("lblReciboPagador", "Recibo Pagador", 130, 0, 60, 7, true).Alignment =
                Alignment::Right;
            // The digit line of this part is txtLinhaDigitavel here and txtLinhaDigitavel4 for
            // Caixa; the variant without registration has none on the receipt.
            m.Texto("txtLinhaDigitavel", 63, 4.5, 127, 5, 9, true, Alignment::Right);
        }
        if (semRegistro) {
            // These two occupy the same strip as txtEnderecoCedente, so filling all three would
            // print one text over another.
            m.Texto("txtCedenteRuaNumeroComplementoBairro", 0.8, 23.65, 80, 2.3, 5.5);
            m.Texto("txtCedenteCEPEstado", 82, 23.65, 57, 2.3, 5.5);
        }
        m.Fixo("lblAutenticacao", "Autenticação mecânica", 140, 104.5, 50);
        m.Fixo("lblCheque1",
               "Recebimento através do cheque núm.                             do banco", 0, 104.5,
               138);
        m.Fixo("lblCheque2", "Esta quitação só terá validade após o pagamento do cheque pelo", 0,
               107.5, 138);
        m.Fixo("lblCheque3", "banco pagador.", 0, 110.5, 138);
    }
    {
        Montador m{QRFichaRegistro, "2"};
        ficha(m, "2", false);
        m.Fixo("lblFichaRegistro", "Ficha de Registro", 130, 3, 60, 9, true).Alignment =
            Alignment::Right;
    }
    {
        Montador m{bandDetalhe, "3"};
        ficha(m, "3", true);
        m.Texto("txtLinhaDigitavel3", 63, 2.5, 127, 6, 9.5, true, Alignment::Right);
        // In spite of its name this is not an Image: Barras finds it and Imagem does not. The
        // width is fixed and Paint divides it among the pattern's units, so a longer pattern gives
        // thinner bars.
        TqzBarras& barras = m.band.Add<TqzBarras>("imgCodigoBarras3");
        barras.Left = 0;
        barras.Top = 105;
        barras.Width = 103;
        barras.Height = 13;
        m.Fixo("lblAutenticacao3", "Autenticação mecânica - Ficha de Compensação", 120, 104.5, 70);
    }
}

// ---------------------------------------------------------------- helpers

void SelecionarImpressoraPDF(Report& report, const std::vector<std::string>& impressoras) {
    // Takes the first printer whose name contains PDF in any letter case. When there is none, the
    // report keeps the printer it had.
    for (const std::string& nome : impressoras) {
        if (velta::rtl::AnsiUpperCase(nome).find("PDF") != std::string::npos) {
            if (report.PrinterName != nome)
                report.PrinterName = nome;
            return;
        }
    }
}

// Lists the visible content as text, one line per element under its band's name. A heading comes
// out as "lblAceite2 @78.8,26.4 10.4x3.0 6pt: Aceite".
std::string DescreverBoleto(TBoleto& boleto) {
    std::string out;
    char caixa[96];
    for (const auto& band : boleto.Report().Bands()) {
        if (!band->Visible)
            continue;
        out += "[" + band->Name + "]\n";
        for (const auto& e : band->Elements()) {
            if (!e->Visible)
                continue;
            // Memo lines are joined with " | ", so "A" and "B" become "A | B". A logo or barcode
            // is shown by a marker instead of its content, the barcode's with the length of its
            // pattern.
            std::string texto;
            const TextElement* t = dynamic_cast<const TextElement*>(e.get());
            if (auto* l = dynamic_cast<const Label*>(e.get()))
                texto = l->Caption;
            else if (auto* memo = dynamic_cast<const velta::report::Memo*>(e.get()))
                for (const std::string& linha : memo->Lines)
                    texto += (texto.empty() ? "" : " | ") + linha;
            else if (auto* img = dynamic_cast<const Image*>(e.get()))
                texto = img->Empty() ? "" : "<logo>";
            else if (auto* b = dynamic_cast<const TqzBarras*>(e.get()))
                texto =
                    b->Padrao.empty() ? "" : "<barras " + std::to_string(b->Padrao.size()) + ">";
            // Shapes never get a text, so the boxes are left out along with the fields that were
            // not filled.
            if (texto.empty())
                continue;
            // snprintf cuts the text at 95 characters, so a very long element name shortens the
            // line instead of overrunning the buffer.
            std::snprintf(caixa, sizeof caixa, "%s @%.1f,%.1f %.1fx%.1f", e->Name.c_str(), e->Left,
                          e->Top, e->Width, e->Height);
            out += caixa;
            if (t) {
                std::snprintf(caixa, sizeof caixa, " %gpt%s", t->Font.size,
                              t->Font.bold ? " bold" : "");
                out += caixa;
            }
            out += ": " + texto + "\n";
        }
    }
    return out;
}
