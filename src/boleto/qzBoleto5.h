#pragma once

// The bank-slip layouts: one A4 page with the delivery receipt, the payer's
// receipt, the registration slip and the compensation slip, each a band of
// named fields that the title's filling sets. TBoleto serves every bank but
// 104, 021 and 399 without registration, which have layouts of their own.
//
// Component names carry the part: the payer's receipt has no suffix
// (txtNossoNumero), the registration slip "2", the compensation slip "3",
// the delivery receipt "Entrega".

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/report/Element.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"

namespace velta::report {
class Image;
}

class TqzTitulo;

// The bars of the compensation slip, drawn from the engine's own pattern:
// narrow one unit, wide three, spread over the element's width.
class TqzBarras : public velta::report::Element {
public:
    explicit TqzBarras(std::string name);
    std::string Padrao;  // '0' narrow, '1' wide; bars and spaces alternate
    void Paint(velta::report::PaintContext& context, const velta::report::Rect& box) override;
};

class TBoleto {
public:
    enum class TVariante { Padrao, Caixa, Banestes, SemRegistro };

private:
    TVariante variante_;
    velta::report::Report report_;

public:
    TBoleto();
    virtual ~TBoleto();
    TBoleto(const TBoleto&) = delete;
    TBoleto& operator=(const TBoleto&) = delete;

    TVariante Variante() const { return variante_; }
    velta::report::Report& Report() { return report_; }

    velta::report::Band& QRBandComprovanteEntrega;
    velta::report::Band& QRSubDetail1;
    velta::report::Band& QRFichaRegistro;
    velta::report::Band& bandDetalhe;

    // The named element of the layout; EReportError when it has none.
    velta::report::Label& Texto(const std::string& name) const;
    velta::report::Memo& Memo(const std::string& name) const;
    velta::report::Image& Imagem(const std::string& name) const;
    TqzBarras& Barras(const std::string& name) const;
    bool Tem(const std::string& name) const;

    // The logo words of the part (`sufixo`) with their image names.
    struct Logo {
        std::string palavra;  // the bank's word ("Itau", "Santander", ...)
        std::string nome;     // the image element
        std::string texto;    // the name written in the picture's frame
    };
    const std::vector<Logo>& Logos(const std::string& sufixo) const;

    // Repaints the barcode before the compensation band prints.
    void bandDetalheBeforePrint(velta::report::Band& Sender);

    // Takes the layout as it stands (as built) for Restaurar.
    void Guardar();
    // Puts back what Guardar took: every stored property of the report, its
    // bands and its elements, and the report's output settings, so that a
    // filling starts from the layout as built. The pictures stay as they
    // are: each filling sets or clears every logo itself.
    void Restaurar();

protected:
    explicit TBoleto(TVariante variante);

private:
    void Montar();
    velta::report::Element* Achar(const std::string& name) const;
    std::vector<std::pair<std::string, std::vector<Logo>>> logos_;
    std::unordered_map<std::string, velta::report::Element*> porNome_;
    struct Retrato;
    std::shared_ptr<const Retrato> retrato_;
};

class TBoleto104 : public TBoleto {
public:
    TBoleto104() : TBoleto(TVariante::Caixa) {}
};

class TBoleto021 : public TBoleto {
public:
    TBoleto021() : TBoleto(TVariante::Banestes) {}
};

class TBoletoSemRegistro : public TBoleto {
public:
    TBoletoSemRegistro() : TBoleto(TVariante::SemRegistro) {}
};

// Our own plain logo of a bank: its name in a frame, as PNG bytes.
std::string LogoBanco(const std::string& texto);

// The filling of a layout from a title (the layout's own variant decides
// the rules); raises "Nosso Número em branco ou Inválido (...)!" for an
// empty or zero nosso número.
void PreencherBoleto(TqzTitulo& titulo, TBoleto& boleto);

// The layout a title prints on: 399 without registration, 104, 021 or the
// default.
std::unique_ptr<TBoleto> CriarLayoutBoleto(const TqzTitulo& titulo);
TBoleto::TVariante VarianteDoLayout(const TqzTitulo& titulo);

// The first queue whose upper-cased name contains "PDF" becomes the report's
// printer; without one the printer stays.
void SelecionarImpressoraPDF(velta::report::Report& report,
                             const std::vector<std::string>& impressoras);

// Lines of a layout as a golden text: every visible band and every visible
// text with its box, font size and weight.
std::string DescreverBoleto(TBoleto& boleto);
