// The freight-bill page and the manifest conference report.

#include "logistics/freight/ImpressaoFreteCtrc.h"

#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/textprint/TextPrinter.h"

namespace velta::logistics {

using textprint::Style;
using textprint::TextPrinter;

namespace {

void Configura(TextPrinter& rd, const std::string& fila) {
    rd.UsaGerenciadorImpr = true;
    rd.PortaComunicacao = "LPT1";
    rd.Queue = fila;
    rd.NumerodeCopias = 1;
    rd.Acentuacao = textprint::Accents::Transliterate;
}

std::string Texto(const db::Dataset& d, const char* campo) {
    return d.FieldByName(campo).AsString();
}

double Numero(const db::Dataset& d, const char* campo) {
    const db::Field& f = d.FieldByName(campo);
    return f.IsNull() ? 0 : f.AsFloat();
}

// A value in a picture, trimmed ("" for an empty field).
std::string Formata(const db::Dataset& d, const char* campo, const char* picture) {
    const db::Field& f = d.FieldByName(campo);
    if (f.IsNull())
        return {};
    return rtl::Trim(rtl::FormatFloat(picture, f.AsFloat()));
}

const char* ResponsavelSeguro(int codigo) {
    switch (codigo) {
        case 0:
            return "REMETENTE";
        case 1:
            return "EXPEDIDOR";
        case 2:
            return "RECEBEDOR";
        case 3:
            return "DESTINATARIO";
        case 4:
            return "EMITENTE CTE";
        case 5:
            return "TOMADOR DO SERVICO";
        default:
            return "";
    }
}

}  // namespace

void ConfiguraImpressoraFretes(TextPrinter& rd, const std::string& fila) {
    rd.TamanhoQteLinhas = 48;
    rd.TamanhoQteColunas = 100;
    rd.TamanhoQteLPP = textprint::LinesPerInch::Seis;
    rd.FonteTamanhoPadrao = textprint::Pitch::S10cpp;
    rd.ContaPassoFonte = true;
    rd.TitulodoRelatorio = "Emissão dos Fretes";
    rd.CaptionSetup = "Configuração";
    Configura(rd, fila);
}

void ConfiguraImpressoraManifesto(TextPrinter& rd, const std::string& fila) {
    rd.TamanhoQteLinhas = 51;
    rd.TamanhoQteColunas = 170;
    rd.TamanhoQteLPP = textprint::LinesPerInch::Seis;
    rd.FonteTamanhoPadrao = textprint::Pitch::S20cpp;
    rd.OpcoesPreview.Preview = true;
    rd.OpcoesPreview.BotaoImprimir = textprint::ButtonState::Inativo;
    Configura(rd, fila);
}

std::string RemoveChar(std::string_view texto) {
    const int n = rtl::Length(rtl::Trim(texto));
    std::string saida;
    int i = 0;
    for (std::size_t pos = 0; pos < texto.size(); ++i) {
        const std::size_t inicio = pos;
        const char32_t c = rtl::DecodeUtf8(texto, pos);
        if (i < n && (c == U'\r' || c == U'\n'))
            saida += ' ';
        else
            saida.append(texto.substr(inicio, pos - inicio));
    }
    return saida;
}

std::string TextoObservacaoFrete(const db::Dataset& f) {
    std::string texto = RemoveChar(Texto(f, "OBSERVACAO"));
    struct Parte {
        const char* campo;
        const char* rotulo;
    };
    for (const Parte& p :
         {Parte{"NUMERO_RNTRC", " RNTRC "}, Parte{"SEGURADORA", " SEGURADORA "},
          Parte{"NUMERO_APOLICE", " APOLICE "}, Parte{"AVERBACAO", " AVERBACAO "}}) {
        const std::string valor = Texto(f, p.campo);
        if (!rtl::Trim(valor).empty())
            texto += RemoveChar(std::string(p.rotulo) + valor);
    }
    if (!rtl::Trim(Texto(f, "SEGURADORA")).empty()) {
        texto += " RESPONSAVEL SEGURO ";
        if (!f.FieldByName("RESPONSAVEL_SEGURO").IsNull())
            texto += ResponsavelSeguro(static_cast<int>(Numero(f, "RESPONSAVEL_SEGURO")));
    }
    return rtl::Trim(TextoEmUmaLinha(texto));
}

void ImprimePaginaFrete(TextPrinter& rd, const db::Dataset& f, const std::string& cidadeEmpresa,
                        const TBuscaPropriedade& propriedade) {
    rd.Imp(3, 77, Formata(f, "NUMERO_CTRC", "000000"));
    rd.Imp(6, 79, Texto(f, "CODIGO_FRETE"));
    rd.Imp(7, 57, cidadeEmpresa);
    const std::string emissao =
        f.FieldByName("DATA_EMISSAO").IsNull()
            ? std::string()
            : rtl::FormatDateTime("dd/mm/yyyy", f.FieldByName("DATA_EMISSAO").AsDateTime());
    rd.Imp(7, 74, rtl::Copy(emissao, 1, 2));
    rd.Imp(7, 78, rtl::Copy(emissao, 4, 2));
    rd.Imp(7, 81, rtl::Copy(emissao, 7, 4));

    rd.Imp(9, 13, Texto(f, "NOME_REMETENTE"));
    std::optional<TPropriedadeImpressa> remetente;
    if (Numero(f, "PROPRIEDADE_RURAL_REMETENTE") == 1 && propriedade)
        remetente = propriedade(Numero(f, "ID_PROPRIEDADE_REMETENTE"));
    if (Numero(f, "PROPRIEDADE_RURAL_REMETENTE") == 1) {
        const TPropriedadeImpressa p = remetente.value_or(TPropriedadeImpressa{});
        rd.Imp(10, 13, p.nome);
        rd.Imp(11, 13, p.cidade);
        rd.Imp(11, 65, p.uf);
        rd.Imp(12, 13, p.cpf);
        rd.Imp(12, 61, p.inscricao);
    } else {
        rd.Imp(10, 13, Texto(f, "END_REMETENTE"));
        rd.Imp(11, 13, Texto(f, "CID_REMETENTE"));
        rd.Imp(11, 65, Texto(f, "UF_REMETENTE"));
        rd.Imp(12, 13, Texto(f, "CPF_CNPJ_REMETENTE"));
        rd.Imp(12, 61, Texto(f, "RG_INSC_REMETENTE"));
    }

    rd.Imp(14, 13, Texto(f, "NOME_DESTINATARIO"));
    const bool rural = Numero(f, "PROPRIEDADE_RURAL_DESTINATARIO") == 1;
    std::optional<TPropriedadeImpressa> destino;
    if (rural && propriedade)
        destino = propriedade(Numero(f, "ID_PROPRIEDADE_DESTINATARIO"));
    const TPropriedadeImpressa pd = destino.value_or(TPropriedadeImpressa{});
    if (!rtl::Trim(Texto(f, "ENDERECO_DESTINATARIO")).empty()) {
        rd.Imp(15, 13, Texto(f, "ENDERECO_DESTINATARIO"));
        rd.Imp(16, 13, Texto(f, "CIDADE_DESTINATARIO"));
        rd.Imp(16, 65, Texto(f, "UF_DESTINATARIO"));
    } else if (rural) {
        rd.Imp(15, 13, pd.nome);
        rd.Imp(16, 13, pd.cidade);
        rd.Imp(16, 65, pd.uf);
    } else {
        rd.Imp(15, 13, Texto(f, "END_DESTIN"));
        rd.Imp(16, 13, Texto(f, "CID_DESTIN"));
        rd.Imp(16, 65, Texto(f, "UF_DESTIN"));
    }
    rd.Imp(17, 13, rural ? pd.cpf : Texto(f, "CPF_CNPJ_DESTINATARIO"));
    rd.Imp(17, 61, rural ? pd.inscricao : Texto(f, "RG_INSC_DESTINATARIO"));

    rd.ImpF(19, 8, rtl::Copy(Texto(f, "NOME_CONSIGNATARIO"), 1, 48), Style::comp17);
    rd.ImpF(20, 8, rtl::Copy(Texto(f, "ENDERECO_CONSIGNATARIO"), 1, 48), Style::comp17);
    rd.ImpF(
        21, 8,
        rtl::Copy(Texto(f, "CIDADE_CONSIGNATARIO") + " - " + Texto(f, "UF_CONSIGNATARIO"), 1, 48),
        Style::comp17);
    rd.Imp(22, Numero(f, "QUEMPAGA") == 0 ? 15 : 26, "X");
    std::string consignatario;
    if (!Texto(f, "CPF_CNPJ_CONSIGNATARIO").empty())
        consignatario = "CNPJ:" + Texto(f, "CPF_CNPJ_CONSIGNATARIO");
    if (!Texto(f, "RG_INSC_CONSIGNATARIO").empty())
        consignatario += " I.E.:" + Texto(f, "RG_INSC_CONSIGNATARIO");
    if (!consignatario.empty())
        rd.ImpF(23, 18, consignatario, Style::comp17);
    rd.Imp(23, 77, Formata(f, "NUMERO_CTRC", "000000"));

    // The nature's box ends where the volumes begin (column 20).
    rd.Imp(27, 5, rtl::Copy(Texto(f, "DESCRICAO_NATUREZA"), 1, 14));
    rd.Imp(27, 20, Formata(f, "QTDE_VOLUMES", "0"));
    rd.Imp(27, 29, Texto(f, "ESPECIE"));
    rd.Imp(27, 47, Formata(f, "PESO_FATURA", "0.00"));
    rd.Imp(27, 57, Texto(f, "M3_LITROS"));
    rd.Imp(27, 62, Formata(f, "NOTA_SAIDA_TRANSPORTADA", "000000"));
    rd.ImpD(27, 83, Formata(f, "TOTAL_FATURA", "0.00"));

    rd.Imp(31, 5, Texto(f, "MARCA_VEICULO"));
    rd.Imp(31, 25, Texto(f, "PLACA"));
    rd.ImpD(31, 55, Texto(f, "CIDADE_PLACA"));
    rd.ImpD(31, 79, Texto(f, "UF_PLACA"));

    rd.ImpF(35, 5, Formata(f, "PESO_FRETE", "0.00"), Style::comp17);
    rd.Imp(35, 16, Formata(f, "VALOR_SUBTOTAL", "0.00"));
    rd.ImpF(35, 26, Formata(f, "VALOR_SEC_CAT", "0.00"), Style::comp17);
    rd.ImpF(35, 29, Formata(f, "VALOR_DESPESAS", "0.00"), Style::comp17);
    rd.ImpF(35, 32, Formata(f, "VALOR_PEDAGIO", "0.00"), Style::comp17);
    rd.ImpF(35, 35, Formata(f, "VALOR_OUTROS", "0.00"), Style::comp17);
    rd.Imp(35, 44, Formata(f, "VALOR_TOTAL", "0.00"));
    if (Numero(f, "ALIQUOTA") > 0) {
        rd.Imp(35, 59, Formata(f, "BASE_CALCULO", "0.00"));
        rd.Imp(35, 68, Formata(f, "ALIQUOTA", "0.0"));
        rd.Imp(35, 79, Formata(f, "VALOR_ICMS", "0.00"));
    }

    rd.Imp(38, 6, Texto(f, "CIDADE_COLETA"));
    rd.Imp(38, 46, Texto(f, "CIDADE_ENTREGA"));

    const std::string obs = TextoObservacaoFrete(f);
    rd.EspacoLinhas(40, 46, textprint::LinesPerInch::Oito);
    rd.ImpF(40, 59, rtl::Copy(obs, 1, 54), Style::comp20);
    for (int i = 0; i < 6; ++i) {
        const std::string parte = rtl::Copy(obs, 55 + 56 * i, 56);
        if (!parte.empty())
            rd.ImpF(41 + i, 57, parte, Style::comp20);
    }
}

void ImprimeRelatorioManifesto(TextPrinter& rd, db::Dataset& q, const std::string& cidadeEmpresa,
                               rtl::TDateTime hoje) {
    if (q.IsEmpty())
        return;
    const std::string dia = rtl::FormatDateTime("dd", hoje);
    const std::string mes = rtl::AnsiUpperCase(
        MesPorExtenso(static_cast<int>(rtl::StrToIntDef(rtl::FormatDateTime("m", hoje), 1))));
    const std::string ano = rtl::FormatDateTime("yyyy", hoje);
    const auto c17 = Style::comp17;
    int linha = 0;
    auto cabecalho = [&]() {
        linha = 0;
        rd.ImpF(1, 1, " ", Style::comp12);
        rd.ImpF(3, 60, "PLACA:", c17);
        rd.ImpF(3, 68, Texto(q, "PLACA"), c17);
        rd.ImpF(4, 123, Texto(q, "CIDADE_EMPRESA"), c17);
        rd.ImpF(4, 151, Formata(q, "NUMERO_MANIFESTO", "000000"), Style::comp12);
        rd.ImpF(5, 122, dia, c17);
        rd.ImpF(5, 125, "DE", c17);
        rd.ImpF(5, 128, mes, c17);
        rd.ImpF(5, 141, "DE", c17);
        rd.ImpF(5, 144, ano, c17);
        linha = 9;
    };
    std::string observacao;
    auto rodape = [&]() {
        rd.ImpF(45, 2, observacao, c17);
        rd.ImpF(45, 114, cidadeEmpresa, c17);
        rd.ImpF(45, 131, " / ", c17);
        rd.ImpF(45, 134, dia, c17);
        rd.ImpF(45, 137, "DE", c17);
        rd.ImpF(45, 140, mes, c17);
        rd.ImpF(45, 150, "DE", c17);
        rd.ImpF(45, 153, ano, c17);
    };
    bool novaPagina = true;
    for (q.First(); !q.Eof(); q.Next()) {
        if (novaPagina) {
            cabecalho();
            novaPagina = false;
        }
        observacao = Texto(q, "OBSERVACAO");
        rd.ImpF(linha, 2, Texto(q, "NUMERO_CTRC"), c17);
        rd.ImpF(linha, 17, Texto(q, "SERIE_CONHECIMENTO"), c17);
        rd.ImpF(linha, 25, Texto(q, "NOTA_SAIDA"), c17);
        rd.ImpF(linha, 39, Texto(q, "SERIE_NOTA"), c17);
        rd.ImpD(linha, 58, Formata(q, "VALOR_TOTAL", "0.00"), c17);
        rd.ImpF(linha, 65, Texto(q, "EMPRESA"), c17);
        rd.ImpF(linha, 115, Texto(q, "CLIENTE"), c17);
        ++linha;
        if (linha > 41) {
            rodape();
            rd.Novapagina();
            novaPagina = true;
        }
    }
    rodape();
}

}  // namespace velta::logistics
