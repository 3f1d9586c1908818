#pragma once

// The floor of a slip page: what the filled default layout holds (texts,
// boxes, pictures and bars at page millimetres) drawn straight on a raw cairo
// PDF surface, for the benchmarks of the slip and of a run of slips.

#include <string>

#include "../support/PaginaCairo.h"
#include "boleto/engine/qzCobranca.h"
#include "boleto/qzBoleto5.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/TextElements.h"
#include "platform/rtl/DateTime.h"

namespace piso {

inline void Preencher(TqzTitulo& t) {
    TqzContaBancaria& c = t.Cedente.ContaBancaria;
    c.Banco.SetCodigo("341");
    c.CodigoAgencia = "0057";
    c.NumeroConta = "12345";
    c.DigitoConta = "7";
    t.Cedente.CodigoCedente = "12345";
    t.Cedente.DigitoCodigoCedente = "4";
    t.Cedente.Nome = "Frigorífico Demonstração Ltda";
    t.Cedente.EnderecoCedente = "Rodovia BR 153, km 4 - Distrito Industrial";
    t.NossoNumero = "12345678";
    t.NumeroDocumento = "NF123/1";
    t.Carteira = "109";
    t.DataDocumento = velta::rtl::EncodeDate(2025, 6, 1);
    t.DataVencimento = velta::rtl::EncodeDate(2025, 6, 30);
    t.ValorDocumento = Currency::FromCents(1234567);
    t.ValorDesconto = Currency::FromCents(500);
    t.DataDesconto = t.DataVencimento;
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.Instrucoes.Add("Não receber após 30 dias do vencimento");
    t.Sacado.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    t.Sacado.Nome = "Açougue São Jorge Ltda";
    t.Sacado.NumeroCPFCGC = "11222333000181";
    t.Sacado.Endereco.Rua = "Rua das Flores";
    t.Sacado.Endereco.Numero = "100";
    t.Sacado.Endereco.Cidade = "Goiânia";
    t.Sacado.Endereco.Estado = "GO";
    t.Sacado.Endereco.CEP = "74000100";
}

// What the default layout filled from `t` holds.
inline Pagina Conteudo(TqzTitulo& t) {
    TBoleto boleto;
    PreencherBoleto(t, boleto);
    Pagina p;
    double y = 8;
    for (const auto& band : boleto.Report().Bands()) {
        if (!band->Visible)
            continue;
        for (const auto& e : band->Elements()) {
            if (!e->Visible)
                continue;
            const double ex = 10 + e->Left, ey = y + e->Top;
            if (auto* l = dynamic_cast<const velta::report::Label*>(e.get())) {
                if (!l->Caption.empty())
                    p.textos.push_back(
                        {ex, ey + l->Font.size * 0.35, l->Font.size, l->Font.bold, l->Caption});
            } else if (auto* m = dynamic_cast<const velta::report::Memo*>(e.get())) {
                double ly = ey;
                for (const std::string& linha : m->Lines)
                    p.textos.push_back({ex, ly += 3, m->Font.size, false, linha});
            } else if (dynamic_cast<const velta::report::Shape*>(e.get())) {
                p.caixas.push_back({ex, ey, e->Width, e->Height});
            } else if (auto* img = dynamic_cast<const velta::report::Image*>(e.get())) {
                if (!img->Empty()) {
                    LeituraPng leitura{&img->Data()};
                    p.figuras.push_back(
                        {ex, ey, e->Width, e->Height,
                         cairo_image_surface_create_from_png_stream(Ler, &leitura)});
                }
            } else if (auto* b = dynamic_cast<const TqzBarras*>(e.get())) {
                p.barras = b->Padrao;
                p.caixaBarras = {ex, ey, e->Width, e->Height};
            }
        }
        y += band->Height;
    }
    return p;
}

inline Pagina Conteudo() {
    TqzTitulo t;
    Preencher(t);
    return Conteudo(t);
}

// The bars of `codigo` (interleaved 2 of 5) as zint encodes them, spread
// over the page's barcode box.
inline void BarrasZint(Pagina& p, const std::string& codigo) {
    ModulosZint(p, BARCODE_C25INTER, codigo);
}

}  // namespace piso
